#pragma once
// One level-loop state: the action it runs, the state that follows and the waits around the action.
// The asset's name is the state's identity: the key in the state database and the stem of its two
// bus events, name + "Start" and name + "End".

#include "flow/StateAction.h"
#include "platform/Object.h"
#include "platform/SettingsAsset.h"
#include "platform/TimedTask.h"

namespace Corvane::Core::LevelLoop {

class State final : public Platform::SettingsAsset {
public:
    Platform::Ref<StateAction> m_Action;
    // Actions rewrite some links at run time (which state follows set-up or finish).
    Platform::Ref<State> m_NextState;
    float m_StartDelay = 0.0f;  // seconds before the start event; 0: no wait
    float m_EndDelay = 0.0f;    // seconds after the action, before the end event; 0: no wait
    // Both delays lie in [0, 10] seconds: longer would hold the loop so long that it looks hung.
    static constexpr float kDelayRange[2] = {0.0f, 10.0f};

    // Runs the action's task to its end. A state without an action logs that and lasts one frame, so
    // the loop can go on.
    Platform::TimedTask DoAction();
    void Reset();
    // Brings delays outside kDelayRange (or not finite) to the nearer end (0 for not finite), with a
    // warning naming the state; true when one was changed.
    bool ClampDelays();

    // Content validation: whether a reference is set.
    template <class T>
    static bool MustBeNotNull(const Platform::Ref<T>& asset) {
        return static_cast<bool>(asset);
    }
    static bool MustBeNotNull(const Platform::Object* asset) { return asset && asset->IsAlive(); }

    template <class V>
    void Fields(V& v) {
        v("m_Action", m_Action);
        v("m_NextState", m_NextState);
        v("m_StartDelay", m_StartDelay);
        v("m_EndDelay", m_EndDelay);
    }
};

}  // namespace Corvane::Core::LevelLoop
