#pragma once
// The bonus run's camera: it sits behind and above the runner along the track's direction, follows
// part of the runner's sideways offset and of its height, and looks a little ahead, easing towards
// that place so that curves and jumps do not jerk the view. Put it beside a VirtualCamera, which
// shows the view from where this object stands.

#include "platform/ObjectBehaviour.h"
#include "runner/Runner.h"

class RunnerCamera : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Corvane::RunnerGenerator::Runner> m_Runner;
    float m_Distance = 7.0f;      // behind the runner
    float m_Height = 5.0f;        // above the track
    float m_LookAhead = 6.0f;     // the point looked at, ahead of the runner
    float m_SideFollow = 0.6f;    // share of the runner's sideways offset followed
    float m_HeightFollow = 0.5f;  // share of the runner's height followed
    float m_Sharpness = 6.0f;     // per second; 0 snaps

    RunnerCamera() = default;

    // Puts the camera where it wants to be at once (the start of a level).
    void Snap();

    template <class V>
    void Fields(V& v) {
        v("m_Runner", m_Runner);
        v("m_Distance", m_Distance);
        v("m_Height", m_Height);
        v("m_LookAhead", m_LookAhead);
        v("m_SideFollow", m_SideFollow);
        v("m_HeightFollow", m_HeightFollow);
        v("m_Sharpness", m_Sharpness);
    }

protected:
    void OnStart() override { Snap(); }
    void OnAfterUpdate() override;

private:
    // Where to stand and what to look at, now.
    bool Desired(glm::vec3& position, glm::vec3& target, glm::vec3& up) const;
    void Place(float blend);
};
