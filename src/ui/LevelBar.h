#pragma once
// The current level number ("Level 3"), or the level's own title where it has one (a bonus run),
// written each time the bar is enabled (its screen shows).

#include "platform/ObjectBehaviour.h"
#include "platform/TextLabel.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Corvane::UI {

class LevelBar : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::TextLabel> m_LevelText;
    // Reset when the bar is disabled; nothing plays it.
    Platform::Ref<Platform::FeedbackPlayer> m_ShowFeedback;

    LevelBar() = default;
    template <class V>
    void Fields(V& v) {
        v("m_LevelText", m_LevelText);
        v("m_ShowFeedback", m_ShowFeedback);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Corvane::UI
