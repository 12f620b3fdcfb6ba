#include "LevelTracker.h"

#include "data/local/PlayerData.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"

namespace Gangrun {

using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

LevelTracker::~LevelTracker() {
    Detach();
}

bool LevelTracker::Attach() {
    if (EventManager::Instance() == nullptr) return false;
    Detach();
    auto subscribe = [this](const char* event, EventListener::Callback callback) {
        EventListener listener(std::move(callback));
        EventManager::StartListening(event, listener);
        m_Subscriptions.push_back({event, listener});
    };
    subscribe("LevelCompleteStart", [this](const EventParams& params) { OnResult("completed", params); });
    subscribe("LevelFailStart", [this](const EventParams& params) { OnResult("failed", params); });
    subscribe("NextLevelEnd", [this](const EventParams&) { OnEnded(); });
    subscribe("LevelFailEnd", [this](const EventParams&) { OnEnded(); });
    return true;
}

void LevelTracker::Detach() {
    for (const Subscription& subscription : m_Subscriptions)
        EventManager::StopListening(subscription.event, subscription.listener);
    m_Subscriptions.clear();
}

void LevelTracker::OnResult(const char* result, const EventParams& params) {
    m_Pending = PlayedLevel{};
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
    m_HasPending = false;
}

}  // namespace Gangrun
