/*
 * Builds shop screens and a paged carousel from bare game objects in a test world, drives them by
 * direct calls, and checks which group, tab or page is on view. The shop tests rely on the screen
 * being filled with its groups before the first Show, and on the pick outliving a Hide. The
 * carousel tests split a page change in two: the index moves at once, while the container moves
 * only when a frame runs.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/GridLayoutGroup.h"
#include "ui/ShopCarousel.h"
#include "ui/ShopScreen.h"
#include "ui/ShopTab.h"

namespace {

using Corvane::UI::ShopCarousel;
using Corvane::UI::ShopCarouselPage;
using Corvane::UI::ShopGroup;
using Corvane::UI::ShopScreen;
using Corvane::UI::ShopTab;

class ShopScreensTest : public UiTest::UiWorld {
protected:
    // A group holder with its container and two tabs (each a holder with its own container).
    ShopGroup* MakeGroup(Platform::GameObject& parent, const std::string& name) {
        Platform::GameObject* holder = world->CreateObject(name, parent.GetTransform());
        Platform::GameObject* container = world->CreateObject(name + " content", holder->GetTransform());
        auto* group = holder->AddComponent<ShopGroup>();
        group->m_Container = Platform::Ref<Platform::GameObject>(container);
        for (int i = 0; i < 2; ++i) {
            Platform::GameObject* tabHolder = world->CreateObject(name + " tab", holder->GetTransform());
            Platform::GameObject* tabContent =
                world->CreateObject(name + " tab content", container->GetTransform());
            auto* tab = tabHolder->AddComponent<ShopTab>();
            tab->m_Container = Platform::Ref<Platform::GameObject>(tabContent);
            group->m_Tabs.emplace_back(tab);
        }
        return group;
    }

    ShopScreen* MakeShop() {
        ShopScreen* shop = MakeScreen<ShopScreen>("ShopScreen");
        Platform::GameObject* root = RootOf(*shop);
        first = MakeGroup(*root, "outfits");
        second = MakeGroup(*root, "hats");
        // List order matters: with no earlier pick, the first Show is expected to open the first
        // entry. The groups are created after the screen component, so this list has to be set
        // before Show.
        shop->m_Groups = {Platform::Ref<ShopGroup>(first), Platform::Ref<ShopGroup>(second)};
        return shop;
    }

    // No bounds check: i must be 0 or 1, as MakeGroup adds two tabs.
    static ShopTab* Tab(ShopGroup* group, size_t i) { return group->m_Tabs[i].Get(); }

    // Both stay null until MakeShop has run.
    ShopGroup* first = nullptr;
    ShopGroup* second = nullptr;
};

TEST_F(ShopScreensTest, TheFirstOpeningShowsTheFirstGroupAndTabAndTheLastPickIsShownAgain) {
    ShopScreen* shop = MakeShop();
    shop->Show();
    EXPECT_EQ(shop->GetActiveGroup(), first);
    EXPECT_EQ(first->GetActiveTab(), Tab(first, 0));
    EXPECT_FALSE(second->m_IsActive());

    shop->ShowGroup(second);
    second->ShowTab(Tab(second, 1));
    // Only the picked group and tab are on view, also when nothing was picked before.
    EXPECT_FALSE(first->m_IsActive());
    EXPECT_FALSE(Tab(second, 0)->m_IsActive());
    EXPECT_EQ(second->GetActiveTab(), Tab(second, 1));

    // Nothing is picked between Hide and Show, so the second group and its second tab can only
    // come from the remembered pick.
    shop->Hide();
    shop->Show();
    EXPECT_EQ(shop->GetActiveGroup(), second);
    EXPECT_EQ(second->GetActiveTab(), Tab(second, 1));
    EXPECT_FALSE(first->m_IsActive());
}

TEST_F(ShopScreensTest, TheGroupButtonsPickTheirGroup) {
    ShopScreen* shop = MakeShop();
    Platform::GameObject* buttonObject = world->CreateObject("hats button", RootOf(*shop)->GetTransform());
    auto* button = buttonObject->AddComponent<Corvane::Core::UI::CoreButton>();
    // The button is assigned after the group was made, and only Show runs before the click, so
    // this also checks that Show connects the buttons.
    second->m_Button = Platform::Ref<Corvane::Core::UI::CoreButton>(button);
    shop->Show();
    button->onClick.Invoke();
    EXPECT_EQ(shop->GetActiveGroup(), second);
    // Buttons destroyed before the screen leave nothing behind to call.
    Platform::Destroy(buttonObject);
    // A frame runs before Hide so that the screen closes with its button already gone.
    host->RunFrames(1);
    shop->Hide();
    shop->Show();
    EXPECT_EQ(shop->GetActiveGroup(), second);
}

class ShopCarouselTest : public UiTest::UiWorld {
protected:
    ShopCarouselTest() {
        Platform::GameObject* object = world->CreateObject("Carousel");
        object->AddComponent<Platform::RectTransform>();
        Platform::GameObject* pages = world->CreateObject("Pages", object->GetTransform());
        container = pages->AddComponent<Platform::RectTransform>();
        // The y of -40 is deliberately not zero, so a slide that overwrote y would be noticed.
        container->anchoredPosition = {0.0f, -40.0f};
        grid = pages->AddComponent<Platform::GridLayoutGroup>();
        grid->cellSize = {300.0f, 500.0f};
        grid->spacing = {20.0f, 0.0f};
        carousel = object->AddComponent<ShopCarousel>();
        carousel->m_PageContainer = Platform::Ref<Platform::RectTransform>(container);
        carousel->m_PageGrid = Platform::Ref<Platform::GridLayoutGroup>(grid);
        for (int i = 0; i < 3; ++i) {
            Platform::GameObject* page = world->CreateObject("Page", pages->GetTransform());
            page->AddComponent<Platform::RectTransform>();
            carousel->m_Pages.emplace_back(page->AddComponent<ShopCarouselPage>());
        }
    }

    ShopCarousel* carousel = nullptr;
    Platform::RectTransform* container = nullptr;
    Platform::GridLayoutGroup* grid = nullptr;
};

TEST_F(ShopCarouselTest, APageSlidesIntoViewInAFifthOfASecond) {
    carousel->ShowPage(2);
    EXPECT_EQ(carousel->m_ActivePageIndex, 2);
    EXPECT_EQ(carousel->m_ActivePage(), carousel->m_Pages[2].Get());
    // No frame has run yet, so the container is still at its start although the index is already
    // 2.
    EXPECT_FLOAT_EQ(container->anchoredPosition.x, 0.0f);
    // Quarter-second frames: one frame takes it the whole way.
    host->RunFrames(1);
    // Index 2 times the cell width of 300 gives 600, negative because the container moves left to
    // bring later pages in. A frame of 0.25 s outlasts the 0.2 s slide.
    EXPECT_FLOAT_EQ(container->anchoredPosition.x, -600.0f);
    EXPECT_FLOAT_EQ(container->anchoredPosition.y, -40.0f);
}

TEST_F(ShopCarouselTest, PagingStopsAtBothEnds) {
    carousel->PrevPage();
    EXPECT_EQ(carousel->m_ActivePageIndex, 0);
    // From page 0 the three calls give 1, 2 and 2 again, the last index of three pages.
    carousel->NextPage();
    carousel->NextPage();
    carousel->NextPage();
    EXPECT_EQ(carousel->m_ActivePageIndex, 2);
    host->RunFrames(1);
    EXPECT_FLOAT_EQ(container->anchoredPosition.x, -600.0f);
}

TEST_F(ShopCarouselTest, TheContainerIsAsWideAsItsPagesAndSpacing) {
    // A starting width far from the result shows that it is replaced, and the height of 500 must
    // survive.
    container->sizeDelta = {10.0f, 500.0f};
    carousel->SetScrollRectWidth();
    // Three pages of 300 + 20 make 960, so spacing is counted once per page, the last one
    // included.
    EXPECT_FLOAT_EQ(container->sizeDelta.x, 960.0f);
    EXPECT_FLOAT_EQ(container->sizeDelta.y, 500.0f);
}

}  // namespace
