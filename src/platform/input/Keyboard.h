#pragma once
// Keyboard state of the current frame, for development keys. Fed by the input backend (InputFeed);
// "down" and "up" hold for the frame in which the key changed.

#include <bitset>

#include "platform/input/Key.h"

namespace Platform {

class Keyboard {
public:
    // Pressed during this frame.
    bool GetKeyDown(Key key) const { return Test(m_Down, key); }
    // Held now.
    bool GetKey(Key key) const { return Test(m_Held, key); }
    // Released during this frame.
    bool GetKeyUp(Key key) const { return Test(m_Up, key); }

    // The running world's keyboard, or null without an input system.
    static Keyboard* Current();
    // Shorthands on the running world's keyboard (false without one).
    static bool KeyDown(Key key);
    static bool KeyHeld(Key key);
    static bool KeyUp(Key key);

    // Used by the input system.
    void BeginFrame();
    void Press(Key key);
    void Release(Key key);
    void ReleaseAll();

private:
    static constexpr size_t kCount = static_cast<size_t>(Key::Count);
    static bool Test(const std::bitset<kCount>& set, Key key) {
        const auto i = static_cast<size_t>(key);
        return i < kCount && set.test(i);
    }
    std::bitset<kCount> m_Held, m_Down, m_Up;
};

}  // namespace Platform
