/*
 * Keeps the gang's local power and fire-rate bonuses and changes them on request from gates. The
 * four operations share one path: the ID picks a counter, the new value is written, and then the
 * matching hook is invoked, so a listener reads the updated number. Level events switch the
 * started flag, and the frame update passes the total power to the indicator and turns on the
 * ending camera.
 */
#include "gang/GangSettings.h"

#include <algorithm>

#include "flow/EventManager.h"
#include "gang/GangMath.h"
#include "gang/PowerIndicatorManager.h"
#include "platform/World.h"

using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;
using Corvane::Managers::EventParams;

namespace {

// 32-bit wrap-around without undefined behaviour; gates are not expected to leave the range.
int32_t Wrap(int64_t value) {
    // Going through unsigned types keeps the low 32 bits: 2147483647 plus 1 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

int32_t GangSettings::GetTotalPower() const {
    // The sum is rounded as a whole, not the upgrade alone: 1.5 with a bonus of 1000 is 1001.5,
    // which gives 1002.
    const float total = GangMath::UpgradeValue(kPowerId) + static_cast<float>(LocalMemberPower);
    return GangMath::Round(total);
}

// Returning the address lets the operations share their arithmetic; they compare it with
// LocalMemberPower to choose the floor and the hook.
int32_t* GangSettings::Counter(const std::string& ID) {
    if (ID == kPowerId) return &LocalMemberPower;
    if (ID == kFireRateId) return &LocalMemberFireRate;
    return nullptr;
}

void GangSettings::IncreaseLocalMemberPower(int32_t value, const std::string& ID) {
    int32_t* counter = Counter(ID);
    if (!counter) return;
    *counter = Wrap(static_cast<int64_t>(*counter) + value);
    (counter == &LocalMemberPower ? OnPowerIncreased : OnFireRateIncreased).Invoke();
}

void GangSettings::DecreaseLocalMemberPower(int32_t value, const std::string& ID) {
    int32_t* counter = Counter(ID);
    if (!counter) return;
    // The power bonus never goes below 0, the fire-rate bonus never below 1.
    const int32_t floor = counter == &LocalMemberPower ? 0 : 1;
    *counter = std::max(floor, Wrap(static_cast<int64_t>(*counter) - value));
    (counter == &LocalMemberPower ? OnPowerDecreased : OnFireRateDecreased).Invoke();
}

void GangSettings::MultiplyLocalMemberPower(int32_t value, const std::string& ID) {
    int32_t* counter = Counter(ID);
    if (!counter) return;
    // The extra term multiplies the upgrade part too, so the whole becomes `value` times what it was.
    const float upgrade = GangMath::UpgradeValue(ID);
    // With an upgrade of 1.5, a bonus of 10 and a value of 3, the extra is 1.5 times 2, or 3, and
    // the bonus becomes 33. The total goes from 11.5 to 34.5, three times as much. A value of 0 or
    // less adds no extra.
    const int32_t extraSteps = std::max(0, Wrap(static_cast<int64_t>(value) - 1));
    const int32_t extra = GangMath::Round(upgrade * static_cast<float>(extraSteps));
    *counter = Wrap(static_cast<int64_t>(value) * *counter + extra);
    (counter == &LocalMemberPower ? OnPowerIncreased : OnFireRateIncreased).Invoke();
}

void GangSettings::DivideLocalMemberPower(int32_t value, const std::string& ID) {
    int32_t* counter = Counter(ID);
    if (!counter) return;
    // Only the bonus is divided, never the upgrade part. Dividing by 0 gives 0, which leaves power
    // at 0 and lifts fire rate to 1.
    const int32_t floor = counter == &LocalMemberPower ? 0 : 1;
    *counter = std::max(floor, GangMath::Divide(*counter, value));
    (counter == &LocalMemberPower ? OnPowerDecreased : OnFireRateDecreased).Invoke();
}

void GangSettings::OnPlayStart(const EventParams&) {
    IsGameStarted = true;
}

void GangSettings::OnPlayStop(const EventParams&) {
    IsGameStarted = false;
}

Platform::SplineFollower* GangSettings::GetSplineFollower() {
    if (auto* cached = splineFollower.Get()) return cached;
    Platform::SplineFollower* found = GetComponentInParent<Platform::SplineFollower>(true);
    splineFollower = found;
    return found;
}

GangSettings* GangSettings::FindActive() {
    Platform::World* world = Platform::World::Current();
    return world ? world->FindFirstObjectOfType<GangSettings>() : nullptr;
}

void GangSettings::OnEnable() {
    // Enabling resets the power bonus to its starting value but leaves the fire-rate bonus as it
    // stands.
    LocalMemberPower = StartingMemberPower;
    EventManager::StartListening("PlayStart", EventListener::Bind<&GangSettings::OnPlayStart>(this));
    EventManager::StartListening("PlayEnd", EventListener::Bind<&GangSettings::OnPlayStop>(this));
}

void GangSettings::OnDisable() {
    // The listeners are built from the same method and object as in OnEnable, so both places must
    // change together.
    EventManager::StopListening("PlayStart", EventListener::Bind<&GangSettings::OnPlayStart>(this));
    EventManager::StopListening("PlayEnd", EventListener::Bind<&GangSettings::OnPlayStop>(this));
}

void GangSettings::OnUpdate() {
    // Sent each frame instead of from the hooks, so a changed upgrade value shows up too.
    if (PowerIndicatorManager* indicator = PowerIndicatorManager::Instance())
        indicator->SetText(GetTotalPower());
    // The flag is polled, so setting IsEndGame is enough to bring in the ending camera; clearing
    // it does not switch the camera off here.
    if (IsEndGame)
        if (Platform::VirtualCamera* ending = EndingCamera.Get()) ending->SetEnabled(true);
}
