#include "gang/MemberController.h"

#include "gang/MemberSettings.h"

MemberController::MemberController(const MemberController& other)
    : ObjectBehaviour(other),
      FireFeedbacks(other.FireFeedbacks),
      FireRateMultiplier(other.FireRateMultiplier),
      BulletParticle(other.BulletParticle),
      BulletParticleSpread(other.BulletParticleSpread),
      BulletHolder(other.BulletHolder) {}

::MemberSettings* MemberController::MemberSettings() {
    if (auto* cached = memberSettings.Get()) return cached;
    ::MemberSettings* found = GetComponent<::MemberSettings>();
    memberSettings = found;
    return found;
}

void MemberController::CalculateFireRate() {}
void MemberController::SetFireRate() {}
void MemberController::SetFireRate(const std::string&, const Corvane::IncrementalIdle::IncrementalValue&) {}
void MemberController::Initialize() {}
void MemberController::StartFeedbacks() {}
void MemberController::StartFeedbacks(const Platform::Finger&) {}
void MemberController::StartFeedbacks(const Corvane::Managers::EventParams&) {}
void MemberController::StopFeedbacks() {}
void MemberController::StopFeedbacks(const Platform::Finger&) {}
void MemberController::CreateBullet() {}
void MemberController::OnEnable() {}
void MemberController::OnDisable() {}
Platform::RotationEffect* MemberController::RotationEffect() {
    return nullptr;
}
Platform::EventsEffect* MemberController::EventsEffect() {
    return nullptr;
}
void MemberController::SetUpStartOfFiring() {}
void MemberController::TearDown() {}
