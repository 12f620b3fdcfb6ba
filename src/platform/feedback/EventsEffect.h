#pragma once
// Calls hooks: PlayEvents on every play (so once per repeat), StopEvents and ResetEvents likewise.

#include "platform/events/EventHook.h"
#include "platform/feedback/FeedbackEffect.h"

namespace Platform {

class EventsEffect final : public FeedbackEffectOf<EventsEffect> {
public:
    static constexpr const char* kTypeName = "EventsEffect";

    EventHook<> PlayEvents;
    EventHook<> StopEvents;
    EventHook<> ResetEvents;

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("PlayEvents", PlayEvents);
        v("StopEvents", StopEvents);
        v("ResetEvents", ResetEvents);
    }

protected:
    void CustomPlay(const glm::vec3&, float) override { PlayEvents.Invoke(); }
    void CustomStop(const glm::vec3&, float) override { StopEvents.Invoke(); }
    void CustomReset() override { ResetEvents.Invoke(); }
};

}  // namespace Platform
