#pragma once
// The track theme the player equipped in the shop: sky (this camera's background), fog and track
// colours, in that order in the theme's colours. A theme without colours (the classic one) puts back
// the look the scene had (as it was when a level was first set up). Applied when a theme is equipped
// and when a level is set up (a level may bring its own fog).
//
// Content, on the main camera: {"type": "TrackTheme", "m_TrackMaterial": "Track"}

#include "flow/EventParams.h"
#include "platform/Color.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"

class TrackTheme final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::Material> m_TrackMaterial;

    TrackTheme() = default;
    void Apply();

    template <class V>
    void Fields(V& v) {
        v("m_TrackMaterial", m_TrackMaterial);
    }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnLevelSetupEnd(const Corvane::Managers::EventParams&);
    void FollowShop();
    void Listen();

    bool m_Listening = false;
    bool m_HaveOriginal = false;
    Platform::Color m_OriginalSky, m_OriginalFog, m_OriginalTrack;
    Platform::ScopedConnection m_Equipped;
};
