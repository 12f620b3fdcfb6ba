/*
 * Works out the touches of one shop visit, at most one point per call. OpenTap decides once per
 * visit whether to go and for which item, and remembers that item's id. While the shop is open,
 * ShopTap compares the screen as it stands with that target and returns the next press that brings
 * it nearer: group, page arrow, then the card's button. Its place in the shop is read afresh on
 * each call, so a press that had no effect is simply chosen again. CloseTap ends the visit, and
 * NewVisit has to run before another can be decided.
 */
#include "AutopilotShop.h"
#include "SteeringPilot.h"

#include <vector>

#include "data/shop/ShopData.h"
#include "economy/ShopManager.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "ui/ShopCarousel.h"
#include "ui/ShopCataloguePages.h"
#include "ui/ShopItemCard.h"
#include "ui/ShopScreen.h"
#include "ui/TapToPlayScreen.h"

namespace Gangrun {

namespace {

using Corvane::Data::ShopItem;
using Corvane::Managers::ShopManager;

// A missing button is treated like one that cannot be pressed now: the caller gets no point.
std::optional<glm::vec2> Press(const Corvane::Core::UI::CoreButton* button) {
    return button ? PressPoint(*button) : std::nullopt;
}

// The items that can be paid for now and are not bought yet, in catalogue order.
std::vector<ShopItem*> PayableItems() {
    std::vector<ShopItem*> out;
    if (const auto* shop = Corvane::Data::ShopData::Instance())
        for (const auto& ref : shop->m_Items)
            if (ShopItem* item = ref.Get(); item && !item->IsPurchased() && ShopManager::CanPay(*item))
                out.push_back(item);
    return out;
}

// The card of the item in the shop, or null.
Corvane::UI::ShopItemCard* CardOf(Platform::World& world, const std::string& id) {
    for (Corvane::UI::ShopItemCard* card : world.FindObjectsOfType<Corvane::UI::ShopItemCard>())
        if (const ShopItem* item = card->m_Item.Get(); item && item->ItemId() == id) return card;
    return nullptr;
}

}  // namespace

// Clears what belongs to one visit; the paid and equipped totals keep counting across visits.
void AutopilotShop::NewVisit() {
    m_Decided = m_Going = m_Done = m_Paid = false;
    m_Target.clear();
    m_Taps = 0;
}

bool AutopilotShop::ShopOpen() {
    const auto* shop = Corvane::UI::ShopScreen::Instance();
    return shop && shop->IsShown();
}

std::optional<glm::vec2> AutopilotShop::OpenTap(Platform::World& world, std::mt19937& random) {
    if (m_Done) return std::nullopt;
    if (!m_Decided) {
        // Set before the draw, so later calls in this visit, for instance while the shop button is
        // covered, look for the button again without drawing again.
        m_Decided = true;
        const std::vector<ShopItem*> items = PayableItems();
        // The draw is made only when there is something to buy, so that a visit without one leaves the
        // stand-in player's other choices where they were.
        if (items.empty()) return std::nullopt;
        m_Going = UnitFraction(random) < kShopChance;
        if (m_Going) m_Target = items[random() % items.size()]->ItemId();
    }
    if (!m_Going) return std::nullopt;
    for (const Platform::Selectable* button : world.FindObjectsOfType<Platform::Selectable>()) {
        const Platform::TextLabel* label =
            button->GetGameObject()->GetComponentInChildren<Platform::TextLabel>();
        if (label && label->text == "SHOP")
            if (std::optional<glm::vec2> point = PressPoint(*button)) return point;
    }
    return std::nullopt;
}

std::optional<glm::vec2> AutopilotShop::CloseTap() {
    const auto* shop = Corvane::UI::ShopScreen::Instance();
    if (!shop) return std::nullopt;
    // Set even when the close button cannot be pressed yet: ShopTap then comes straight back here
    // until the shop shuts, and OpenTap does not reopen it in this visit.
    m_Done = true;
    return Press(shop->m_CloseButton.Get());
}

std::optional<glm::vec2> AutopilotShop::ShopTap(Platform::World& world, std::mt19937&) {
    auto* screen = Corvane::UI::ShopScreen::Instance();
    if (!screen) return std::nullopt;
    const auto* catalogue = Corvane::Data::ShopData::Instance();
    ShopItem* item = catalogue ? catalogue->FindById(m_Target) : nullptr;
    // The count goes up per call that gets this far, even if no press follows: with a limit of 16,
    // the 17th call closes the shop.
    if (!m_Going || m_Done || !item || ++m_Taps > kMaxTaps) return CloseTap();
    if (item->IsPurchased() && ShopManager::IsEquipped(*item)) {
        // Counted once a visit, because CloseTap sets m_Done and the check above then returns
        // first.
        ++m_ItemsEquipped;
        return CloseTap();
    }
    // Its group first.
    Corvane::UI::ShopGroup* group = nullptr;
    // A group is recognised by the category id of the catalogue pages inside its container; if
    // several match, the last one is used.
    for (const auto& ref : screen->m_Groups) {
        Corvane::UI::ShopGroup* candidate = ref.Get();
        const Platform::GameObject* container = candidate ? candidate->m_Container.Get() : nullptr;
        const auto* pages =
            container ? container->GetComponentInChildren<Corvane::UI::ShopCataloguePages>(true) : nullptr;
        if (pages && pages->m_CategoryId == item->CategoryId()) group = candidate;
    }
    if (!group) return CloseTap();
    if (screen->GetActiveGroup() != group) return Press(group->m_Button.Get());
    // Then its page.
    Corvane::UI::ShopItemCard* card = CardOf(world, m_Target);
    auto* carousel =
        card ? card->GetGameObject()->GetComponentInParent<Corvane::UI::ShopCarousel>() : nullptr;
    if (!card || !carousel) return CloseTap();
    // The page holding the card is found by ancestry; -1 means that no page of this carousel
    // contains it.
    int32_t page = -1;
    for (int32_t i = 0; i < carousel->PageCount(); ++i)
        if (const auto* shown = carousel->m_Pages[static_cast<size_t>(i)].Get();
            shown && card->GetTransform()->IsChildOf(*shown->GetTransform()))
            page = i;
    if (page < 0) return CloseTap();
    // One arrow press per call: with the card on page 3 and page 1 active, two presses of next are
    // needed, each checked against the active index.
    if (page > carousel->m_ActivePageIndex) return Press(carousel->m_NextButton.Get());
    if (page < carousel->m_ActivePageIndex) return Press(carousel->m_PrevButton.Get());
    // Then its button: pay, then equip. A save-up item takes one payment a visit.
    if (!item->IsPurchased()) {
        // After a payment that did not complete the purchase, m_Paid ends the visit here instead
        // of paying a second time.
        if (m_Paid || !ShopManager::CanPay(*item)) return CloseTap();
        std::optional<glm::vec2> point = Press(card->m_Button.Get());
        // Marked as paid only when there is a point to press, so a covered button is tried again
        // on the next call.
        if (point) {
            m_Paid = true;
            ++m_ItemsPaid;
        }
        return point;
    }
    // Bought but not equipped: the same card button now equips, and the next call sees the result
    // and closes.
    return Press(card->m_Button.Get());
}

}  // namespace Gangrun
