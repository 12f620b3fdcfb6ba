/*
 * Turns touches into selection states and hooks for derived widgets, and fades an image's tint to
 * match. The pointer methods track one touch through m_Touched and m_Pressed, SetState records the
 * resulting state, DoStateTransition sets up the fade towards its colour, and OnUpdate carries
 * that fade on.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace Platform {

const Color& ColorBlock::ColorOf(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
        default:
            return normalColor;
    }
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Dropping the press means a touch in progress ends without a click; m_Touched stays, so its
    // release is still reported.
    if (!value) m_Pressed = m_Selected = false;
    SetState(value ? SelectionState::Normal : SelectionState::Disabled, false);
}

void Selectable::PointerDown(const glm::vec2& position) {
    // Set before the interactable check, so PointerUp calls OnPointerRelease even for a touch that
    // began on a disabled widget.
    m_Touched = true;
    if (!IsInteractable()) return;
    m_Pressed = true;
    SetState(SelectionState::Pressed, false);
    OnPointerDown(position);
}

void Selectable::PointerMoved(const glm::vec2& position) {
    if (m_Pressed && IsInteractable()) OnDrag(position);
}

void Selectable::PointerUp(const glm::vec2& position, bool inside) {
    const bool touched = m_Touched;
    const bool pressed = m_Pressed && IsInteractable();
    // The flags are cleared before any hook runs, so hooks see the touch as finished.
    m_Touched = m_Pressed = false;
    if (pressed) {
        m_Selected = inside;
        SetState(inside ? SelectionState::Selected : SelectionState::Normal, false);
        OnPointerUp(position);
    }
    if (touched) OnPointerRelease(position);
    // Asked again because the hooks just called may have switched the widget off.
    if (pressed && inside && IsInteractable()) OnPointerClick(position);
}

void Selectable::OnEnable() {
    m_Pressed = false;
    SetState(interactable ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Selectable::OnDisable() {
    m_Pressed = m_Selected = m_Touched = false;
    // Resets the state without a transition; the tint stays as it is until OnEnable applies a
    // colour at once.
    m_State = SelectionState::Normal;
}

void Selectable::SetState(SelectionState state, bool instant) {
    // Whatever state is requested, a non-interactable widget shows Disabled.
    if (!interactable) state = SelectionState::Disabled;
    m_State = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    const Color& c = colors.ColorOf(state);
    const float k = colors.colorMultiplier;
    // A multiplier above 1 brightens only up to full: 0.8 times 2 is cut to 1.
    const Color target{std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f),
                       std::min(c.a * k, 1.0f)};
    Image* graphic = targetGraphic.Get();
    if (!graphic) graphic = GetComponent<Image>();
    if (!graphic) return;
    // Starting from the current tint lets a new state interrupt a running fade without a jump.
    m_FadeFrom = graphic->tint;
    m_FadeTo = target;
    m_FadeTime = 0.0f;
    m_FadeDuration = instant ? 0.0f : colors.fadeDuration;
    if (m_FadeDuration <= 0.0f) graphic->tint = target;
}

void Selectable::OnUpdate() {
    // Zero marks that no fade is running, which is also how a finished one is switched off below.
    if (m_FadeDuration <= 0.0f) return;
    Image* graphic = targetGraphic.Get();
    if (!graphic) graphic = GetComponent<Image>();
    if (!graphic) return;
    // Unscaled time keeps fades moving while game time is slowed or stopped.
    m_FadeTime += Time::UnscaledDeltaTime();
    const float t = std::min(m_FadeTime / m_FadeDuration, 1.0f);
    graphic->tint = Color::Lerp(m_FadeFrom, m_FadeTo, t);
    if (t >= 1.0f) m_FadeDuration = 0.0f;
}

}  // namespace Platform
