#pragma once
// Animation curves and colour gradients, as content authors use them for easing, pulses and fades.

#include <vector>

#include "platform/Color.h"

namespace Platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

// Cubic Hermite segments between keys sorted by time; clamped to the first and last key outside them.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    bool Empty() const { return keys.empty(); }

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }
};

struct GradientColorKey {
    Color color;
    float time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("time", time);
    }
};

// Colour and alpha keys blended linearly, each list on its own; clamped outside the keys.
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color Evaluate(float time) const;

    template <class V>
    void Fields(V& v) {
        v("colorKeys", colorKeys);
        v("alphaKeys", alphaKeys);
    }
};

}  // namespace Platform
