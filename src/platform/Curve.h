#pragma once
// Animation curves and colour gradients, as content authors use them for easing, pulses and fades.

#include <cstddef>
#include <cstdint>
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

// Cubic Hermite segments between keys in time order, tangents being slopes (value per unit of time);
// an infinite tangent on either side of a segment holds the earlier key's value (a step). Outside
// the keys the curve is clamped to the first and last value. Keys given out of order are evaluated
// in time order; an empty curve reads 0.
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
    // Inserts a key in time order (after keys with the same time); returns its index.
    size_t AddKey(const Keyframe& key);
    size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Puts the keys in time order (stable).
    void Sort();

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

enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

// Colour and alpha keys, each list on its own: blended linearly between keys (Blend) or holding each
// key's value up to its time (Fixed); clamped outside the keys; keys given out of order are read in
// time order. Without colour keys the colour is white, without alpha keys the alpha is 1.
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Color Evaluate(float time) const;

    template <class V>
    void Fields(V& v) {
        v("colorKeys", colorKeys);
        v("alphaKeys", alphaKeys);
        v("mode", mode);
    }
};

}  // namespace Platform
