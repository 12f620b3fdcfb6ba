#pragma once
// One item of the catalogue as the shop shows it: its colours, its name, what stands between the player
// and it (the unlock level, the price, what has been saved up so far) or that it is bought or worn, and
// one button that does the next thing (buy, save up, watch an ad, equip). The card follows the item,
// the coins and the equipped choice every frame it is shown.

#include <string>

#include "data/shop/ShopItem.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/TextLabel.h"
#include "platform/ui/Image.h"
#include "ui/CoreButton.h"

namespace Corvane::UI {

class ShopItemCard final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Data::ShopItem> m_Item;  // set when the card is made for an item
    Platform::Ref<Platform::Image> m_Background;
    Platform::Ref<Platform::Image> m_Swatches[3];
    Platform::Ref<Platform::TextLabel> m_Title;
    Platform::Ref<Platform::TextLabel> m_Status;
    Platform::Ref<Platform::Image> m_Progress;  // the save-up bar's fill
    Platform::Ref<Platform::GameObject> m_ProgressBar;
    Platform::Ref<Core::UI::CoreButton> m_Button;
    Platform::Ref<Platform::TextLabel> m_ButtonLabel;
    Platform::Ref<Platform::Image> m_ButtonImage;
    Platform::Ref<Platform::GameObject> m_PlainLook;  // shown for an item without colours (the default look)

    ShopItemCard() = default;

    void SetItem(Data::ShopItem* _item);
    // Brings every part of the card up to date with the item.
    void Refresh();
    // The button: equip a bought item, otherwise pay for it.
    void OnClickAction();

    // What the button says now, and whether it takes a tap.
    static std::string ActionText(const Data::ShopItem& _item, bool* _pressable = nullptr);
    static std::string StatusText(const Data::ShopItem& _item);

    template <class V>
    void Fields(V& v) {
        v("m_Background", m_Background);
        v("m_Swatch0", m_Swatches[0]);
        v("m_Swatch1", m_Swatches[1]);
        v("m_Swatch2", m_Swatches[2]);
        v("m_Title", m_Title);
        v("m_Status", m_Status);
        v("m_Progress", m_Progress);
        v("m_ProgressBar", m_ProgressBar);
        v("m_Button", m_Button);
        v("m_ButtonLabel", m_ButtonLabel);
        v("m_ButtonImage", m_ButtonImage);
        v("m_PlainLook", m_PlainLook);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Platform::ScopedConnection m_Click;
};

}  // namespace Corvane::UI
