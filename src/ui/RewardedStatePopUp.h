#pragma once
// A small message that hides itself a few seconds after it is shown.

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"

namespace Corvane::UI {

class RewardedStatePopUp : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::GameObject> m_Container;
    float m_HideDelay = 2.0f;  // seconds

    RewardedStatePopUp() = default;
    void Show();
    void Hide();

    template <class V>
    void Fields(V& v) {
        v("m_Container", m_Container);
        v("m_HideDelay", m_HideDelay);
    }

protected:
    void OnUpdate() override;

private:
    float m_Time = 0.0f;  // seconds since the last Show
};

}  // namespace Corvane::UI
