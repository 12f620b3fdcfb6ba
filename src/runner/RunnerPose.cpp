/*
 * Poses the body and limbs from the name of the current animation state. The listener connected in
 * OnEnable stores the name and restarts the state's clock; OnUpdate then computes the whole pose
 * afresh from the rest position, so no state has to undo what another did. The names compared must
 * match what the runner's event sends; an unmatched one gives the rest pose.
 */
#include "runner/RunnerPose.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "runner/Runner.h"

namespace {

void SetPitch(const Platform::Ref<Platform::Transform>& limb, float degrees) {
    if (Platform::Transform* t = limb.Get()) t->SetLocalEulerAngles({degrees, 0.0f, 0.0f});
}

}  // namespace

void RunnerPose::OnAnimationState(const std::string& state) {
    // A repeated announcement must not restart the clock, or a fall under way would begin again.
    if (state == m_State) return;
    m_State = state;
    m_Time = 0.0f;
}

void RunnerPose::OnEnable() {
    // Taken once: at a later enabling the body may still be displaced by a bob, which would then
    // become its rest.
    if (Platform::Transform* body = m_Body.Get(); body && !m_HasRest) {
        m_BodyRest = body->LocalPosition();
        m_HasRest = true;
    }
    if (auto* runner = GetComponentInParent<Corvane::RunnerGenerator::Runner>(true))
        m_Listener = runner->AnimationEvent.AddScopedListener(
            [this](const std::string& state) { OnAnimationState(state); });
}

void RunnerPose::OnDisable() {
    m_Listener.Reset();
}

void RunnerPose::OnUpdate() {
    const float dt = Platform::Time::DeltaTime();
    m_Time += dt;
    Platform::Transform* body = m_Body.Get();
    glm::vec3 bodyPosition = m_BodyRest;
    glm::vec3 bodyEuler(0.0f);
    float swing = 0.0f;
    if (m_State == "Running" || m_State == "Walking") {
        // The phase is kept when the state changes, so the stride resumes where it left off.
        m_Phase += m_StrideSpeed * dt;
        swing = std::sin(m_Phase) * m_SwingAngle;
        // The absolute value lifts the body twice per swing cycle, once for each leg.
        bodyPosition.y += std::abs(std::sin(m_Phase)) * 0.12f;
        bodyEuler.x = -8.0f;  // leaning into the run
    } else if (m_State == "Jumping" || m_State == "Flying" || m_State == "Falling") {
        swing = 55.0f;  // knees up, arms out
        bodyEuler.x = -15.0f;
    } else if (m_State == "Landing") {
        swing = 20.0f;
    } else if (m_State == "Death") {
        // The tilt is 42.5 degrees after 0.15 s and stays at 85 from 0.3 s on.
        bodyEuler.x = 85.0f * std::min(1.0f, m_Time / 0.3f);  // tips backwards off the wall
    } else if (m_State == "Dance") {
        bodyEuler.y = std::fmod(m_Time * 300.0f, 360.0f);
        bodyPosition.y += std::abs(std::sin(m_Time * 8.0f)) * 0.3f;
        swing = std::sin(m_Time * 16.0f) * 60.0f;
    }
    if (body) {
        body->SetLocalPosition(bodyPosition);
        body->SetLocalEulerAngles(bodyEuler);
    }
    SetPitch(m_LeftLeg, swing);
    // In a jump or a flight both legs take the same pitch; otherwise the right leg mirrors the
    // left.
    SetPitch(m_RightLeg, m_State == "Jumping" || m_State == "Flying" ? swing : -swing);
    SetPitch(m_LeftArm, -swing);
    SetPitch(m_RightArm, m_State == "Dance" ? -swing : swing);
}
