/*
 * Plays levels without looking at the screens, through two entry points that both follow the
 * GameManager's state. PollInput performs the player's actions directly: one upgrade attempt per
 * level, starting play, then coins and a drawn ending after a drawn number of frames, and moving
 * on. MoveFinger, reached through the input source, holds and drags a finger while the state is
 * Playing. The two draw from separate generators, so finger movement does not shift level lengths,
 * coins or outcomes. Actions that succeed and all touches are passed to the recorder when there is
 * one.
 */
#include "Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "PointerDelivery.h"
#include "RunRecorder.h"
#include "data/local/PlayerData.h"
#include "economy/IncrementalManager.h"
#include "flow/GameManager.h"
#include "platform/backend/HostEvents.h"

namespace Gangrun {

using Corvane::Managers::GameManager;
using GameState = GameManager::State;
using Kind = PlayerAction::Kind;

namespace {

// The stand-in player's finger, polled by the input system with the host's touches.
class AutoplayFinger final : public Platform::InputSource {
public:
    explicit AutoplayFinger(Autoplay& autoplay) : m_Autoplay(autoplay) {}
    void Poll(Platform::InputFeed& feed, int64_t frame) override { m_Autoplay.MoveFinger(feed, frame); }

private:
    // A plain reference: the Autoplay must live for as long as the input system polls this source.
    Autoplay& m_Autoplay;
};

constexpr int64_t kFingerId = 0;

}  // namespace

// Both generators come from the one seed, so it fixes the whole run; the XOR gives the finger a
// different starting point from the level draws.
Autoplay::Autoplay(AutoplaySettings settings, RunRecorder* recorder)
    : m_Settings(settings),
      m_Recorder(recorder),
      m_Random(settings.seed),
      m_FingerRandom(settings.seed ^ 0x9e3779b9u) {}

Autoplay& Autoplay::AddTo(Platform::World& world, AutoplaySettings settings, RunRecorder* recorder) {
    auto& autoplay = static_cast<Autoplay&>(world.AddSystem(std::make_unique<Autoplay>(settings, recorder)));
    // The input system must already be in the world at this point; without one no finger is added,
    // while PollInput still plays the levels.
    if (auto* input = world.GetSystem<Platform::InputSystem>())
        input->AddSource(std::make_unique<AutoplayFinger>(autoplay));
    return autoplay;
}

int32_t Autoplay::Between(int32_t min, int32_t max) {
    // An empty or reversed range takes no number from the generator, so making min and max equal
    // shifts the draws that follow.
    if (max <= min) return min;
    // mt19937's output is the same everywhere; the mapping to the range is ours, so replays match
    // between standard libraries.
    const uint32_t span = static_cast<uint32_t>(max - min) + 1u;
    // For 60 to 180 the span is 121, the remainder runs from 0 to 120, and the result includes
    // both ends.
    return min + static_cast<int32_t>(m_Random() % span);
}

float Autoplay::Fraction() {
    // The shift keeps 24 bits, which a float holds exactly; dividing by 2^24 gives at most
    // 16777215/16777216, so rounding never reaches 1.
    return static_cast<float>(m_FingerRandom() >> 8) / 16777216.0f;
}

bool Autoplay::Perform(int64_t frame, const PlayerAction& action) {
    // A refused action is not recorded, so the record holds just what took effect.
    if (!PerformAction(action)) return false;
    if (m_Recorder) m_Recorder->Action(frame, action);
    return true;
}

void Autoplay::BuyCheapestUpgrade(int64_t frame) {
    auto* upgrades = Corvane::IncrementalIdle::IncrementalManager::Instance();
    const auto* player = Corvane::Data::Local::PlayerData::Instance();
    if (!upgrades || !player) return;
    const int64_t balance = player->m_Data.m_Currencies.m_Coin.m_Value;
    const Corvane::IncrementalIdle::IncrementalProperty* cheapest = nullptr;
    int64_t cheapestCost = std::numeric_limits<int64_t>::max();
    for (const auto& property : upgrades->m_IncrementalProperties()) {
        const auto* next = property.GetNextValue();
        // A property without a next value is skipped, and the strict comparison keeps the first of
        // equal costs. With 100 coins and costs of 80, 50 and 120, the one at 50 is chosen.
        if (next && next->m_Cost <= balance && next->m_Cost < cheapestCost) {
            cheapest = &property;
            cheapestCost = next->m_Cost;
        }
    }
    if (cheapest && Perform(frame, {Kind::Upgrade, std::string(cheapest->m_Id), 0})) ++m_UpgradesBought;
}

void Autoplay::Touch(Platform::InputFeed& feed, int64_t frame, Platform::PointerPhase phase,
                     glm::vec2 position) {
    Platform::PointerEvent event;
    event.pointerId = kFingerId;
    event.phase = phase;
    event.position = position;
    DeliverPointer(feed, event);
    if (m_Recorder) m_Recorder->Pointer(frame, event);
}

void Autoplay::MoveFinger(Platform::InputFeed& feed, int64_t frame) {
    const GameManager* game = GameManager::Instance();
    const bool playing = game && game->m_State == GameState::Playing;
    if (!playing) {
        // Ends the touch once, where the finger last was; a missing GameManager counts as not
        // playing, so a held finger is lifted then too.
        if (m_FingerHeld) Touch(feed, frame, Platform::PointerPhase::Ended, m_FingerPosition);
        m_FingerHeld = false;
        return;
    }
    const Platform::HostScreen& screen = Platform::HostEvents::Screen();
    const auto width = static_cast<float>(screen.width);
    if (!m_FingerHeld) {
        // The thumb's place on a phone held upright: the middle of the lower quarter.
        m_FingerPosition = {width * 0.5f, static_cast<float>(screen.height) * 0.25f};
        // Aiming at its own position makes the next frame see the aim as reached and draw the
        // first real one.
        m_FingerAim = m_FingerPosition.x;
        m_FingerHeld = true;
        Touch(feed, frame, Platform::PointerPhase::Began, m_FingerPosition);
        return;
    }
    // Aims stay between 15% and 85% of the width: at 1080 pixels a draw of 0 gives 162, and 0.5
    // gives 540.
    if (std::fabs(m_FingerAim - m_FingerPosition.x) < 1.0f) m_FingerAim = width * (0.15f + 0.7f * Fraction());
    const float speed = m_Settings.dragPixelsPerFrame;
    // Moves by at most the speed and lands on the aim without overshooting: 30 pixels at speed 12
    // take steps of 12, 12 and 6. The speed must not be negative, since clamp needs its lower
    // bound not above its upper one.
    m_FingerPosition.x += std::clamp(m_FingerAim - m_FingerPosition.x, -speed, speed);
    Touch(feed, frame, Platform::PointerPhase::Moved, m_FingerPosition);
}

void Autoplay::PollInput(Platform::World& world) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const int64_t frame = world.FrameNumber();
    switch (game->m_State) {
        case GameState::ClearingLevel:
        case GameState::LevelSetingUp:
            m_ShoppedThisLevel = false;
            m_PlayFramesLeft = -1;
            break;
        case GameState::WaitingTapToPlay:
        case GameState::WaitingPlayerAct: {
            if (!m_ShoppedThisLevel) {
                BuyCheapestUpgrade(frame);
                // Set whether or not anything was bought, so there is one attempt per level
                // however many frames the wait lasts.
                m_ShoppedThisLevel = true;
            }
            Perform(
                frame,
                {game->m_State == GameState::WaitingTapToPlay ? Kind::TapToPlay : Kind::PlayerAct, {}, 0});
            break;
        }
        case GameState::Playing: {
            if (!m_ShoppedThisLevel) {
                // Tap-to-play and the player wait may both be skipped; shopping still comes first.
                BuyCheapestUpgrade(frame);
                m_ShoppedThisLevel = true;
            }
            // Drawn on the first playing frame, and again if the game is still in Playing after
            // the ending below.
            if (m_PlayFramesLeft < 0)
                m_PlayFramesLeft = Between(m_Settings.minPlayFrames, m_Settings.maxPlayFrames);
            // A draw of 60 lets 60 frames pass, counting 60 down to 1, and the level ends on the
            // 61st.
            if (m_PlayFramesLeft-- > 0) break;
            // The coins go in before the ending, while the level is still being played. Length,
            // coins and outcome are drawn in this order; changing it changes what a seed produces.
            Perform(frame,
                    {Kind::Coins, "autoplay_pickups", Between(m_Settings.minCoins, m_Settings.maxCoins)});
            // A chance of 0.75 makes the limit 7500, so draws 0 to 7499 complete the level; 0
            // never completes and 1 always does.
            const bool completed =
                static_cast<float>(Between(0, 9999)) < m_Settings.completeChance * 10000.0f;
            Perform(frame, {completed ? Kind::Complete : Kind::Fail, {}, 0});
            m_PlayFramesLeft = -1;
            break;
        }
        case GameState::Completed:
            Perform(frame, {Kind::Next, {}, 0});
            break;
        case GameState::Failed:
            Perform(frame, {Kind::Restart, {}, 0});
            break;
        default:
            break;
    }
}

}  // namespace Gangrun
