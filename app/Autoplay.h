#pragma once
// A stand-in player for headless runs, until the screens and the gameplay can end levels themselves.
// Each frame (at the input stage) it does what the player and the screens would: taps to play, presses
// play, collects some coins during play and then ends the level (completed or failed, by a seeded
// choice), moves on with NextLevel() or RestartLevel(), and before each level buys the cheapest upgrade
// it can afford through the upgrade manager.

#include <cstdint>
#include <random>

#include "platform/World.h"

namespace Gangrun {

struct AutoplaySettings {
    uint32_t seed = 0;
    float completeChance = 0.75f;  // chance that a level ends completed rather than failed
    int32_t minPlayFrames = 60;    // how long a level is played, in frames
    int32_t maxPlayFrames = 180;
    int32_t minCoins = 40;  // in-level coins collected while playing
    int32_t maxCoins = 160;
};

class Autoplay final : public Platform::FrameSystem {
public:
    explicit Autoplay(AutoplaySettings settings);

    void PollInput(Platform::World& world) override;

    int64_t UpgradesBought() const { return m_UpgradesBought; }

private:
    int32_t Between(int32_t min, int32_t max);  // uniform in [min, max]
    void BuyCheapestUpgrade();

    AutoplaySettings m_Settings;
    std::mt19937 m_Random;
    bool m_ShoppedThisLevel = false;
    int32_t m_PlayFramesLeft = -1;  // -1: not playing yet
    int64_t m_UpgradesBought = 0;
};

}  // namespace Gangrun
