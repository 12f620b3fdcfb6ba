#pragma once
// The general tuning values. The initial values are those of a new record, which is also what a remote
// text that leaves a key out gives that key.

#include <cstdint>
#include <vector>

#include "data/remote/RemoteData.h"

namespace Corvane::Data::Remote {

class Parameters final : public Core::Data::RemoteData {
public:
    bool m_IsDebug = false;                            // play the debug level instead of the sequence
    bool m_CharacterStopAction = true;                 // the gang moves and fires only while a finger is held
    bool m_DebugConsole = false;                       // frame-rate counter and debug console
    std::vector<int32_t> PowerRequarementsForLevelUp;  // power threshold of each skin level
    int32_t m_TargetFrame = 60;
    float m_SavePeriod = 60.0f;    // seconds between automatic saves
    int32_t m_StartLoopLevel = 3;  // 1-based position from which the level sequence loops
    bool m_ShopActive = false;
    bool m_PrizesActive = false;
    float m_BtnCollectShowDelay = 3.0f;  // seconds
    float m_ChanceMeterIndicatorSpeed = 3.0f;
    float m_InterstitialCooldown = 20.0f;  // seconds of play between interstitials
    int32_t m_InterstitialStartLevel = 2;  // first level number that may show one
    bool m_InterAutoShow = false;
    bool m_IsRewardResetInter = false;
    float m_RateUsCooldown = 2.0f;

    bool operator==(const Parameters&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_IsDebug", m_IsDebug);
        v("m_CharacterStopAction", m_CharacterStopAction);
        v("m_DebugConsole", m_DebugConsole);
        v("PowerRequarementsForLevelUp", PowerRequarementsForLevelUp);
        v("m_TargetFrame", m_TargetFrame);
        v("m_SavePeriod", m_SavePeriod);
        v("m_StartLoopLevel", m_StartLoopLevel);
        v("m_ShopActive", m_ShopActive);
        v("m_PrizesActive", m_PrizesActive);
        v("m_BtnCollectShowDelay", m_BtnCollectShowDelay);
        v("m_ChanceMeterIndicatorSpeed", m_ChanceMeterIndicatorSpeed);
        v("m_InterstitialCooldown", m_InterstitialCooldown);
        v("m_InterstitialStartLevel", m_InterstitialStartLevel);
        v("m_InterAutoShow", m_InterAutoShow);
        v("m_IsRewardResetInter", m_IsRewardResetInter);
        v("m_RateUsCooldown", m_RateUsCooldown);
    }
};

}  // namespace Corvane::Data::Remote
