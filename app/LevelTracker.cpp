/*
 * Turns the level loop's bus events into a list of finished levels. Play events fill m_Play from
 * the probe, a result event moves it into m_Pending with its index and scene, and the event that
 * closes the complete or fail state adds the coins and appends it to m_Levels. A frame system
 * raises the gang's peak size between those events, reaching the tracker through a shared cell
 * that Detach empties.
 */
#include "LevelTracker.h"

#include <algorithm>

#include "data/local/PlayerData.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "platform/Time.h"

namespace Gangrun {

using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

namespace {

// Shares the cell, not the tracker, so it may outlive the tracker: once the cell holds null, the
// end of a frame does nothing.
class LevelSampler final : public Platform::FrameSystem {
public:
    explicit LevelSampler(std::shared_ptr<LevelTracker*> tracker) : m_Tracker(std::move(tracker)) {}
    void FrameEnded(Platform::World&) override {
        if (LevelTracker* tracker = *m_Tracker) tracker->Sample();
    }

private:
    std::shared_ptr<LevelTracker*> m_Tracker;
};

}  // namespace

LevelTracker::~LevelTracker() {
    Detach();
}

bool LevelTracker::Attach(Platform::World& world) {
    if (EventManager::Instance() == nullptr) return false;
    // Attaching again must first drop the old subscriptions, or each event would be handled twice.
    Detach();
    auto subscribe = [this](const char* event, EventListener::Callback callback) {
        EventListener listener(std::move(callback));
        EventManager::StartListening(event, listener);
        m_Subscriptions.push_back({event, listener});
    };
    subscribe("PlayStart", [this](const EventParams&) { OnPlayStart(); });
    subscribe("PlayEnd", [this](const EventParams&) { OnPlayEnd(); });
    subscribe("LevelCompleteStart", [this](const EventParams& params) { OnResult("completed", params); });
    subscribe("LevelFailStart", [this](const EventParams& params) { OnResult("failed", params); });
    subscribe("NextLevelEnd", [this](const EventParams&) { OnEnded(); });
    subscribe("LevelFailEnd", [this](const EventParams&) { OnEnded(); });
    // Each Attach makes a new cell, so a sampler left in a world by an earlier one stays cut off.
    m_Self = std::make_shared<LevelTracker*>(this);
    world.AddSystem(std::make_unique<LevelSampler>(m_Self));
    return true;
}

void LevelTracker::Detach() {
    for (const Subscription& subscription : m_Subscriptions)
        EventManager::StopListening(subscription.event, subscription.listener);
    m_Subscriptions.clear();
    if (m_Self) *m_Self = nullptr;
    m_Self.reset();
}

void LevelTracker::Sample() {
    if (!m_Playing) return;
    m_Play.membersMax = std::max(m_Play.membersMax, m_Probe.GangMembers());
}

void LevelTracker::OnPlayStart() {
    m_Play = PlayedLevel{};
    m_Probe.Begin();
    m_PlayStartTime = Platform::Time::TimeSinceStart();
    m_Playing = true;
    Sample();
}

void LevelTracker::OnPlayEnd() {
    if (!m_Playing) return;
    // Samples once more while m_Playing is still true, so the peak is never below membersEnd: with
    // a peak of 5 so far and 8 members now, both are 8.
    Sample();
    m_Play.membersEnd = m_Probe.GangMembers();
    m_Play.gates = m_Probe.GatesPassed();
    m_Play.obstaclesBroken = m_Probe.ObstaclesBroken();
    m_Play.distance = m_Probe.EndgameDistance();
    m_Play.playSeconds = Platform::Time::TimeSinceStart() - m_PlayStartTime;
    m_Playing = false;
}

void LevelTracker::OnResult(const char* result, const EventParams& params) {
    // A result without play (the loop skipped it) reports the zeros of a fresh level.
    if (m_Playing) OnPlayEnd();
    m_Pending = m_Play;
    m_Play = PlayedLevel{};
    m_Pending.index = params.Get<int32_t>(EventParams::kLevelIndex);
    m_Pending.result = result;
    if (const auto* game = Corvane::Managers::GameManager::Instance())
        m_Pending.scene = game->GetLevel(m_Pending.index);
    m_HasPending = true;
}

void LevelTracker::OnEnded() {
    if (!m_HasPending) return;
    // The coins are read when the level ends: completed levels may still collect until the player moves on.
    if (const auto* player = Corvane::Data::Local::PlayerData::Instance())
        m_Pending.coins = static_cast<int32_t>(player->m_Data.m_InGameCurrencies.m_Coin.m_Value);
    m_Levels.push_back(m_Pending);
    // A repeated end event then finds nothing pending and adds no second entry.
    m_HasPending = false;
}

}  // namespace Gangrun
