#pragma once
// The interface's button: an engine button that tints every graphic of its object and descendants
// with the colour of its interaction state (so icon, label and background change together), and plays
// a click effect list whenever a touch that pressed it is lifted, interactable or not, so that a tap
// on an unaffordable upgrade still answers the finger.
//
// Content binds what a press does through m_OnClick (a hook run on every click of an interactable
// button), for example:
//   "m_OnClick": [{"target": "TapToPlayScreen", "component": "TapToPlayScreen", "method": "OnClickPlayBtn"}]

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/events/EventHook.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Corvane::Core::UI {

class CoreButton : public Platform::Button {
public:
    enum class Type : int32_t { Default = 0, Outlined = 1, Shadowed = 2, Transparent = 3 };

    Platform::Ref<Platform::FeedbackPlayer> m_ClickFeedback;  // optional, played on release
    // Style of the button, applied when it is authored; nothing reads these while the game runs.
    Platform::Ref<Platform::Image> m_Inline;
    Platform::Ref<Platform::Image> m_Outline;
    Platform::Ref<Platform::Image> m_Shadow;
    Type m_Type = Type::Default;
    Platform::Color m_OutlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color m_InlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color m_ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 m_ShadowDistance{0.0f, -8.0f};

    // Content's click bindings, run after the engine button's own click listeners.
    Platform::EventHook<> m_OnClick;

    CoreButton();

    // Tints every active image and text label of this object and its descendants to _color at once
    // (alpha included, whatever the time scale).
    void ApplyState(const Platform::Color& _color);

    // For content bindings: apply the colour of one state of the colour block.
    void NormalState();
    void HighLightState();
    void PressState();
    void SelectState();
    void DisableState();

    template <class V>
    void Fields(V& v) {
        Platform::Button::Fields(v);
        v("m_ClickFeedback", m_ClickFeedback);
        v("m_Inline", m_Inline);
        v("m_Outline", m_Outline);
        v("m_Shadow", m_Shadow);
        v("m_Type", m_Type);
        v("m_OutlineColor", m_OutlineColor);
        v("m_InlineColor", m_InlineColor);
        v("m_ShadowColor", m_ShadowColor);
        v("m_ShadowDistance", m_ShadowDistance);
        v("m_OnClick", m_OnClick);
    }

protected:
    // The engine button's transition first, then every graphic takes the new state's colour.
    void DoStateTransition(Platform::SelectionState state, bool instant) override;
    // After the engine's own release handling: the click effects, with no interactable check.
    void OnPointerRelease(const glm::vec2& position) override;

private:
    void ConnectClickHook();
};

}  // namespace Corvane::Core::UI
