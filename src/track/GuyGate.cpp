/*
 * Changes the size of the touching member's gang by one through its GangMemberController; without
 * a gang or controller only the log line is written.
 */
#include "track/GuyGate.h"

#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "platform/Log.h"

void GuyGate::ApplyEffect(Platform::Collider& other) {
    MemberSettings* member = other.GetGameObject()->GetComponent<MemberSettings>();
    if (!member) return;
    ::GangSettings* gang = member->GangSettings();
    GangMemberController* members = gang ? gang->GetComponent<GangMemberController>() : nullptr;
    if (members) {
        // Any value but Decrease adds, matching AppliedText and IsGain.
        if (GateType == ::GateType::Decrease)
            members->RemoveMember(1);
        else
            members->AddMember(1);
    }
    Platform::Log::Info("Increase or Decrease");
}
