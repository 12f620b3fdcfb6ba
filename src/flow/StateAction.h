#pragma once
// The work of one level-loop state, as a data asset. The loop runs Action() nested and moves on when
// it ends; Reset() puts back whatever earlier runs changed in the assets (links, flags), and is called
// once at start-up through State::Reset().

#include "platform/SettingsAsset.h"
#include "platform/TimedTask.h"

namespace Corvane::Core::LevelLoop {

class StateAction : public Platform::SettingsAsset {
public:
    ~StateAction() override = default;

    virtual Platform::TimedTask Action() = 0;
    virtual void Reset() = 0;

    template <class V>
    void Fields(V&) {}

protected:
    StateAction() = default;
    StateAction(const StateAction&) = default;
};

}  // namespace Corvane::Core::LevelLoop
