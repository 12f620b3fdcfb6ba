#pragma once
// The rules for advertisements: whether ads are on, from which level interstitials may appear, how much
// play time must pass between two, and how a rewarded ad resets that timer. It calls no provider: a
// provider (none in this build) shows what the manager grants and reports back through the hooks below.

#include <functional>
#include <string>

#include "core/SingletonComponent.h"
#include "platform/Signal.h"
#include "platform/services/AnalyticsService.h"

namespace Corvane::Managers {

class AdsManager final : public Core::Utilities::SingletonComponent<AdsManager> {
public:
    using Callback = std::function<void()>;

    bool m_IsAdsActive = true;

    AdsManager() = default;
    template <class V>
    void Fields(V& v) {
        v("_appKey", _appKey);
        v("m_IsAdsActive", m_IsAdsActive);
    }

    // Remote parameters, read and written at the moment of use.
    float m_InterstitialCooldown() const;
    void set_m_InterstitialCooldown(float seconds);
    int32_t m_InterstitialStartLevel() const;
    void set_m_InterstitialStartLevel(int32_t level);
    bool m_InterAutoShow() const;
    void set_m_InterAutoShow(bool on);
    float m_RateUsCooldown() const;
    void set_m_RateUsCooldown(float seconds);

    bool ShowInterstitial(Callback _closedCallback = {}, Callback _openedCallback = {});
    bool ShowRewarded(const std::string& _eventType, const Platform::AnalyticsParams& _eventParams,
                      Callback _successCallback = {}, Callback _skipCallback = {},
                      Callback _failCallback = {});
    void EnableAds() { m_IsAdsActive = true; }
    void DisableAds() { m_IsAdsActive = false; }
    void ShowRateUs() {}

    // The ads overlay listens here to show its banner line exactly when ads are on (on an ads-loaded report).
    Platform::Signal<bool> BannerLineShown;

    // Provider hooks.
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnAdsLoaded();
    void OnBannerLoaded() {}
    void OnPellmorAdsSdkInitializedEvent() {}

    // Debug operations.
    void GetInters();
    void GetRewarded();

    float InterstitialTimer() const { return m_InterstitialTimer; }
    float RateUsTimer() const { return m_RateUsTimer; }
    // The provider's application key, a setting of the build (content), never compiled in.
    const std::string& AppKey() const { return _appKey; }

    // Whether an advertisement provider is connected. This build has none: ads are then switched off
    // when the manager starts, so rewarded requests succeed at once and interstitials never interrupt.
    static void SetProviderPresent(bool present) { s_ProviderPresent = present; }
    static bool ProviderPresent() { return s_ProviderPresent; }

protected:
    void OnStart() override;
    void OnAfterUpdate() override;

private:
    static inline bool s_ProviderPresent = false;
    std::string _appKey;
    float m_InterstitialTimer = 0.0f;
    float m_RateUsTimer = 0.0f;
    Callback onInterstitialClosed;
    Callback onInterstitialOpened;
    Callback onRewardedSuccess;
    Callback onRewardedFailed;
    Callback onRewardedSkipped;
    std::string m_RewardedEventType;
    Platform::AnalyticsParams m_RewardedEventParams;
};

}  // namespace Corvane::Managers
