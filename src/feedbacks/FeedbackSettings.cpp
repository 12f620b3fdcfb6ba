/*
 * Both functions ask the PlayerData instance on each call and keep no copy, so a switch flipped
 * mid-run counts from the next call.
 */
#include "feedbacks/FeedbackSettings.h"

#include "data/local/PlayerData.h"

namespace Corvane::Feedbacks {

bool IsSoundOn() {
    const auto* player = Data::Local::PlayerData::Instance();
    return !player || player->m_Data.m_Settings.m_IsSoundOn;
}

bool IsHapticOn() {
    const auto* player = Data::Local::PlayerData::Instance();
    return !player || player->m_Data.m_Settings.m_IsHapticOn;
}

}  // namespace Corvane::Feedbacks
