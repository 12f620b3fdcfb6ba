/*
 * Turns the control points into a table of curve samples with the running length at each one, and
 * answers queries from that table instead of from the curve formula. Local queries pass through
 * EnsureBuilt, which rebuilds the table when the points, the closed flag or the resolution differ
 * from the copies kept at the last build. World queries convert through the object's transform and
 * reuse the local ones. Results lie on the straight chords between samples, so Resolution decides
 * how closely they follow the curve.
 */
#include "platform/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Transform.h"

namespace Platform {

// An open path has one segment per neighbouring pair, and a closed one adds the segment from the
// last point back to the first: 4 points give 3 or 4. Fewer than two points give none, so Control
// is not reached without a neighbour to mirror.
size_t SplinePath::SegmentCount() const {
    const size_t n = ControlPoints.size();
    if (n < 2) return 0;
    return Closed ? n : n - 1;
}

glm::vec3 SplinePath::Control(long index) const {
    const long n = static_cast<long>(ControlPoints.size());
    // A C++ remainder keeps the sign of the dividend, so n is added before the second remainder:
    // with 4 points, index -1 gives -1, then 3.
    if (Closed) return ControlPoints[static_cast<size_t>(((index % n) + n) % n)];
    // Open ends mirror their neighbour, so the curve leaves the end point along the first chord.
    if (index < 0) return 2.0f * ControlPoints[0] - ControlPoints[1];
    if (index >= n)
        return 2.0f * ControlPoints[static_cast<size_t>(n - 1)] - ControlPoints[static_cast<size_t>(n - 2)];
    return ControlPoints[static_cast<size_t>(index)];
}

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the bend. At t = 1 the p0 factors
// cancel (-1 + 2 - 1) and those of p2 sum to 1 + 4 - 3 = 2, which the 0.5 halves.
glm::vec3 SplinePath::PointAt(size_t segment, float t) const {
    const long i = static_cast<long>(segment);
    const glm::vec3 p0 = Control(i - 1), p1 = Control(i), p2 = Control(i + 1), p3 = Control(i + 2);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void SplinePath::Rebuild() {
    m_Lengths.clear();
    m_Samples.clear();
    m_BuiltFrom = ControlPoints;
    m_BuiltClosed = Closed;
    m_BuiltResolution = Resolution;
    // A lone point still gets a sample, so EvaluateLocal can return its position and EnsureBuilt
    // does not find the table empty.
    if (ControlPoints.size() == 1) {
        m_Samples.push_back(ControlPoints[0]);
        m_Lengths.push_back(0.0f);
    }
    const size_t segments = SegmentCount();
    if (segments == 0) return;
    // Only the step count is clamped. m_BuiltResolution keeps the raw value, otherwise an
    // out-of-range Resolution would differ on each query and force a rebuild.
    const size_t steps = static_cast<size_t>(std::clamp(Resolution, 1, 1000));
    float total = 0.0f;
    // Later segments skip k = 0, which repeats the previous segment's end: 3 segments of 16 steps
    // give 17 + 16 + 16 = 49 samples.
    for (size_t s = 0; s < segments; ++s)
        for (size_t k = (s == 0 ? 0 : 1); k <= steps; ++k) {
            const glm::vec3 p = PointAt(s, static_cast<float>(k) / static_cast<float>(steps));
            if (!m_Samples.empty()) total += glm::length(p - m_Samples.back());
            m_Samples.push_back(p);
            m_Lengths.push_back(total);
        }
}

void SplinePath::EnsureBuilt() {
    if (m_BuiltFrom != ControlPoints || m_BuiltClosed != Closed || m_BuiltResolution != Resolution ||
        (m_Samples.empty() && !ControlPoints.empty()))
        Rebuild();
}

float SplinePath::Length() {
    EnsureBuilt();
    return m_Lengths.empty() ? 0.0f : m_Lengths.back();
}

SplineSample SplinePath::EvaluateLocal(float percent) {
    EnsureBuilt();
    SplineSample sample;
    if (m_Samples.empty()) return sample;
    // std::clamp would let NaN through, so non-finite input becomes 0; positive infinity thus also
    // means the start.
    percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 1.0f) : 0.0f;
    sample.percent = percent;
    const float total = m_Lengths.back();
    // A path without length has no direction, so the sample keeps its default forward, up and
    // rotation.
    if (m_Samples.size() == 1 || total <= 0.0f) {
        sample.position = m_Samples.front();
        return sample;
    }
    const float distance = percent * total;
    // Finds the first sample strictly beyond the distance, so it lies on the chord from i - 1 to
    // i. Lengths 0, 2, 5 at percent 0.5 give distance 2.5, i = 2 and f = 0.5 / 3. At percent 1
    // nothing lies beyond, and the clamp brings i back to the last sample.
    size_t i = static_cast<size_t>(std::upper_bound(m_Lengths.begin(), m_Lengths.end(), distance) -
                                   m_Lengths.begin());
    i = std::clamp<size_t>(i, 1, m_Samples.size() - 1);
    const float span = m_Lengths[i] - m_Lengths[i - 1];
    const float f = span > 0.0f ? (distance - m_Lengths[i - 1]) / span : 0.0f;
    sample.position = m_Samples[i - 1] + (m_Samples[i] - m_Samples[i - 1]) * f;
    glm::vec3 tangent = m_Samples[i] - m_Samples[i - 1];
    if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(0, 0, 1);
    sample.forward = glm::normalize(tangent);
    // Up stays as close to the world's up as the tangent allows.
    glm::vec3 right = glm::cross(sample.forward, glm::vec3(0, 1, 0));
    // A vertical tangent is parallel to the world's up and the cross product vanishes, so X serves
    // as right.
    if (glm::length(right) < 1e-5f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    sample.up = glm::normalize(glm::cross(right, sample.forward));
    sample.rotation = glm::quatLookAt(sample.forward, sample.up);
    return sample;
}

// Tests every chord, so the cost grows with the sample count. Clamping f keeps the candidate on
// its chord, and the strict comparison lets the earliest chord win a tie.
float SplinePath::ProjectLocal(const glm::vec3& localPoint) {
    EnsureBuilt();
    if (m_Samples.size() < 2 || m_Lengths.back() <= 0.0f) return 0.0f;
    float bestDistance = std::numeric_limits<float>::max();
    float bestLength = 0.0f;
    for (size_t i = 1; i < m_Samples.size(); ++i) {
        const glm::vec3 a = m_Samples[i - 1];
        const glm::vec3 ab = m_Samples[i] - a;
        const float abLength2 = glm::dot(ab, ab);
        const float f =
            abLength2 > 0.0f ? std::clamp(glm::dot(localPoint - a, ab) / abLength2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 p = a + ab * f;
        const float d = glm::dot(localPoint - p, localPoint - p);
        if (d < bestDistance) {
            bestDistance = d;
            bestLength = m_Lengths[i - 1] + (m_Lengths[i] - m_Lengths[i - 1]) * f;
        }
    }
    return bestLength / m_Lengths.back();
}

glm::vec3 SplinePath::NearestPointLocal(const glm::vec3& localPoint, float* percent) {
    const float p = ProjectLocal(localPoint);
    if (percent) *percent = p;
    return EvaluateLocal(p).position;
}

SplineSample SplinePath::Evaluate(float percent) {
    SplineSample sample = EvaluateLocal(percent);
    const Transform& t = *GetTransform();
    sample.position = t.TransformPoint(sample.position);
    sample.forward = glm::normalize(t.TransformDirection(sample.forward));
    sample.up = glm::normalize(t.TransformDirection(sample.up));
    // The object's rotation stands on the left, so the spline's local rotation applies first.
    sample.rotation = t.Rotation() * sample.rotation;
    return sample;
}

float SplinePath::Project(const glm::vec3& worldPoint) {
    return ProjectLocal(GetTransform()->InverseTransformPoint(worldPoint));
}

// The distance is in the local units of Length. With length 10, going 3 on from 0.9 gives 1.2,
// which becomes 0.2 on a closed path and 1 on an open one.
float SplinePath::Travel(float percent, float distance) {
    const float total = Length();
    if (total <= 0.0f) return 0.0f;
    float result = percent + distance / total;
    if (Closed) {
        result = std::fmod(result, 1.0f);
        // fmod keeps the sign, so a step back to -0.3 is lifted to 0.7.
        if (result < 0.0f) result += 1.0f;
        return result;
    }
    return std::clamp(result, 0.0f, 1.0f);
}

}  // namespace Platform
