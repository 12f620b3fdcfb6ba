#include "ui/CoreButton.h"

#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace Corvane::Core::UI {

namespace {
// Sets the state multiplier of every enabled image and label in the active part of the tree.
void Tint(Platform::GameObject& object, const Platform::Color& color) {
    if (!object.ActiveInHierarchy()) return;
    for (Platform::Image* image : object.GetComponents<Platform::Image>())
        if (image->Enabled()) image->tint = color;
    for (Platform::TextLabel* label : object.GetComponents<Platform::TextLabel>())
        if (label->Enabled()) label->tint = color;
    Platform::Transform* transform = object.GetTransform();
    for (size_t i = 0; i < transform->ChildCount(); ++i)
        Tint(*transform->GetChild(i)->GetGameObject(), color);
}
}  // namespace

CoreButton::CoreButton() {
    ConnectClickHook();
}

// The engine button's click signal lives in this object, so the connection ends with it; a copy's
// signal starts empty and gets its own connection here.
void CoreButton::ConnectClickHook() {
    onClick.Connect([this] { m_OnClick.Invoke(); });
}

void CoreButton::ApplyState(const Platform::Color& _color) {
    if (Platform::GameObject* object = GetGameObject()) Tint(*object, _color);
}

void CoreButton::NormalState() {
    ApplyState(colors.normalColor);
}
void CoreButton::HighLightState() {
    ApplyState(colors.highlightedColor);
}
void CoreButton::PressState() {
    ApplyState(colors.pressedColor);
}
void CoreButton::SelectState() {
    ApplyState(colors.selectedColor);
}
void CoreButton::DisableState() {
    ApplyState(colors.disabledColor);
}

void CoreButton::DoStateTransition(Platform::SelectionState state, bool instant) {
    Platform::Button::DoStateTransition(state, instant);
    // ColorOf gives the normal colour for Normal and for any value outside the block.
    ApplyState(colors.ColorOf(state));
}

void CoreButton::OnPointerRelease(const glm::vec2& position) {
    Platform::Button::OnPointerRelease(position);
    if (Platform::FeedbackPlayer* player = m_ClickFeedback.Get()) player->PlayFeedbacks();
}

}  // namespace Corvane::Core::UI
