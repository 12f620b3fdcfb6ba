#pragma once
// One gang member's firing: plays the member's fire cycle (recoil plus a repeating call of
// CreateBullet) at an interval derived from the gang's fire rate, places the muzzle on the active
// skin's gun, and starts and stops firing with the finger or with the start of play.

#include <string>

#include "data/remote/IncrementalProperty.h"
#include "flow/EventParams.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/Transform.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/RotationEffect.h"
#include "platform/input/TouchService.h"

class MemberSettings;

class MemberController final : public Platform::ObjectBehaviour {
public:
    static constexpr const char* kMuzzleName = "bullet_point";
    // Index of the skin child below which the muzzle sits.
    static constexpr size_t kMuzzleParentIndex = 3;
    // Height above the member's origin at which bullets leave.
    static constexpr float kMuzzleHeight = 2.5f;

    // The fire cycle: a RotationEffect labelled "Rotation" and a repeating EventsEffect labelled
    // "Events" bound to CreateBullet.
    Platform::Ref<Platform::FeedbackPlayer> FireFeedbacks;
    float FireRateMultiplier = 0.01f;
    Platform::TemplateRef<Platform::GameObject> BulletParticle;
    Platform::TemplateRef<Platform::GameObject> BulletParticleSpread;
    Platform::Ref<Platform::Transform> BulletHolder;  // the muzzle

    MemberController() = default;

    // The MemberSettings on this object (cached), or null.
    ::MemberSettings* MemberSettings();

    // interval = 1 / (FireRateMultiplier * (U("Fire Rate") + LocalMemberFireRate) + 1), applied to the
    // recoil's duration and the delay between the events effect's repeats.
    void CalculateFireRate();
    void SetFireRate();
    void SetFireRate(const std::string& ID,
                     const Corvane::IncrementalIdle::IncrementalValue& incrementalValue);
    // Puts the muzzle at the active skin's "bullet_point", at the fixed firing height.
    void Initialize();
    void StartFeedbacks();
    void StartFeedbacks(const Platform::Finger& finger);
    void StartFeedbacks(const Corvane::Managers::EventParams& params);
    void StopFeedbacks();
    void StopFeedbacks(const Platform::Finger& finger);
    // One shot: the spread bullet once the gang fires spread, else the normal one, at the muzzle.
    void CreateBullet();

    // The interval of the last CalculateFireRate (1 s before the first).
    float FireInterval() const { return m_FireInterval; }

    template <class V>
    void Fields(V& v) {
        v("FireFeedbacks", FireFeedbacks);
        v("FireRateMultiplier", FireRateMultiplier);
        v("BulletParticle", BulletParticle);
        v("BulletParticleSpread", BulletParticleSpread);
        v("BulletHolder", BulletHolder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::RotationEffect* RotationEffect();
    Platform::EventsEffect* EventsEffect();
    // The delayed part of enabling: finger handlers or the "PlayStart" listener.
    void SetUpStartOfFiring();
    // Plays the fire cycle of a member that joins during play. Its effect player may sit on a child
    // or a later component that is enabled only after this one; then it plays once that has happened,
    // at the latest at the end of the frame.
    void StartFiringOnJoin();
    Platform::TimedTask PlayFireWhenReady();
    // The "PlayStart" listener (a bus listener binds one method, not an overload set).
    void OnPlayStartFire(const Corvane::Managers::EventParams& params) { StartFeedbacks(params); }

    Platform::Ref<::MemberSettings> memberSettings;
    Platform::Ref<Platform::RotationEffect> rotationEffect;
    Platform::Ref<Platform::EventsEffect> eventsEffect;
    float m_FireInterval = 1.0f;

    // What this enabling subscribed to (the gang's fire-rate hooks, upgrades, the skin), so that
    // disabling undoes exactly that, also where the source went first.
    Platform::ConnectionList m_Connections;
    Platform::ScopedConnection m_FingerDown;
    Platform::ScopedConnection m_FingerUp;
    bool m_ListensToPlayStart = false;
    // Each enabling gets a new number, so a delayed set-up of an earlier enabling does nothing.
    uint64_t m_Enabling = 0;
};
