#pragma once
// Casts a line, a box or a sphere forward from its object on a schedule and keeps the result as hit
// records for other components to read. A multiple cast keeps every hit (in the order the physics
// query gives them, whatever their tags); a single cast keeps its hit only when the collider's tag is
// one of m_HitTags. The box is cast aligned with the world axes: its orientation is not applied.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/ObjectBehaviour.h"
#include "platform/Transform.h"
#include "platform/physics/Physics.h"

namespace Corvane::Plugins::Raycaster {

enum class UpdateMethod : int32_t { EveryFrame = 0, EveryPhysicsStep = 1, AfterFrame = 2, Manual = 3 };
enum class Type : int32_t { Line = 0, Box = 1, Sphere = 2 };

struct SphereCastSettings {
    float m_Radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("m_Radius", m_Radius);
    }
};

struct BoxCastSettings {
    glm::vec3 m_Extens{1.0f};  // full size of the box
    glm::quat m_Orientation{1.0f, 0.0f, 0.0f, 0.0f};

    template <class V>
    void Fields(V& v) {
        v("m_Extens", m_Extens);
        v("m_Orientation", m_Orientation);
    }
};

struct HitObject {
    Platform::Ref<Platform::Transform> m_Transform;
    glm::vec3 m_Point{0.0f};
    float m_Distance = 0.0f;
};

class Raycaster : public Platform::ObjectBehaviour {
public:
    UpdateMethod m_UpdateMethod = UpdateMethod::EveryFrame;
    float m_UpdateTimeStep = 0.1f;  // seconds between casts of the Manual schedule
    int32_t m_HitLayers = Platform::Physics::DefaultRaycastLayers;
    std::vector<std::string> m_HitTags;
    float m_MaxDistance = 10.0f;
    Type m_Type = Type::Line;
    bool m_CastMultiple = true;
    SphereCastSettings m_SphereCastSettings;
    BoxCastSettings m_BoxCastSettings;

    std::vector<HitObject> m_HitObjects;   // every hit of the last multiple cast
    std::optional<HitObject> m_HitObject;  // the hit of the last cast, if any

    Raycaster() = default;
    // Casts once by m_Type and rebuilds the hit records.
    void Cast();

    template <class V>
    void Fields(V& v) {
        v("m_UpdateMethod", m_UpdateMethod);
        v("m_UpdateTimeStep", m_UpdateTimeStep);
        v("m_HitLayers", m_HitLayers);
        v("m_HitTags", m_HitTags);
        v("m_MaxDistance", m_MaxDistance);
        v("m_Type", m_Type);
        v("m_CastMultiple", m_CastMultiple);
        v("m_SphereCastSettings", m_SphereCastSettings);
        v("m_BoxCastSettings", m_BoxCastSettings);
    }

protected:
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnAfterUpdate() override;

private:
    void RebuildHitRecords();
    bool IsAcceptedTag(const Platform::RaycastHit& hit) const;

    std::vector<Platform::RaycastHit> hits;
    std::optional<Platform::RaycastHit> hit;
    float manualTimer = 0.0f;
};

}  // namespace Corvane::Plugins::Raycaster
