/*
 * Keeps a shared list of enabled cameras, numbered in the order they were enabled, and works out
 * each camera's view on request.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Platform {

namespace {
uint64_t g_ActivationCounter = 0;

std::vector<VirtualCamera*>& EnabledList() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return EnabledList();
}

void VirtualCamera::OnEnable() {
    m_ActivationOrder = ++g_ActivationCounter;
    EnabledList().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& cameras = EnabledList();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// Moves this camera's own transform as well as returning the view. Following comes first, because
// the aim direction depends on the new position.
CameraState VirtualCamera::State() {
    Transform& self = *GetTransform();
    if (const Transform* follow = Follow.Get()) self.SetPosition(follow->Position() + FollowOffset);
    if (const Transform* target = LookAt.Get()) {
        const glm::vec3 aim = target->Position() + LookAtOffset;
        const glm::vec3 toAim = aim - self.Position();
        const float distance = glm::length(toAim);
        // Straight up or down has no defined roll: keep the current facing there.
        if (distance > 1e-6f && std::abs(toAim.y / distance) < 0.9999f) self.LookAt(aim);
    }
    return {self.Position(), self.Rotation(), Lens};
}

}  // namespace Platform
