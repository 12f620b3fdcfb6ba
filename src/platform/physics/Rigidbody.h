#pragma once
// A body groups the colliders on its object and below it, and marks them as moving parts of the scene:
// their pairs are tested at every physics step even while they stand still (see PhysicsSystem.h), and
// colliders of one body never touch each other. The engine integrates no forces: every body is moved by
// its transform, as a kinematic body is; `isKinematic` is kept for content written that way.

#include <cstdint>

#include "platform/Component.h"

namespace Platform {

// Changes whenever a body is created or freed; colliders look their body up again then.
class BodyEpoch {
public:
    static uint32_t Value() { return s_Value; }
    static void Bump() { ++s_Value; }

private:
    static inline uint32_t s_Value = 1;
};

class Rigidbody final : public Component {
public:
    bool isKinematic = true;

    Rigidbody() { BodyEpoch::Bump(); }
    ~Rigidbody() override { BodyEpoch::Bump(); }

    template <class V>
    void Fields(V& v) {
        v("isKinematic", isKinematic);
    }
};

// The same for 2D colliders.
class Rigidbody2D final : public Component {
public:
    bool isKinematic = true;

    Rigidbody2D() { BodyEpoch::Bump(); }
    ~Rigidbody2D() override { BodyEpoch::Bump(); }

    template <class V>
    void Fields(V& v) {
        v("isKinematic", isKinematic);
    }
};

}  // namespace Platform
