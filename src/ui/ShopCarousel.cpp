/*
 * Slides a container of equally wide pages sideways until the wanted one is in view, and keeps the
 * arrows and the page label in step. Arrow taps, connected on enable, lead through NextPage or
 * PrevPage to ShowPage, which stores the index, moves the container and refreshes the controls.
 * The slide's target, the arrows and the label are all worked out from that index. m_Pages must be
 * filled before SetScrollRectWidth and ShowPage run, as both use the page count.
 */
#include "ui/ShopCarousel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/RectTween.h"

namespace Corvane::UI {

void ShopCarouselPage::OnCreate() {
    m_Rect = Platform::Ref<Platform::RectTransform>(GetComponent<Platform::RectTransform>());
}

// Null when the index lies outside the list, as index 0 does while there are no pages, so callers
// must check.
ShopCarouselPage* ShopCarousel::m_ActivePage() const {
    if (m_ActivePageIndex < 0 || m_ActivePageIndex >= PageCount()) return nullptr;
    return m_Pages[static_cast<size_t>(m_ActivePageIndex)].Get();
}

void ShopCarousel::ShowPage(int32_t _pageIndex) {
    m_ActivePageIndex = _pageIndex;
    Platform::RectTransform* container = m_PageContainer.Get();
    const Platform::GridLayoutGroup* grid = m_PageGrid.Get();
    if (container && grid) {
        // Each page moves the container one cell width towards negative x: with cells 300 wide,
        // page 2 gives x = -600. The y is kept.
        const glm::vec2 target{-(grid->cellSize.x * static_cast<float>(_pageIndex)),
                               container->anchoredPosition.y};
        // The handle is about to be replaced; a slide left running could no longer be stopped and
        // would pull against the new one.
        m_Slide.Stop();
        if (IsActiveAndEnabled())
            m_Slide = StartTask(Platform::TweenAnchoredPosition(
                Platform::Ref<Platform::RectTransform>(container), target, kPageTweenSeconds));
        else
            container->anchoredPosition = target;  // nothing runs tasks here: the page is shown as it will be
    }
    ShowControls();
}

void ShopCarousel::NextPage() {
    if (m_ActivePageIndex + 1 < PageCount()) ShowPage(m_ActivePageIndex + 1);
}

void ShopCarousel::PrevPage() {
    if (m_ActivePageIndex - 1 >= 0) ShowPage(m_ActivePageIndex - 1);
}

void ShopCarousel::SetScrollRectWidth() {
    Platform::RectTransform* container = m_PageContainer.Get();
    const Platform::GridLayoutGroup* grid = m_PageGrid.Get();
    if (!container || !grid) return;
    // The grid has no padding of its own, so its rect adds no offsets to the pages' width.
    container->sizeDelta.x = (grid->cellSize.x + grid->spacing.x) * static_cast<float>(PageCount());
}

void ShopCarousel::ShowControls() {
    // With three pages, index 0 turns off the previous arrow and index 2 the next one, since 2 + 1
    // is not below 3.
    if (Core::UI::CoreButton* prev = m_PrevButton.Get()) prev->interactable = m_ActivePageIndex > 0;
    if (Core::UI::CoreButton* next = m_NextButton.Get())
        next->interactable = m_ActivePageIndex + 1 < PageCount();
    if (Platform::TextLabel* label = m_PageLabel.Get())
        label->text = PageCount() > 0
                          ? std::to_string(m_ActivePageIndex + 1) + " / " + std::to_string(PageCount())
                          : std::string();
}

void ShopCarousel::OnEnable() {
    m_Clicks.clear();
    const Platform::Ref<ShopCarousel> self(this);
    if (Core::UI::CoreButton* prev = m_PrevButton.Get())
        m_Clicks.emplace_back(prev->onClick, prev->onClick.Connect([self] {
            if (ShopCarousel* carousel = self.Get()) carousel->PrevPage();
        }));
    if (Core::UI::CoreButton* next = m_NextButton.Get())
        m_Clicks.emplace_back(next->onClick, next->onClick.Connect([self] {
            if (ShopCarousel* carousel = self.Get()) carousel->NextPage();
        }));
    ShowControls();
}

void ShopCarousel::OnDisable() {
    m_Clicks.clear();
    // A slide cut short by the shop closing ends where it was going.
    if (m_Slide.IsRunning()) {
        // Stopped before the final x is written. The y needs no change, as the slide's target kept
        // it.
        m_Slide.Stop();
        if (Platform::RectTransform* container = m_PageContainer.Get())
            if (const Platform::GridLayoutGroup* grid = m_PageGrid.Get())
                container->anchoredPosition.x = -(grid->cellSize.x * static_cast<float>(m_ActivePageIndex));
    }
}

}  // namespace Corvane::UI
