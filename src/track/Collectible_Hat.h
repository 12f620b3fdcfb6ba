#pragma once
// The hat on the track: once released, the first accepted contact sets the saved hat flag for good, and
// every member's skins show their hat from then on. A level started after that shows no hat to take.

#include "track/Interactable.h"

namespace Corvane::RunnerGenerator {

class Collectible_Hat : public Interactable {
public:
    Platform::Ref<Platform::FeedbackPlayer> EndGameFallFeedbacks;  // played by the obstacle that breaks
    bool CanCollect = false;

    void OnInteraction(Platform::Collider& other) override;

    template <class V>
    void Fields(V& v) {
        Interactable::Fields(v);
        v("EndGameFallFeedbacks", EndGameFallFeedbacks);
        v("CanCollect", CanCollect);
    }

protected:
    void OnStart() override;
};

}  // namespace Corvane::RunnerGenerator
