#include "platform/input/TouchService.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/input/InputSystem.h"

namespace Platform {

TouchService* TouchService::Current() {
    World* world = World::Current();
    InputSystem* input = world ? world->GetSystem<InputSystem>() : nullptr;
    return input ? &input->Touch() : nullptr;
}

TouchService::Tracked* TouchService::FindTracked(int64_t id) {
    // A finger lifted this frame stays listed until the frame's events; the same id may touch again.
    for (Tracked& t : m_Tracked)
        if (t.id == id && !t.finger.up) return &t;
    return nullptr;
}

TouchService::Cleared* TouchService::FindCleared(int64_t id) {
    for (Cleared& c : m_Cleared)
        if (c.id == id) return &c;
    return nullptr;
}

int32_t TouchService::FreeIndex() const {
    for (int32_t index = 0;; ++index) {
        bool used = false;
        for (const Tracked& t : m_Tracked)
            used = used || t.finger.index == index;
        if (!used) return index;
    }
}

void TouchService::Add(int64_t id, const glm::vec2& position) {
    Tracked t;
    t.id = id;
    t.finger.index = FreeIndex();
    t.finger.screenPosition = position;
    t.finger.startScreenPosition = position;
    t.finger.down = true;
    t.lastFrame = position;
    m_Tracked.push_back(t);
}

void TouchService::ClearFingers() {
    for (const Tracked& t : m_Tracked)
        if (!t.finger.up) m_Cleared.push_back({t.id, t.finger.screenPosition});
    m_Tracked.clear();
    m_Touching.clear();
}

void TouchService::BeginFrame(float unscaledDelta) {
    for (Tracked& t : m_Tracked) {
        t.finger.down = false;
        t.finger.age += unscaledDelta;
        t.lastFrame = t.finger.screenPosition;
    }
}

void TouchService::Down(int64_t id, const glm::vec2& position) {
    if (Tracked* t = FindTracked(id)) {
        // A second down without an up in between: the backend lost the up; treat it as a move.
        t->finger.screenPosition = position;
        return;
    }
    m_Cleared.erase(
        std::remove_if(m_Cleared.begin(), m_Cleared.end(), [&](const Cleared& c) { return c.id == id; }),
        m_Cleared.end());
    Add(id, position);
}

void TouchService::Move(int64_t id, const glm::vec2& position) {
    if (Tracked* t = FindTracked(id)) {
        t->finger.screenPosition = position;
        return;
    }
    if (Cleared* c = FindCleared(id)) {
        c->position = position;
        return;
    }
    // A move of a finger we never saw touch down: it is touching, so it starts here.
    Add(id, position);
}

void TouchService::Up(int64_t id, const glm::vec2& position) {
    if (Tracked* t = FindTracked(id)) {
        t->finger.screenPosition = position;
        t->finger.up = true;
        return;
    }
    // The up of a cleared finger ends it quietly; an up of an unknown finger is ignored.
    m_Cleared.erase(
        std::remove_if(m_Cleared.begin(), m_Cleared.end(), [&](const Cleared& c) { return c.id == id; }),
        m_Cleared.end());
}

void TouchService::CancelAll() {
    for (Tracked& t : m_Tracked)
        t.finger.up = true;
    m_Cleared.clear();
}

template <class S, class... A>
void TouchService::Raise(const S& signal, const A&... args) {
    try {
        signal.Invoke(args...);
    } catch (const std::exception& e) {
        Log::Exception(std::string("touch event handler: ") + e.what(), "");
    } catch (...) {
        Log::Exception("touch event handler: unknown exception", "");
    }
}

void TouchService::EndFrame() {
    // Fingers cleared earlier and still held come back as new fingers.
    for (const Cleared& c : m_Cleared)
        Add(c.id, c.position);
    m_Cleared.clear();
    std::stable_sort(m_Tracked.begin(), m_Tracked.end(),
                     [](const Tracked& a, const Tracked& b) { return a.finger.index < b.finger.index; });
    m_Touching.clear();
    for (Tracked& t : m_Tracked) {
        t.finger.screenDelta = t.finger.screenPosition - t.lastFrame;
        if (!t.finger.up) m_Touching.push_back(t.finger);
    }
    // Handlers may clear the fingers while we report: report from copies.
    const std::vector<Tracked> snapshot = m_Tracked;
    for (const Tracked& t : snapshot)
        if (t.finger.down) Raise(OnFingerDown, t.finger);
    for (const Tracked& t : snapshot)
        if (t.finger.up) Raise(OnFingerUp, t.finger);
    m_Tracked.erase(
        std::remove_if(m_Tracked.begin(), m_Tracked.end(), [](const Tracked& t) { return t.finger.up; }),
        m_Tracked.end());
    if (!m_Touching.empty()) {
        const std::vector<Finger> touching = m_Touching;
        Raise(OnGesture, touching);
    }
}

}  // namespace Platform
