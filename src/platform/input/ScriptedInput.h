#pragma once
// Headless input: fingers and keys scripted by world frame number (the first frame is 1). Add it to
// the world's InputSystem; each frame it feeds what is due, as a backend would.
//
//   auto& script = static_cast<ScriptedInput&>(input.AddSource(std::make_unique<ScriptedInput>()));
//   script.Drag(0, 10, 30, {100, 200}, {400, 200});  // finger 0 from frame 10, lifted at frame 41

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputSystem.h"

namespace Platform {

class ScriptedInput final : public InputSource {
public:
    ScriptedInput& Down(int64_t frame, int64_t finger, const glm::vec2& position);
    ScriptedInput& Move(int64_t frame, int64_t finger, const glm::vec2& position);
    ScriptedInput& Up(int64_t frame, int64_t finger, const glm::vec2& position);
    // Down at `frame`, up at the next frame, in place.
    ScriptedInput& Tap(int64_t frame, int64_t finger, const glm::vec2& position);
    // Down at startFrame at `from`, then one even step per frame to `to`, reached at startFrame + frames;
    // it lifts at the frame after, so every step shows in a gesture.
    ScriptedInput& Drag(int64_t finger, int64_t startFrame, int32_t frames, const glm::vec2& from,
                        const glm::vec2& to);
    ScriptedInput& KeyDown(int64_t frame, Key key);
    ScriptedInput& KeyUp(int64_t frame, Key key);
    // Down at `frame`, up at the next frame.
    ScriptedInput& PressKey(int64_t frame, Key key);

    // Nothing is left to feed.
    bool Finished() const { return m_Next >= m_Steps.size(); }

    void Poll(InputFeed& feed, int64_t frame) override;

private:
    enum class Type : uint8_t { Down, Move, Up, KeyDown, KeyUp };
    struct Step {
        int64_t frame;
        Type type;
        int64_t finger;
        glm::vec2 position;
        Key key;
        uint64_t order;  // steps of one frame keep the order they were scripted in
    };
    ScriptedInput& Add(Step step);

    std::vector<Step> m_Steps;  // sorted by frame, then order
    size_t m_Next = 0;
    uint64_t m_Order = 0;
};

}  // namespace Platform
