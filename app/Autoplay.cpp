#include "Autoplay.h"

#include <limits>

#include "data/local/PlayerData.h"
#include "economy/IncrementalManager.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "platform/services/Services.h"

namespace Gangrun {

using Corvane::Managers::GameManager;
using GameState = GameManager::State;

Autoplay::Autoplay(AutoplaySettings settings) : m_Settings(settings), m_Random(settings.seed) {}

int32_t Autoplay::Between(int32_t min, int32_t max) {
    if (max <= min) return min;
    // mt19937's output is the same everywhere; the mapping to the range is ours, so replays match
    // between standard libraries.
    const uint32_t span = static_cast<uint32_t>(max - min) + 1u;
    return min + static_cast<int32_t>(m_Random() % span);
}

void Autoplay::BuyCheapestUpgrade() {
    auto* upgrades = Corvane::IncrementalIdle::IncrementalManager::Instance();
    const auto* player = Corvane::Data::Local::PlayerData::Instance();
    if (!upgrades || !player) return;
    const int64_t balance = player->m_Data.m_Currencies.m_Coin.m_Value;
    const Corvane::IncrementalIdle::IncrementalProperty* cheapest = nullptr;
    int64_t cheapestCost = std::numeric_limits<int64_t>::max();
    for (const auto& property : upgrades->m_IncrementalProperties()) {
        const auto* next = property.GetNextValue();
        if (next && next->m_Cost <= balance && next->m_Cost < cheapestCost) {
            cheapest = &property;
            cheapestCost = next->m_Cost;
        }
    }
    if (cheapest && upgrades->IncrementValue(std::string(cheapest->m_Id))) ++m_UpgradesBought;
}

void Autoplay::PollInput(Platform::World&) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    switch (game->m_State) {
        case GameState::ClearingLevel:
        case GameState::LevelSetingUp:
            m_ShoppedThisLevel = false;
            m_PlayFramesLeft = -1;
            break;
        case GameState::WaitingTapToPlay:
        case GameState::WaitingPlayerAct: {
            if (!m_ShoppedThisLevel) {
                BuyCheapestUpgrade();
                m_ShoppedThisLevel = true;
            }
            if (game->m_State == GameState::WaitingTapToPlay) {
                // What the tap-to-play screen's button does.
                Platform::Services::GetAnalytics().CustomEvent("btn_taptoplay_tapped",
                                                               GameManager::m_CurrentLevelIndex() + 1);
                auto* states = Corvane::LevelLoop::LevelLoopStateDB::Instance();
                auto* state = states ? states->GetItem("WaitTapToPlay") : nullptr;
                if (auto* tap =
                        state ? dynamic_cast<Corvane::LevelLoop::ActionWaitTapToPlay*>(state->m_Action.Get())
                              : nullptr)
                    tap->m_IsTapToPlayPassed = true;
            } else {
                game->m_IsPlayerAct = true;
            }
            break;
        }
        case GameState::Playing: {
            if (!m_ShoppedThisLevel) {
                // Tap-to-play and the player wait may both be skipped; shopping still comes first.
                BuyCheapestUpgrade();
                m_ShoppedThisLevel = true;
            }
            if (m_PlayFramesLeft < 0)
                m_PlayFramesLeft = Between(m_Settings.minPlayFrames, m_Settings.maxPlayFrames);
            if (m_PlayFramesLeft-- > 0) break;
            if (auto* player = Corvane::Data::Local::PlayerData::Instance())
                player->IncreaseInGameCoin(Between(m_Settings.minCoins, m_Settings.maxCoins),
                                           "autoplay_pickups");
            const bool completed =
                static_cast<float>(Between(0, 9999)) < m_Settings.completeChance * 10000.0f;
            if (completed)
                game->CompleteLevel();
            else
                game->FailLevel();
            m_PlayFramesLeft = -1;
            break;
        }
        case GameState::Completed:
            game->NextLevel();
            break;
        case GameState::Failed:
            game->RestartLevel();
            break;
        default:
            break;
    }
}

}  // namespace Gangrun
