#pragma once
// The base of interface widgets that react to touches: an interactable flag and a colour block whose
// state colours cross-fade on the target graphic. Touches reach it through the UI event routing
// (UiEvents): a press on it, the release (inside or not) and a click when released inside.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/ObjectBehaviour.h"
#include "platform/ui/Image.h"

namespace Platform {

enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of unscaled time

    const Color& ColorOf(SelectionState state) const;

    template <class V>
    void Fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
};

class Selectable : public ObjectBehaviour {
public:
    bool interactable = true;
    ColorBlock colors;
    Ref<Image> targetGraphic;

    SelectionState CurrentState() const { return m_State; }
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    void SetInteractable(bool value);

    // Called by the event routing (screen pixels, bottom-left origin).
    void PointerDown(const glm::vec2& position);
    void PointerUp(const glm::vec2& position, bool inside);
    void PointerMoved(const glm::vec2& position);

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
        v("colors", colors);
        v("targetGraphic", targetGraphic);
    }

protected:
    Selectable() = default;

    // The state changed (instant: no cross-fade, as on enabling). The default tints the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    virtual void OnPointerDown(const glm::vec2&) {}
    virtual void OnPointerUp(const glm::vec2&) {}
    virtual void OnPointerClick(const glm::vec2&) {}
    // Every release of a touch that began on this widget, interactable or not (after OnPointerUp,
    // before OnPointerClick): for feedback that answers any tap.
    virtual void OnPointerRelease(const glm::vec2&) {}
    virtual void OnDrag(const glm::vec2&) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SetState(SelectionState state, bool instant);

    SelectionState m_State = SelectionState::Normal;
    bool m_Pressed = false;
    bool m_Touched = false;  // a touch began on it and is not lifted yet, whatever the interactable flag
    bool m_Selected = false;
    Color m_FadeFrom{1, 1, 1, 1};
    Color m_FadeTo{1, 1, 1, 1};
    float m_FadeTime = 0.0f;
    float m_FadeDuration = 0.0f;
};

}  // namespace Platform
