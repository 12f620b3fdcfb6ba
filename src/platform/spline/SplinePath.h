#pragma once
// SplinePath: a smooth curve through control points (centripetal-free uniform Catmull-Rom, so it
// passes through every point), in the local space of its object. Positions along it are given as a
// percent of its length (0 = first point, 1 = last), sampled by arc length so equal steps of percent
// are equal distances. Queries come in local ("spline's own coordinates") and world forms.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/ObjectBehaviour.h"

namespace Platform {

struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit tangent, towards increasing percent
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // an object's forward (-Z) along the tangent
    float percent = 0.0f;
};

class SplinePath final : public ObjectBehaviour {
public:
    std::vector<glm::vec3> ControlPoints;
    bool Closed = false;
    // Samples per segment of the arc-length table.
    int32_t Resolution = 16;

    // Call after changing the points from code (reading content does it on first use).
    void Rebuild();
    float Length();  // local units

    // Local space.
    SplineSample EvaluateLocal(float percent);
    // The percent of the point on the curve nearest to a local point.
    float ProjectLocal(const glm::vec3& localPoint);
    glm::vec3 NearestPointLocal(const glm::vec3& localPoint, float* percent = nullptr);
    glm::quat OrientationLocal(float percent) { return EvaluateLocal(percent).rotation; }

    // World space (through this object's transform).
    SplineSample Evaluate(float percent);
    float Project(const glm::vec3& worldPoint);
    // The percent that lies `distance` further along (backwards when negative), clamped to [0, 1]
    // on an open path and wrapped on a closed one.
    float Travel(float percent, float distance);

    template <class V>
    void Fields(V& v) {
        v("ControlPoints", ControlPoints);
        v("Closed", Closed);
        v("Resolution", Resolution);
    }

private:
    void EnsureBuilt();
    glm::vec3 PointAt(size_t segment, float t) const;
    glm::vec3 Control(long index) const;
    size_t SegmentCount() const;

    // Arc-length table: cumulative length at each sample, sample i at segment i / Resolution.
    std::vector<float> m_Lengths;
    std::vector<glm::vec3> m_Samples;
    std::vector<glm::vec3> m_BuiltFrom;
    bool m_BuiltClosed = false;
    int32_t m_BuiltResolution = 0;
};

}  // namespace Platform
