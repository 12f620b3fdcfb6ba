/*
 * At start, sets each animator's speed to zero and starts its states at a fixed point, so the pose
 * holds.
 */
#include "gang/CollectableRiderController.h"

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

void CollectableRiderController::OnStart() {
    for (Platform::Animator* animator : GetGameObject()->GetComponentsInChildren<Platform::Animator>()) {
        animator->Speed = 0.0f;
        animator->Play(kFirstState, 0, kPoseTime);
        animator->Play(kPoseState, 0, kPoseTime);
    }
}
