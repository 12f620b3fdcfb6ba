#include "ui/ChanceMeter.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/common.hpp>

#include "core/PrettyValue.h"
#include "core/Utilities.h"
#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "economy/AdsManager.h"
#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "ui/BuildStage.h"
#include "ui/CanvasSpace.h"
#include "ui/UiAnalytics.h"

namespace Corvane::UI {

namespace {

using Data::Remote::ParametersOrDefaults;
using Data::Remote::RemoteParameters;

void SetText(const Platform::Ref<Platform::TextLabel>& label, std::string text) {
    if (Platform::TextLabel* target = label.Get()) target->text = std::move(text);
}

// In-level coins are 32-bit: a product beyond that range is held at its end instead of wrapping.
int32_t Multiply(int32_t reward, int32_t multiplier) {
    const int64_t product = static_cast<int64_t>(reward) * multiplier;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

float ChanceMeter::m_IndicatorSpeed() const {
    return ParametersOrDefaults().m_ChanceMeterIndicatorSpeed;
}
void ChanceMeter::set_m_IndicatorSpeed(float sweepsPerSecond) {
    if (auto* parameters = RemoteParameters()) parameters->m_ChanceMeterIndicatorSpeed = sweepsPerSecond;
}
float ChanceMeter::m_BtnCollectShowDelay() const {
    return ParametersOrDefaults().m_BtnCollectShowDelay;
}
void ChanceMeter::set_m_BtnCollectShowDelay(float seconds) {
    if (auto* parameters = RemoteParameters()) parameters->m_BtnCollectShowDelay = seconds;
}

void ChanceMeter::OnEnable() {
    if (Platform::GameObject* container = m_Container.Get()) container->SetActive(!IsPrototypeBuild());
    m_EmitterConnection.Reset();
    if (Core::CollisionEmitter* emitter = m_SelectorCollisionEmitter.Get()) {
        m_EmitterConnection = Platform::ScopedConnection(
            emitter->onTriggerEnter2D, emitter->onTriggerEnter2D.Connect(
                                           [this](Platform::Collider2D& collider, Platform::GameObject& obj) {
                                               OnMultiplierChanged(collider, obj);
                                           }));
    }
}

void ChanceMeter::OnDisable() {
    m_EmitterConnection.Reset();
}

void ChanceMeter::Setup(int32_t _reward) {
    if (Core::UI::CoreButton* collect = m_BtnCollect.Get()) collect->GetGameObject()->SetActive(false);
    SetText(m_RewardText, "+" + Core::Data::PrettyValue::ShortText(_reward));
    StartMeter(_reward);

    const uint32_t setup = ++m_SetupCount;
    Core::Utilities::Utilities::DelayedCall(m_BtnCollectShowDelay(),
                                            [meter = Platform::Ref<ChanceMeter>(this), setup] {
                                                ChanceMeter* self = meter.Get();
                                                if (!self || self->m_SetupCount != setup) return;
                                                if (Core::UI::CoreButton* collect = self->m_BtnCollect.Get())
                                                    collect->GetGameObject()->SetActive(true);
                                            });
}

void ChanceMeter::StartMeter(int32_t _reward) {
    m_BaseReward = _reward;
    m_RewardTaken = false;
    m_IsWorking = true;
    // One needle: a second one would add its steps to the first.
    StopTask(m_IndicatorRoutine);
    if (Platform::GameObject* root = CanvasSpace::RootCanvasOf(*GetGameObject()))
        CanvasSpace::AlignTransforms(*root);
    m_IndicatorRoutine = StartTask(DOAnimateIndicator());
}

void ChanceMeter::StopMeter() {
    // The tap may come between a needle step and the physics step that reports its entry: what is
    // offered is settled from where the needle is drawn, so that the badge and the pay are the zone
    // the player saw it in.
    if (m_IsWorking)
        if (const Multiplier* zone = ZoneUnderNeedle()) Select(*zone);
    m_IsWorking = false;
}

const ChanceMeter::Multiplier* ChanceMeter::ZoneUnderNeedle() const {
    const Platform::Transform* indicator = m_Indicator.Get();
    Platform::UiRect needle;
    if (!indicator || !CanvasSpace::RectOf(*indicator->GetGameObject(), needle)) return nullptr;
    const float x = needle.Center().x;
    for (const Multiplier& zone : m_Multipliers) {
        const Platform::Collider2D* collider = zone.m_Collider.Get();
        Platform::UiRect rect;
        if (collider && CanvasSpace::RectOf(*collider->GetGameObject(), rect) && rect.min.x <= x &&
            x < rect.max.x)
            return &zone;
    }
    return nullptr;
}

bool ChanceMeter::NeedleIsPlaced() const {
    const Platform::Transform* indicator = m_Indicator.Get();
    Platform::UiRect needle;
    return indicator && CanvasSpace::RectOf(*indicator->GetGameObject(), needle);
}

void ChanceMeter::Select(const Multiplier& zone) {
    const bool changed = zone.m_Collider.Get() != m_SelectedZone.Get();
    m_SelectedZone = zone.m_Collider;
    m_SelectedMultiplyValue = zone.m_Value;
    SetText(m_RewardMultiplierText, Core::Data::PrettyValue::ShortText(m_SelectedMultiplyValue));
    SetText(m_BonusRewardText, "+" + Core::Data::PrettyValue::ShortText(BonusReward()));
    if (!changed) return;
    if (Platform::FeedbackPlayer* feedback = m_OnChangeValueFeedback.Get()) feedback->PlayFeedbacks();
}

Platform::TimedTask ChanceMeter::DOAnimateIndicator() {
    float sweep = 0.0f;
    bool forward = true;
    while (m_IsWorking) {
        if (sweep >= 1.0f)
            forward = false;
        else if (sweep <= 0.0f)
            forward = true;
        Platform::Transform* indicator = m_Indicator.Get();
        const Platform::Transform* start = m_StartPos.Get();
        const Platform::Transform* end = m_EndPos.Get();
        if (indicator && start && end) {
            glm::vec3 position = glm::mix(start->Position(), end->Position(), glm::clamp(sweep, 0.0f, 1.0f));
            position.y += m_IndicatorCurve.Evaluate(sweep);
            CanvasSpace::MoveTo(*indicator, position);
            // The zone under the needle as drawn this frame is the one offered: the badge never lags
            // the needle by the physics step that reports the selector's entry.
            if (const Multiplier* zone = ZoneUnderNeedle()) Select(*zone);
        }
        const float step = m_IndicatorSpeed() * Platform::Time::DeltaTime();
        sweep += forward ? step : -step;
        co_await Platform::WaitForFrame{};
    }
}

void ChanceMeter::OnMultiplierChanged(Platform::Collider2D& collider, Platform::GameObject& /*obj*/) {
    // A press is handled before the frame's physics step: an entry reported after the meter stopped
    // must not change the reward that was just taken.
    if (!m_IsWorking) return;
    const auto found = std::find_if(m_Multipliers.begin(), m_Multipliers.end(),
                                    [&](const Multiplier& m) { return m.m_Collider.Get() == &collider; });
    if (found == m_Multipliers.end()) return;
    // An entry of a zone the drawn needle has already left (reported a physics step late) is stale.
    if (NeedleIsPlaced()) {
        const Multiplier* under = ZoneUnderNeedle();
        if (under && under != &*found) return;
    }
    Select(*found);
}

int32_t ChanceMeter::BonusReward() const {
    return Multiply(m_BaseReward, m_SelectedMultiplyValue);
}

void ChanceMeter::OnBtnClickRewardClaim() {
    SendButtonEvent("btn_rewardcalim_tapped");
    StopMeter();
    if (m_RewardTaken) return;

    auto grant = [meter = Platform::Ref<ChanceMeter>(this)] {
        if (ChanceMeter* self = meter.Get()) self->GrantClaim();
    };
    Managers::AdsManager* ads = Managers::AdsManager::Instance();
    if (!ads) {
        // Without an ads manager there is no advertisement to watch, as with ads switched off.
        Platform::Log::Warning("ChanceMeter: no ads manager; the multiplied reward is granted at once");
        grant();
        return;
    }
    Platform::AnalyticsParams params;
    params.Set("multiplier", m_SelectedMultiplyValue);
    params.Set("reward", BonusReward());
    ads->ShowRewarded("chance_meter", params, grant);
}

void ChanceMeter::GrantClaim() {
    // An advertisement may report success more than once, or after the collect button was taken.
    if (m_RewardTaken) return;
    m_RewardTaken = true;
    const int32_t reward = BonusReward();
    const int64_t extra = static_cast<int64_t>(reward) - m_BaseReward;
    if (extra > 0)
        if (auto* player = Data::Local::PlayerData::Instance())
            player->IncreaseInGameCoin(static_cast<int32_t>(extra), "chance_meter_bonus");
    onRewardClaimed.Invoke(reward);
}

void ChanceMeter::OnBtnClickRewardCollect() {
    SendButtonEvent("btn_rewardcollect_tapped");
    StopMeter();
    if (m_RewardTaken) return;
    m_RewardTaken = true;
    onRewardCollected.Invoke(m_BaseReward);
}

}  // namespace Corvane::UI
