#pragma once
// What contact hooks receive. Colliders themselves are physics components; here they are only the
// base types that contact hooks and the contact relay name.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace Platform {

class Collider : public Component {
public:
    bool isTrigger = false;
    bool enabled = true;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    bool enabled = true;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // the other collider's object
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace Platform
