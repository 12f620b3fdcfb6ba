#pragma once
// A touchable button: its click event fires when a touch that began on it is lifted over it.

#include "platform/Signal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Button : public Selectable {
public:
    Button() = default;
    Signal<> onClick;

protected:
    void OnPointerClick(const glm::vec2&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

// A value between minValue and maxValue shown by the fill rectangle's width; a touch on it drags the value.
class Slider final : public Selectable {
public:
    Slider() = default;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Signal<float> onValueChanged;

    float Value() const { return m_Value; }
    void SetValue(float value);
    float NormalizedValue() const;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("fillRect", fillRect);
        v("value", m_Value);
    }

protected:
    void OnPointerDown(const glm::vec2& position) override { DragTo(position); }
    void OnDrag(const glm::vec2& position) override { DragTo(position); }
    void OnUpdate() override;

private:
    void DragTo(const glm::vec2& position);
    float m_Value = 0.0f;
};

}  // namespace Platform
