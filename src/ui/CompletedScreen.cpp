/*
 * Shows the level-complete screen and plays the coin reward on it. The level-complete events drive
 * Show and Hide; a fresh Show realigns the transforms and, outside prototype builds, sets up the
 * chance meter, whose signal leads to StartReward. DOReward then bursts coins from the spawn
 * point, counts the currency bar up, flies the coins to their target with one DOCurrencyMove task
 * per movement, and finally runs its callback if it has one. m_IsLeaving is the latch shared by
 * StartReward and the Next button, so that only one of them advances the level per showing.
 */
#include "ui/CompletedScreen.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "data/local/PlayerData.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "ui/BuildStage.h"
#include "ui/CanvasSpace.h"
#include "ui/UiAnalytics.h"

namespace Corvane::UI {

namespace {

constexpr int kCoinCount = 10;
constexpr float kBurstRadius = 20.0f;
// Speeds are movements per second, not distance: progress runs to kMoveEnd, so a burst takes about
// 1.1 / 5 = 0.22 s and a flight 1.1 / 2 = 0.55 s.
constexpr float kBurstSpeed = 5.0f;
constexpr float kFlightSpeed = 2.0f;
// Seconds between coin starts: with ten coins the last one leaves 0.9 s after the first.
constexpr float kFlightStagger = 0.1f;
// A movement runs on a little past its end, so that its last frames hold the end point.
constexpr float kMoveEnd = 1.1f;

int64_t SavedCoins() {
    const auto* player = Data::Local::PlayerData::Instance();
    return player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
}

int64_t LevelCoins() {
    const auto* player = Data::Local::PlayerData::Instance();
    return player ? player->m_Data.m_InGameCurrencies.m_Coin.m_Value : 0;
}

void MoveToNextLevel() {
    if (Managers::GameManager* game = Managers::GameManager::Instance()) game->NextLevel();
}

void Play(const Platform::Ref<Platform::FeedbackPlayer>& player) {
    if (Platform::FeedbackPlayer* feedback = player.Get()) feedback->PlayFeedbacks();
}

}  // namespace

void CompletedScreen::OnEnable() {
    Managers::EventManager::StartListening(
        "LevelCompleteStart", Managers::EventListener::Bind<&CompletedScreen::OnLevelCompleteStart>(this));
    Managers::EventManager::StartListening(
        "LevelCompleteEnd", Managers::EventListener::Bind<&CompletedScreen::OnLevelCompleteEnd>(this));
    if (ChanceMeter* meter = m_ChanceMeter.Get()) {
        if (!IsPrototypeBuild())
            m_MeterConnection = Platform::ScopedConnection(
                meter->onRewardClaimed, meter->onRewardClaimed.Connect(
                                            [this](int32_t reward) { OnChanceMeterRewardClaimed(reward); }));
        else
            m_MeterConnection = Platform::ScopedConnection(
                meter->onRewardCollected, meter->onRewardCollected.Connect([this](int32_t reward) {
                    OnChanceMeterRewardCollected(reward);
                }));
    }
}

void CompletedScreen::OnDisable() {
    Managers::EventManager::StopListening(
        "LevelCompleteStart", Managers::EventListener::Bind<&CompletedScreen::OnLevelCompleteStart>(this));
    Managers::EventManager::StopListening(
        "LevelCompleteEnd", Managers::EventListener::Bind<&CompletedScreen::OnLevelCompleteEnd>(this));
    m_MeterConnection.Reset();
}

void CompletedScreen::OnLevelCompleteStart() {
    Show();
}

void CompletedScreen::OnLevelCompleteEnd() {
    Hide();
}

void CompletedScreen::Show() {
    // Taken before the base class runs, since that call may change m_State and the check below
    // needs the state on entry.
    const bool wasHidden = m_State == State::Hidden;
    Screen::Show();
    if (CurrencyBar* bar = m_CurrencyBar.Get()) bar->SetCurrencyText(SavedCoins());
    const bool prototype = IsPrototypeBuild();
    if (Platform::GameObject* box = m_RewardBox.Get()) box->SetActive(prototype);
    // A repeated Show while visible only refreshes the bar and the box; the latch and the meter's
    // current offer stay as they are.
    if (!wasHidden) return;

    // A new showing offers a new reward.
    m_IsLeaving = false;
    // Coins and the needle move in world space: line the transforms up with the drawn layout first.
    if (Platform::GameObject* root = VisualRoot()) CanvasSpace::AlignTransforms(*root);
    if (!prototype && m_ChanceMeter) {
        // An earlier wait must not reach Setup as well, which would restart the meter.
        StopTask(m_MeterSetup);
        // The count is 64-bit while the meter takes 32 bits: 3,000,000,000 coins are offered as
        // 2,147,483,647 instead of wrapping.
        const int64_t coins = std::clamp<int64_t>(LevelCoins(), INT32_MIN, INT32_MAX);
        m_MeterSetup = StartTask(SetupMeterWhenActive(static_cast<int32_t>(coins)));
    }
}

void CompletedScreen::Hide() {
    // Ends a pending wait, so that a meter turning active later is not set up with this showing's
    // reward.
    StopTask(m_MeterSetup);
    Screen::Hide();
}

Platform::TimedTask CompletedScreen::SetupMeterWhenActive(int32_t reward) {
    // The meter's needle runs as its own task, which needs the meter live: show effects that bring
    // the visual root in over time are waited for.
    while (m_ChanceMeter && !m_ChanceMeter->IsActiveAndEnabled())
        co_await Platform::WaitForFrame{};
    // Looked up again because the meter may have gone during the wait, which also ends the loop.
    if (ChanceMeter* meter = m_ChanceMeter.Get()) meter->Setup(reward);
}

void CompletedScreen::OnChanceMeterRewardCollected(int32_t /*_reward*/) {
    StartReward();
}

void CompletedScreen::OnChanceMeterRewardClaimed(int32_t /*_reward*/) {
    StartReward();
}

// The first caller wins: a later meter signal or a Next tap finds the latch set and does nothing.
void CompletedScreen::StartReward() {
    if (m_IsLeaving) return;
    m_IsLeaving = true;
    KeepRewardTask(StartTask(DOReward(&MoveToNextLevel)));
}

// Plays the coins without leaving: the callback is empty and m_IsLeaving stays false, so the Next
// button still works meanwhile. IsRewarding tells when the sequence is over.
void CompletedScreen::StartRewardAndWait() {
    if (!IsPrototypeBuild() || m_IsLeaving) return;
    KeepRewardTask(StartTask(DOReward({})));
}

void CompletedScreen::OnClickNextBtn() {
    SendButtonEvent("btn_nextlevel_tapped");
    if (m_IsLeaving) return;
    m_IsLeaving = true;
    MoveToNextLevel();
}

void CompletedScreen::KeepRewardTask(Platform::TaskHandle task) {
    // Finished handles are dropped on each call, so the list does not grow with every reward. It
    // is a list because StartRewardAndWait does not set the latch, and sequences can overlap.
    m_RewardTasks.erase(std::remove_if(m_RewardTasks.begin(), m_RewardTasks.end(),
                                       [](const Platform::TaskHandle& h) { return !h.IsRunning(); }),
                        m_RewardTasks.end());
    if (task) m_RewardTasks.push_back(task);
}

bool CompletedScreen::IsRewarding() const {
    return std::any_of(m_RewardTasks.begin(), m_RewardTasks.end(),
                       [](const Platform::TaskHandle& task) { return task.IsRunning(); });
}

// Objects can be destroyed while the task is suspended, so the coins are held as Refs across the
// waits and fetched again afterwards.
Platform::TimedTask CompletedScreen::DOReward(std::function<void()> _callback) {
    co_await Platform::WaitForSeconds{0.5f};

    // The screen may have changed size since the screen showed (a turned or resized window).
    if (Platform::GameObject* root = VisualRoot()) CanvasSpace::AlignTransforms(*root);
    std::vector<Platform::Ref<Platform::GameObject>> coins;
    Platform::GameObject* coinTemplate = m_CurrencyTemplate.Get();
    Platform::Transform* spawn = m_CurrencySpawnPoint.Get();
    if (!coinTemplate || !spawn) {
        Platform::Log::Warning(
            "CompletedScreen: no coin template or spawn point; the reward plays without coins");
    } else {
        for (int i = 0; i < kCoinCount; ++i) {
            Platform::GameObject* coin = Platform::Instantiate(*coinTemplate, spawn);
            const glm::vec2 r = Platform::Random::InsideUnitCircle();
            const glm::vec3 from = spawn->Position();
            CanvasSpace::MoveTo(*coin->GetTransform(), from);
            coins.emplace_back(coin);
            coin->SetActive(true);
            // The burst does not destroy its coin, because the same coins are flown to the target
            // afterwards.
            StartTask(DOCurrencyMove(Platform::Ref<Platform::GameObject>(coin), from,
                                     from + glm::vec3(kBurstRadius * r.x, kBurstRadius * r.y, 0.0f),
                                     kBurstSpeed, 0.0f, true, false));
        }
    }
    Play(m_CurrencySpawnHaptic);

    co_await Platform::WaitForSeconds{0.2f};

    if (CurrencyBar* bar = m_CurrencyBar.Get()) {
        const int64_t saved = SavedCoins();
        // With 200 saved and 35 level coins the bar goes from 200 to 235. The level coins are read
        // here rather than taken from the meter's signal; the meter credits a claim's extra before
        // raising that signal.
        bar->UpdateCurrency(saved, saved + LevelCoins());
    }

    Platform::TaskHandle last;
    const Platform::Transform* target = m_CurrencyTargetPoint.Get();
    if (!target && !coins.empty())
        Platform::Log::Warning("CompletedScreen: no coin target point; the coins stay where they burst");
    for (size_t i = 0; i < coins.size(); ++i) {
        Platform::GameObject* coin = coins[i].Get();
        if (!coin) continue;
        // The flight starts from wherever the burst has brought the coin by now, not from the
        // burst's computed end point.
        const glm::vec3 from = coin->GetTransform()->Position();
        // Without a target the coin moves from its place to the same place, so the stagger, haptic
        // and removal still run and the callback keeps its timing.
        last = StartTask(DOCurrencyMove(coins[i], from, target ? target->Position() : from, kFlightSpeed,
                                        kFlightStagger * static_cast<float>(i), true, true));
    }
    // Flights share one speed and their delay grows with the index, so the last one started ends
    // last: coin 9 waits 0.9 s and then moves for about 0.55 s. With no coins the handle is empty
    // and the callback follows at once.
    if (last) co_await Platform::WaitUntil{[last] { return !last.IsRunning(); }};

    if (_callback) _callback();
}

Platform::TimedTask CompletedScreen::DOCurrencyMove(Platform::Ref<Platform::GameObject> _obj,
                                                    glm::vec3 _startPos, glm::vec3 _endPos, float _speed,
                                                    float _delay, bool _rotate, bool _autoDestroy) {
    co_await Platform::WaitForSeconds{_delay};

    // Progress, not seconds: at speed 2 a 0.02 s frame adds 0.04, and t holds at 1 while this runs
    // from 1.0 to 1.1.
    float elapsed = 0.0f;
    const Platform::GameObject* start = _obj.Get();
    // Read after the delay, so the turn starts from the coin's angle at that moment rather than
    // when the task was created.
    const glm::vec3 fromEuler = start ? start->GetTransform()->EulerAngles() : glm::vec3(0.0f);
    const Platform::Transform* target = m_CurrencyTargetPoint.Get();
    const glm::vec3 toEuler{0.0f, 0.0f, target ? target->EulerAngles().z : 0.0f};
    while (elapsed < kMoveEnd) {
        const float t = glm::clamp(elapsed, 0.0f, 1.0f);
        // A coin destroyed meanwhile keeps its movement's timing, so the flights still end in order.
        if (Platform::GameObject* obj = _obj.Get()) {
            CanvasSpace::MoveTo(*obj->GetTransform(), _startPos + (_endPos - _startPos) * t);
            if (_rotate) obj->GetTransform()->SetLocalEulerAngles(fromEuler + (toEuler - fromEuler) * t);
        }
        elapsed += _speed * Platform::Time::DeltaTime();
        co_await Platform::WaitForFrame{};
    }

    // Played once per movement, so a coin's burst and its flight each end with it, even when the
    // coin itself has gone.
    Play(m_CurrencyMoveHaptic);
    co_await Platform::WaitForFrame{};

    if (_autoDestroy)
        if (Platform::GameObject* obj = _obj.Get()) {
            obj->SetActive(false);
            Platform::Destroy(obj);
        }
}

}  // namespace Corvane::UI
