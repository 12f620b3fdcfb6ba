#pragma once
// Fills a carousel with the cards of one catalogue category: a page (from m_PageTemplate, laid out by
// its own grid) for every m_ItemsPerPage items, in catalogue order, each item a card from
// m_CardTemplate, under the page's child "Cards" (or the page itself). Built once, the first time the
// carousel is shown.

#include <cstdint>
#include <string>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TextLabel.h"

namespace Corvane::UI {

class ShopCataloguePages final : public Platform::ObjectBehaviour {
public:
    std::string m_CategoryId;
    Platform::TemplateRef<Platform::GameObject> m_PageTemplate;
    Platform::TemplateRef<Platform::GameObject> m_CardTemplate;
    int32_t m_ItemsPerPage = 4;
    // Optional: says which item of the category the player reaches next, and at which level.
    Platform::Ref<Platform::TextLabel> m_NextUnlockLabel;

    ShopCataloguePages() = default;
    void Build();
    bool IsBuilt() const { return m_Built; }

    template <class V>
    void Fields(V& v) {
        v("m_CategoryId", m_CategoryId);
        v("m_PageTemplate", m_PageTemplate);
        v("m_CardTemplate", m_CardTemplate);
        v("m_ItemsPerPage", m_ItemsPerPage);
        v("m_NextUnlockLabel", m_NextUnlockLabel);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool m_Built = false;
};

}  // namespace Corvane::UI
