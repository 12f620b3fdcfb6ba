#pragma once
// The state of the player's gang for one level: the power and fire-rate bonuses that gates change,
// the flags the track sets, the live members, the steering tuning and the hooks through which
// members and pickups learn that power or fire rate changed. One per level scene, on the gang's root.
//
// Effective power = U("Power") + LocalMemberPower; effective fire rate = U("Fire Rate") +
// LocalMemberFireRate, U being the current value of the upgrade (GangMath::UpgradeValue).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "flow/EventListener.h"
#include "flow/EventParams.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ObjectBehaviour.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/events/EventHook.h"
#include "platform/layout/SpatialLayout.h"
#include "platform/spline/SplineFollower.h"

class MemberSettings;

class GangSettings final : public Platform::ObjectBehaviour {
public:
    static constexpr const char* kPowerId = "Power";
    static constexpr const char* kFireRateId = "Fire Rate";

    Platform::TemplateRef<Platform::GameObject> DestroyParticle;
    glm::vec3 DestroyOffset{0.0f};
    // The live members in the order they were enabled; each member adds and removes itself.
    std::vector<Platform::Ref<MemberSettings>> Members;
    bool IsGameStarted = false;
    float m_HorizontalMoveSpeed = 1.0f;
    float m_VerticalMoveSpeed = 10.0f;
    glm::vec2 m_HorizontalLimits{-3.0f, 3.0f};
    Platform::Ref<Platform::VirtualCamera> EndingCamera;
    Platform::Ref<Platform::SpatialLayout> FlexibleLayout;
    bool IsSpread = false;
    bool IsEndGame = false;
    int32_t StartingMemberPower = 1000;
    int32_t LocalMemberPower = 0;
    int32_t LocalMemberFireRate = 0;
    Platform::EventHook<> OnPowerIncreased;
    Platform::EventHook<> OnPowerDecreased;
    Platform::EventHook<> OnFireRateIncreased;
    Platform::EventHook<> OnFireRateDecreased;

    GangSettings() = default;

    // Round(U("Power") + LocalMemberPower): the number above the gang and the damage of one hit.
    int32_t GetTotalPower() const;

    // The gate operations. ID "Power" works on LocalMemberPower, "Fire Rate" on LocalMemberFireRate
    // (exact, case-sensitive); any other ID changes nothing and invokes no hook.
    void IncreaseLocalMemberPower(int32_t value, const std::string& ID);
    void DecreaseLocalMemberPower(int32_t value, const std::string& ID);
    void MultiplyLocalMemberPower(int32_t value, const std::string& ID);
    void DivideLocalMemberPower(int32_t value, const std::string& ID);

    // Level-loop listeners of "PlayStart" and "PlayEnd".
    void OnPlayStart(const Corvane::Managers::EventParams& params);
    void OnPlayStop(const Corvane::Managers::EventParams& params);

    // The spline follower on the gang object or its nearest ancestor that has one; cached on first
    // successful lookup. Null when there is none.
    Platform::SplineFollower* GetSplineFollower();

    // The first active gang of the loaded scenes (pickups, bullets and money find the gang this way).
    static GangSettings* FindActive();

    template <class V>
    void Fields(V& v) {
        v("DestroyParticle", DestroyParticle);
        v("DestroyOffset", DestroyOffset);
        v("IsGameStarted", IsGameStarted);
        v("m_HorizontalMoveSpeed", m_HorizontalMoveSpeed);
        v("m_VerticalMoveSpeed", m_VerticalMoveSpeed);
        v("m_HorizontalLimits", m_HorizontalLimits);
        v("EndingCamera", EndingCamera);
        v("FlexibleLayout", FlexibleLayout);
        v("IsSpread", IsSpread);
        v("IsEndGame", IsEndGame);
        v("StartingMemberPower", StartingMemberPower);
        v("LocalMemberPower", LocalMemberPower);
        v("LocalMemberFireRate", LocalMemberFireRate);
        v("OnPowerIncreased", OnPowerIncreased);
        v("OnPowerDecreased", OnPowerDecreased);
        v("OnFireRateIncreased", OnFireRateIncreased);
        v("OnFireRateDecreased", OnFireRateDecreased);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Which counter an ID names, or null for any other text.
    int32_t* Counter(const std::string& ID);

    Platform::Ref<Platform::SplineFollower> splineFollower;
};
