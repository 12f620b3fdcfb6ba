/*
 * Applies one gate of a group to each gang, using two records per gate: objects accepted and gangs
 * served. An accepted contact closes the related gates and enters the object and its gang in the
 * records of this gate and the gates it lists. Only then is the gate under the formation chosen,
 * applied and its text shown. Just the listed gates are told, so a group works both ways when each
 * gate lists the others.
 */
#include "track/Gate.h"

#include <string>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "gang/GangSettings.h"
#include "gang/GangValuePopup.h"
#include "gang/MemberSettings.h"
#include "platform/Log.h"

namespace Corvane::RunnerGenerator {

bool Gate::HasInteracted(const Platform::GameObject& object) const {
    for (const Platform::Ref<Platform::GameObject>& seen : m_InteractedObjects)
        if (seen.Get() == &object) return true;
    return false;
}

bool Gate::HasApplied(const ::GangSettings& gang) const {
    for (const Platform::Ref<::GangSettings>& applied : m_AppliedGangs)
        if (applied.Get() == &gang) return true;
    return false;
}

bool Gate::IsValidInteraction(Platform::Collider& other) {
    if (!Interactable::IsValidInteraction(other) || HasInteracted(*other.GetGameObject())) return false;
    const ::GangSettings* gang = MemberSettings::GangOf(other);
    // An object outside any gang is held back by the object record alone.
    return !gang || !HasApplied(*gang);
}

void Gate::ApplyEffect(Platform::Collider&) {}

Gate& Gate::GateUnder(const ::GangSettings& gang) {
    glm::vec3 middle{0.0f};
    size_t counted = 0;
    for (const Platform::Ref<MemberSettings>& member : gang.Members)
        if (const MemberSettings* m = member.Get()) {
            middle += m->GetTransform()->Position();
            ++counted;
        }
    // With no live member there is no middle to divide out, so the touched gate stands in.
    if (counted == 0) return *this;
    middle /= static_cast<float>(counted);
    Gate* nearest = this;
    float nearestDistance = std::numeric_limits<float>::max();
    auto consider = [&](Gate& gate) {
        const Platform::Transform* t = gate.GetTransform();
        // Only the offset along the gate's right axis counts: with right (1, 0, 0), a middle at x
        // = 1 is 1 from a gate at x = 2 and 3 from one at x = -2.
        const float across = std::fabs(glm::dot(middle - t->Position(), t->Right()));
        if (across < nearestDistance) nearestDistance = across, nearest = &gate;
    };
    // Considered first under a strict comparison, so the touched gate wins a tie.
    consider(*this);
    for (const Platform::Ref<Gate>& related : m_RelatedGates)
        if (Gate* gate = related.Get()) consider(*gate);
    return *nearest;
}

void Gate::OnInteraction(Platform::Collider& other) {
    Interactable::OnInteraction(other);
    Platform::Log::Info(std::to_string(m_RelatedGates.size()));
    // The partners close whatever their own settings say, each with its own delay and container; their
    // interaction effects belong to an interaction with them, so they do not play.
    for (const Platform::Ref<Gate>& related : m_RelatedGates)
        if (Gate* gate = related.Get()) gate->DestroyObj();
    const Platform::Ref<Platform::GameObject> object(other.GetGameObject());
    m_InteractedObjects.push_back(object);
    for (const Platform::Ref<Gate>& related : m_RelatedGates)
        if (Gate* gate = related.Get()) gate->m_InteractedObjects.push_back(object);
    if (Platform::FeedbackPlayer* group = TotalGroupFeedbacks.Get()) group->PlayFeedbacks();

    ::GangSettings* gang = MemberSettings::GangOf(other);
    if (!gang) {
        ApplyEffect(other);
        return;
    }
    const Platform::Ref<::GangSettings> applied(gang);
    // Recorded before the effect runs, so members it adds to this gang are already refused.
    m_AppliedGangs.push_back(applied);
    for (const Platform::Ref<Gate>& related : m_RelatedGates)
        if (Gate* gate = related.Get()) gate->m_AppliedGangs.push_back(applied);
    Gate& chosen = GateUnder(*gang);
    chosen.ApplyEffect(other);
    const std::string text = chosen.AppliedText();
    if (!text.empty())
        if (auto* popup = gang->GetComponent<GangValuePopup>()) popup->Show(text, chosen.IsGain());
}

}  // namespace Corvane::RunnerGenerator
