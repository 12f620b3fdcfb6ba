#pragma once
// How a generated track is filled: which single objects and which groups of objects it may draw, how
// often each list repeats in the draw, and the spacing around placed items. Levels are laid out from
// these assets by the level generator (scripts/make-levels.py); the game reads them only through
// the draws below.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/SettingsAsset.h"

namespace Corvane::RunnerGenerator {

enum class PlacementType : int32_t { SingleObject = 0, Group = 1 };
enum class PlacementOrder : int32_t { Random = 0, Ordered = 1 };

class RunnerObjectGroup;

class RunnerDifficultyData final : public Platform::SettingsAsset {
public:
    using TemplateList = std::vector<Platform::TemplateRef<Platform::GameObject>>;
    using GroupList = std::vector<Platform::TemplateRef<RunnerObjectGroup>>;

    PlacementType m_PlacementType = PlacementType::Group;
    PlacementOrder m_PlacementOrder = PlacementOrder::Random;
    glm::vec2 m_SpaceAfter{0.0f};
    glm::vec2 m_SpaceBefore{0.0f};
    int32_t m_ObstacleRate = 0;
    int32_t m_CollectibleRate = 0;
    int32_t m_OthersRate = 0;
    int32_t m_EasyGroupRate = 0;
    int32_t m_MediumGroupRate = 0;
    int32_t m_HardGroupRate = 0;
    TemplateList m_Obstacles;
    TemplateList m_Collectibles;
    TemplateList m_Others;
    GroupList m_OrderedGroup;
    GroupList m_EasyGroups;
    GroupList m_MediumGroups;
    GroupList m_HardGroups;

    // The single objects to place, each list repeated by its rate, shuffled; empty when the order is
    // fixed (an ordered track is laid out from groups only).
    TemplateList GetObjectList() const;
    // The groups to place: the ordered list itself, or each difficulty's list repeated by its rate,
    // shuffled.
    const GroupList& GetGroupList();

    template <class V>
    void Fields(V& v) {
        v("m_PlacementType", m_PlacementType);
        v("m_PlacementOrder", m_PlacementOrder);
        v("m_SpaceAfter", m_SpaceAfter);
        v("m_SpaceBefore", m_SpaceBefore);
        v("m_ObstacleRate", m_ObstacleRate);
        v("m_CollectibleRate", m_CollectibleRate);
        v("m_OthersRate", m_OthersRate);
        v("m_EasyGroupRate", m_EasyGroupRate);
        v("m_MediumGroupRate", m_MediumGroupRate);
        v("m_HardGroupRate", m_HardGroupRate);
        v("m_Obstacles", m_Obstacles);
        v("m_Collectibles", m_Collectibles);
        v("m_Others", m_Others);
        v("m_OrderedGroup", m_OrderedGroup);
        v("m_EasyGroups", m_EasyGroups);
        v("m_MediumGroups", m_MediumGroups);
        v("m_HardGroups", m_HardGroups);
    }

private:
    // The last random draw: GetGroupList hands out a reference, as it does for the ordered list.
    GroupList m_DrawnGroups;
};

}  // namespace Corvane::RunnerGenerator
