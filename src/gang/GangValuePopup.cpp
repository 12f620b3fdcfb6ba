/*
 * Spawns a text label for each message and animates it by hand until it expires. Show places the
 * copy and appends an entry with a reference to it, its full colour and an age of zero; OnUpdate
 * then ages, lifts, turns and fades the entries and drops those whose object is gone. New entries
 * go to the back and removal keeps the order, which is what makes ShownTexts return the oldest
 * first.
 */
#include "gang/GangValuePopup.h"

#include <algorithm>

#include "gang/GangMovementController.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/World.h"

void GangValuePopup::Show(const std::string& text, bool good) {
    const Platform::GameObject* source = PopupTemplate.Get();
    if (!source) {
        // The flag limits a missing template to one warning per component, however often Show is
        // called.
        if (!m_WarnedNoTemplate)
            Platform::Log::Warning("GangValuePopup on '" + Name() +
                                   "' has no PopupTemplate; gate values are not shown");
        m_WarnedNoTemplate = true;
        return;
    }
    Platform::GameObject* popup = Platform::Instantiate(*source, GetTransform());
    // Over the formation where it is now, not over the middle of the track.
    float x = 0.0f;
    if (const auto* movement = GetComponent<GangMovementController>())
        if (const Platform::Transform* positions = movement->MemberPositions.Get())
            x = positions->LocalPosition().x;
    popup->GetTransform()->SetLocalPosition({x, Height, 0.0f});
    Popup entry{Platform::Ref<Platform::GameObject>(popup), good ? GoodColor : BadColor, 0.0f};
    if (auto* label = popup->GetComponentInChildren<Platform::TextLabel>(true)) {
        label->text = text;
        label->color = entry.color;
    }
    m_Popups.push_back(entry);
}

std::vector<std::string> GangValuePopup::ShownTexts() const {
    std::vector<std::string> texts;
    for (const Popup& popup : m_Popups)
        if (const Platform::GameObject* object = popup.object.Get())
            if (const auto* label = object->GetComponentInChildren<Platform::TextLabel>(true))
                texts.push_back(label->text);
    return texts;
}

void GangValuePopup::OnUpdate() {
    const float dt = Platform::Time::DeltaTime();
    const Platform::Camera* camera = Platform::Camera::Main();
    for (Popup& popup : m_Popups) {
        Platform::GameObject* object = popup.object.Get();
        // An object that was destroyed from elsewhere reads as null here, and its entry goes with
        // the erase after the loop.
        if (!object) continue;
        popup.age += dt;
        if (popup.age >= Lifetime) {
            Platform::Destroy(object);
            // Clearing the reference marks the entry for that erase; removing it here would
            // invalidate the running loop.
            popup.object = {};
            continue;
        }
        Platform::Transform* transform = object->GetTransform();
        glm::vec3 local = transform->LocalPosition();
        local.y += RiseSpeed * dt;
        transform->SetLocalPosition(local);
        if (camera) transform->LookAt(camera->GetTransform()->Position());
        // With a Lifetime of 1 the fade starts at 0.667, so at age 0.8 alpha is 1 - 0.133 / 0.333
        // = 0.6. The divisor cannot be zero, because an entry that has reached Lifetime was
        // handled above.
        const float fadeFrom = Lifetime * (2.0f / 3.0f);
        const float alpha = popup.age <= fadeFrom
                                ? 1.0f
                                : std::max(0.0f, 1.0f - (popup.age - fadeFrom) / (Lifetime - fadeFrom));
        if (auto* label = object->GetComponentInChildren<Platform::TextLabel>(true)) {
            label->color = popup.color;
            // Scales the stored alpha, not the label's current one, so the fade does not compound
            // from update to update.
            label->color.a = popup.color.a * alpha;
        }
    }
    m_Popups.erase(std::remove_if(m_Popups.begin(), m_Popups.end(), [](const Popup& p) { return !p.object; }),
                   m_Popups.end());
}
