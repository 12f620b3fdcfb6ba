#pragma once
// The runner's steering: horizontal drags move a sideways target within limits, and every frame the
// movement container covers 90 % of the remaining way to it (per frame, whatever the frame time).
// Optionally the rotation container leans into the drag and swings back when the finger rests. With
// the remote switch m_CharacterStopAction on, the runner moves only while a finger is down.

#include <vector>

#include <glm/vec2.hpp>

#include "flow/EventParams.h"
#include "platform/Signal.h"
#include "platform/input/TouchService.h"
#include "runner/BaseMovementSystem.h"

namespace Corvane::RunnerGenerator {

class HorizontalMovementSystem : public BaseMovementSystem {
public:
    static constexpr float kSideEasing = 0.9f;
    static constexpr float kPixelScale = 0.01f;

    float m_HorizontalMoveSpeed = 1.0f;         // 0..5
    glm::vec2 m_HorizontalLimits{-3.0f, 3.0f};  // lowest and highest sideways position
    bool m_RotateActive = false;
    float m_RotateSpeed = 8.0f;
    float m_MaxRotateAngle = 20.0f;  // degrees

    HorizontalMovementSystem() = default;
    virtual void OnGesture(const std::vector<Platform::Finger>& fingers);
    virtual void OnFingerDown(const Platform::Finger& finger);
    virtual void OnFingerUp(const Platform::Finger& finger);
    virtual void Move();
    virtual void Rotate();

    float TargetPosition() const { return HorizontalPos; }
    float TurnTarget() const { return RotationY; }

    // d wrapped into (-180, 180]: the short way round from one yaw to another.
    static float WrapDegrees(float d);

    template <class V>
    void Fields(V& v) {
        BaseMovementSystem::Fields(v);
        v("m_HorizontalMoveSpeed", m_HorizontalMoveSpeed);
        v("m_HorizontalLimits", m_HorizontalLimits);
        v("m_RotateActive", m_RotateActive);
        v("m_RotateSpeed", m_RotateSpeed);
        v("m_MaxRotateAngle", m_MaxRotateAngle);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnLevelFailStart(const Managers::EventParams&) { StopMove(); }

    float HorizontalPos = 0.0f;
    float RotationY = 0.0f;
    Platform::ScopedConnection m_Gesture;
    Platform::ScopedConnection m_FingerDown;
    Platform::ScopedConnection m_FingerUp;
};

}  // namespace Corvane::RunnerGenerator
