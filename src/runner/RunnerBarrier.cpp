/*
 * Sorts out what a touch on the wall does: a collider without a runner and a runner already in the
 * Death state are ignored, one that Lets approves gets the inherited interaction, and the rest are
 * stopped through Die.
 */
#include "runner/RunnerBarrier.h"

#include "platform/Renderer.h"
#include "runner/Effectors.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

bool RunnerBarrier::Lets(const Runner& runner) const {
    const Platform::Material* pass = m_PassMaterial.Get();
    if (!pass || runner.m_Renderers.empty()) return false;
    // Just the first slot of the first listed renderer counts, and it is compared by pointer: an
    // equal-looking copy of the material does not pass.
    const Platform::Renderer* renderer = runner.m_Renderers.front().Get();
    return renderer && renderer->GetMaterial(0) == pass;
}

void RunnerBarrier::OnInteraction(Platform::Collider& other) {
    Runner* runner = FindRunner(other);
    if (!runner || runner->m_AnimState == Runner::AnimationState::Death) return;
    if (Lets(*runner)) {
        Interactable::OnInteraction(other);
        return;
    }
    if (Platform::FeedbackPlayer* hit = m_HitFeedback.Get()) hit->PlayFeedbacks();
    runner->Die();
}

}  // namespace Corvane::RunnerGenerator
