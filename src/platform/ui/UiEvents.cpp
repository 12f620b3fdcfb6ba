/*
 * Keeps two lists of drawn rectangles, the one being filled and the one before it, and a record of
 * each touch that is down. BeginFrame comes before the frame's AddTarget calls, which append in
 * drawing order; searches run from the back, so the latest drawn wins. Dispatch looks for a widget
 * only when a touch begins; later events follow the stored press, wherever the finger has gone.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/backend/HostEvents.h"
#include "platform/ui/Selectable.h"

namespace Platform {

void UiEvents::BeginFrame(int64_t frame) {
    // A repeated call for the same frame must not swap again, or the rectangles just recorded
    // would count as last frame's.
    if (frame == s_Frame) return;
    s_Frame = frame;
    s_Targets.swap(s_Building);
    s_Building.clear();
}

void UiEvents::AddTarget(GameObject& object, const UiRect& screenRect, bool catchesTouches) {
    s_Building.push_back({Ref<GameObject>(&object), screenRect, catchesTouches});
}

// This frame's rectangles first (those already drawn), then last frame's.
bool UiEvents::ScreenRectOf(const GameObject& object, UiRect& out) {
    for (const auto* list : {&s_Building, &s_Targets})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (it->object.Get() == &object) {
                out = it->rect;
                return true;
            }
    return false;
}

GameObject* UiEvents::Raycast(const glm::vec2& point) {
    // The lists are not mixed: as soon as one target is recorded this frame, last frame's no
    // longer catch touches.
    const auto& list = s_Building.empty() ? s_Targets : s_Building;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        GameObject* object = it->object.Get();
        if (object && it->catches && object->ActiveInHierarchy() && it->rect.Contains(point)) return object;
    }
    return nullptr;
}

bool UiEvents::IsPointerOverUi(int64_t pointerId) {
    for (const Press& p : s_Presses)
        if (p.pointerId == pointerId) return p.overUi;
    return false;
}

void UiEvents::Dispatch(const PointerEvent& event) {
    auto press = std::find_if(s_Presses.begin(), s_Presses.end(),
                              [&](const Press& p) { return p.pointerId == event.pointerId; });
    switch (event.phase) {
        case PointerPhase::Began: {
            if (press != s_Presses.end()) s_Presses.erase(press);
            GameObject* hit = Raycast(event.position);
            Selectable* widget = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
            // overUi depends on the hit, not on the widget: a plain picture with no Selectable
            // above it still counts as interface.
            s_Presses.push_back({event.pointerId, Ref<Selectable>(widget), hit != nullptr});
            if (widget) widget->PointerDown(event.position);
            break;
        }
        case PointerPhase::Moved:
            if (press != s_Presses.end())
                if (Selectable* widget = press->widget.Get()) widget->PointerMoved(event.position);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Cancelled: {
            if (press == s_Presses.end()) break;
            // Copied because the erase invalidates press. The record goes first, so the press is
            // already over when the widget's handlers run.
            Ref<Selectable> widget = press->widget;
            s_Presses.erase(press);
            if (Selectable* w = widget.Get()) {
                UiRect rect;
                // A cancelled touch never counts as inside, even when it ends over the widget.
                const bool inside = event.phase == PointerPhase::Ended &&
                                    ScreenRectOf(*w->GetGameObject(), rect) && rect.Contains(event.position);
                w->PointerUp(event.position, inside);
            }
            break;
        }
    }
}

void UiEvents::ConnectToHost() {
    static bool connected = false;
    if (connected) return;
    connected = true;
    HostEvents::Pointer().Connect([](const PointerEvent& e) { Dispatch(e); });
}

void UiEvents::Reset() {
    s_Building.clear();
    s_Targets.clear();
    s_Presses.clear();
    // No real frame is numbered -1, so the next BeginFrame counts as new. The host subscription
    // survives a reset.
    s_Frame = -1;
}

}  // namespace Platform
