#include "Replay.h"

#include <algorithm>

#include "PointerDelivery.h"
#include "platform/backend/HostEvents.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Services.h"

namespace Gangrun {

namespace {

// What a host's screen change does (see platform/backend/ServiceBridge.cpp and Run.cpp): the host's
// screen, the application's and the size the interface is laid out for.
void ApplyScreen(const Platform::HostScreen& screen) {
    Platform::HostEvents::SetScreen(screen);
    Platform::Services::GetApplication().SetScreen({screen.width, screen.height, screen.dpi});
    const Platform::World* world = Platform::World::Current();
    if (auto* renderer = world ? world->GetSystem<Platform::RenderSystem>() : nullptr)
        renderer->SetTargetSize(screen.width, screen.height);
}

}  // namespace

void ReplayInput::Poll(Platform::InputFeed& feed, int64_t frame) {
    const auto& events = m_Recording->events;
    for (; m_Next < events.size() && events[m_Next].frame <= frame; ++m_Next) {
        const RecordedEvent& event = events[m_Next];
        if (event.kind == RecordedEvent::Kind::Pointer)
            DeliverPointer(feed, event.pointer);
        else if (event.kind == RecordedEvent::Kind::ReleaseAll)
            feed.ReleaseAll();
        else if (event.kind == RecordedEvent::Kind::Screen)
            ApplyScreen(event.screen);
    }
}

ReplayClock::ReplayClock(const Recording& recording) : m_FrameTime(recording.header.frameTime) {
    for (const RecordedEvent& event : recording.events)
        if (event.kind == RecordedEvent::Kind::FrameTime)
            m_Overrides.emplace_back(event.frame, event.deltaSeconds);
}

float ReplayClock::FrameSeconds(int64_t frame, float) const {
    const auto it =
        std::lower_bound(m_Overrides.begin(), m_Overrides.end(), frame,
                         [](const std::pair<int64_t, float>& o, int64_t f) { return o.first < f; });
    return it != m_Overrides.end() && it->first == frame ? it->second : m_FrameTime;
}

void AttachReplay(Platform::World& world, const std::shared_ptr<const Recording>& recording) {
    if (auto* input = world.GetSystem<Platform::InputSystem>())
        input->AddSource(std::make_unique<ReplayInput>(recording));
    // The interface is laid out without drawing it, so that its buttons catch the replayed touches.
    if (recording->header.interface) Platform::AddInterfaceLayout(world);
}

}  // namespace Gangrun
