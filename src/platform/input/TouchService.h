#pragma once
// Fingers on the screen and the touch events of each frame. Positions are in screen pixels with the
// origin at the bottom left and y up; backends convert their own coordinates.
//
// Each frame, after the backend's input is applied (frame stage 2), the events come in this order:
// OnFingerDown for each finger that touched down (by index), OnFingerUp for each finger that lifted,
// then OnGesture with every finger still touching, when there is at least one. A finger that touches
// and lifts within one frame gives a down and an up but is in no gesture.
//
// ClearFingers forgets the current fingers without up events. A finger that is still held appears
// again at the next frame as a new finger, with a finger-down event, so that every up that listeners
// see follows a down they saw (a listener that clears while the player holds is not left waiting for
// an up that would never come).

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Signal.h"

namespace Platform {

struct Finger {
    int32_t index = 0;  // the lowest number not used by another finger when it touched down
    glm::vec2 screenPosition{0.0f};
    glm::vec2 screenDelta{0.0f};  // movement since the last frame
    glm::vec2 startScreenPosition{0.0f};
    float age = 0.0f;   // unscaled seconds since it touched down
    bool down = false;  // touched down this frame
    bool up = false;    // lifted this frame
};

class TouchService {
public:
    Signal<const Finger&> OnFingerDown;
    Signal<const Finger&> OnFingerUp;
    Signal<const std::vector<Finger>&> OnGesture;

    // The fingers touching now, by index.
    const std::vector<Finger>& Fingers() const { return m_Touching; }
    int32_t FingerCount() const { return static_cast<int32_t>(m_Touching.size()); }
    void ClearFingers();

    // The running world's touch service, or null without an input system.
    static TouchService* Current();

    // Used by the input system, once per frame: BeginFrame, the backend's events, EndFrame.
    void BeginFrame(float unscaledDelta);
    void Down(int64_t id, const glm::vec2& position);
    void Move(int64_t id, const glm::vec2& position);
    void Up(int64_t id, const glm::vec2& position);
    void CancelAll();
    void EndFrame();

private:
    struct Tracked {
        int64_t id;
        Finger finger;
        glm::vec2 lastFrame;  // position at the end of the previous frame
    };
    struct Cleared {
        int64_t id;
        glm::vec2 position;
    };
    Tracked* FindTracked(int64_t id);
    Cleared* FindCleared(int64_t id);
    void Add(int64_t id, const glm::vec2& position);
    int32_t FreeIndex() const;
    template <class S, class... A>
    static void Raise(const S& signal, const A&... args);

    std::vector<Tracked> m_Tracked;  // touching, plus those lifted this frame until EndFrame
    std::vector<Cleared> m_Cleared;  // forgotten by ClearFingers while still held
    std::vector<Finger> m_Touching;  // what Fingers() shows
};

}  // namespace Platform
