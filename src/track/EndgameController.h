#pragma once
// The finish line: the first gang member to cross it switches the gang into endgame mode and plays
// the finish effects. Later crossings, and objects that are not gang members, change nothing.

#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/feedback/FeedbackPlayer.h"

class EndgameController final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::FeedbackPlayer> FinishLineFeedbacks;  // must be assigned

    EndgameController() = default;
    bool IsTriggered() const { return isTriggered; }

    template <class V>
    void Fields(V& v) {
        v("FinishLineFeedbacks", FinishLineFeedbacks);
    }

protected:
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    bool isTriggered = false;
};
