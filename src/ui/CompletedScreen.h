#pragma once
// The screen of a won level. It shows the saved coin balance and, by the build's stage, the plain
// reward panel (prototype builds) or the chance meter (soft-launch and launch builds, set up with the
// level's coins as its base reward whenever the screen shows). Taking the reward plays a burst of coins
// that fly into the coin balance while it counts up by the level's earnings, and then moves the game
// on to the next level. The coins reach the saved balance through the level loop's next-level action;
// this screen only presents them.
//
// One reward per showing: once StartReward has been asked for, further requests (a second button, a
// second press) do nothing until the screen is shown again, so the game is moved on exactly once.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "flow/EventListener.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/TimedTask.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "ui/ChanceMeter.h"
#include "ui/CurrencyBar.h"
#include "ui/Screen.h"

namespace Corvane::UI {

class CompletedScreen final : public Core::UI::Screen<CompletedScreen> {
public:
    Platform::Ref<ChanceMeter> m_ChanceMeter;
    Platform::Ref<CurrencyBar> m_CurrencyBar;
    Platform::Ref<Platform::GameObject> m_RewardBox;
    Platform::Ref<Platform::GameObject> m_ProgressiveUnlockContainer;  // content only
    Platform::TemplateRef<> m_CurrencyTemplate;
    Platform::Ref<Platform::Transform> m_CurrencySpawnPoint;
    Platform::Ref<Platform::Transform> m_CurrencyTargetPoint;
    Platform::Ref<Platform::FeedbackPlayer> m_CurrencySpawnHaptic;
    Platform::Ref<Platform::FeedbackPlayer> m_CurrencyMoveHaptic;

    CompletedScreen() = default;

    template <class V>
    void Fields(V& v) {
        Screen::Fields(v);
        v("m_ChanceMeter", m_ChanceMeter);
        v("m_CurrencyBar", m_CurrencyBar);
        v("m_RewardBox", m_RewardBox);
        v("m_ProgressiveUnlockContainer", m_ProgressiveUnlockContainer);
        v("m_CurrencyTemplate", m_CurrencyTemplate);
        v("m_CurrencySpawnPoint", m_CurrencySpawnPoint);
        v("m_CurrencyTargetPoint", m_CurrencyTargetPoint);
        v("m_CurrencySpawnHaptic", m_CurrencySpawnHaptic);
        v("m_CurrencyMoveHaptic", m_CurrencyMoveHaptic);
    }

    void Show() override;
    void Hide() override;

    void OnChanceMeterRewardCollected(int32_t _reward);
    void OnChanceMeterRewardClaimed(int32_t _reward);
    // Plays the coins, then moves on to the next level.
    void StartReward();
    // Prototype builds: plays the coins and stays.
    void StartRewardAndWait();
    void OnClickNextBtn();

    Platform::TimedTask DOReward(std::function<void()> _callback);
    Platform::TimedTask DOCurrencyMove(Platform::Ref<Platform::GameObject> _obj, glm::vec3 _startPos,
                                       glm::vec3 _endPos, float _speed, float _delay, bool _rotate,
                                       bool _autoDestroy);

    // StartReward has been asked for since the screen was last shown.
    bool IsLeaving() const { return m_IsLeaving; }
    // A reward presentation is running.
    bool IsRewarding() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelCompleteStart();
    void OnLevelCompleteEnd();
    Platform::TimedTask SetupMeterWhenActive(int32_t reward);
    void KeepRewardTask(Platform::TaskHandle task);

    bool m_IsLeaving = false;
    std::vector<Platform::TaskHandle> m_RewardTasks;
    Platform::TaskHandle m_MeterSetup;
    Platform::ScopedConnection m_MeterConnection;
};

}  // namespace Corvane::UI
