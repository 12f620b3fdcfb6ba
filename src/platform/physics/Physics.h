#pragma once
// Scene queries: rays, sphere casts and box casts against the 3D colliders of the running world, with
// a layer mask and a maximum distance (Physics::Infinity for none). The single forms return the
// nearest hit; the All forms every hit, nearest first (equal distances in collider creation order).
// Queries see the transforms as they are at the moment of the call.
//
// A cast does not hit colliders it starts inside or touching. Triggers are hit unless
// queriesHitTriggers is false. A zero direction, a negative distance or a NaN hits nothing.

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Contacts.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace Platform {

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Transform> transform;  // of the collider's object
    glm::vec3 point{0.0f};     // on the surface that was hit
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // along the cast, from its start
};

class Physics {
public:
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int32_t AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static inline bool queriesHitTriggers = true;

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        int32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity,
                                              int32_t layerMask = DefaultRaycastLayers);

    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius,
                                                 const glm::vec3& direction, float maxDistance = Infinity,
                                                 int32_t layerMask = DefaultRaycastLayers);

    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                        RaycastHit& hit, const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                        float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> BoxCastAll(
        const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
        const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), float maxDistance = Infinity,
        int32_t layerMask = DefaultRaycastLayers);
};

}  // namespace Platform
