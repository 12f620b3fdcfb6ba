#pragma once
// The stand-in player of `--autoplay`: it plays through the screen as a person would, with one finger.
// On the screens it taps the buttons it can see, where they are drawn: upgrades it can afford, now and
// then a visit to the shop (AutopilotShop), and then play before a level, the claim or the collect button of
// the completed screen (a seeded choice), next, and try again after a lost level. On the "hold and drag"
// screen it puts its thumb down, which starts the run, and keeps it there. While a level is played it
// holds the finger down and drags it to steer where its SteeringPilot looks (the better gate of each pair,
// round obstacles it cannot shoot down), lifting and placing it again when the thumb reaches the edge of the
// screen. The level ends by itself, won or lost, as the gang fares. Every touch goes to the run's recorder,
// when there is one.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "AutopilotShop.h"
#include "SteeringPilot.h"
#include "platform/World.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/input/InputSystem.h"

namespace Platform {
class GameObject;
}

namespace Gangrun {

class RunRecorder;

struct AutopilotSettings {
    uint32_t seed = 0;
    float claimChance = 0.5f;          // how often the completed screen's reward is claimed, not collected
    int32_t tapGapFrames = 12;         // frames between two taps: the time to look and reach
    int32_t upgradesPerVisit = 4;      // at most this many upgrades bought before one level
    float maxDragPixelsPerFrame = 40;  // how fast a thumb slides across the screen
    int32_t lookEveryFrames = 6;       // how often the track ahead is looked at again while playing
    // 1 plays as well as the stand-in player can; less adds reaction time (slower looks), steering
    // error (aims off by up to a gate's half width) and more wrong gates.
    float skill = 1.0f;
};

class Autopilot final : public Platform::FrameSystem {
public:
    // The recorder, when given, must outlive the world this is added to.
    explicit Autopilot(AutopilotSettings settings, RunRecorder* recorder = nullptr);

    // Adds it to the world with its finger (an input source of the world's input system) and the
    // interface layout that tells where buttons are drawn, for runs that draw nothing.
    static Autopilot& AddTo(Platform::World& world, AutopilotSettings settings,
                            RunRecorder* recorder = nullptr, bool addInterfaceLayout = true);

    // At the start of the input stage: taps, holds, drags or lifts the finger.
    void MoveFinger(Platform::World& world, Platform::InputFeed& feed, int64_t frame);

    int64_t UpgradesBought() const { return m_UpgradesBought; }
    int64_t Taps() const { return m_Taps; }
    const AutopilotShop& Shop() const { return m_Shop; }
    bool FingerHeld() const { return m_FingerHeld; }

private:
    void Touch(Platform::InputFeed& feed, int64_t frame, Platform::PointerPhase phase, glm::vec2 position);
    void Lift(Platform::InputFeed& feed, int64_t frame);
    void Steer(Platform::World& world, Platform::InputFeed& feed, int64_t frame);
    // The button to tap now on the screens, if any.
    std::optional<glm::vec2> ChooseTap(Platform::World& world);

    AutopilotSettings m_Settings;
    RunRecorder* m_Recorder;
    std::mt19937 m_Random;
    SteeringPilot m_Pilot;
    std::optional<SteeringPilot::Aim> m_Aim;  // the last look's aim
    int64_t m_NextLookFrame = 0;
    bool m_FingerHeld = false;
    bool m_Steering = false;  // the held finger is the steering thumb, not a tap
    glm::vec2 m_FingerPosition{0.0f};
    int64_t m_LiftFrame = -1;    // a tap's finger comes up at this frame
    int64_t m_NextTapFrame = 0;  // no tap before this frame
    int32_t m_UpgradesThisVisit = 0;
    int32_t m_LastState = -1;
    std::optional<bool> m_ClaimThisTime;  // the completed screen's choice, drawn once per visit
    bool m_RewardTaken = false;
    int64_t m_UpgradesBought = 0;
    int64_t m_Taps = 0;
    AutopilotShop m_Shop;
};

}  // namespace Gangrun
