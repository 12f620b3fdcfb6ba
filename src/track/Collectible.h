#pragma once
// A piece of money on the track. Once released (CanCollect), the first accepted contact credits the
// level's coins, scaled by the "Income" upgrade, and sends one money image flying to the currency bar.

#include <cstdint>

#include "platform/Signal.h"
#include "track/Interactable.h"

namespace Corvane::RunnerGenerator {

class Collectible : public Interactable {
public:
    static constexpr const char* kIncomeId = "Income";
    static constexpr const char* kCoinSource = "Collectable";

    int32_t BaseIncome = 5;                                           // coins before the income upgrade
    Platform::Ref<Platform::FeedbackPlayer> EndGameFallFeedbacks;     // played by the obstacle that breaks
    Platform::Ref<Platform::FeedbackPlayer> RandomPositionFeedbacks;  // the throw to its landing spot
    Platform::Ref<Platform::FeedbackPlayer> FlyFeedbacks;             // the flight into the gang
    bool CanCollect = false;  // contacts are ignored until it is released
    bool ShouldFly = false;   // FlyController does nothing unless set

    // Raised with the coins of every piece collected; the interface shows them flying to the bar.
    static Platform::Signal<int32_t>& Collected();

    void OnInteraction(Platform::Collider& other) override;
    // Sends the piece into the gang: it becomes a child of the gang and its "Position" effect carries it
    // from where it stands to the gang's origin. Bound in content to an effect event.
    void FlyController();

    // Coins one piece pays now: BaseIncome times the current "Income" value, rounded up.
    int32_t CurrentIncome() const;

    template <class V>
    void Fields(V& v) {
        Interactable::Fields(v);
        v("BaseIncome", BaseIncome);
        v("EndGameFallFeedbacks", EndGameFallFeedbacks);
        v("RandomPositionFeedbacks", RandomPositionFeedbacks);
        v("FlyFeedbacks", FlyFeedbacks);
        v("CanCollect", CanCollect);
        v("ShouldFly", ShouldFly);
    }
};

}  // namespace Corvane::RunnerGenerator
