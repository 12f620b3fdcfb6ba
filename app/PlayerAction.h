#pragma once
// What the stand-in player does to the game besides touching the screen: it releases the level loop's
// waits the way the screens would, buys upgrades, collects in-level coins and ends levels. Each is a
// PlayerAction, performed in one place, so that a recorded run can do exactly the same again.

#include <cstdint>
#include <optional>
#include <string>

namespace Gangrun {

struct PlayerAction {
    enum class Kind : uint8_t {
        TapToPlay,  // what the tap-to-play screen's button does
        PlayerAct,  // what the wait-for-player screen does
        Complete,   // the level is won
        Fail,       // the level is lost
        Next,       // the completed screen moves on
        Restart,    // the failed screen moves on
        Upgrade,    // buy one step of the upgrade `id`
        Coins,      // collect `amount` in-level coins from `source`
    };
    Kind kind = Kind::TapToPlay;
    std::string id;      // Upgrade; Coins: the source
    int64_t amount = 0;  // Coins

    bool operator==(const PlayerAction& other) const {
        return kind == other.kind && id == other.id && amount == other.amount;
    }
};

const char* ActionName(PlayerAction::Kind kind);
std::optional<PlayerAction::Kind> ActionKindNamed(const std::string& name);

// Does it to the running game. False (nothing done) when the game cannot take it now: no game
// manager, no such wait, an upgrade that cannot be bought.
bool PerformAction(const PlayerAction& action);

}  // namespace Gangrun
