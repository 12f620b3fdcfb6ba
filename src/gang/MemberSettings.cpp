#include "gang/MemberSettings.h"

#include "gang/GangSettings.h"
#include "gang/MemberController.h"

MemberSettings::MemberSettings(const MemberSettings& other)
    : ObjectBehaviour(other),
      Skins(other.Skins),
      DIGIDIKFeedbacks(other.DIGIDIKFeedbacks),
      JumpingFeedbacks(other.JumpingFeedbacks),
      EvolveFeedbacks(other.EvolveFeedbacks),
      _CorrectSkin(other._CorrectSkin),
      OnSkinChanged(other.OnSkinChanged) {}

::GangSettings* MemberSettings::GangSettings() {
    if (auto* cached = gangSettings.Get()) return cached;
    ::GangSettings* found = GetComponentInParent<::GangSettings>(true);
    gangSettings = found;
    return found;
}

::MemberController* MemberSettings::MemberController() {
    if (auto* cached = memberController.Get()) return cached;
    ::MemberController* found = GetComponent<::MemberController>();
    memberController = found;
    return found;
}

void MemberSettings::ActivateCorrectSkin() {}
void MemberSettings::CheckForIncremental(const std::string&,
                                         const Corvane::IncrementalIdle::IncrementalValue&) {}
void MemberSettings::Jump() {}
Platform::TimedTask MemberSettings::JumpCo() {
    co_return;
}
void MemberSettings::OnEnable() {}
void MemberSettings::OnDisable() {}
void MemberSettings::OnPhysicsStep() {}
void MemberSettings::Unsubscribe() {}
