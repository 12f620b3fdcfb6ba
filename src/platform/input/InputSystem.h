#pragma once
// The input system: collects what the backend reports, and at frame stage 2 turns it into the frame's
// finger and key state and the touch events.
//
// Backends talk to InputFeed only. Either push events as they arrive (from an event loop that runs
// before World::Frame), or register an InputSource, which the system polls at the start of its own
// stage, so that its events land in the same frame whatever the order of the systems. Queued events
// are applied in the order they were fed.
//   desktop: feed.Mouse(position, leftButtonHeld) each frame (the mouse is one finger), keys as they come
//   web:     feed.FingerDown/Move/Up per touch identifier
//   headless: ScriptedInput, a timeline of fingers and keys by frame number

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/World.h"
#include "platform/input/Key.h"
#include "platform/input/Keyboard.h"
#include "platform/input/TouchService.h"

namespace Platform {

class InputFeed {
public:
    // Touches by the backend's own identifier (any number, unique while the touch lasts).
    void FingerDown(int64_t id, const glm::vec2& screenPosition);
    void FingerMove(int64_t id, const glm::vec2& screenPosition);
    void FingerUp(int64_t id, const glm::vec2& screenPosition);
    // The mouse as one finger: touches down when the button goes down, follows while it is held.
    void Mouse(const glm::vec2& screenPosition, bool buttonHeld);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // The window lost focus or the touches were cancelled: every finger lifts, every key is released.
    void ReleaseAll();

    static constexpr int64_t kMouseFinger = -1;

private:
    friend class InputSystem;
    enum class Type : uint8_t { Down, Move, Up, KeyDown, KeyUp, ReleaseAll };
    struct Event {
        Type type;
        int64_t id;
        glm::vec2 position;
        Key key;
    };
    std::vector<Event> m_Queue;
    bool m_MouseHeld = false;
    glm::vec2 m_MousePosition{0.0f};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame, at the start of the input stage; `frame` is the world's frame number.
    virtual void Poll(InputFeed& feed, int64_t frame) = 0;
};

class InputSystem final : public FrameSystem {
public:
    void PollInput(World& world) override;

    InputFeed& Feed() { return m_Feed; }
    TouchService& Touch() { return m_Touch; }
    Keyboard& Keys() { return m_Keys; }
    InputSource& AddSource(std::unique_ptr<InputSource> source);
    void RemoveSource(InputSource& source);

private:
    InputFeed m_Feed;
    TouchService m_Touch;
    Keyboard m_Keys;
    std::vector<std::unique_ptr<InputSource>> m_Sources;
};

}  // namespace Platform
