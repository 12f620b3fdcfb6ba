/*
 * Builds the random draws by writing each source list out as often as its rate says and shuffling
 * the result, so a rate weighs a list while every entry keeps its exact count.
 */
#include "runner/RunnerDifficultyData.h"

#include "core/Utilities.h"

namespace Corvane::RunnerGenerator {

namespace {

template <class List>
void AppendRepeated(List& out, const List& items, int32_t times) {
    // Items A, B at rate 2 give A B A B; a rate of zero or less adds nothing.
    for (int32_t i = 0; i < times; ++i)
        out.insert(out.end(), items.begin(), items.end());
}

}  // namespace

RunnerDifficultyData::TemplateList RunnerDifficultyData::GetObjectList() const {
    TemplateList list;
    if (m_PlacementOrder == PlacementOrder::Ordered) return list;
    AppendRepeated(list, m_Obstacles, m_ObstacleRate);
    AppendRepeated(list, m_Collectibles, m_CollectibleRate);
    AppendRepeated(list, m_Others, m_OthersRate);
    Core::Utilities::Utilities::Shuffle(list);
    return list;
}

// A random draw refills m_DrawnGroups, so a reference kept from an earlier call shows the new draw
// and its iterators are no longer valid.
const RunnerDifficultyData::GroupList& RunnerDifficultyData::GetGroupList() {
    if (m_PlacementOrder == PlacementOrder::Ordered) return m_OrderedGroup;
    m_DrawnGroups.clear();
    AppendRepeated(m_DrawnGroups, m_EasyGroups, m_EasyGroupRate);
    AppendRepeated(m_DrawnGroups, m_MediumGroups, m_MediumGroupRate);
    AppendRepeated(m_DrawnGroups, m_HardGroups, m_HardGroupRate);
    Core::Utilities::Utilities::Shuffle(m_DrawnGroups);
    return m_DrawnGroups;
}

}  // namespace Corvane::RunnerGenerator
