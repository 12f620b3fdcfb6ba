#pragma once
// The stand-in player's judgement on a bonus run: it looks along the runner's track at what a player
// sees ahead (walls and their colours, colour gates, jump, fly and speed pads, money) and says where
// across the track the runner should be. Positions are sideways offsets from the track's middle, the
// way the runner's steering counts them, so SteeringPilot's aim and Autopilot's drags work unchanged.

#include <optional>

#include "platform/World.h"

namespace Corvane::RunnerGenerator {
class Runner;
}

namespace Gangrun {

class RunnerPilot {
public:
    struct Aim {
        float current = 0.0f;  // the runner's sideways offset now
        float target = 0.0f;
        float unitsPerPixel = 0.01f;
    };
    // Nothing when no runner steers in the world.
    std::optional<Aim> Look(Platform::World& world);
    // The current offset of the runner an earlier look was made for; false when it is gone.
    bool Follow(Aim& aim) const;

    float lookAhead = 40.0f;  // world units along the track

private:
    Platform::Ref<Corvane::RunnerGenerator::Runner> m_Runner;
};

}  // namespace Gangrun
