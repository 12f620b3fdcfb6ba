#pragma once
// The button that buys the next level of one upgrade: it shows the next level's price and value and
// the current level number, and switches between an affordable, an unaffordable and a maximum-level
// look. Its button's click is bound in content to OnClick.
//
// The look is computed at first start and after each of the button's own clicks, or every frame with
// m_AutoUpdate. A property id that names no upgrade shows the unaffordable look with the button off
// (and the upgrade manager's error is logged once per button, not every frame).

#include <string>
#include <vector>

#include "data/remote/IncrementalProperty.h"
#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TextLabel.h"
#include "platform/ui/Image.h"
#include "ui/CoreButton.h"

namespace Corvane::UI {

class PropertyBtn : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Core::UI::CoreButton> m_Btn;
    std::vector<Platform::Ref<Platform::Image>> m_Icons;  // content only
    Platform::Ref<Platform::GameObject> m_ValidState;
    Platform::Ref<Platform::GameObject> m_InValidState;
    // Not selected by the game; while it is active a click buys nothing.
    Platform::Ref<Platform::GameObject> m_FreeState;
    Platform::Ref<Platform::GameObject> m_MaxState;
    std::vector<Platform::Ref<Platform::TextLabel>> m_CostTexts;
    std::vector<Platform::Ref<Platform::TextLabel>> m_PropertyNameTexts;  // not written by the game
    std::vector<Platform::Ref<Platform::TextLabel>> m_ValueTexts;
    std::vector<Platform::Ref<Platform::TextLabel>> m_LevelTexts;
    std::string m_PropertyId;  // "Power", "Fire Rate" or "Income"
    bool m_AutoUpdate = false;
    bool m_PrettyValue = false;

    PropertyBtn() = default;

    template <class V>
    void Fields(V& v) {
        v("m_Btn", m_Btn);
        v("m_Icons", m_Icons);
        v("m_ValidState", m_ValidState);
        v("m_InValidState", m_InValidState);
        v("m_FreeState", m_FreeState);
        v("m_MaxState", m_MaxState);
        v("m_CostTexts", m_CostTexts);
        v("m_PropertyNameTexts", m_PropertyNameTexts);
        v("m_ValueTexts", m_ValueTexts);
        v("m_LevelTexts", m_LevelTexts);
        v("m_PropertyId", m_PropertyId);
        v("m_AutoUpdate", m_AutoUpdate);
        v("m_PrettyValue", m_PrettyValue);
    }

    virtual void OnClick();
    // Buys the next level if the coins suffice and reports the tap ("upgrade_" + id, or "rw_upgrade_"
    // + id for a rewarded one) whether or not it was bought.
    virtual void IncrementValue(bool _isRewarded);
    virtual void UpdateState();
    // Each look is active exactly when it is the given one.
    virtual void SetStates(Platform::GameObject* _stateObj);
    virtual void UpdateCostTexts(const std::string& _text);
    virtual void UpdatePropertyNameTexts(const std::string& _text);
    virtual void UpdateValueTexts(const std::string& _text);
    virtual void UpdateLevelTexts(const std::string& _text);

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnStart() override;
    void OnUpdate() override;

private:
    const IncrementalIdle::IncrementalProperty* FindProperty();
    void SetInteractable(bool interactable);

    bool m_MissingReported = false;
};

}  // namespace Corvane::UI
