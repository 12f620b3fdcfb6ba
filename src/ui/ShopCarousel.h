#pragma once
// Pages of shop content side by side in one container, paged sideways: the container slides so that
// the active page sits in view (a 0.2 s tween). The pages are laid out by the container's grid, one
// cell a page; the arrows (optional) take a tap only where there is a page to go to.

#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/TextLabel.h"
#include "platform/TimedTask.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoreButton.h"

namespace Corvane::UI {

class ShopCarouselPage final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::RectTransform> m_Rect;

    ShopCarouselPage() = default;
    template <class V>
    void Fields(V&) {}

protected:
    void OnCreate() override;
};

class ShopCarousel final : public Platform::ObjectBehaviour {
public:
    static constexpr float kPageTweenSeconds = 0.2f;

    Platform::Ref<Platform::RectTransform> m_PageContainer;
    Platform::Ref<Platform::GridLayoutGroup> m_PageGrid;
    std::vector<Platform::Ref<ShopCarouselPage>> m_Pages;
    int32_t m_ActivePageIndex = 0;
    // Optional: the arrows and the "2 / 3" label.
    Platform::Ref<Core::UI::CoreButton> m_PrevButton;
    Platform::Ref<Core::UI::CoreButton> m_NextButton;
    Platform::Ref<Platform::TextLabel> m_PageLabel;

    ShopCarousel() = default;
    ShopCarouselPage* m_ActivePage() const;
    // The caller passes a valid index (NextPage and PrevPage check theirs).
    void ShowPage(int32_t _pageIndex);
    void NextPage();
    void PrevPage();
    // Makes the container as wide as its pages with their spacing.
    void SetScrollRectWidth();
    int32_t PageCount() const { return static_cast<int32_t>(m_Pages.size()); }

    template <class V>
    void Fields(V& v) {
        v("m_PageContainer", m_PageContainer);
        v("m_PageGrid", m_PageGrid);
        v("m_Pages", m_Pages);
        v("m_ActivePageIndex", m_ActivePageIndex);
        v("m_PrevButton", m_PrevButton);
        v("m_NextButton", m_NextButton);
        v("m_PageLabel", m_PageLabel);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowControls();

    Platform::TaskHandle m_Slide;
    std::vector<Platform::ScopedConnection> m_Clicks;
};

}  // namespace Corvane::UI
