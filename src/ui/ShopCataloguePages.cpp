/*
 * Turns one shop category into carousel pages of item cards, and keeps a label that names the next
 * item to unlock. The first enable runs Build, which creates the pages and their cards, puts the
 * pages into the list of the carousel on the same object, then has it set its width and show the
 * first page. The label does not depend on the build: each update works it out again from the
 * player's level.
 */
#include "ui/ShopCataloguePages.h"

#include <algorithm>

#include "data/local/PlayerData.h"
#include "data/shop/ShopData.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ui/ShopCarousel.h"
#include "ui/ShopItemCard.h"

namespace Corvane::UI {

void ShopCataloguePages::OnEnable() {
    if (!m_Built) Build();
}

void ShopCataloguePages::Build() {
    // Set before the checks, so a build that ends at the warning below is not tried again by the
    // next enable.
    m_Built = true;
    ShopCarousel* carousel = GetComponent<ShopCarousel>();
    Data::ShopData* shop = Data::ShopData::Instance();
    const Platform::GameObject* pageTemplate = m_PageTemplate.Get();
    const Platform::GameObject* cardTemplate = m_CardTemplate.Get();
    Platform::RectTransform* container = carousel ? carousel->m_PageContainer.Get() : nullptr;
    if (!carousel || !shop || !pageTemplate || !cardTemplate || !container) {
        Platform::Log::Warning(
            "ShopCataloguePages: carousel, catalogue, page or card template missing for \"" + m_CategoryId +
            "\"; no pages");
        return;
    }
    // Broken entries must be out before anything shows them; the check is the manager's, done once.
    shop->CheckItems();
    const std::vector<Data::ShopItem*> items = shop->GetCategoryItems(m_CategoryId);
    // The loop below steps by this number, so it must be at least 1, or the loop would not
    // advance. Ten items at four a page give pages starting at 0, 4 and 8, the last with two
    // cards.
    const size_t perPage = static_cast<size_t>(std::max(1, m_ItemsPerPage));
    Platform::World* world = GetGameObject()->GetWorld();
    carousel->m_Pages.clear();
    for (size_t first = 0; first < items.size(); first += perPage) {
        Platform::GameObject* page = world->Instantiate(*pageTemplate, container->GetTransform());
        page->SetName(page->Name() + " " + std::to_string(first / perPage + 1));
        auto* pageBehaviour = page->GetComponent<ShopCarouselPage>();
        // The carousel lists pages by this component, so a template without it gets one here.
        if (!pageBehaviour) pageBehaviour = page->AddComponent<ShopCarouselPage>();
        carousel->m_Pages.emplace_back(pageBehaviour);
        Platform::Transform* cards = page->GetTransform();
        for (size_t i = 0; i < cards->ChildCount(); ++i)
            if (cards->GetChild(i)->GetGameObject()->Name() == "Cards") {
                cards = cards->GetChild(i);
                break;
            }
        for (size_t i = first; i < std::min(items.size(), first + perPage); ++i) {
            Platform::GameObject* card = world->Instantiate(*cardTemplate, cards);
            card->SetName(items[i]->ItemId());
            if (auto* view = card->GetComponent<ShopItemCard>()) view->SetItem(items[i]);
        }
    }
    // The width and the arrows depend on the page count, so these calls wait until the list is
    // full.
    carousel->SetScrollRectWidth();
    carousel->ShowPage(0);
}

}  // namespace Corvane::UI

namespace Corvane::UI {

void ShopCataloguePages::OnUpdate() {
    Platform::TextLabel* label = m_NextUnlockLabel.Get();
    const Data::ShopData* shop = Data::ShopData::Instance();
    const auto* player = Data::Local::PlayerData::Instance();
    if (!label || !shop || !player) return;
    const Data::ShopItem* next = shop->GetNextLockedItem(player->m_Data.m_CurrentLevelIndex, m_CategoryId);
    std::string text;
    if (next)
        text = "NEXT: " + (next->m_Title.empty() ? next->ItemId() : next->m_Title) + " AT LEVEL " +
               std::to_string(next->m_DynamicData.m_UnlockLevel);
    // With no locked item ahead the text is empty and blanks the label. It is assigned only when
    // it differs, as this runs on each update.
    if (label->text != text) label->text = text;
}

}  // namespace Corvane::UI
