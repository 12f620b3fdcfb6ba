#include "runner/SpeedModifier.h"

#include "runner/BaseMovementSystem.h"
#include "runner/Runner.h"

namespace Corvane::RunnerGenerator {

void SpeedModifier::StartModify(float speed, float duration, Callback callback) {
    StartModify(ModifierParams{{"Speed", speed}, {"Duration", duration}}, std::move(callback));
}

Platform::TimedTask SpeedModifier::DOModifySpeed(float target) {
    Platform::SplineFollower* follower = m_SplineFollower.Get();
    if (!follower) co_return;
    const float start = follower->Speed;
    const Platform::Ref<Platform::SplineFollower> handle = m_SplineFollower;
    co_await Ease(m_AccelerationSpeed, [handle, start, target](float f) {
        if (Platform::SplineFollower* live = handle.Get()) live->Speed = start + (target - start) * f;
    });
}

Platform::TimedTask SpeedModifier::DOModify(ModifierParams params, Callback callback) {
    float speed = ParamFloat(params, "Speed");
    const float duration = ParamFloat(params, "Duration");
    // Low bound first: bounds given the wrong way round still give a defined speed.
    if (speed > m_MaxSpeed) speed = m_MaxSpeed;
    if (speed < m_MinSpeed) speed = m_MinSpeed;
    co_await DOModifySpeed(speed);
    // Without recovery the speed holds and the request ends here, without its callback.
    if (!m_Recover) co_return;
    co_await Platform::WaitForSeconds{duration};
    const Runner* runner = m_Runner.Get();
    const BaseMovementSystem* movement = runner ? runner->m_MovementSystem.Get() : nullptr;
    co_await DOModifySpeed(movement ? movement->m_MoveSpeed : speed);
    if (callback) callback();
}

}  // namespace Corvane::RunnerGenerator
