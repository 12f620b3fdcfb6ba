/*
 * Turns the state of one upgrade into the button's look, and a click into a purchase attempt.
 * UpdateState looks the upgrade up by m_PropertyId, compares the next level's cost with the
 * player's coins, then sets the look, the interactable flag and the texts. A click goes through
 * OnClick to IncrementValue, which leaves the buying to the upgrade manager and then refreshes.
 * With m_AutoUpdate the per-frame update does all the refreshing, so the start and click paths
 * skip theirs.
 */
#include "ui/PropertyBtn.h"

#include <algorithm>

#include "core/PrettyValue.h"
#include "data/local/PlayerData.h"
#include "economy/IncrementalManager.h"
#include "ui/UiAnalytics.h"

namespace Corvane::UI {

namespace {

void WriteAll(const std::vector<Platform::Ref<Platform::TextLabel>>& labels, const std::string& text) {
    for (const auto& label : labels)
        if (Platform::TextLabel* target = label.Get()) target->text = text;
}

}  // namespace

void PropertyBtn::OnStart() {
    if (!m_AutoUpdate) UpdateState();
}

void PropertyBtn::OnUpdate() {
    if (m_AutoUpdate) UpdateState();
}

void PropertyBtn::OnClick() {
    const Platform::GameObject* free = m_FreeState.Get();
    if (free && free->ActiveSelf()) return;
    IncrementValue(false);
}

void PropertyBtn::IncrementValue(bool _isRewarded) {
    if (auto* manager = IncrementalIdle::IncrementalManager::Instance())
        manager->IncrementValue(m_PropertyId);
    // _isRewarded changes only the event name: for "Power" it is "upgrade_Power" or
    // "rw_upgrade_Power".
    const std::string name = std::string(_isRewarded ? "rw_" : "") + "upgrade_" + m_PropertyId;
    SendButtonEvent(name);
    if (!m_AutoUpdate) UpdateState();
}

const IncrementalIdle::IncrementalProperty* PropertyBtn::FindProperty() {
    const auto& properties = IncrementalIdle::IncrementalManager::m_IncrementalProperties();
    const auto found = std::find_if(properties.begin(), properties.end(),
                                    [&](const auto& property) { return property.m_Id == m_PropertyId; });
    if (found != properties.end()) {
        // Finding the upgrade re-arms the report, so a later miss is logged again.
        m_MissingReported = false;
        return &*found;
    }
    // The manager's lookup logs the miss; an auto-updating button would otherwise log it every frame.
    if (!m_MissingReported)
        if (auto* manager = IncrementalIdle::IncrementalManager::Instance()) {
            // Set only once a manager exists to do the logging; a miss before that does not use up
            // the report.
            m_MissingReported = true;
            return manager->GetProperty(m_PropertyId);
        }
    return nullptr;
}

void PropertyBtn::SetInteractable(bool interactable) {
    if (Core::UI::CoreButton* button = m_Btn.Get()) button->SetInteractable(interactable);
}

void PropertyBtn::UpdateState() {
    const IncrementalIdle::IncrementalProperty* property = FindProperty();
    if (!property) {
        SetInteractable(false);
        SetStates(m_InValidState.Get());
        return;
    }
    const IncrementalIdle::IncrementalValue* next = property->GetNextValue();
    // The index counts from 0, so index 0 reads "Level 1".
    const int32_t level = property->m_CurrentValueIndex + 1;
    // At the maximum there is no next cost or value, so the texts keep what they last showed.
    if (!next) {
        SetStates(m_MaxState.Get());
        SetInteractable(false);
        return;
    }
    const auto* player = Data::Local::PlayerData::Instance();
    // Without player data the balance counts as 0. Coins equal to the cost are enough: 100 coins
    // buy a cost of 100, 99 do not.
    const int64_t coins = player ? player->m_Data.m_Currencies.m_Coin.m_Value : 0;
    if (coins < next->m_Cost) {
        SetInteractable(false);
        SetStates(m_InValidState.Get());
    } else {
        SetInteractable(true);
        SetStates(m_ValidState.Get());
    }
    UpdateCostTexts(m_PrettyValue ? Core::Data::PrettyValue::GetPrettyValue(next->m_Cost)
                                  : std::to_string(next->m_Cost));
    UpdateValueTexts("+" + Core::Data::PrettyValue::ShortText(next->m_Value));
    UpdateLevelTexts("Level " + std::to_string(level));
}

void PropertyBtn::SetStates(Platform::GameObject* _stateObj) {
    // Comparing objects rather than fields lets two looks share one object. A null _stateObj
    // switches all four off, and any refresh also ends a free look that has its own object.
    for (const Platform::Ref<Platform::GameObject>* state :
         {&m_ValidState, &m_InValidState, &m_FreeState, &m_MaxState})
        if (Platform::GameObject* object = state->Get()) object->SetActive(object == _stateObj);
}

void PropertyBtn::UpdateCostTexts(const std::string& _text) {
    WriteAll(m_CostTexts, _text);
}
void PropertyBtn::UpdatePropertyNameTexts(const std::string& _text) {
    WriteAll(m_PropertyNameTexts, _text);
}
void PropertyBtn::UpdateValueTexts(const std::string& _text) {
    WriteAll(m_ValueTexts, _text);
}
void PropertyBtn::UpdateLevelTexts(const std::string& _text) {
    WriteAll(m_LevelTexts, _text);
}

}  // namespace Corvane::UI
