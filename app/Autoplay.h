#pragma once
// A stand-in player for headless runs, until the screens and the gameplay can end levels themselves.
// Each frame (at the input stage) it does what the player and the screens would: taps to play, presses
// play, holds a finger on the screen while the level is played and drags it left and right to steer,
// collects some coins during play and then ends the level (completed or failed, by a seeded choice),
// moves on with NextLevel() or RestartLevel(), and before each level buys the cheapest upgrade it can
// afford through the upgrade manager. What it does goes to the run's recorder, when there is one.

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

#include "PlayerAction.h"
#include "platform/World.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/input/InputSystem.h"

namespace Gangrun {

class RunRecorder;

struct AutoplaySettings {
    uint32_t seed = 0;
    float completeChance = 0.75f;  // chance that a level ends completed rather than failed
    int32_t minPlayFrames = 60;    // how long a level is played, in frames
    int32_t maxPlayFrames = 180;
    int32_t minCoins = 40;  // in-level coins collected while playing
    int32_t maxCoins = 160;
    float dragPixelsPerFrame = 12.0f;  // how fast the steering finger slides towards its aim
};

class Autoplay final : public Platform::FrameSystem {
public:
    // The recorder, when given, must outlive the world this is added to.
    explicit Autoplay(AutoplaySettings settings, RunRecorder* recorder = nullptr);

    // Adds it to the world together with its finger (an input source of the world's input system).
    static Autoplay& AddTo(Platform::World& world, AutoplaySettings settings,
                           RunRecorder* recorder = nullptr);

    void PollInput(Platform::World& world) override;
    // At the start of the input stage: holds, drags or lifts the steering finger.
    void MoveFinger(Platform::InputFeed& feed, int64_t frame);

    int64_t UpgradesBought() const { return m_UpgradesBought; }
    bool FingerHeld() const { return m_FingerHeld; }

private:
    int32_t Between(int32_t min, int32_t max);  // uniform in [min, max]
    float Fraction();                           // uniform in [0, 1), from the finger's own numbers
    void BuyCheapestUpgrade(int64_t frame);
    bool Perform(int64_t frame, const PlayerAction& action);
    void Touch(Platform::InputFeed& feed, int64_t frame, Platform::PointerPhase phase, glm::vec2 position);

    AutoplaySettings m_Settings;
    RunRecorder* m_Recorder;
    std::mt19937 m_Random;
    // The finger draws from its own sequence, so that steering leaves the level outcomes as they were.
    std::mt19937 m_FingerRandom;
    bool m_ShoppedThisLevel = false;
    int32_t m_PlayFramesLeft = -1;  // -1: not playing yet
    int64_t m_UpgradesBought = 0;
    bool m_FingerHeld = false;
    glm::vec2 m_FingerPosition{0.0f};
    float m_FingerAim = 0.0f;  // the screen x the finger slides towards
};

}  // namespace Gangrun
