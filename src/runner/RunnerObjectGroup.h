#pragma once
// A group template of track objects placed together (a gate pair with an obstacle behind it, a row
// of pickups): it collects its objects once, with their places inside the group, and snaps them all
// onto the track where the group was put.

#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "runner/NearestPointDetector.h"

namespace Platform {
class SplinePath;
}

namespace Corvane::RunnerGenerator {

class RunnerObjectGroup final : public Platform::ObjectBehaviour {
public:
    std::vector<Platform::Ref<NearestPointDetector>> m_Objects;
    // The spot of the track the group was placed on (an object of the laid-out track).
    Platform::Ref<Platform::GameObject> m_AssignedSpot;

    // Collects the detectors of this object and its descendants in hierarchy order and records their
    // local positions; a group that already holds as many keeps what it recorded, so snapping twice
    // does not take the first snap's places for the group's own layout.
    void AddObjectsToList();
    void SyncObjectsToVolume(Platform::SplinePath& path, float volumeOffsetY);

    template <class V>
    void Fields(V& v) {
        v("m_Objects", m_Objects);
        v("m_AssignedSpot", m_AssignedSpot);
    }
};

}  // namespace Corvane::RunnerGenerator
