/*
 * Carries out one PlayerAction on the running game and converts action kinds to and from the names
 * used in recordings. PerformAction looks up the manager it needs on each call and gives up with
 * false when there is none, so nothing is held between calls. Both name functions read the same
 * table, so a name written can be read back.
 */
#include "PlayerAction.h"

#include <iterator>

#include "data/local/PlayerData.h"
#include "economy/IncrementalManager.h"
#include "flow/GameManager.h"
#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "platform/services/Services.h"

namespace Gangrun {

using Corvane::Managers::GameManager;

namespace {

// Recording files spell the kinds by these names; their order follows the enumeration.
constexpr const char* kActionNames[] = {"tap_to_play", "player_act", "complete", "fail",
                                        "next",        "restart",    "upgrade",  "coins"};
// Catches a kind added without a name, as long as Coins stays the last kind; it cannot catch names
// in the wrong order.
static_assert(std::size(kActionNames) == static_cast<size_t>(PlayerAction::Kind::Coins) + 1);

// Each step of the lookup may fail, and then nothing is changed and no analytics event is sent.
// The event carries the level index plus one: index 0 is logged as 1.
bool ReleaseTapToPlay() {
    auto* states = Corvane::LevelLoop::LevelLoopStateDB::Instance();
    auto* state = states ? states->GetItem("WaitTapToPlay") : nullptr;
    auto* tap =
        state ? dynamic_cast<Corvane::LevelLoop::ActionWaitTapToPlay*>(state->m_Action.Get()) : nullptr;
    if (!tap) return false;
    Platform::Services::GetAnalytics().CustomEvent("btn_taptoplay_tapped",
                                                   GameManager::m_CurrentLevelIndex() + 1);
    tap->m_IsTapToPlayPassed = true;
    return true;
}

}  // namespace

const char* ActionName(PlayerAction::Kind kind) {
    return kActionNames[static_cast<size_t>(kind)];
}

std::optional<PlayerAction::Kind> ActionKindNamed(const std::string& name) {
    for (size_t i = 0; i < std::size(kActionNames); ++i)
        if (name == kActionNames[i]) return static_cast<PlayerAction::Kind>(i);
    return std::nullopt;
}

bool PerformAction(const PlayerAction& action) {
    using Kind = PlayerAction::Kind;
    GameManager* game = GameManager::Instance();
    switch (action.kind) {
        case Kind::TapToPlay:
            return ReleaseTapToPlay();
        case Kind::PlayerAct:
            if (!game) return false;
            game->m_IsPlayerAct = true;
            return true;
        case Kind::Complete:
            if (!game) return false;
            // Here and in the similar cases below, true means that the call was made, not that the
            // game changed its state.
            game->CompleteLevel();
            return true;
        case Kind::Fail:
            if (!game) return false;
            game->FailLevel();
            return true;
        case Kind::Next:
            if (!game) return false;
            game->NextLevel();
            return true;
        case Kind::Restart:
            if (!game) return false;
            game->RestartLevel();
            return true;
        case Kind::Upgrade: {
            auto* upgrades = Corvane::IncrementalIdle::IncrementalManager::Instance();
            return upgrades && upgrades->IncrementValue(action.id);
        }
        case Kind::Coins: {
            auto* player = Corvane::Data::Local::PlayerData::Instance();
            if (!player) return false;
            player->IncreaseInGameCoin(static_cast<int32_t>(action.amount), action.id);
            return true;
        }
    }
    // Reached only by a kind outside the enumeration, since each case returns.
    return false;
}

}  // namespace Gangrun
