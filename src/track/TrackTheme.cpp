/*
 * Recolours sky, fog and track from the equipped shop theme. Two triggers lead to Apply: the
 * shop's onItemEquipped signal and the "LevelSetupEnd" event. Either source may be absent when
 * this component is enabled, so FollowShop and Listen can be called repeatedly and attach only
 * once. OnDisable drops both subscriptions but leaves the current colours in place.
 */
#include "track/TrackTheme.h"

#include "economy/ShopManager.h"
#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "platform/Camera.h"
#include "platform/RenderSettings.h"

namespace {
constexpr const char* kLevelSetupEnd = "LevelSetupEnd";
}

void TrackTheme::Apply() {
    using Corvane::Managers::ShopManager;
    Platform::Camera* camera = GetComponent<Platform::Camera>();
    Platform::Material* track = m_TrackMaterial.Get();
    // The original look is recorded once, before the first write below. Recording it on a later
    // call would store theme colours as the original, and there would be nothing to go back to.
    if (!m_HaveOriginal) {
        m_HaveOriginal = true;
        m_OriginalSky = camera ? camera->backgroundColor : Platform::Color{};
        m_OriginalFog = Platform::RenderSettings::fogColor;
        m_OriginalTrack = track ? track->color : Platform::Color{};
    }
    const Corvane::Data::ShopItem* theme = ShopManager::EquippedItem(ShopManager::kThemeCategory);
    const std::vector<Platform::Color> none;
    const std::vector<Platform::Color>& colors = theme ? theme->m_Colors : none;
    // Each colour falls back on its own: a theme with one colour changes the sky and puts back the
    // original fog and track. With no theme equipped the list is empty and all three return.
    if (camera) camera->backgroundColor = colors.size() > 0 ? colors[0] : m_OriginalSky;
    Platform::RenderSettings::fogColor = colors.size() > 1 ? colors[1] : m_OriginalFog;
    if (track) track->color = colors.size() > 2 ? colors[2] : m_OriginalTrack;
}

void TrackTheme::FollowShop() {
    // Runs again at every level setup, so this check keeps a second connection from being made.
    if (m_Equipped.Connected()) return;
    if (auto* shop = Corvane::Managers::ShopManager::Instance())
        m_Equipped = Platform::ScopedConnection(
            shop->onItemEquipped,
            shop->onItemEquipped.Connect([self = Platform::Ref<TrackTheme>(this)](Corvane::Data::ShopItem&) {
                if (TrackTheme* theme = self.Get()) theme->Apply();
            }));
}

void TrackTheme::OnLevelSetupEnd(const Corvane::Managers::EventParams&) {
    // The shop comes with the interface scene, after this camera: it is looked for again here.
    FollowShop();
    Apply();
}

void TrackTheme::Listen() {
    // The main camera can come before the event bus in its scene: then the first start listens.
    if (m_Listening || !Corvane::Managers::EventManager::Instance()) return;
    m_Listening = true;
    Corvane::Managers::EventManager::StartListening(
        kLevelSetupEnd, Corvane::Managers::EventListener::Bind<&TrackTheme::OnLevelSetupEnd>(this));
}

void TrackTheme::OnEnable() {
    FollowShop();
    Listen();
}

void TrackTheme::OnStart() {
    Listen();
}

void TrackTheme::OnDisable() {
    if (m_Listening)
        Corvane::Managers::EventManager::StopListening(
            kLevelSetupEnd, Corvane::Managers::EventListener::Bind<&TrackTheme::OnLevelSetupEnd>(this));
    // Clearing the flag lets the next OnEnable register again; left set, Listen would return early
    // and level setups would go unnoticed.
    m_Listening = false;
    m_Equipped.Reset();
}
