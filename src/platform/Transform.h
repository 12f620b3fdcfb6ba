#pragma once
// Placement of a scene object in its hierarchy. Right-handed, +Y up, forward is -Z.
// Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw), read back in [0, 360).
// The world matrix is cached; changing a transform marks its subtree stale.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace Platform {

class Transform final : public Component {
public:
    Transform() = default;
    // Local placement (relative to the parent).
    const glm::vec3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& scale);

    // World placement.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // Inline for the common cases (unchanged, or a root that only moved): asked for every moved
    // collider at every physics step.
    const glm::mat4& LocalToWorld() const {
        if (m_Stale) {
            if (!m_BasisStale && !m_Parent) {
                m_LocalToWorld[3] = glm::vec4(m_LocalPosition, 1.0f);
                m_Stale = false;
            } else {
                RebuildLocalToWorld();
            }
        }
        return m_LocalToWorld;
    }
    // Counts the changes other than to the local position (rotation, scale, parent): a root transform
    // whose count is unchanged has the same rotation and scale columns in its world matrix, bit for bit,
    // which spares the physics step comparing them for every moved collider.
    uint32_t BasisChanges() const { return m_BasisChanges; }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    glm::vec3 Forward() const;  // -Z of this transform in world space
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* Parent() const { return m_Parent; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    // Refuses (and logs) a parent that is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_Children.size(); }
    Transform* GetChild(size_t index) const {
        return index < m_Children.size() ? m_Children[index] : nullptr;
    }
    // A direct child by name, or a path of names separated by '/'. Null when not found.
    Transform* Find(std::string_view path) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Root();

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class World;
    void MarkStale();
    void RebuildLocalToWorld() const;
    // Rotation, scale or parent changed as well: the matrix needs more than a new position.
    void MarkBasisStale() {
        m_BasisStale = true;
        ++m_BasisChanges;
        MarkStale();
    }

    // Laid out for the two passes that touch every moved object each frame, within the first 136 bytes:
    // a game moving it reads the flags, the local position and the child list (to mark them stale); the
    // physics step reads the flags, the local position, the parent and the matrix.
    mutable bool m_Stale = true;
    // Set by every change other than the local position. A root transform that only moved keeps the
    // rotation and scale columns of its cached matrix and takes the new position (most moves per frame).
    mutable bool m_BasisStale = true;
    glm::vec3 m_LocalPosition{0.0f};
    uint32_t m_BasisChanges = 0;
    Transform* m_Parent = nullptr;  // non-owning: the world detaches children before a parent goes
    mutable glm::mat4 m_LocalToWorld{1.0f};
    std::vector<Transform*> m_Children;
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Platform
