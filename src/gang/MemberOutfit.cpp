/*
 * Looks up the equipped outfit and hat in the shop and tints the matching parts of every skin, on
 * enabling and again after each equip event. The colours go into property blocks on the renderers,
 * and the hat result is also kept in m_HatShown, which GunAmmoController reads to decide whether
 * the hat object is active.
 */
#include "gang/MemberOutfit.h"

#include <algorithm>

#include "economy/ShopManager.h"
#include "gang/GunAmmoController.h"
#include "gang/MemberSettings.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Renderer.h"

namespace {

using Corvane::Managers::ShopManager;

void Tint(Platform::GameObject* object, const Platform::Color* color) {
    if (!object) return;
    for (Platform::Renderer* renderer : object->GetComponentsInChildren<Platform::Renderer>(true)) {
        // Without a colour the empty block is still set, which takes off the tint of an item worn
        // before.
        Platform::MaterialPropertyBlock block;
        if (color) block.SetColor(Platform::Material::kBaseColor, *color);
        renderer->SetPropertyBlock(block);
    }
}

Platform::GameObject* ChildNamed(Platform::Transform& parent, const char* name) {
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        if (Platform::GameObject* child = parent.GetChild(i)->GetGameObject(); child->Name() == name)
            return child;
    return nullptr;
}

}  // namespace

void MemberOutfit::Apply() {
    const Corvane::Data::ShopItem* outfit = ShopManager::EquippedItem(ShopManager::kOutfitCategory);
    const Corvane::Data::ShopItem* hat = ShopManager::EquippedItem(ShopManager::kHatCategory);
    const bool outfitColours = outfit && !outfit->m_Colors.empty();
    // Set before the early return below, so HatShown is up to date even on an object without
    // MemberSettings.
    m_HatShown = hat && !hat->m_Colors.empty();
    auto* settings = GetComponent<MemberSettings>();
    if (!settings) return;
    for (size_t i = 0; i < settings->Skins.size(); ++i) {
        Platform::Transform* skin = settings->Skins[i].Get();
        if (!skin) continue;
        // With three colours, skins 0 to 4 take colours 0, 1, 2, 2, 2. The subtraction cannot
        // wrap, because outfitColours is true only for a list that is not empty.
        const Platform::Color* body =
            outfitColours ? &outfit->m_Colors[std::min(i, outfit->m_Colors.size() - 1)] : nullptr;
        Tint(ChildNamed(*skin, "Body"), body);
        // Only the colour is set here; whether the hat is visible stays the decision of
        // GunAmmoController.
        if (auto* gun = skin->GetGameObject()->GetComponent<GunAmmoController>())
            Tint(gun->Hat.Get(), m_HatShown ? &hat->m_Colors.front() : nullptr);
    }
}

void MemberOutfit::OnEnable() {
    Apply();
    if (ShopManager* shop = ShopManager::Instance())
        m_Equipped = Platform::ScopedConnection(
            shop->onItemEquipped, shop->onItemEquipped.Connect(
                                      [self = Platform::Ref<MemberOutfit>(this)](Corvane::Data::ShopItem&) {
                                          if (MemberOutfit* outfit = self.Get()) outfit->Apply();
                                      }));
}

void MemberOutfit::OnDisable() {
    m_Equipped.Reset();
}
