#pragma once
// The stand-in player's eyes and judgement while a level is played: it looks at what a player sees
// on the track ahead (where the gates, obstacles and pickups stand, and what their labels say) and
// at its own gang (where the formation is, how many members it has, the power shown above it), and
// says where the formation should go. It reads no hidden number of the game; Autopilot turns the aim
// into finger drags.

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "RunnerPilot.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/World.h"

class GangSettings;

namespace Gangrun {

// A number in [0, 1) drawn from the generator.
float UnitFraction(std::mt19937& random);

// What a numeric gate's label promises, read from its text: "+10", "-5", "x2", "/2".
struct GateLabel {
    char sign = '+';
    float value = 0.0f;
};
std::optional<GateLabel> ParseGateLabel(const std::string& text);

// A number as the game prints it: plain digits, or short forms such as "1.2K" and "3M".
std::optional<double> ParseShownNumber(const std::string& text);

// How much better the gang gets by a gate, as a factor (1 = no change, below 1 = worse), seen from
// what the player knows: the shown power, the member count and the fire-rate points it has taken.
struct GangView {
    double power = 1.0;
    int32_t members = 1;
    int32_t fireRatePoints = 0;  // the fire-rate gates taken so far this level, net
    bool spread = false;
};
double NumericGateGain(const GangView& gang, const std::string& gateType, const GateLabel& label);

class SteeringPilot {
public:
    explicit SteeringPilot(uint32_t seed) : m_Random(seed), m_RunnerPilot(seed ^ 0x27d4eb2fu) {}

    struct Aim {
        float formationX = 0.0f;  // where the formation is now (world x)
        float targetX = 0.0f;     // where it should go
        // How far the formation's target moves per pixel of drag: the feel of the steering, which a
        // player learns in the first seconds of play.
        float unitsPerPixel = 0.01f;
    };
    // Where to steer now; nothing when there is no gang to steer. Call once per played frame.
    std::optional<Aim> Look(Platform::World& world);

    // Brings an earlier aim's formation position up to date without looking at the track again;
    // false when the gang it was made for is gone.
    bool Follow(Aim& aim) const;

    // A new level: forgets the gates taken.
    void Reset();

    // How far ahead (world units) the pilot looks, and how often (0..1) it takes the worse gate of a
    // pair, as people sometimes do.
    float lookAhead = 28.0f;
    float mistakeChance = 0.08f;
    // How far (world units) an aim may land beside the chosen place; 0 aims true (and draws no
    // random number, so a skilled player's runs stay as they were).
    float steeringError = 0.0f;

    // The judgement used on a bonus run, where one runner rides instead of a gang.
    RunnerPilot& Runner() { return m_RunnerPilot; }

private:
    std::mt19937 m_Random;
    RunnerPilot m_RunnerPilot;  // a bonus run has a runner instead of a gang
    int32_t m_FireRatePoints = 0;
    Platform::Ref<GangSettings> m_Gang;  // the gang being steered; another one starts afresh
    // The gate group last chosen (one of its gates), so the choice holds until it is passed.
    Platform::Ref<Platform::GameObject> m_ChosenGroup;
    bool m_ChosenPassed = false;
    float m_ChosenX = 0.0f;
    bool m_ChosenMistake = false;
    int32_t m_PendingFireRate = 0;  // fire-rate points of the chosen gate, counted once it is passed
};

}  // namespace Gangrun
