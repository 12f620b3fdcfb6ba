/*
 * Snaps an object to a path by working in the path's local space, so the offsets turn with the
 * path object, and converts the result back to world space.
 */
#include "runner/NearestPointDetector.h"

#include "platform/Transform.h"
#include "platform/spline/SplinePath.h"

namespace Corvane::RunnerGenerator {

void NearestPointDetector::DetectPoint(Platform::SplinePath& path, float volumeOffsetY) {
    Platform::Transform* own = GetTransform();
    const Platform::Transform* pathTransform = path.GetTransform();
    float percent = 0.0f;
    const glm::vec3 nearest =
        path.NearestPointLocal(pathTransform->InverseTransformPoint(own->Position()), &percent);
    // A nearest point (1, 0, 5) with offset (0.5, 1, 9) and volumeOffsetY 2 gives (1.5, 3, 5).
    const glm::vec3 snapped{nearest.x + m_OffsetPos.x, nearest.y + m_OffsetPos.y + volumeOffsetY, nearest.z};
    own->SetPositionAndRotation(pathTransform->TransformPoint(snapped),
                                pathTransform->Rotation() * path.OrientationLocal(percent));
}

}  // namespace Corvane::RunnerGenerator
