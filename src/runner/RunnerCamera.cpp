/*
 * Places the camera from the runner's own transform plus the local offset of its movement
 * container. OnAfterUpdate turns the frame time into a blend, Desired works out where to stand and
 * look, and Place covers that share of the way; Snap goes through Place with a blend of 1.
 */
#include "runner/RunnerCamera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Time.h"
#include "platform/Transform.h"

using Corvane::RunnerGenerator::Runner;

bool RunnerCamera::Desired(glm::vec3& position, glm::vec3& target, glm::vec3& up) const {
    const Runner* runner = m_Runner.Get();
    if (!runner) return false;
    const Platform::Transform& root = *runner->GetTransform();
    glm::vec3 local(0.0f);
    if (const Platform::GameObject* movement = runner->m_MovementContainer.Get())
        local = movement->GetTransform()->LocalPosition();
    const glm::vec3 forward = root.Forward();
    const glm::vec3 right = root.Right();
    up = root.Up();
    const glm::vec3 base =
        root.Position() + right * (local.x * m_SideFollow) + up * (local.y * m_HeightFollow);
    position = base - forward * m_Distance + up * m_Height;
    target = base + forward * m_LookAhead + up * 1.0f;
    return true;
}

void RunnerCamera::Place(float blend) {
    glm::vec3 position, target, up;
    if (!Desired(position, target, up)) return;
    Platform::Transform& t = *GetTransform();
    const glm::vec3 from = t.Position();
    const glm::vec3 at = from + (position - from) * blend;
    const glm::vec3 look = target - at;
    // Too short a direction cannot be normalized, so for this frame the camera keeps its whole
    // pose, position included.
    if (glm::length(look) < 1e-4f) return;
    const glm::quat wanted = glm::quatLookAt(glm::normalize(look), up);
    t.SetPositionAndRotation(at, blend >= 1.0f ? wanted : glm::slerp(t.Rotation(), wanted, blend));
}

void RunnerCamera::Snap() {
    Place(1.0f);
}

void RunnerCamera::OnAfterUpdate() {
    const float dt = Platform::Time::DeltaTime();
    // Exponential easing does not depend on the frame rate: at sharpness 6, one 0.1 s frame blends
    // 1 - e^-0.6, about 0.45, and two frames of 0.05 s leave the same remainder.
    Place(m_Sharpness > 0.0f ? 1.0f - std::exp(-m_Sharpness * dt) : 1.0f);
}
