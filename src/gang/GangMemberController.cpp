#include "gang/GangMemberController.h"

#include "gang/GangSettings.h"

GangMemberController::GangMemberController(const GangMemberController& other)
    : SingletonComponent(other),
      MemberTemplate(other.MemberTemplate),
      Layout(other.Layout),
      delayValue(other.delayValue),
      ShouldDestroy(other.ShouldDestroy) {}

::GangSettings* GangMemberController::GangSettings() {
    if (auto* cached = gangSettings.Get()) return cached;
    ::GangSettings* found = GetComponent<::GangSettings>();
    gangSettings = found;
    return found;
}

void GangMemberController::AddMember(int32_t) {}
void GangMemberController::RemoveMember(int32_t) {}
void GangMemberController::CastRaycast() {}
Platform::TimedTask GangMemberController::FOVChanger(float) {
    co_return;
}
Platform::TimedTask GangMemberController::DestroyWaitCo() {
    co_return;
}
void GangMemberController::OnEnable() {}
void GangMemberController::StartFovPull(float) {}
