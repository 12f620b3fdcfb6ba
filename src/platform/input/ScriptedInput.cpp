/*
 * Keeps a sorted timeline of input steps and replays it into the feed through a cursor, m_Next,
 * that only moves forward. The scripting calls all end in Add, which keeps the unfed part in
 * order, so steps may be scripted in any order and even while the timeline runs.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace Platform {

ScriptedInput& ScriptedInput::Add(Step step) {
    step.order = m_Order++;
    // Only the unfed part is searched, so a step added for a frame already past still lands after
    // the cursor and goes out at the next Poll. A second step for frame 5 goes behind the first,
    // as its order is higher.
    const auto at = std::upper_bound(m_Steps.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Steps.end(),
                                     step, [](const Step& a, const Step& b) {
                                         return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
                                     });
    m_Steps.insert(at, step);
    return *this;
}

ScriptedInput& ScriptedInput::Down(int64_t frame, int64_t finger, const glm::vec2& position) {
    // The closing 0 is a placeholder; Add assigns the real order.
    return Add({frame, Type::Down, finger, position, Key::None, 0});
}
ScriptedInput& ScriptedInput::Move(int64_t frame, int64_t finger, const glm::vec2& position) {
    return Add({frame, Type::Move, finger, position, Key::None, 0});
}
ScriptedInput& ScriptedInput::Up(int64_t frame, int64_t finger, const glm::vec2& position) {
    return Add({frame, Type::Up, finger, position, Key::None, 0});
}
ScriptedInput& ScriptedInput::Tap(int64_t frame, int64_t finger, const glm::vec2& position) {
    Down(frame, finger, position);
    return Up(frame + 1, finger, position);
}

ScriptedInput& ScriptedInput::Drag(int64_t finger, int64_t startFrame, int32_t frames, const glm::vec2& from,
                                   const glm::vec2& to) {
    Down(startFrame, finger, from);
    // At least one step avoids dividing by zero: a drag of 0 frames from frame 10 goes down at 10,
    // reaches its end at 11 and lifts at 12.
    const int32_t n = std::max(frames, 1);
    for (int32_t i = 1; i <= n; ++i)
        Move(startFrame + i, finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    return Up(startFrame + n + 1, finger, to);
}

ScriptedInput& ScriptedInput::KeyDown(int64_t frame, Key key) {
    return Add({frame, Type::KeyDown, 0, glm::vec2(0.0f), key, 0});
}
ScriptedInput& ScriptedInput::KeyUp(int64_t frame, Key key) {
    return Add({frame, Type::KeyUp, 0, glm::vec2(0.0f), key, 0});
}
ScriptedInput& ScriptedInput::PressKey(int64_t frame, Key key) {
    KeyDown(frame, key);
    return KeyUp(frame + 1, key);
}

void ScriptedInput::Poll(InputFeed& feed, int64_t frame) {
    // Steps scripted for frames already gone are fed now rather than lost.
    while (m_Next < m_Steps.size() && m_Steps[m_Next].frame <= frame) {
        // Fed steps stay in the list; only the cursor moves past them.
        const Step& s = m_Steps[m_Next++];
        switch (s.type) {
            case Type::Down:
                feed.FingerDown(s.finger, s.position);
                break;
            case Type::Move:
                feed.FingerMove(s.finger, s.position);
                break;
            case Type::Up:
                feed.FingerUp(s.finger, s.position);
                break;
            case Type::KeyDown:
                feed.KeyDown(s.key);
                break;
            case Type::KeyUp:
                feed.KeyUp(s.key);
                break;
        }
    }
}

}  // namespace Platform
