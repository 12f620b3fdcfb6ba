/*
 * Moves the start camera's field of view to a target in a task that advances once per physics
 * step, and ends quietly when the level or its camera is missing.
 */
#include "gang/MemberCameraFovController.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Time.h"
#include "platform/camera/VirtualCamera.h"

namespace {

Platform::VirtualCamera* StartCamera() {
    Corvane::Managers::LevelManager* level = Corvane::Managers::LevelManager::Instance();
    return level ? level->StartSequenceCamera.Get() : nullptr;
}

}  // namespace

void MemberCameraFovController::ChangeFov() {
    using Corvane::Managers::GameManager;
    const GameManager* game = GameManager::Instance();
    if (game && game->m_State == GameManager::State::Playing) return;
    StartTask(FOVChanger(MemberFOV));
}

Platform::TimedTask MemberCameraFovController::FOVChanger(float TargetFov) {
    float t = 0.0f;
    do {
        t += kEaseRate * Platform::Time::DeltaTime();
        // Looked up at every step: the level (and its camera) may go while the easing runs.
        Platform::VirtualCamera* camera = StartCamera();
        if (!camera) co_return;
        float& fov = camera->Lens.FieldOfView;
        // The factor t is the share of the remaining gap closed in this step, so the last step,
        // with t clamped to 1, closes it fully. With steps of 0.02 s t grows by 0.06 and the loop
        // takes 17 steps.
        fov += (TargetFov - fov) * std::clamp(t, 0.0f, 1.0f);
        co_await Platform::WaitForPhysicsStep{};
    } while (t < 1.0f);
}
