#pragma once
// Fills a carousel with the cards of one catalogue category: a page (from m_PageTemplate, laid out by
// its own grid) for every m_ItemsPerPage items, in catalogue order, each item a card from
// m_CardTemplate. Built once, the first time the carousel is shown.

#include <cstdint>
#include <string>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ObjectBehaviour.h"

namespace Corvane::UI {

class ShopCataloguePages final : public Platform::ObjectBehaviour {
public:
    std::string m_CategoryId;
    Platform::TemplateRef<Platform::GameObject> m_PageTemplate;
    Platform::TemplateRef<Platform::GameObject> m_CardTemplate;
    int32_t m_ItemsPerPage = 4;

    ShopCataloguePages() = default;
    ShopCataloguePages(const ShopCataloguePages& other)
        : ObjectBehaviour(other),
          m_CategoryId(other.m_CategoryId),
          m_PageTemplate(other.m_PageTemplate),
          m_CardTemplate(other.m_CardTemplate),
          m_ItemsPerPage(other.m_ItemsPerPage) {}

    void Build();
    bool IsBuilt() const { return m_Built; }

    template <class V>
    void Fields(V& v) {
        v("m_CategoryId", m_CategoryId);
        v("m_PageTemplate", m_PageTemplate);
        v("m_CardTemplate", m_CardTemplate);
        v("m_ItemsPerPage", m_ItemsPerPage);
    }

protected:
    void OnEnable() override;

private:
    bool m_Built = false;
};

}  // namespace Corvane::UI
