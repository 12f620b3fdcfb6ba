#pragma once
// VirtualCamera: a candidate view for the main camera. It sits where its object is, or follows a
// target at a world offset, and faces its own forward or a look-at target. The CameraBrain on the
// main camera picks the live one: the highest Priority among enabled virtual cameras, and on a tie
// the one enabled most recently.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/ObjectBehaviour.h"
#include "platform/Transform.h"

namespace Platform {

struct LensSettings {
    float FieldOfView = 60.0f;  // vertical, degrees
    float OrthographicSize = 5.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;

    template <class V>
    void Fields(V& v) {
        v("FieldOfView", FieldOfView);
        v("OrthographicSize", OrthographicSize);
        v("NearClipPlane", NearClipPlane);
        v("FarClipPlane", FarClipPlane);
    }
};

// Where a camera looks from and how.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;
};

class VirtualCamera final : public ObjectBehaviour {
public:
    int32_t Priority = 10;
    LensSettings Lens;
    Ref<Transform> Follow;
    glm::vec3 FollowOffset{0.0f};
    Ref<Transform> LookAt;
    glm::vec3 LookAtOffset{0.0f};

    // The view this camera asks for now. Following moves the camera object itself, so the view and
    // the object agree.
    CameraState State();
    // Order of enabling, for ties between equal priorities (larger = more recent).
    uint64_t ActivationOrder() const { return m_ActivationOrder; }
    // The enabled virtual cameras (of every world), in no particular order.
    static const std::vector<VirtualCamera*>& Enabled();

    template <class V>
    void Fields(V& v) {
        v("Priority", Priority);
        v("Lens", Lens);
        v("Follow", Follow);
        v("FollowOffset", FollowOffset);
        v("LookAt", LookAt);
        v("LookAtOffset", LookAtOffset);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t m_ActivationOrder = 0;
};

}  // namespace Platform
