/*
 * Registers the shop and hint types with the global type registry, then the methods that event
 * hooks can call by name. Assets and components are registered through separate calls, and each
 * type is given its name as a string. Those strings do not follow the C++ names, so renaming a
 * class leaves its registered name as it was.
 */
#include "ui/ShopUiTypes.h"

#include "data/shop/ShopData.h"
#include "economy/ShopManager.h"
#include "gang/MemberOutfit.h"
#include "platform/TypeRegistry.h"
#include "platform/events/EventHook.h"
#include "track/TrackTheme.h"
#include "ui/FirstTimeHints.h"
#include "ui/ShopCarousel.h"
#include "ui/ShopCataloguePages.h"
#include "ui/ShopItemCard.h"
#include "ui/ShopScreen.h"
#include "ui/ShopTab.h"
#include "ui/Tutorial.h"
#include "ui/TutorialManager.h"

namespace Corvane::UI {

void RegisterShopUiTypes() {
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // The item and the catalogue are assets; the types after them are components that sit on
    // objects.
    types.AddAsset<Data::ShopItem>("ShopItem");
    types.AddAsset<Data::ShopData>("ShopData");
    types.AddComponent<FirstTimeHints>("FirstTimeHints");
    types.AddComponent<MemberOutfit>("MemberOutfit");
    types.AddComponent<Managers::ShopManager>("ShopManager");
    types.AddComponent<Managers::TutorialManager>("TutorialManager");
    types.AddComponent<ShopCarousel>("ShopCarousel");
    types.AddComponent<ShopCarouselPage>("ShopCarouselPage");
    types.AddComponent<ShopCataloguePages>("ShopCataloguePages");
    types.AddComponent<ShopGroup>("ShopGroup");
    types.AddComponent<ShopItemCard>("ShopItemCard");
    types.AddComponent<ShopScreen>("ShopScreen");
    types.AddComponent<ShopTab>("ShopTab");
    types.AddComponent<TrackTheme>("TrackTheme");
    types.AddComponent<TutorialObject>("TutorialObject");

    // Each hook pairs a type name and a method name with the member to call. The type names repeat
    // those registered above, so a change to one has to be made in both places.
    Platform::HookMethods::Add<ShopCarousel>("ShopCarousel", "NextPage", &ShopCarousel::NextPage);
    Platform::HookMethods::Add<ShopCarousel>("ShopCarousel", "PrevPage", &ShopCarousel::PrevPage);
    Platform::HookMethods::Add<ShopScreen>("ShopScreen", "Show", &ShopScreen::Show);
    Platform::HookMethods::Add<ShopScreen>("ShopScreen", "OnClickCloseBtn", &ShopScreen::OnClickCloseBtn);
}

}  // namespace Corvane::UI
