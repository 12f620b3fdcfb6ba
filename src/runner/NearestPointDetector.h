#pragma once
// One object of a group of track objects: remembers where it sits inside its group and snaps onto the
// track surface below its current place, keeping that sideways and upwards offset.

#include <glm/vec3.hpp>

#include "platform/ObjectBehaviour.h"

namespace Platform {
class SplinePath;
}

namespace Corvane::RunnerGenerator {

class NearestPointDetector final : public Platform::ObjectBehaviour {
public:
    glm::vec3 m_OffsetPos{0.0f};  // local position inside the group, recorded when the group collects it

    // Moves this object onto the point of `path` nearest to it, raised by its offset and by
    // `volumeOffsetY`, turned along the path there. The offset's z is not used: the nearest point
    // already says where along the path the object stands.
    void DetectPoint(Platform::SplinePath& path, float volumeOffsetY);

    template <class V>
    void Fields(V& v) {
        v("m_OffsetPos", m_OffsetPos);
    }
};

}  // namespace Corvane::RunnerGenerator
