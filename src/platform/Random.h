#pragma once
// The shared random generator. Seeded runs repeat exactly, on every platform: the raw engine output
// is standardised and the mapping to ranges below is our own (library distributions differ between
// standard libraries, which would break replays between the desktop and web builds).

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace Platform {

class Random {
public:
    static void Seed(uint32_t seed);
    static uint32_t CurrentSeed();
    // How many times Seed was called: generators of their own that follow the run's seed start over
    // when it changes.
    static uint32_t Seedings();

    // Uniform float in [0, 1].
    static float Value();
    // Uniform float in the closed range [min, max].
    static float Range(float min, float max);
    // Uniform integer in the half-open range [min, max); returns min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // Uniform point inside the unit circle.
    static glm::vec2 InsideUnitCircle();
    static uint32_t NextUInt();

private:
    static std::mt19937& Engine();
};

}  // namespace Platform
