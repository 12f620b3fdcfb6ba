#pragma once
// The chance meter of the completed screen: a needle sweeps back and forth over multiplier zones, and
// the zone its selector last entered sets the multiplier offered for the level's reward. The claim
// button stands for the multiplied reward (granted once a rewarded advertisement has been watched), the
// collect button, shown after a delay, for the base reward.
//
// The zone offered is the one under the needle as it is drawn: every needle step and the stop select
// it, and the selector's 2D trigger entries (relayed by a collision emitter, a physics step late) are
// taken only when they agree with the drawn needle. Between zones (and off a canvas, where the needle
// has no drawn place) the zone last entered stays. Once the meter stops the selection is final, so
// that what is credited is what the badge shows. A meter hands out one reward per Setup.

#include <cstdint>
#include <vector>

#include "core/CollisionEmitter.h"
#include "platform/Contacts.h"
#include "platform/Curve.h"
#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/TextLabel.h"
#include "platform/TimedTask.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "ui/CoreButton.h"

namespace Corvane::UI {

class ChanceMeter final : public Platform::ObjectBehaviour {
public:
    struct Multiplier {
        Platform::Ref<Platform::Collider2D> m_Collider;
        int32_t m_Value = 0;

        template <class V>
        void Fields(V& v) {
            v("m_Collider", m_Collider);
            v("m_Value", m_Value);
        }
    };

    // The multiplied reward, once it has been earned (see OnBtnClickRewardClaim).
    Platform::Signal<int32_t> onRewardClaimed;
    // The base reward, when the collect button is pressed.
    Platform::Signal<int32_t> onRewardCollected;

    Platform::Ref<Platform::GameObject> m_Container;
    Platform::Ref<Core::CollisionEmitter> m_SelectorCollisionEmitter;
    Platform::Ref<Platform::Transform> m_Indicator;
    Platform::Ref<Platform::Transform> m_StartPos;
    Platform::Ref<Platform::Transform> m_EndPos;
    Platform::Ref<Platform::FeedbackPlayer> m_OnChangeValueFeedback;
    Platform::Ref<Core::UI::CoreButton> m_BtnClaim;
    Platform::Ref<Core::UI::CoreButton> m_BtnCollect;
    Platform::Ref<Platform::TextLabel> m_RewardMultiplierText;
    Platform::Ref<Platform::TextLabel> m_BonusRewardText;
    Platform::Ref<Platform::TextLabel> m_RewardText;
    int32_t m_SelectedMultiplyValue = 2;
    std::vector<Multiplier> m_Multipliers;
    bool m_IsWorking = false;
    Platform::AnimationCurve m_IndicatorCurve;

    ChanceMeter() = default;

    template <class V>
    void Fields(V& v) {
        v("m_Container", m_Container);
        v("m_SelectorCollisionEmitter", m_SelectorCollisionEmitter);
        v("m_Indicator", m_Indicator);
        v("m_StartPos", m_StartPos);
        v("m_EndPos", m_EndPos);
        v("m_OnChangeValueFeedback", m_OnChangeValueFeedback);
        v("m_BtnClaim", m_BtnClaim);
        v("m_BtnCollect", m_BtnCollect);
        v("m_RewardMultiplierText", m_RewardMultiplierText);
        v("m_BonusRewardText", m_BonusRewardText);
        v("m_RewardText", m_RewardText);
        v("m_SelectedMultiplyValue", m_SelectedMultiplyValue);
        v("m_Multipliers", m_Multipliers);
        v("m_IsWorking", m_IsWorking);
        v("m_IndicatorCurve", m_IndicatorCurve);
    }

    // Remote parameters, read and written at the moment of use: sweeps per second, and seconds
    // before the collect button shows.
    float m_IndicatorSpeed() const;
    void set_m_IndicatorSpeed(float sweepsPerSecond);
    float m_BtnCollectShowDelay() const;
    void set_m_BtnCollectShowDelay(float seconds);

    // Hides the collect button, writes the base reward, starts the needle and shows the collect
    // button after the delay.
    void Setup(int32_t _reward);
    void StartMeter(int32_t _reward);
    // The needle stops where it is, at its next step.
    void StopMeter();
    // The selector entered `collider`; `obj` is the selector's object.
    void OnMultiplierChanged(Platform::Collider2D& collider, Platform::GameObject& obj);
    // Stops the meter and asks the ads manager for a rewarded advertisement; once it has been watched
    // (at once when ads are off), the part of the multiplied reward above the base is credited as
    // in-level coins and onRewardClaimed is raised with the multiplied reward.
    void OnBtnClickRewardClaim();
    void OnBtnClickRewardCollect();

    int32_t BaseReward() const { return m_BaseReward; }
    // The base reward times the selected multiplier, as the bonus text shows it.
    int32_t BonusReward() const;
    // Whether this Setup's reward has been claimed or collected.
    bool RewardTaken() const { return m_RewardTaken; }

    Platform::TimedTask DOAnimateIndicator();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The rewarded advertisement was watched.
    void GrantClaim();
    // The listed zone whose drawn rectangle holds the middle of the drawn needle, or null.
    const Multiplier* ZoneUnderNeedle() const;
    bool NeedleIsPlaced() const;
    // Offers the zone: the multiplier, the badge and the bonus text; the change effect plays when the
    // zone is another than the one offered before.
    void Select(const Multiplier& zone);

    Platform::TaskHandle m_IndicatorRoutine;
    Platform::Ref<Platform::Collider2D> m_SelectedZone;
    int32_t m_BaseReward = 0;
    bool m_RewardTaken = false;
    // Counts Setups, so that the collect button's delayed show of an earlier Setup does nothing.
    uint32_t m_SetupCount = 0;
    Platform::ScopedConnection m_EmitterConnection;
};

}  // namespace Corvane::UI
