#include "runner/RunnerObjectGroup.h"

#include "platform/Transform.h"

namespace Corvane::RunnerGenerator {

void RunnerObjectGroup::AddObjectsToList() {
    // Inactive objects too: a group template may hold objects switched on only later in play.
    const std::vector<NearestPointDetector*> found =
        GetGameObject()->GetComponentsInChildren<NearestPointDetector>(true);
    if (m_Objects.size() == found.size()) return;
    m_Objects.clear();
    for (NearestPointDetector* detector : found) {
        detector->m_OffsetPos = detector->GetTransform()->LocalPosition();
        m_Objects.emplace_back(detector);
    }
}

void RunnerObjectGroup::SyncObjectsToVolume(Platform::SplinePath& path, float volumeOffsetY) {
    AddObjectsToList();
    for (const auto& object : m_Objects)
        if (NearestPointDetector* detector = object.Get()) detector->DetectPoint(path, volumeOffsetY);
}

}  // namespace Corvane::RunnerGenerator
