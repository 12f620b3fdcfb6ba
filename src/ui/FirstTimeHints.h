#pragma once
// When the game shows its first-time hints, each once per player (the save remembers which were shown),
// through the tutorial manager:
//   "drag to steer"     when level 1 is first about to be played; gone at the first drag in play
//   "spend your coins"  on the first tap-to-play screen where an upgrade is affordable; gone once one is
//                       bought or play starts
//   "new in the shop"   when a shop item is first unlocked; gone once the shop opens or play starts

#include <string>
#include <vector>

#include "flow/EventParams.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"

namespace Corvane::UI {

class FirstTimeHints final : public Platform::ObjectBehaviour {
public:
    static constexpr const char* kDragToSteer = "drag to steer";
    static constexpr const char* kSpendYourCoins = "spend your coins";
    static constexpr const char* kNewInTheShop = "new in the shop";
    // How far a finger moves, in screen pixels, before it counts as a drag.
    static constexpr float kDragPixels = 24.0f;

    FirstTimeHints() = default;
    template <class V>
    void Fields(V&) {}

    // Shows the hint unless the player has seen it; returns whether it was shown now.
    bool ShowOnce(const std::string& _id);
    void Hide(const std::string& _id);
    bool IsUp(const std::string& _id) const;

    // Whether an upgrade's next step costs no more than the saved coins.
    static bool AnyUpgradeAffordable();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Listen(bool on);
    void OnWaitPlayerActStart(const Managers::EventParams& params);
    void OnTapToPlayStart(const Managers::EventParams& params);
    void OnTapToPlayEnd(const Managers::EventParams& params);
    void OnPlayEnd(const Managers::EventParams& params);

    std::vector<std::string> m_Up;  // the hints this component has up
    Platform::ScopedConnection m_Unlocked;
    Platform::ScopedConnection m_Upgraded;
};

}  // namespace Corvane::UI
