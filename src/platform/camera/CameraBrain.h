#pragma once
// CameraBrain: drives the Camera on its object from the live VirtualCamera. When the live camera
// changes, the view blends from where the main camera was to the new camera over the blend time
// (position, rotation and lens); a cut is a blend of time 0. It updates after every frame's
// behaviours, so cameras see their targets where this frame left them.

#include <cstdint>

#include "platform/ObjectBehaviour.h"
#include "platform/camera/VirtualCamera.h"

namespace Platform {

class Camera;

enum class CameraBlendStyle : int32_t { Cut = 0, EaseInOut = 1, Linear = 2 };

struct CameraBlend {
    CameraBlendStyle Style = CameraBlendStyle::EaseInOut;
    float Time = 2.0f;  // seconds

    template <class V>
    void Fields(V& v) {
        v("Style", Style);
        v("Time", Time);
    }
};

class CameraBrain final : public ObjectBehaviour {
public:
    CameraBlend DefaultBlend;
    // Blends on real time, so a paused game still finishes a camera move.
    bool IgnoreTimeScale = false;

    // The live virtual camera, or null when none is enabled. Chosen anew on each call.
    VirtualCamera* ActiveVirtualCamera() const;
    bool IsBlending() const { return m_BlendDuration > 0.0f && m_BlendElapsed < m_BlendDuration; }
    // Chooses and applies the view now (the brain also does this after every frame).
    void ManualUpdate(float deltaSeconds);

    // The brain on the main camera's object, or null.
    static CameraBrain* Main();

    template <class V>
    void Fields(V& v) {
        v("DefaultBlend", DefaultBlend);
        v("IgnoreTimeScale", IgnoreTimeScale);
    }

protected:
    void OnEnable() override;
    void OnAfterUpdate() override;

private:
    void Apply(const CameraState& state);
    CameraState Current() const;

    Ref<VirtualCamera> m_Live;
    bool m_HasLive = false;
    CameraState m_BlendFrom;
    float m_BlendElapsed = 0.0f;
    float m_BlendDuration = 0.0f;
};

}  // namespace Platform
