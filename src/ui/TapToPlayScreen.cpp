/*
 * Handles the two buttons of the pre-level screen: each tap is reported to analytics first, then
 * acts on the level loop's waiting action or on the shop.
 */
#include "ui/TapToPlayScreen.h"

#include "flow/LevelLoopActions.h"
#include "flow/LevelLoopStateDB.h"
#include "ui/ShopScreen.h"
#include "ui/UiAnalytics.h"

namespace Corvane::UI {

void TapToPlayScreen::OnClickPlayBtn() {
    SendButtonEvent("btn_taptoplay_tapped");
    const auto* states = LevelLoop::LevelLoopStateDB::Instance();
    const Core::LevelLoop::State* state = states ? states->GetItem("WaitTapToPlay") : nullptr;
    if (!state) return;
    // The cast gives null when the state holds another kind of action; the tap is then reported
    // but releases nothing.
    if (auto* wait = dynamic_cast<LevelLoop::ActionWaitTapToPlay*>(state->m_Action.Get()))
        wait->m_IsTapToPlayPassed = true;
}

}  // namespace Corvane::UI

namespace Corvane::UI {

void TapToPlayScreen::OnClickShopBtn() {
    SendButtonEvent("btn_shop_tapped");
    if (ShopScreen* shop = ShopScreen::Instance()) shop->Show();
}

}  // namespace Corvane::UI
