#include "gang/JumperObjectController.h"

#include <algorithm>

#include "gang/MemberSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

bool JumperObjectController::HasJumped(const MemberSettings& member) const {
    return std::any_of(members.begin(), members.end(),
                       [&](const Platform::Ref<MemberSettings>& m) { return m.Get() == &member; });
}

void JumperObjectController::OnTriggerEnter(Platform::Collider& other) {
    Platform::GameObject* object = other.GetGameObject();
    MemberSettings* member = object ? object->GetComponent<MemberSettings>() : nullptr;
    if (!member || HasJumped(*member)) return;
    members.emplace_back(member);
    // The jump belongs to the member, so it ends with the member rather than with the pad.
    member->StartTask(member->JumpCo());
    Platform::Log::Info("Jump");
}
