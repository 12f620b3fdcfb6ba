#pragma once
// The general tuning values. The initial values are those of a new record, which is also what a remote
// text that leaves a key out gives that key.

#include <cstdint>
#include <vector>

#include "data/remote/RemoteData.h"

namespace Corvane::Data::Remote {

// The range each number of the remote parameters is held to when it is taken (a value outside is
// clamped to the nearer end, with a warning): {lowest, highest}.
struct ParameterRanges {
    static constexpr int32_t kTargetFrame[2] = {1, 240};             // frames a second
    static constexpr float kSavePeriod[2] = {5.0f, 3600.0f};         // seconds: not every frame, not never
    static constexpr int32_t kStartLoopLevel[2] = {1, 1000000};      // 1-based position
    static constexpr float kBtnCollectShowDelay[2] = {0.0f, 30.0f};  // seconds before the button shows
    static constexpr float kChanceMeterIndicatorSpeed[2] = {0.1f, 50.0f};
    static constexpr float kInterstitialCooldown[2] = {0.0f, 3600.0f};  // seconds
    static constexpr int32_t kInterstitialStartLevel[2] = {0, 1000000};
    static constexpr float kRateUsCooldown[2] = {0.0f, 3600.0f};
    static constexpr int32_t kPowerRequirement[2] = {0, 1000000000};  // each skin threshold
};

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
