/*
 * Draws one shop item as a card and turns taps on its button into equipping or paying. Refresh
 * does the drawing: it reads the item and the shop manager afresh, takes its wording from
 * StatusText and ActionText, and writes the labels, colours and progress bar. It runs when an item
 * is set, when the card is enabled, after a tap and on each update, so changes made elsewhere show
 * up without a notification. Widgets that are not set are skipped, and without an item nothing is
 * drawn.
 */
#include "ui/ShopItemCard.h"

#include <algorithm>

#include "core/PrettyValue.h"
#include "economy/ShopManager.h"
#include "platform/GameObject.h"

namespace Corvane::UI {

namespace {

using Data::ShopItem;
using Managers::ShopManager;

const Platform::Color kCardOpen{1.0f, 1.0f, 1.0f, 1.0f};
const Platform::Color kCardLocked{0.62f, 0.64f, 0.7f, 1.0f};
const Platform::Color kCardEquipped{1.0f, 0.93f, 0.55f, 1.0f};
const Platform::Color kButtonBuy{0.2f, 0.72f, 0.33f, 1.0f};
const Platform::Color kButtonAd{0.58f, 0.36f, 0.9f, 1.0f};
const Platform::Color kButtonEquip{0.2f, 0.52f, 0.92f, 1.0f};
const Platform::Color kButtonIdle{0.55f, 0.57f, 0.62f, 1.0f};

std::string Coins(int64_t amount) {
    return Core::Data::PrettyValue::GetPrettyValue(amount);
}

// Leaves a label alone when it already has the text, since the card refreshes on each update.
template <class T>
void SetText(const Platform::Ref<T>& ref, const std::string& text) {
    if (T* label = ref.Get(); label && label->text != text) label->text = text;
}

}  // namespace

void ShopItemCard::SetItem(ShopItem* _item) {
    m_Item = Platform::Ref<ShopItem>(_item);
    Refresh();
}

std::string ShopItemCard::StatusText(const ShopItem& _item) {
    // Tested before the state, or an equipped item in the Purchased state would read OWNED.
    if (ShopManager::IsEquipped(_item)) return "EQUIPPED";
    switch (_item.GetState()) {
        case ShopItem::State::Purchased:
            return "OWNED";
        case ShopItem::State::Locked:
            if (_item.m_DynamicData.m_UnlockMethod == ShopItem::UnlockMethod::Progressive)
                return "UNLOCKS AT LEVEL " + std::to_string(_item.m_DynamicData.m_UnlockLevel);
            return "LOCKED";
        // An unlocked item still has to be paid for, so the lines after the switch say how: by an
        // ad, by saving up, or at the full price.
        case ShopItem::State::Unlocked:
            break;
    }
    if (_item.m_StaticData.m_PayoutMethod == ShopItem::PayoutMethod::Ads) return "FREE WITH AN AD";
    if (_item.m_SaveUpStep > 0)
        return "SAVED " + Coins(_item.m_DynamicData.m_PaidAmount) + " / " + Coins(_item.Price());
    return "PRICE " + Coins(_item.Price());
}

// A bought item takes a tap until it is equipped, a locked one does not, and for the rest the
// manager's CanPay decides, for ads and coins alike. Callers that need only the text may pass null
// for _pressable.
std::string ShopItemCard::ActionText(const ShopItem& _item, bool* _pressable) {
    bool pressable = false;
    std::string text;
    if (_item.IsPurchased()) {
        pressable = !ShopManager::IsEquipped(_item);
        text = pressable ? "EQUIP" : "EQUIPPED";
    } else if (_item.GetState() == ShopItem::State::Locked) {
        text = "LOCKED";
    } else {
        pressable = ShopManager::CanPay(_item);
        if (_item.m_StaticData.m_PayoutMethod == ShopItem::PayoutMethod::Ads)
            text = "WATCH AD";
        else if (_item.m_SaveUpStep > 0)
            text = "SAVE UP " + Coins(ShopManager::PayNow(_item));
        else
            text = "BUY " + Coins(ShopManager::PayNow(_item));
    }
    if (_pressable) *_pressable = pressable;
    return text;
}

void ShopItemCard::Refresh() {
    const ShopItem* item = m_Item.Get();
    if (!item) return;
    SetText(m_Title, item->m_Title.empty() ? item->ItemId() : item->m_Title);
    SetText(m_Status, StatusText(*item));
    bool pressable = false;
    SetText(m_ButtonLabel, ActionText(*item, &pressable));
    if (Core::UI::CoreButton* button = m_Button.Get()) button->interactable = pressable;

    const bool locked = item->GetState() == ShopItem::State::Locked;
    // Locked outranks equipped, and equipped outranks the plain background.
    if (Platform::Image* background = m_Background.Get())
        background->color = locked ? kCardLocked : ShopManager::IsEquipped(*item) ? kCardEquipped : kCardOpen;
    for (size_t i = 0; i < 3; ++i) {
        Platform::Image* swatch = m_Swatches[i].Get();
        if (!swatch) continue;
        // An item with two colours shows swatches 0 and 1 and switches off 2; colours past the
        // third are not drawn.
        const bool has = i < item->m_Colors.size();
        if (swatch->GetGameObject()->ActiveSelf() != has) swatch->GetGameObject()->SetActive(has);
        if (has) {
            Platform::Color color = item->m_Colors[i];
            // Darkens a local copy to 60 percent and keeps its alpha, so a red of 0.5 is drawn as
            // 0.3 and the item's own colour stays as it was.
            if (locked) color = {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
            swatch->color = color;
        }
    }
    if (Platform::GameObject* plain = m_PlainLook.Get();
        plain && plain->ActiveSelf() != item->m_Colors.empty())
        plain->SetActive(item->m_Colors.empty());
    // The bar belongs to an unlocked item that is paid for in steps, and goes away once the item
    // is bought.
    const bool savingUp = item->m_SaveUpStep > 0 && !item->IsPurchased() && !locked;
    if (Platform::GameObject* bar = m_ProgressBar.Get(); bar && bar->ActiveSelf() != savingUp)
        bar->SetActive(savingUp);
    // With 250 paid of 1000 the fill is 0.25. The casts come before the division, as whole numbers
    // would give 0 until the full price was reached. A price of 0 counts as full and is never
    // divided by.
    if (Platform::Image* fill = m_Progress.Get())
        fill->fillAmount = item->Price() > 0
                               ? std::clamp(static_cast<float>(item->m_DynamicData.m_PaidAmount) /
                                                static_cast<float>(item->Price()),
                                            0.0f, 1.0f)
                               : 1.0f;
    // Once bought, the button has the equip colour until the item is equipped, then the idle one.
    // An unlocked item keeps its ad or buy colour even when it cannot be paid for; only
    // interactable tells the difference.
    if (Platform::Image* image = m_ButtonImage.Get()) {
        if (item->IsPurchased() || locked)
            image->color = pressable ? kButtonEquip : kButtonIdle;
        else if (item->m_StaticData.m_PayoutMethod == ShopItem::PayoutMethod::Ads)
            image->color = kButtonAd;
        else
            image->color = locked ? kButtonIdle : kButtonBuy;
    }
}

void ShopItemCard::OnClickAction() {
    ShopItem* item = m_Item.Get();
    ShopManager* shop = ShopManager::Instance();
    if (!item || !shop) return;
    // The same test comes first in ActionText, so a tap does what the label says.
    if (item->IsPurchased())
        shop->Equip(*item);
    else
        shop->Pay(*item);
    Refresh();
}

void ShopItemCard::OnEnable() {
    if (Core::UI::CoreButton* button = m_Button.Get())
        m_Click = Platform::ScopedConnection(
            button->onClick, button->onClick.Connect([self = Platform::Ref<ShopItemCard>(this)] {
                if (ShopItemCard* card = self.Get()) card->OnClickAction();
            }));
    Refresh();
}

void ShopItemCard::OnDisable() {
    // Drops the click connection, so a disabled card does not act on its button; OnEnable makes a
    // new one.
    m_Click.Reset();
}

void ShopItemCard::OnUpdate() {
    Refresh();
}

}  // namespace Corvane::UI
