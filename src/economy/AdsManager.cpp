/*
 * Decides when an advertisement may appear and keeps the play-time timers behind that decision.
 * OnAfterUpdate advances the timers during play and may make an automatic request;
 * ShowInterstitial then applies the on/off switch, the start level and the cooldown. Limits come
 * from the remote parameters at each use, so a changed value takes effect on the next check. The
 * provider hooks restart the interstitial timer and run the stored callbacks.
 */
#include "economy/AdsManager.h"

#include "data/remote/RemoteVariables.h"
#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Corvane::Managers {

using Data::Remote::ParametersOrDefaults;
using Data::Remote::RemoteParameters;

float AdsManager::m_InterstitialCooldown() const {
    return ParametersOrDefaults().m_InterstitialCooldown;
}
void AdsManager::set_m_InterstitialCooldown(float seconds) {
    // Without remote parameters the new value is dropped; the other setters here do the same.
    if (auto* parameters = RemoteParameters()) parameters->m_InterstitialCooldown = seconds;
}
int32_t AdsManager::m_InterstitialStartLevel() const {
    return ParametersOrDefaults().m_InterstitialStartLevel;
}
void AdsManager::set_m_InterstitialStartLevel(int32_t level) {
    if (auto* parameters = RemoteParameters()) parameters->m_InterstitialStartLevel = level;
}
bool AdsManager::m_InterAutoShow() const {
    return ParametersOrDefaults().m_InterAutoShow;
}
void AdsManager::set_m_InterAutoShow(bool on) {
    if (auto* parameters = RemoteParameters()) parameters->m_InterAutoShow = on;
}
float AdsManager::m_RateUsCooldown() const {
    return ParametersOrDefaults().m_RateUsCooldown;
}
void AdsManager::set_m_RateUsCooldown(float seconds) {
    if (auto* parameters = RemoteParameters()) parameters->m_RateUsCooldown = seconds;
}

void AdsManager::OnStart() {
    // SetProviderPresent(true) has to come before this point, or ads start switched off whatever
    // the content set.
    if (!s_ProviderPresent) {
        Platform::Log::Info("AdsManager: no advertisement provider in this build; ads are off");
        DisableAds();
    }
}

void AdsManager::OnAfterUpdate() {
    const GameManager* game = GameManager::Instance();
    // Only time in the Playing state counts towards the cooldowns, so waiting in a menu does not
    // bring an ad closer.
    if (!game || game->m_State != GameManager::State::Playing) return;
    m_InterstitialTimer += Platform::Time::DeltaTime();
    m_RateUsTimer += Platform::Time::DeltaTime();
    if (m_InterAutoShow()) ShowInterstitial();
}

bool AdsManager::ShowInterstitial(Callback _closedCallback, Callback _openedCallback) {
    // With ads off the request counts as granted, but neither callback is stored or run.
    if (!m_IsAdsActive) return true;
    const int64_t levelNumber = GameManager::CurrentLevelNumber();
    if (levelNumber < m_InterstitialStartLevel()) return false;
    // The timer must exceed the cooldown: at exactly 30 seconds of a 30-second cooldown the
    // request is still refused.
    if (!(m_InterstitialTimer > m_InterstitialCooldown())) return false;
    // An empty argument leaves the stored callback in place, so automatic requests do not erase
    // one.
    if (_closedCallback) onInterstitialClosed = std::move(_closedCallback);
    if (_openedCallback) onInterstitialOpened = std::move(_openedCallback);
    // Restarted at the grant, so that the automatic request of the next frame is not granted as
    // well.
    m_InterstitialTimer = 0.0f;
    return true;
}

bool AdsManager::ShowRewarded(const std::string& _eventType, const Platform::AnalyticsParams& _eventParams,
                              Callback _successCallback, Callback /*_skipCallback*/,
                              Callback /*_failCallback*/) {
    m_RewardedEventType = _eventType;
    m_RewardedEventParams = _eventParams;
    if (m_IsAdsActive) {
        if (ParametersOrDefaults().m_IsRewardResetInter) m_InterstitialTimer = 0.0f;
    } else if (_successCallback) {
        // Runs before ShowRewarded returns, so the caller must be ready for its callback during
        // the call.
        _successCallback();
    }
    return true;
}

void AdsManager::OnInterstitialOpened() {
    m_InterstitialTimer = 0.0f;
    Platform::Log::Info("Interstitial Opened");
    // Run a copy: the callback may make a request that stores its replacement while it runs.
    if (const Callback opened = onInterstitialOpened) opened();
}

void AdsManager::OnInterstitialClosed() {
    // Restarted again here, so the cooldown runs from the closing and not from the grant.
    m_InterstitialTimer = 0.0f;
    Platform::Log::Info("Interstitial Closed");
    if (const Callback closed = onInterstitialClosed) closed();
}

void AdsManager::OnAdsLoaded() {
    m_InterstitialTimer = 0.0f;
    BannerLineShown.Invoke(m_IsAdsActive);
}

void AdsManager::GetInters() {
    // The usual level and cooldown checks apply, so this may do nothing.
    ShowInterstitial();
}

void AdsManager::GetRewarded() {
    Platform::AnalyticsParams params;
    params.Set("test", 1);
    params.Set("test", 2);
    ShowRewarded("testEvent", params);
}

}  // namespace Corvane::Managers
