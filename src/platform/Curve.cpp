/*
 * Evaluates animation curves and colour gradients at a given time. Both first make sure the keys
 * are in time order, working on a sorted copy when they are not, and then hand over to a helper
 * that assumes sorted, non-empty keys. Curves run cubic segments through values and slopes;
 * gradients blend each colour channel and alpha separately.
 */
#include "platform/Curve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// Both tangents equal the slope, which makes the cubic a straight line: from (0, 0) to (2, 10) the
// slope is 5 and time 1 reads 5. Two equal times would divide by zero, so the slope is then 0.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Flat tangents at both ends give a slow start and finish: from (0, 0) to (1, 1), time 0.25 reads
// 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Needs at least one key, and keys in time order.
float EvaluateSorted(const std::vector<Keyframe>& keys, float time) {
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly between the first and last key, so next is
    // neither the first key nor the end and both neighbours exist.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Tested before the blend, where an infinite slope would turn the sum into infinity or not a
    // number.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; tangents are slopes per unit of time, so they scale with the segment length.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Not a number has no place on the curve; the start is the safe reading.
    if (std::isnan(time)) return keys.front().value;
    // The curve is const, so unsorted keys are copied and sorted at every call; calling Sort once
    // avoids that cost.
    if (std::is_sorted(keys.begin(), keys.end(), ByTime)) return EvaluateSorted(keys, time);
    std::vector<Keyframe> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), ByTime);
    return EvaluateSorted(sorted, time);
}

// Sorts first because the binary search needs ordered keys, so indices taken earlier may no longer
// fit. With keys at 0, 1, 1 and 2, a new key at 1 gets index 3.
size_t AnimationCurve::AddKey(const Keyframe& key) {
    Sort();
    const auto at = std::upper_bound(keys.begin(), keys.end(), key, ByTime);
    const auto inserted = keys.insert(at, key);
    return static_cast<size_t>(inserted - keys.begin());
}

void AnimationCurve::Sort() {
    if (!std::is_sorted(keys.begin(), keys.end(), ByTime)) std::stable_sort(keys.begin(), keys.end(), ByTime);
}

namespace {
// Expects sorted, non-empty keys. With keys at 0, 0.5 and 1, time 0.3 in Fixed mode reads the key
// at 0.5, while Blend goes 0.6 of the way from the first key to the second.
template <class Key, class Get>
float BlendSorted(const std::vector<Key>& keys, float time, GradientMode mode, Get get) {
    if (std::isnan(time) || time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            if (mode == GradientMode::Fixed) return get(keys[i]);
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            const float from = get(keys[i - 1]);
            const float to = get(keys[i]);
            return from + (to - from) * t;
        }
    }
    return get(keys.back());
}

// One order for every channel that blends a key type: a comparison made inside Blend would be a type of
// its own per channel and bring a copy of the sort with it.
struct KeyTimeOrder {
    template <class Key>
    bool operator()(const Key& a, const Key& b) const {
        return a.time < b.time;
    }
};

template <class Key, class Get>
float Blend(const std::vector<Key>& keys, float time, GradientMode mode, Get get) {
    if (std::is_sorted(keys.begin(), keys.end(), KeyTimeOrder{})) return BlendSorted(keys, time, mode, get);
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), KeyTimeOrder{});
    return BlendSorted(sorted, time, mode, get);
}
}  // namespace

// Starts from opaque white, so an empty key list leaves its channels at 1.
Color Gradient::Evaluate(float time) const {
    Color result(1, 1, 1, 1);
    if (!colorKeys.empty()) {
        result.r = Blend(colorKeys, time, mode, [](const GradientColorKey& k) { return k.color.r; });
        result.g = Blend(colorKeys, time, mode, [](const GradientColorKey& k) { return k.color.g; });
        result.b = Blend(colorKeys, time, mode, [](const GradientColorKey& k) { return k.color.b; });
    }
    if (!alphaKeys.empty())
        result.a = Blend(alphaKeys, time, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return result;
}

}  // namespace Platform
