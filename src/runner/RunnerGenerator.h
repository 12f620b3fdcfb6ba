#pragma once
// The authoring settings of one laid-out track: its size and bends, where objects may stand along it
// and which difficulty fills it. The game ships its levels laid out already (the level generator,
// scripts/make-levels.py, reads these values), so at run time only the placement type is asked for.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/spline/SplinePath.h"
#include "runner/RunnerDifficultyData.h"
#include "runner/RunnerObjectGroup.h"

namespace Corvane::RunnerGenerator {

class RunnerGenerator final : public Platform::ObjectBehaviour {
public:
    glm::vec2 m_PlatformSize{9.0f, 0.2f};
    int32_t m_ControlPointDistance = 20;
    int32_t m_LevelLength = 10;  // control points
    bool m_SideBarsActive = true;
    glm::vec2 m_CurveMinLimits{0.0f};
    glm::vec2 m_CurveMaxLimits{0.0f};
    int32_t m_CurveStartCP = 0;  // the control points from here to m_CurveEndCP may bend
    int32_t m_CurveEndCP = 0;
    Platform::Ref<RunnerDifficultyData> m_LevelDifficulty;
    int32_t m_TotalObjectSpot = 0;
    int32_t m_ObjectSpawnStartSpot = 0;
    int32_t m_ObjectSpawnEndSpot = 0;
    float m_ObjectOffsetY = 0.0f;
    // The path the platform is swept along (the engine's spline stands in for the mesh graph).
    Platform::Ref<Platform::SplinePath> m_Path;
    Platform::Ref<Platform::GameObject> m_LevelContainer;

    // The difficulty's placement type; single objects when no difficulty is set.
    PlacementType m_LevelPlacementType() const;

    template <class V>
    void Fields(V& v) {
        v("m_PlatformSize", m_PlatformSize);
        v("m_ControlPointDistance", m_ControlPointDistance);
        v("m_LevelLength", m_LevelLength);
        v("m_SideBarsActive", m_SideBarsActive);
        v("m_CurveMinLimits", m_CurveMinLimits);
        v("m_CurveMaxLimits", m_CurveMaxLimits);
        v("m_CurveStartCP", m_CurveStartCP);
        v("m_CurveEndCP", m_CurveEndCP);
        v("m_LevelDifficulty", m_LevelDifficulty);
        v("m_TotalObjectSpot", m_TotalObjectSpot);
        v("m_ObjectSpawnStartSpot", m_ObjectSpawnStartSpot);
        v("m_ObjectSpawnEndSpot", m_ObjectSpawnEndSpot);
        v("m_ObjectOffsetY", m_ObjectOffsetY);
        v("m_Path", m_Path);
        v("m_LevelContainer", m_LevelContainer);
    }

private:
    std::vector<Platform::Ref<Platform::GameObject>> m_SpawnedObjects;
    std::vector<Platform::Ref<RunnerObjectGroup>> m_SpawnedGroups;
};

}  // namespace Corvane::RunnerGenerator
