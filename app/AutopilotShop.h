#pragma once
// The stand-in player's visits to the shop: on the tap-to-play screen, once its upgrades are bought, it
// opens the shop when it can pay for an item and a seeded draw says so, picks one of the items it can
// pay for (another seeded draw), finds it (its group, then its page), pays for it (buy, one save-up
// step or an ad) and equips it once it is bought, then closes the shop. Like every tap of the stand-in
// player, these are touches on the buttons where they are drawn.

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include <glm/vec2.hpp>

#include "platform/World.h"
#include "platform/ui/Selectable.h"

namespace Gangrun {

// Where a person would put the finger to press the button, when a touch there reaches it now.
std::optional<glm::vec2> PressPoint(const Platform::Selectable& button);

class AutopilotShop {
public:
    // How often a visit to the tap-to-play screen goes to the shop when an item can be paid for.
    static constexpr float kShopChance = 0.5f;
    // Taps in the shop before the visit gives up and closes it (a button that will not come).
    static constexpr int32_t kMaxTaps = 16;

    // A new visit to the tap-to-play screen.
    void NewVisit();
    // With the shop closed: the shop button, if this visit goes shopping now.
    std::optional<glm::vec2> OpenTap(Platform::World& world, std::mt19937& random);
    // With the shop open: the next tap (group, page arrow, the item's button, close).
    std::optional<glm::vec2> ShopTap(Platform::World& world, std::mt19937& random);

    static bool ShopOpen();
    int64_t ItemsPaid() const { return m_ItemsPaid; }
    int64_t ItemsEquipped() const { return m_ItemsEquipped; }

private:
    std::optional<glm::vec2> CloseTap();

    bool m_Decided = false;  // this visit's draw is made
    bool m_Going = false;    // and it goes shopping
    bool m_Done = false;     // the shop was visited this time
    std::string m_Target;    // the chosen item's id
    bool m_Paid = false;
    int32_t m_Taps = 0;
    int64_t m_ItemsPaid = 0;
    int64_t m_ItemsEquipped = 0;
};

}  // namespace Gangrun
