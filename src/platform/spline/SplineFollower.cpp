/*
 * Moves an object along a spline by advancing a 0 to 1 position each frame, then sampling the path
 * and writing the transform.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace Platform {

SplineSample SplineFollower::CurrentSample() const {
    SplinePath* path = Spline.Get();
    return path ? path->Evaluate(RelativePosition) : SplineSample{};
}

void SplineFollower::Refresh() {
    if (!Spline) return;
    // std::clamp lets NaN through, so non-finite positions restart at 0.
    RelativePosition = std::isfinite(RelativePosition) ? std::clamp(RelativePosition, 0.0f, 1.0f) : 0.0f;
    const SplineSample sample = CurrentSample();
    Transform& t = *GetTransform();
    t.SetPosition(sample.position + sample.up * OffsetRadius);
    if (ApplyRotation) t.SetRotation(sample.rotation);
}

void SplineFollower::OnUpdate() {
    SplinePath* path = Spline.Get();
    if (!path) return;
    const float length = path->Length();
    if (Speed != 0.0f && length > 0.0f) {
        const float before = RelativePosition;
        // Dividing by length turns distance into a fraction: speed 5 for 0.1 s on a path of 50
        // adds 0.01.
        float next = before + Speed * Time::DeltaTime() / length;
        bool arrived = false;
        if (WrapMode == WrapModes::Loop || path->Closed) {
            arrived = next >= 1.0f || next < 0.0f;
            // 1.05 wraps to 0.05 and -0.25 to 0.75; arrival is judged first, while the overshoot
            // still shows.
            next -= std::floor(next);
        } else {
            next = std::clamp(next, 0.0f, 1.0f);
            // Comparing with before keeps a follower resting at an end from arriving every frame.
            arrived = next != before && (next == 1.0f || next == 0.0f);
        }
        RelativePosition = next;
        Refresh();
        if (arrived) EndReached.Invoke();
    }
    // Standing still leaves the object alone, so other code may place it meanwhile.
}

}  // namespace Platform
