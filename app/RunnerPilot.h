#pragma once
// The stand-in player's judgement on a bonus run: it looks along the runner's track at what a player
// sees ahead (walls and their colours, colour gates, jump, fly and speed pads, money) and says where
// across the track the runner should be. Positions are sideways offsets from the track's middle, the
// way the runner's steering counts them, so SteeringPilot's aim and Autopilot's drags work unchanged.
// A less skilled player aims beside what it goes for and now and then takes the gate of the wrong
// colour; each such slip is drawn once per thing aimed at, from the pilot's own seeded numbers.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace Corvane::RunnerGenerator {
class ColorGate;
class Runner;
}  // namespace Corvane::RunnerGenerator

namespace Gangrun {

class RunnerPilot {
public:
    explicit RunnerPilot(uint32_t seed = 0) : m_Random(seed) {}

    struct Aim {
        float current = 0.0f;  // the runner's sideways offset now
        float target = 0.0f;
        float unitsPerPixel = 0.01f;
    };
    // Nothing when no runner steers in the world.
    std::optional<Aim> Look(Platform::World& world);
    // The current offset of the runner an earlier look was made for; false when it is gone.
    bool Follow(Aim& aim) const;
    // A new level: the slips drawn for the last one's gates and money are forgotten.
    void Reset();

    float lookAhead = 40.0f;  // world units along the track
    // How far (world units) an aim may land beside the gate, pad or money aimed at, and how often
    // (0..1) the colour gate that does not match the wall behind it is taken. Both 0 draw no random
    // number, so a skilled player's runs stay as they were.
    float steeringError = 0.0f;
    float wrongGateChance = 0.0f;

private:
    // The offset of the aim at this thing, drawn at its first sight (0 without steering error).
    float AimError(const Platform::GameObject& thing);
    // Whether the gate pair this gate belongs to is to be taken wrongly, drawn at its first sight.
    bool WrongGate(const Corvane::RunnerGenerator::ColorGate& gate);

    Platform::Ref<Corvane::RunnerGenerator::Runner> m_Runner;
    std::mt19937 m_Random;
    // Handles, not addresses: a level loaded later may reuse the memory of this one's objects.
    Platform::Ref<Platform::GameObject> m_AimedAt;
    float m_AimError = 0.0f;
    struct GateSlip {
        Platform::Ref<Platform::GameObject> pair;  // known by the first of its gates' objects
        bool wrong = false;
    };
    std::vector<GateSlip> m_GateSlips;  // the gate pairs seen this level
};

}  // namespace Gangrun
