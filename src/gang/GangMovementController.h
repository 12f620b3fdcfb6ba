#pragma once
// Turns the player's horizontal drags into a sideways offset of the whole formation and pushes the
// gang forward while play runs. Sits on the gang's root beside GangSettings; MemberPositions is the
// child whose local x is the formation's sideways offset.
//
// Drags are read whenever they come, also before play, so a drag on the start screen sets where the
// formation slides to once play begins.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/Transform.h"
#include "platform/input/TouchService.h"

class GangSettings;

class GangMovementController : public Platform::ObjectBehaviour {
public:
    // Fraction of the remaining distance to the target offset covered each frame.
    static constexpr float kSideEasing = 0.9f;
    // Drag pixels are scaled by the gang's sensitivity and by this.
    static constexpr float kPixelScale = 0.01f;
    // Drags are measured in pixels of a screen this wide: the same thumb movement across the screen
    // steers alike on every phone, whatever its resolution.
    static constexpr float kReferenceWidth = 1080.0f;
    // A member's reach beside its place: the formation's edge lies this far beyond its outer members.
    static constexpr float kMemberReach = 0.4f;

    // Sideways world units per screen pixel of drag on the current screen.
    static float UnitsPerPixel(const ::GangSettings& gang);
    // The range (low, high) of the formation's middle that keeps the whole formation within the gang's
    // limits, which bound its edges; a formation too wide for them stays in the middle of the limits.
    glm::vec2 MiddleLimits();

    Platform::Ref<Platform::Transform> MemberPositions;

    GangMovementController() = default;
    // The GangSettings on the same object, looked up on first use and cached (null without one).
    ::GangSettings* GangSettings();

    // Moves the target offset by the first finger's horizontal movement, within the limits that keep
    // the formation's edges inside the gang's.
    virtual void OnGesture(const std::vector<Platform::Finger>& fingers);
    // One frame of motion: the formation eases sideways (towards a target kept within the limits as
    // the formation grows); the gang advances unless the hold mode is on and no finger is down.
    virtual void Move();

    float TargetOffset() const { return HorizontalPos; }
    bool Holding() const { return IsHolding; }

    template <class V>
    void Fields(V& v) {
        v("MemberPositions", MemberPositions);
    }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // How far the formation's outer members reach beside its middle (0 without members).
    float FormationHalfWidth();
    void OnFingerDown(const Platform::Finger& finger);
    void OnFingerUp(const Platform::Finger& finger);

    Platform::Ref<::GangSettings> gangSettings;
    float HorizontalPos = 0.0f;
    bool IsHolding = false;
    Platform::ScopedConnection m_Gesture;
    Platform::ScopedConnection m_FingerDown;
    Platform::ScopedConnection m_FingerUp;
};
