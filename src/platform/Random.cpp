#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
uint32_t g_Seed = 5489u;
}

std::mt19937& Random::Engine() {
    static std::mt19937 engine(g_Seed);
    return engine;
}

namespace {
uint32_t g_Seedings = 0;
}  // namespace

uint32_t Random::Seedings() {
    return g_Seedings;
}

void Random::Seed(uint32_t seed) {
    ++g_Seedings;
    g_Seed = seed;
    Engine().seed(seed);
}

uint32_t Random::CurrentSeed() {
    return g_Seed;
}

uint32_t Random::NextUInt() {
    return static_cast<uint32_t>(Engine()());
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // min + (max - min) * 1 can round past max; the range is closed, so the result is kept inside it.
    const float value = min + (max - min) * Value();
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    return std::clamp(value, low, high);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without the bias of a plain modulo.
    const uint64_t scaled = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int32_t>(min + static_cast<int64_t>(scaled));
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection sampling keeps the distribution uniform over the disc.
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace Platform
