/*
 * Every feed call only appends to one queue; PollInput drains it into finger and key state once
 * per frame. Sources are polled first so that their events join the same batch, then the batch is
 * applied in fed order, and the touch service closes the frame by raising its events.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/Time.h"

namespace Platform {

void InputFeed::FingerDown(int64_t id, const glm::vec2& p) {
    m_Queue.push_back({Type::Down, id, p, Key::None});
}
void InputFeed::FingerMove(int64_t id, const glm::vec2& p) {
    m_Queue.push_back({Type::Move, id, p, Key::None});
}
void InputFeed::FingerUp(int64_t id, const glm::vec2& p) {
    m_Queue.push_back({Type::Up, id, p, Key::None});
}

void InputFeed::Mouse(const glm::vec2& p, bool held) {
    // Compares with the previous call to find edges: held values false, true, true, false at one
    // point queue a Down, nothing, then an Up.
    if (held && !m_MouseHeld)
        FingerDown(kMouseFinger, p);
    else if (held && p != m_MousePosition)
        FingerMove(kMouseFinger, p);
    else if (!held && m_MouseHeld)
        FingerUp(kMouseFinger, p);
    m_MouseHeld = held;
    m_MousePosition = p;
}

void InputFeed::KeyDown(Key key) {
    m_Queue.push_back({Type::KeyDown, 0, glm::vec2(0.0f), key});
}
void InputFeed::KeyUp(Key key) {
    m_Queue.push_back({Type::KeyUp, 0, glm::vec2(0.0f), key});
}
void InputFeed::ReleaseAll() {
    m_Queue.push_back({Type::ReleaseAll, 0, glm::vec2(0.0f), Key::None});
    // With the held state forgotten, a button that is still down starts a new touch at the next
    // Mouse call.
    m_MouseHeld = false;
}

InputSource& InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    m_Sources.push_back(std::move(source));
    // The reference survives growth of the list, which moves the pointers and not the sources; it
    // ends when RemoveSource destroys the object.
    return *m_Sources.back();
}

void InputSystem::RemoveSource(InputSource& source) {
    m_Sources.erase(std::remove_if(m_Sources.begin(), m_Sources.end(),
                                   [&](const std::unique_ptr<InputSource>& s) { return s.get() == &source; }),
                    m_Sources.end());
}

void InputSystem::PollInput(World& world) {
    for (auto& source : m_Sources)
        source->Poll(m_Feed, world.FrameNumber());
    // Must precede the events: it clears the down and up bits that Press and Release are about to
    // set.
    m_Keys.BeginFrame();
    m_Touch.BeginFrame(Time::UnscaledDeltaTime());
    // Handlers of this frame's events may feed more; those wait for the next frame.
    std::vector<InputFeed::Event> events;
    events.swap(m_Feed.m_Queue);
    for (const InputFeed::Event& e : events) {
        switch (e.type) {
            case InputFeed::Type::Down:
                m_Touch.Down(e.id, e.position);
                break;
            case InputFeed::Type::Move:
                m_Touch.Move(e.id, e.position);
                break;
            case InputFeed::Type::Up:
                m_Touch.Up(e.id, e.position);
                break;
            case InputFeed::Type::KeyDown:
                m_Keys.Press(e.key);
                break;
            case InputFeed::Type::KeyUp:
                m_Keys.Release(e.key);
                break;
            case InputFeed::Type::ReleaseAll:
                m_Touch.CancelAll();
                m_Keys.ReleaseAll();
                break;
        }
    }
    m_Touch.EndFrame();
}

}  // namespace Platform
