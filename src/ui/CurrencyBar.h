#pragma once
// A coin balance on the interface: follows the saved or the level's balance every frame (easing
// towards it), or shows what its owner writes (Specific), and can count up from one value to another
// over a second or so (the completed screen's reward).

#include <cstdint>
#include <string>

#include "data/local/PlayerDataType.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TextLabel.h"
#include "platform/TimedTask.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace Corvane::UI {

class CurrencyBar : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::TextLabel> m_CurrencyText;
    // Reset when the bar is disabled; nothing plays it.
    Platform::Ref<Platform::FeedbackPlayer> m_ShowFeedback;
    Data::Local::PlayerDataType m_DataType = Data::Local::PlayerDataType::PersistentData;
    // Per-frame fraction of the automatic follow (clamped to [0, 1]); rate of the count-up per second.
    float m_IncreaseSpeed = 0.5f;
    bool m_AutoUpdate = true;
    bool m_PrettyValue = false;

    CurrencyBar() = default;

    // The level's coins for TempData, otherwise the saved coins; 0 without player data.
    int64_t GetCurrency() const;
    void SetCurrencyText(int64_t _currency);
    // One step of the automatic follow (_lerp), or a jump straight to the balance.
    void UpdateCurrency(bool _lerp);
    // Starts the count-up from the first value to the second.
    void UpdateCurrency(int64_t _currentCurrency, int64_t _targetCurrency);
    Platform::TimedTask DOUpdate(int64_t _currentCurrency, int64_t _targetCurrency);

    std::string CurrencyPrettyValue() const;
    // The value the automatic follow shows now.
    int64_t Currency() const { return m_Currency; }

    template <class V>
    void Fields(V& v) {
        v("m_CurrencyText", m_CurrencyText);
        v("m_ShowFeedback", m_ShowFeedback);
        v("m_DataType", m_DataType);
        v("m_IncreaseSpeed", m_IncreaseSpeed);
        v("m_AutoUpdate", m_AutoUpdate);
        v("m_PrettyValue", m_PrettyValue);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    int64_t m_Currency = 0;
};

}  // namespace Corvane::UI
