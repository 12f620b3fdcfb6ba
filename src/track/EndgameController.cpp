#include "track/EndgameController.h"

#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void EndgameController::OnTriggerEnter(Platform::Collider& other) {
    if (isTriggered) return;
    // Only a member of a gang has an endgame to switch on; the line waits for a real one.
    GangSettings* gang = MemberSettings::GangOf(other);
    if (!gang) return;
    gang->IsEndGame = true;
    isTriggered = true;
    if (Platform::FeedbackPlayer* finish = FinishLineFeedbacks.Get())
        finish->PlayFeedbacks();
    else
        Platform::Log::Warning("[EndgameController] '" + Name() + "' has no FinishLineFeedbacks to play");
}
