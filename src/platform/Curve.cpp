#include "platform/Curve.h"

#include <algorithm>

namespace Platform {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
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

namespace {
template <class Key, class Get>
auto Blend(const std::vector<Key>& keys, float time, Get get) -> decltype(get(keys.front())) {
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            const auto from = get(keys[i - 1]);
            const auto to = get(keys[i]);
            return from + (to - from) * t;
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color result(1, 1, 1, 1);
    if (!colorKeys.empty()) {
        result.r = Blend(colorKeys, time, [](const GradientColorKey& k) { return k.color.r; });
        result.g = Blend(colorKeys, time, [](const GradientColorKey& k) { return k.color.g; });
        result.b = Blend(colorKeys, time, [](const GradientColorKey& k) { return k.color.b; });
    }
    if (!alphaKeys.empty())
        result.a = Blend(alphaKeys, time, [](const GradientAlphaKey& k) { return k.alpha; });
    return result;
}

}  // namespace Platform
