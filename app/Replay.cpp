#include "Replay.h"

#include <algorithm>

#include "PointerDelivery.h"
#include "platform/Log.h"

namespace Gangrun {

void ReplayInput::Poll(Platform::InputFeed& feed, int64_t frame) {
    const auto& events = m_Recording->events;
    for (; m_Next < events.size() && events[m_Next].frame <= frame; ++m_Next) {
        const RecordedEvent& event = events[m_Next];
        if (event.kind == RecordedEvent::Kind::Pointer)
            DeliverPointer(feed, event.pointer);
        else if (event.kind == RecordedEvent::Kind::ReleaseAll)
            feed.ReleaseAll();
    }
}

void ReplayActions::PollInput(Platform::World& world) {
    const auto& events = m_Recording->events;
    const int64_t frame = world.FrameNumber();
    for (; m_Next < events.size() && events[m_Next].frame <= frame; ++m_Next) {
        const RecordedEvent& event = events[m_Next];
        if (event.kind != RecordedEvent::Kind::Action || PerformAction(event.action)) continue;
        // Said once: after the first, the rest follow from it.
        if (m_Refused++ == 0)
            Platform::Log::Warning("The replay no longer follows the recording: at frame " +
                                   std::to_string(frame) + " the game could not take \"" +
                                   ActionName(event.action.kind) + "\"");
    }
}

ReplayClock::ReplayClock(const Recording& recording) : m_FrameTime(recording.header.frameTime) {
    for (const RecordedEvent& event : recording.events)
        if (event.kind == RecordedEvent::Kind::FrameTime)
            m_Overrides.emplace_back(event.frame, event.deltaSeconds);
}

float ReplayClock::FrameSeconds(int64_t frame) const {
    const auto it =
        std::lower_bound(m_Overrides.begin(), m_Overrides.end(), frame,
                         [](const std::pair<int64_t, float>& o, int64_t f) { return o.first < f; });
    return it != m_Overrides.end() && it->first == frame ? it->second : m_FrameTime;
}

void AttachReplay(Platform::World& world, const std::shared_ptr<const Recording>& recording) {
    if (auto* input = world.GetSystem<Platform::InputSystem>())
        input->AddSource(std::make_unique<ReplayInput>(recording));
    world.AddSystem(std::make_unique<ReplayActions>(recording));
}

}  // namespace Gangrun
