#pragma once
// SplineFollower: carries its object along a SplinePath. Every frame RelativePosition (0..1 along
// the path) advances by Speed (world units per second, negative goes back); the object is placed on
// the path, raised by OffsetRadius along the path's up, and turned along it. At the end of an open
// path it stops there (Clamp) or starts over (Loop); EndReached is raised on arrival.

#include <cstdint>

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/spline/SplinePath.h"

namespace Platform {

class SplineFollower final : public ObjectBehaviour {
public:
    enum class WrapModes : int32_t { Clamp = 0, Loop = 1 };

    Ref<SplinePath> Spline;
    float Speed = 0.0f;
    float RelativePosition = 0.0f;
    float OffsetRadius = 0.0f;
    WrapModes WrapMode = WrapModes::Clamp;
    bool ApplyRotation = true;

    Signal<> EndReached;

    // Places the object at RelativePosition now (after changing it from code).
    void Refresh();
    SplineSample CurrentSample() const;

    template <class V>
    void Fields(V& v) {
        v("Spline", Spline);
        v("Speed", Speed);
        v("RelativePosition", RelativePosition);
        v("OffsetRadius", OffsetRadius);
        v("WrapMode", WrapMode);
        v("ApplyRotation", ApplyRotation);
    }

protected:
    void OnStart() override { Refresh(); }
    void OnUpdate() override;
};

}  // namespace Platform
