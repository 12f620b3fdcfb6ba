/*
 * Moves the real camera each frame to match the chosen virtual camera. OnAfterUpdate passes the
 * frame's time to ManualUpdate, which picks the live camera, asks it for its state and applies
 * either that state or a mix. A blend runs from a fixed snapshot in m_BlendFrom to the live
 * camera's current state, so the goal may move while it runs.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace Platform {

// The highest Priority wins, and a tie goes to the camera enabled last: with priorities 10, 10 and
// 5 and activation orders 3, 7 and 9, the second is chosen.
VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    const World* world = GetGameObject()->GetWorld();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : VirtualCamera::Enabled()) {
        // The enabled list is shared by all worlds, so cameras of other worlds are skipped.
        if (candidate->GetGameObject()->GetWorld() != world || !candidate->IsActiveAndEnabled()) continue;
        if (!best || candidate->Priority > best->Priority ||
            (candidate->Priority == best->Priority && candidate->ActivationOrder() > best->ActivationOrder()))
            best = candidate;
    }
    return best;
}

CameraBrain* CameraBrain::Main() {
    Camera* camera = Camera::Main();
    return camera ? camera->GetComponent<CameraBrain>() : nullptr;
}

void CameraBrain::OnEnable() {
    // The first live camera is taken as it is, without a blend from wherever the camera stood.
    m_HasLive = false;
    m_BlendDuration = 0.0f;
}

void CameraBrain::OnAfterUpdate() {
    ManualUpdate(IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Without a Camera component the lens keeps its default values.
CameraState CameraBrain::Current() const {
    CameraState state;
    const Transform& t = *GetTransform();
    state.position = t.Position();
    state.rotation = t.Rotation();
    if (const Camera* camera = GetComponent<Camera>()) {
        state.lens.FieldOfView = camera->fieldOfView;
        state.lens.OrthographicSize = camera->orthographicSize;
        state.lens.NearClipPlane = camera->nearClipPlane;
        state.lens.FarClipPlane = camera->farClipPlane;
    }
    return state;
}

void CameraBrain::Apply(const CameraState& state) {
    GetTransform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.lens.FieldOfView;
        camera->orthographicSize = state.lens.OrthographicSize;
        camera->nearClipPlane = state.lens.NearClipPlane;
        camera->farClipPlane = state.lens.FarClipPlane;
    }
}

void CameraBrain::ManualUpdate(float deltaSeconds) {
    VirtualCamera* live = ActiveVirtualCamera();
    // Nothing is applied here, so the view stays where it was last put.
    if (!live) {
        m_HasLive = false;
        m_Live.Reset();
        return;
    }
    if (m_HasLive && m_Live.Get() != live) {
        // Blend from the view on screen now, so a switch in mid-blend does not jump.
        m_BlendFrom = Current();
        // The switching frame adds no time, so a blend starts exactly at the old view.
        m_BlendElapsed = 0.0f;
        // A cut, or a time of zero or less, gives duration 0, and the new view is applied in this
        // same call.
        m_BlendDuration =
            DefaultBlend.Style == CameraBlendStyle::Cut ? 0.0f : std::max(0.0f, DefaultBlend.Time);
    } else if (m_HasLive) {
        m_BlendElapsed += std::max(0.0f, deltaSeconds);
    }
    m_Live = Ref<VirtualCamera>(live);
    m_HasLive = true;

    const CameraState target = live->State();
    // Also guards the division below, since IsBlending requires a duration above 0.
    if (!IsBlending()) {
        Apply(target);
        return;
    }
    float t = std::clamp(m_BlendElapsed / m_BlendDuration, 0.0f, 1.0f);
    // Smoothstep: slow at both ends. With a Time of 2 and 0.5 seconds elapsed, t goes from 0.25 to
    // about 0.156.
    if (DefaultBlend.Style == CameraBlendStyle::EaseInOut) t = t * t * (3.0f - 2.0f * t);
    CameraState state = target;
    state.position = m_BlendFrom.position + (target.position - m_BlendFrom.position) * t;
    state.rotation = glm::slerp(m_BlendFrom.rotation, target.rotation, t);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    state.lens.FieldOfView = mix(m_BlendFrom.lens.FieldOfView, target.lens.FieldOfView);
    state.lens.OrthographicSize = mix(m_BlendFrom.lens.OrthographicSize, target.lens.OrthographicSize);
    state.lens.NearClipPlane = mix(m_BlendFrom.lens.NearClipPlane, target.lens.NearClipPlane);
    state.lens.FarClipPlane = mix(m_BlendFrom.lens.FarClipPlane, target.lens.FarClipPlane);
    Apply(state);
}

}  // namespace Platform
