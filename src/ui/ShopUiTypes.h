#pragma once

namespace Corvane::UI {

// The shop (catalogue, manager, screens, cards, looks in play) and the first-time hints, with the
// methods content binds.
void RegisterShopUiTypes();

}  // namespace Corvane::UI
