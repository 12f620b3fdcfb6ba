/*
 * Holds a colour as four floats, opaque white by default, with a linear blend and one field list
 * that visitors walk.
 */
#pragma once

#include <glm/vec4.hpp>

namespace Platform {

// RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    // t is not clamped, so a channel going from 0.2 to 0.6 gives 0.4 at t 0.5 and 1.0 at t 2.
    static Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    template <class V>
    void Fields(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

}  // namespace Platform
