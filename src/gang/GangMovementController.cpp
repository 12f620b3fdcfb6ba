/*
 * Steers the gang in two stages: touch events only change a target offset and a holding flag, and
 * the per-frame update then moves transforms towards them. Sideways motion goes to the
 * MemberPositions child, forward motion to the gang's own transform. The allowed range is worked
 * out afresh from the live members whenever it is needed, so it follows the formation as members
 * come and go. GangSettings supplies the speeds, the limits and the flag that lets motion run.
 */
#include "gang/GangMovementController.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "gang/CharacterStopAction.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

namespace {

// The engine's world forward: the way an unrotated object faces, along which the track runs.
constexpr glm::vec3 kWorldForward{0.0f, 0.0f, -1.0f};

// Bounds taken in this order (low first, then high) so that limits given the wrong way round in
// content give a defined result instead of an undefined std::clamp.
float ClampToLimits(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

GangSettings* GangMovementController::GangSettings() {
    // A failed lookup leaves the handle empty, so the next call searches again.
    if (!gangSettings) gangSettings = Platform::Ref<::GangSettings>(GetComponent<::GangSettings>());
    return gangSettings.Get();
}

float GangMovementController::UnitsPerPixel(const ::GangSettings& gang) {
    const int32_t width = Platform::Services::GetApplication().Screen().width;
    // At speed 1 a screen 1080 wide gives 0.01 units per pixel and one 540 wide gives 0.02, so a
    // drag across the full width is worth 10.8 units on both. A width of 0 would divide by zero
    // and uses a scale of 1.
    const float screenScale = width > 0 ? kReferenceWidth / static_cast<float>(width) : 1.0f;
    return gang.m_HorizontalMoveSpeed * kPixelScale * screenScale;
}

float GangMovementController::FormationHalfWidth() {
    const Platform::Transform* positions = MemberPositions.Get();
    ::GangSettings* gang = GangSettings();
    if (!positions || !gang) return 0.0f;
    float halfWidth = 0.0f;
    for (const Platform::Ref<MemberSettings>& member : gang->Members)
        if (const MemberSettings* m = member.Get()) {
            // Measured in the space of MemberPositions, so the formation's current sideways offset
            // does not count as width.
            const glm::vec3 local = positions->InverseTransformPoint(m->GetTransform()->Position());
            halfWidth = std::max(halfWidth, std::fabs(local.x));
        }
    // The farther side counts for both: members at local x -1.2 and 0.8 give 1.2 plus the reach of
    // 0.4, which is 1.6.
    return gang->Members.empty() ? 0.0f : halfWidth + kMemberReach;
}

glm::vec2 GangMovementController::MiddleLimits() {
    ::GangSettings* gang = GangSettings();
    if (!gang) return glm::vec2(0.0f);
    const glm::vec2 limits = gang->m_HorizontalLimits;
    const float halfWidth = FormationHalfWidth();
    const float low = limits.x + halfWidth;
    const float high = limits.y - halfWidth;
    // Limits of -3 and 3 with a half width of 1.6 give -1.4 to 1.4. With 3.5 the ends cross, at
    // 0.5 and -0.5, and both become the middle, 0.
    if (low <= high) return {low, high};
    const float middle = (limits.x + limits.y) * 0.5f;
    return {middle, middle};
}

void GangMovementController::OnGesture(const std::vector<Platform::Finger>& fingers) {
    if (fingers.empty()) return;
    ::GangSettings* gang = GangSettings();
    if (!gang) return;
    const float dx = fingers.front().screenDelta.x;
    const glm::vec2 limits = MiddleLimits();
    // Only the target changes here. The result is clamped at once, so dragging past the edge
    // stores no surplus that a drag back would first have to undo.
    HorizontalPos = ClampToLimits(HorizontalPos + UnitsPerPixel(*gang) * dx, limits.x, limits.y);
}

void GangMovementController::Move() {
    // A formation that grew near an edge is brought back inside.
    if (GangSettings()) {
        const glm::vec2 limits = MiddleLimits();
        HorizontalPos = ClampToLimits(HorizontalPos, limits.x, limits.y);
    }
    if (Platform::Transform* positions = MemberPositions.Get()) {
        glm::vec3 local = positions->LocalPosition();
        // Per frame, not per second: the formation snaps most of the way whatever the frame rate.
        local.x += (HorizontalPos - local.x) * kSideEasing;
        positions->SetLocalPosition(local);
    }
    // This return comes after the sideways part, so the formation can still be steered while the
    // gang stands still.
    if (GangControl::CharacterStopAction() && !IsHolding) return;
    ::GangSettings* gang = GangSettings();
    if (!gang) return;
    // A long stall (loading, a debugger) must not throw the gang far down the track.
    const float step = std::clamp(Platform::Time::DeltaTime(), 0.0f, 1.0f);
    Platform::Transform* self = GetTransform();
    // Forward is negative z: a speed of 10 and a step of 0.02 lower z by 0.2.
    self->SetPosition(self->Position() + kWorldForward * gang->m_VerticalMoveSpeed * step);
}

void GangMovementController::OnStart() {
    // The warnings only tell content authors what is missing; the methods above test both
    // references again whenever they use them.
    if (!GangSettings())
        Platform::Log::Warning("GangMovementController on '" + Name() +
                               "' has no GangSettings on its object; the gang will not steer or move");
    if (!MemberPositions)
        Platform::Log::Warning("GangMovementController on '" + Name() +
                               "' has no MemberPositions; the formation will not move sideways");
}

void GangMovementController::OnEnable() {
    Platform::TouchService* touch = Platform::TouchService::Current();
    if (!touch) return;
    // The callbacks capture this, so the connections are held as members and dropped in OnDisable;
    // otherwise a disabled component would go on receiving touches.
    m_Gesture = Platform::ScopedConnection(
        touch->OnGesture, touch->OnGesture.Connect(
                              [this](const std::vector<Platform::Finger>& fingers) { OnGesture(fingers); }));
    m_FingerDown = Platform::ScopedConnection(
        touch->OnFingerDown,
        touch->OnFingerDown.Connect([this](const Platform::Finger& f) { OnFingerDown(f); }));
    m_FingerUp = Platform::ScopedConnection(
        touch->OnFingerUp, touch->OnFingerUp.Connect([this](const Platform::Finger& f) { OnFingerUp(f); }));
}

void GangMovementController::OnDisable() {
    m_Gesture.Reset();
    m_FingerDown.Reset();
    m_FingerUp.Reset();
}

void GangMovementController::OnUpdate() {
    ::GangSettings* gang = GangSettings();
    // Outside play the target offset may already have changed, but no transform moves until this
    // flag is set.
    if (gang && gang->IsGameStarted) Move();
}

void GangMovementController::OnFingerDown(const Platform::Finger&) {
    IsHolding = true;
}

void GangMovementController::OnFingerUp(const Platform::Finger&) {
    // Any lifted finger counts, also one of two.
    IsHolding = false;
}
