/*
 * Keeps one bit per key code for held, went down and went up. The input system clears the two edge
 * sets before it applies a frame's events, and the static shorthands read the running world's
 * keyboard.
 */
#include "platform/input/Keyboard.h"

#include "platform/World.h"
#include "platform/input/InputSystem.h"

namespace Platform {

Keyboard* Keyboard::Current() {
    World* world = World::Current();
    InputSystem* input = world ? world->GetSystem<InputSystem>() : nullptr;
    return input ? &input->Keys() : nullptr;
}

bool Keyboard::KeyDown(Key key) {
    const Keyboard* k = Current();
    return k && k->GetKeyDown(key);
}
bool Keyboard::KeyHeld(Key key) {
    const Keyboard* k = Current();
    return k && k->GetKey(key);
}
bool Keyboard::KeyUp(Key key) {
    const Keyboard* k = Current();
    return k && k->GetKeyUp(key);
}

void Keyboard::BeginFrame() {
    m_Down.reset();
    m_Up.reset();
}

void Keyboard::Press(Key key) {
    const auto i = static_cast<size_t>(key);
    // Code 0 and codes past the end are dropped, and so is a repeated press of a held key, which
    // would otherwise report down again.
    if (i == 0 || i >= kCount || m_Held.test(i)) return;
    m_Held.set(i);
    m_Down.set(i);
}

void Keyboard::Release(Key key) {
    const auto i = static_cast<size_t>(key);
    if (i == 0 || i >= kCount || !m_Held.test(i)) return;
    m_Held.reset(i);
    m_Up.set(i);
}

void Keyboard::ReleaseAll() {
    m_Up |= m_Held;
    m_Held.reset();
}

}  // namespace Platform
