#include "ui/CurrencyBar.h"

#include <algorithm>
#include <cmath>

#include "core/PrettyValue.h"
#include "data/local/PlayerData.h"
#include "feedbacks/CoinsInFlight.h"
#include "platform/Time.h"

namespace Corvane::UI {

namespace {
using Data::Local::PlayerData;
using Data::Local::PlayerDataType;

// from + (to - from) * t, the step in single precision and the sum in double, truncated toward zero:
// balances beyond a float's 24 bits still land on whole coins.
int64_t Blend(int64_t from, int64_t to, float t) {
    const float step = static_cast<float>(to - from) * t;
    return static_cast<int64_t>(std::trunc(static_cast<double>(from) + static_cast<double>(step)));
}
}  // namespace

int64_t CurrencyBar::GetCurrency() const {
    const PlayerData* player = PlayerData::Instance();
    if (!player) return 0;
    if (m_DataType != PlayerDataType::TempData) return player->m_Data.m_Currencies.m_Coin.m_Value;
    // Money still flying to the bar is counted when it lands.
    const int64_t coins = player->m_Data.m_InGameCurrencies.m_Coin.m_Value;
    return std::max<int64_t>(coins - Feedbacks::CoinsInFlight::Count(), 0);
}

// The plain form is the whole number, also beyond the 32-bit range (a cast would show a wrapped,
// negative balance).
void CurrencyBar::SetCurrencyText(int64_t _currency) {
    Platform::TextLabel* label = m_CurrencyText.Get();
    if (!label) return;
    label->text =
        m_PrettyValue ? Core::Data::PrettyValue::GetPrettyValue(_currency) : std::to_string(_currency);
}

void CurrencyBar::UpdateCurrency(bool _lerp) {
    const int64_t balance = GetCurrency();
    if (_lerp) {
        // Rising, the aim is one past the balance so that truncation still reaches it.
        const int64_t aim = balance < m_Currency ? balance : balance + 1;
        m_Currency = Blend(m_Currency, aim, std::clamp(m_IncreaseSpeed, 0.0f, 1.0f));
    } else {
        m_Currency = balance;
    }
    SetCurrencyText(m_Currency);
}

void CurrencyBar::UpdateCurrency(int64_t _currentCurrency, int64_t _targetCurrency) {
    StartTask(DOUpdate(_currentCurrency, _targetCurrency));
}

Platform::TimedTask CurrencyBar::DOUpdate(int64_t _currentCurrency, int64_t _targetCurrency) {
    float time = 0.0f;
    while (true) {
        SetCurrencyText(Blend(_currentCurrency, _targetCurrency, std::clamp(time, 0.0f, 1.0f)));
        time += m_IncreaseSpeed * Platform::Time::DeltaTime();
        co_await Platform::WaitForFrame{};
        if (time >= 1.1f) break;
    }
    SetCurrencyText(_targetCurrency);
}

std::string CurrencyBar::CurrencyPrettyValue() const {
    return Core::Data::PrettyValue::GetPrettyValue(m_Currency);
}

void CurrencyBar::OnEnable() {
    if (m_DataType == PlayerDataType::Specific || m_AutoUpdate) return;
    m_Currency = GetCurrency();
    SetCurrencyText(m_Currency);
}

void CurrencyBar::OnUpdate() {
    if (!PlayerData::Instance() || !m_AutoUpdate || m_DataType == PlayerDataType::Specific) return;
    UpdateCurrency(true);
}

void CurrencyBar::OnDisable() {
    if (Platform::FeedbackPlayer* player = m_ShowFeedback.Get()) player->ResetFeedbacks();
}

}  // namespace Corvane::UI
