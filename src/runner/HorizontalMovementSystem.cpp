/*
 * Turns touch events into a sideways target and a lean direction, which the frame update then
 * eases the two containers towards. The touch handlers only store values and start or stop the
 * movement; the containers are moved in OnUpdate alone, and only while the system is active.
 * HorizontalPos outlives the drag, while RotationY is cleared as soon as no finger is down. The
 * touch and event connections made in OnEnable are undone in OnDisable.
 */
#include "runner/HorizontalMovementSystem.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "gang/CharacterStopAction.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Corvane::RunnerGenerator {

using Managers::EventListener;
using Managers::EventManager;

namespace {

constexpr const char* kLogTag = "HorizontalMovementSystem";

// Low bound first, then high, so limits given the wrong way round give a defined result.
float ClampToLimits(float value, float low, float high) {
    // With low 3 and high -3, the value 0 gives 3 and the value 5 gives -3, where std::clamp would
    // be undefined.
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

float HorizontalMovementSystem::WrapDegrees(float d) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10, -190 becomes 170 and -180 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

void HorizontalMovementSystem::OnGesture(const std::vector<Platform::Finger>& fingers) {
    if (fingers.empty()) return;
    const float dx = fingers.front().screenDelta.x;
    // Only the first finger steers. At speed 1 a delta of 50 moves the target by 0.5; clamping the
    // stored target means a drag back takes effect at once after pushing past a limit.
    HorizontalPos = ClampToLimits(HorizontalPos + m_HorizontalMoveSpeed * kPixelScale * dx,
                                  m_HorizontalLimits.x, m_HorizontalLimits.y);
    // Rotate uses only the sign of this value, so a gesture with no sideways movement lets the
    // container swing back.
    if (m_RotateActive) RotationY = dx;
}

void HorizontalMovementSystem::OnFingerDown(const Platform::Finger&) {
    if (!GangControl::CharacterStopAction()) return;
    StartMove();
    Core::Logger::Log(kLogTag, "Spline Played");
}

void HorizontalMovementSystem::OnFingerUp(const Platform::Finger&) {
    // Cleared before the switch is tested, so the lean ends on release even when lifting the
    // finger does not stop the runner.
    RotationY = 0.0f;
    if (!GangControl::CharacterStopAction()) return;
    StopMove();
    Core::Logger::Log(kLogTag, "Spline Paused");
}

void HorizontalMovementSystem::Move() {
    Platform::GameObject* container = m_MovementContainer.Get();
    if (!container) return;
    Platform::Transform& t = *container->GetTransform();
    glm::vec3 local = t.LocalPosition();
    local.x += (HorizontalPos - local.x) * kSideEasing;
    t.SetLocalPosition(local);
}

void HorizontalMovementSystem::Rotate() {
    Platform::GameObject* container = m_RotationContainer.Get();
    if (!container) return;
    Platform::Transform& t = *container->GetTransform();
    const float target = RotationY < 0.0f ? -m_MaxRotateAngle : RotationY > 0.0f ? m_MaxRotateAngle : 0.0f;
    glm::vec3 euler = t.LocalEulerAngles();
    // The yaw may read back as 350 for a lean of -10: towards 20 the raw difference is -330, which
    // wraps to 30, the short way through 0.
    const float d = WrapDegrees(target - euler.y);
    // The clamp keeps a long frame from overshooting: speed 8 over 0.2 s would give 1.6 and is cut
    // to 1, which lands on the target.
    euler.y += d * std::clamp(m_RotateSpeed * Platform::Time::DeltaTime(), 0.0f, 1.0f);
    t.SetLocalEulerAngles(euler);
}

void HorizontalMovementSystem::OnEnable() {
    if (Platform::TouchService* touch = Platform::TouchService::Current()) {
        m_Gesture = Platform::ScopedConnection(
            touch->OnGesture, touch->OnGesture.Connect([this](const std::vector<Platform::Finger>& fingers) {
                OnGesture(fingers);
            }));
        m_FingerDown = Platform::ScopedConnection(
            touch->OnFingerDown,
            touch->OnFingerDown.Connect([this](const Platform::Finger& f) { OnFingerDown(f); }));
        m_FingerUp = Platform::ScopedConnection(
            touch->OnFingerUp,
            touch->OnFingerUp.Connect([this](const Platform::Finger& f) { OnFingerUp(f); }));
    }
    if (EventManager::Instance())
        EventManager::StartListening("LevelFailStart",
                                     EventListener::Bind<&HorizontalMovementSystem::OnLevelFailStart>(this));
}

void HorizontalMovementSystem::OnDisable() {
    m_Gesture.Reset();
    m_FingerDown.Reset();
    m_FingerUp.Reset();
    if (EventManager::Instance())
        EventManager::StopListening("LevelFailStart",
                                    EventListener::Bind<&HorizontalMovementSystem::OnLevelFailStart>(this));
}

void HorizontalMovementSystem::OnUpdate() {
    if (!m_Active) return;
    Move();
    if (m_RotateActive) Rotate();
    // Runs after Rotate, so a lean cleared here starts to swing back in the next frame.
    const Platform::TouchService* touch = Platform::TouchService::Current();
    if (!touch || touch->FingerCount() == 0) RotationY = 0.0f;
}

}  // namespace Corvane::RunnerGenerator
