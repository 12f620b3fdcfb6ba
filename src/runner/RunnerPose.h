#pragma once
// How the bonus run's character moves its body for each animation state its Runner announces:
// legs and arms swing and the body bobs while running, it tucks in a jump or flight, tips over when it
// falls and spins when it dances. Purely for show; it reads the frame time, so replays see the same.

#include <string>

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/Transform.h"

class RunnerPose : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::Transform> m_Body;  // bobs, tucks, tips over and spins
    Platform::Ref<Platform::Transform> m_LeftLeg;
    Platform::Ref<Platform::Transform> m_RightLeg;
    Platform::Ref<Platform::Transform> m_LeftArm;
    Platform::Ref<Platform::Transform> m_RightArm;
    float m_StrideSpeed = 12.0f;  // radians per second of the swing
    float m_SwingAngle = 40.0f;   // degrees

    RunnerPose() = default;
    // Bound to the runner's AnimationEvent; also found by itself on enabling.
    void OnAnimationState(const std::string& state);
    const std::string& CurrentState() const { return m_State; }

    template <class V>
    void Fields(V& v) {
        v("m_Body", m_Body);
        v("m_LeftLeg", m_LeftLeg);
        v("m_RightLeg", m_RightLeg);
        v("m_LeftArm", m_LeftArm);
        v("m_RightArm", m_RightArm);
        v("m_StrideSpeed", m_StrideSpeed);
        v("m_SwingAngle", m_SwingAngle);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    std::string m_State = "Idle";
    float m_Time = 0.0f;   // since the state began
    float m_Phase = 0.0f;  // of the stride
    glm::vec3 m_BodyRest{0.0f};
    bool m_HasRest = false;
    Platform::ScopedConnection m_Listener;
};
