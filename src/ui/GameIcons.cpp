#include "ui/GameIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/TextureLibrary.h"

namespace Corvane::UI {

namespace {

constexpr int32_t kSize = 96;
constexpr int32_t kSamples = 3;  // per axis: 9 samples a pixel smooth the edges

// A shape answers the colour at a point of the square [-1, 1]^2 (y up); alpha 0 outside.
using Shape = glm::vec4 (*)(glm::vec2 p);

const glm::vec4 kWhite{1.0f};
const glm::vec4 kClear{0.0f};

bool InRoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::max(glm::abs(p - centre) - (half - glm::vec2(radius)), glm::vec2(0.0f));
    return q.x * q.x + q.y * q.y <= radius * radius;
}
bool InCircle(glm::vec2 p, glm::vec2 centre, float radius) {
    const glm::vec2 d = p - centre;
    return d.x * d.x + d.y * d.y <= radius * radius;
}
bool InRing(glm::vec2 p, glm::vec2 centre, float inner, float outer) {
    return InCircle(p, centre, outer) && !InCircle(p, centre, inner);
}
// Even-odd rule over the polygon's corners.
template <size_t N>
bool InPolygon(glm::vec2 p, const glm::vec2 (&corners)[N]) {
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const glm::vec2 a = corners[i], b = corners[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

glm::vec4 Power(glm::vec2 p) {
    static const glm::vec2 bolt[] = {{0.22f, 0.95f},   {-0.58f, -0.08f}, {-0.06f, -0.08f},
                                     {-0.24f, -0.95f}, {0.58f, 0.16f},   {0.06f, 0.16f}};
    return InPolygon(p, bolt) ? kWhite : kClear;
}

glm::vec4 FireRate(glm::vec2 p) {
    // A bullet flying right, with speed lines behind it.
    const bool body =
        InRoundedBox(p, {0.12f, 0.0f}, {0.34f, 0.26f}, 0.04f) || InCircle(p, {0.42f, 0.0f}, 0.26f);
    const bool band = InRoundedBox(p, {-0.16f, 0.0f}, {0.05f, 0.26f}, 0.02f);
    bool lines = false;
    for (float y : {-0.42f, 0.0f, 0.42f})
        lines = lines || InRoundedBox(p, {-0.7f + std::abs(y) * 0.3f, y}, {0.22f, 0.07f}, 0.07f);
    return (body && !band) || lines ? kWhite : kClear;
}

glm::vec4 Income(glm::vec2 p) {
    // Two banknotes, the front one with its round mark.
    const glm::vec2 front{0.1f, -0.14f}, back{-0.1f, 0.18f}, half{0.78f, 0.46f};
    const bool frontNote = InRoundedBox(p, front, half, 0.1f);
    const bool mark = InRing(p, front, 0.13f, 0.26f) || InCircle(p, front, 0.07f);
    const bool frontHole = InRoundedBox(p, front, half - glm::vec2(0.1f), 0.05f) && !mark;
    const bool backNote =
        InRoundedBox(p, back, half, 0.1f) && !InRoundedBox(p, front, half + glm::vec2(0.08f), 0.16f);
    return (frontNote && !frontHole) || backNote ? kWhite : kClear;
}

glm::vec4 Settings(glm::vec2 p) {
    // A gear of eight teeth with a round hole.
    const float r = std::hypot(p.x, p.y);
    const float angle = std::atan2(p.y, p.x);
    const float tooth = std::cos(8.0f * angle) > 0.1f ? 0.92f : 0.7f;
    return r <= tooth && r >= 0.3f ? kWhite : kClear;
}

glm::vec4 Coin(glm::vec2 p) {
    const glm::vec4 rim{0.78f, 0.5f, 0.05f, 1.0f}, face{1.0f, 0.8f, 0.16f, 1.0f},
        mark{0.85f, 0.56f, 0.05f, 1.0f};
    if (!InCircle(p, {0.0f, 0.0f}, 0.96f)) return kClear;
    if (!InCircle(p, {0.0f, 0.0f}, 0.8f)) return rim;
    // A dollar sign: an S of two open rings on a bar.
    const float t = 0.11f;
    const bool upper = InRing(p, {0.0f, 0.2f}, 0.22f - t, 0.22f + t * 0.4f) && !(p.x > 0.0f && p.y < 0.2f);
    const bool lower = InRing(p, {0.0f, -0.2f}, 0.22f - t, 0.22f + t * 0.4f) && !(p.x < 0.0f && p.y > -0.2f);
    const bool bar = std::abs(p.x) < 0.055f && std::abs(p.y) < 0.6f;
    return upper || lower || bar ? mark : face;
}

Platform::TextureData Draw(std::string_view name, Shape shape) {
    Platform::TextureData t = Platform::SquareTexture(name, kSize, false);
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x) {
            // Premultiplied while summing, so that the clear samples do not darken the edge colour.
            glm::vec4 sum(0.0f);
            for (int32_t sy = 0; sy < kSamples; ++sy)
                for (int32_t sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{(static_cast<float>(x) + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f,
                                      (static_cast<float>(y) + (sy + 0.5f) / kSamples) / kSize * 2.0f - 1.0f};
                    const glm::vec4 c = shape(p);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            const float alpha = sum.a / (kSamples * kSamples);
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(1.0f);
            // Texture rows run bottom to top, as the shapes' y does.
            uint8_t* out = &t.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<uint8_t>(std::clamp(colour[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            out[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return t;
}

}  // namespace

void RegisterGameIcons() {
    // Drawn once a process: the library outlives every world.
    static bool drawn = false;
    if (drawn) return;
    drawn = true;
    static_assert(sizeof kIconNames / sizeof kIconNames[0] == 5);
    const Shape shapes[] = {Power, FireRate, Income, Settings, Coin};
    Platform::TextureLibrary& library = Platform::TextureLibrary::Global();
    for (size_t i = 0; i < 5; ++i)
        library.Add(Draw(kIconNames[i], shapes[i]));
}

}  // namespace Corvane::UI
