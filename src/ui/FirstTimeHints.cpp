/*
 * Turns level-loop events, two signals and a per-frame touch check into calls of ShowOnce and
 * Hide. Two records steer them: the player's save decides whether a hint may still appear, and
 * m_Up decides whether there is one to take down. Event and signal handlers therefore call both
 * freely, without tracking what was shown before.
 */
#include "ui/FirstTimeHints.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/local/PlayerData.h"
#include "data/shop/ShopData.h"
#include "data/shop/ShopSaveSync.h"
#include "economy/IncrementalManager.h"
#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "platform/input/TouchService.h"
#include "ui/TutorialManager.h"

namespace Corvane::UI {

namespace {

constexpr const char* kWaitPlayerActStart = "WaitPlayerActStart";
constexpr const char* kTapToPlayStart = "WaitTapToPlayStart";
constexpr const char* kTapToPlayEnd = "WaitTapToPlayEnd";
constexpr const char* kPlayEnd = "PlayEnd";

Data::Local::ShopSaveData* Saved() {
    auto* player = Data::Local::PlayerData::Instance();
    return player ? &player->m_Data.m_ShopData : nullptr;
}

}  // namespace

bool FirstTimeHints::ShowOnce(const std::string& _id) {
    Data::Local::ShopSaveData* saved = Saved();
    Managers::TutorialManager* tutorials = Managers::TutorialManager::Instance();
    // Leaving here marks nothing, so a hint that finds no save or no tutorial manager keeps its
    // one showing for a later call.
    if (!saved || !tutorials || Data::HintShown(*saved, _id)) return false;
    // Marked when shown, not when hidden: a hint cut short by the start of play still counts as
    // seen.
    Data::MarkHintShown(*saved, _id);
    tutorials->ShowTutorial(_id);
    if (!IsUp(_id)) m_Up.push_back(_id);
    return true;
}

void FirstTimeHints::Hide(const std::string& _id) {
    // Only hints put up through ShowOnce pass, so a repeated or early Hide never reaches the
    // tutorial manager.
    if (!IsUp(_id)) return;
    m_Up.erase(std::remove(m_Up.begin(), m_Up.end(), _id), m_Up.end());
    if (Managers::TutorialManager* tutorials = Managers::TutorialManager::Instance())
        tutorials->HideTutorial(_id);
}

bool FirstTimeHints::IsUp(const std::string& _id) const {
    return std::find(m_Up.begin(), m_Up.end(), _id) != m_Up.end();
}

bool FirstTimeHints::AnyUpgradeAffordable() {
    const auto* player = Data::Local::PlayerData::Instance();
    if (!player) return false;
    const int64_t coins = player->m_Data.m_Currencies.m_Coin.m_Value;
    // A property without a next value is skipped, and an exact match is enough: with 50 coins,
    // next costs of 80 and 50 give true.
    for (const auto& property : IncrementalIdle::IncrementalManager::m_IncrementalProperties())
        if (const auto* next = property.GetNextValue(); next && next->m_Cost <= coins) return true;
    return false;
}

void FirstTimeHints::Listen(bool on) {
    using Managers::EventListener;
    // One table serves both directions, so an event added here is also stopped on disable.
    const std::pair<const char*, EventListener> listeners[] = {
        {kWaitPlayerActStart, EventListener::Bind<&FirstTimeHints::OnWaitPlayerActStart>(this)},
        {kTapToPlayStart, EventListener::Bind<&FirstTimeHints::OnTapToPlayStart>(this)},
        {kTapToPlayEnd, EventListener::Bind<&FirstTimeHints::OnTapToPlayEnd>(this)},
        {kPlayEnd, EventListener::Bind<&FirstTimeHints::OnPlayEnd>(this)},
    };
    for (const auto& [event, listener] : listeners)
        if (on)
            Managers::EventManager::StartListening(event, listener);
        else
            Managers::EventManager::StopListening(event, listener);
}

void FirstTimeHints::OnEnable() {
    Listen(true);
    // The handlers hold this reference instead of a bare this, and do nothing once it no longer
    // resolves.
    const Platform::Ref<FirstTimeHints> self(this);
    if (Data::ShopData* shop = Data::ShopData::Instance())
        m_Unlocked = Platform::ScopedConnection(shop->onItemUnlocked,
                                                shop->onItemUnlocked.Connect([self](Data::ShopItem&) {
                                                    if (FirstTimeHints* hints = self.Get())
                                                        hints->ShowOnce(kNewInTheShop);
                                                }));
    if (auto* upgrades = IncrementalIdle::IncrementalManager::Instance())
        m_Upgraded = Platform::ScopedConnection(
            upgrades->onPropertyUpgraded,
            upgrades->onPropertyUpgraded.Connect(
                [self](const std::string&, const IncrementalIdle::IncrementalValue&) {
                    if (FirstTimeHints* hints = self.Get()) hints->Hide(kSpendYourCoins);
                }));
}

void FirstTimeHints::OnDisable() {
    // Undoes all that OnEnable connected, so enabling again does not leave two handlers on one
    // event.
    Listen(false);
    m_Unlocked.Reset();
    m_Upgraded.Reset();
}

void FirstTimeHints::OnUpdate() {
    if (!IsUp(kDragToSteer)) return;
    const auto* game = Managers::GameManager::Instance();
    // Finger movement before play begins does not count as steering.
    if (!game || game->m_State != Managers::GameManager::State::Playing) return;
    const Platform::TouchService* touch = Platform::TouchService::Current();
    if (!touch) return;
    // Measured in a straight line from where the finger went down, in any direction: 18 across and
    // 16 up is about 24.1 pixels and hides the hint, 20 and 10 is about 22.4 and does not.
    for (const Platform::Finger& finger : touch->Fingers())
        if (glm::length(finger.screenPosition - finger.startScreenPosition) >= kDragPixels) {
            Hide(kDragToSteer);
            return;
        }
}

void FirstTimeHints::OnWaitPlayerActStart(const Managers::EventParams& params) {
    // The index counts from zero; an event without one reads as -1 and shows nothing.
    if (params.Get<int32_t>(Managers::EventParams::kLevelIndex, -1) == 0) ShowOnce(kDragToSteer);
}

void FirstTimeHints::OnTapToPlayStart(const Managers::EventParams&) {
    // Affordability comes first, since ShowOnce would use up the hint's single showing on a player
    // who cannot buy.
    if (AnyUpgradeAffordable()) ShowOnce(kSpendYourCoins);
}

void FirstTimeHints::OnTapToPlayEnd(const Managers::EventParams&) {
    Hide(kSpendYourCoins);
    Hide(kNewInTheShop);
}

void FirstTimeHints::OnPlayEnd(const Managers::EventParams&) {
    // Covers a level that ends without a long enough drag.
    Hide(kDragToSteer);
}

}  // namespace Corvane::UI
