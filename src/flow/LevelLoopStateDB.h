#pragma once
// The level-loop states, in content order; the first one is where the loop starts. States are found
// by their asset name (GetItem).

#include "core/Database.h"
#include "flow/State.h"

namespace Corvane::LevelLoop {

class LevelLoopStateDB final : public Core::Data::Database<LevelLoopStateDB, Core::LevelLoop::State> {
public:
    // The state the loop starts in, or null when the list is empty.
    Core::LevelLoop::State* FirstState() const { return m_Items.empty() ? nullptr : m_Items.front().Get(); }
};

}  // namespace Corvane::LevelLoop
