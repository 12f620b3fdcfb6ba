/*
 * Keeps each object's position, rotation and scale relative to its parent, and derives world
 * values from them on demand. Setters change the local values and mark the transform and its
 * subtree stale; a later world read rebuilds the cached matrix and rotation, asking the parent
 * first. World setters convert their input into the parent's space and store only local values.
 * SetParent relinks the tree and can keep the world pose, then lets the World know.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Platform {

namespace {
// Brings an angle into 0 up to but not including 360: -90 becomes 270 and 725 becomes 5. fmod
// keeps the sign of its input, hence the addition.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can hand back 360 - epsilon rounded up to 360 after the addition above.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this rolls about Z first, then pitches about X, then yaws about Y.
    // QuatToEuler relies on this same order.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
    // Inverse of Ry * Rx * Rz; m[c][r] is column c, row r.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is minus the sine of the pitch. Rounding can push it just past 1, where asin
    // would return NaN, so it is clamped.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    // Within about 0.8 degrees of vertical both atan2 calls would work on values near zero, so the
    // other branch takes over. There (90, 50, 20) comes back as (90, 30, 0), the same rotation.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::MarkStale() {
    // Stopping here is sound only because a rebuild refreshes the parents first, so a fresh child
    // never sits under a stale parent.
    if (m_Stale) return;  // a stale transform's subtree is already stale
    m_Stale = true;
    for (Transform* child : m_Children)
        child->MarkStale();
}

void Transform::RebuildLocalToWorld() const {
    // Translation * rotation * scale written out: the rotation's columns scaled, the position last.
    // Rebuilt for every moved object before each physics step, so no full 4x4 products here.
    const glm::mat3 r = glm::mat3_cast(m_LocalRotation);
    glm::mat4 local;
    local[0] = glm::vec4(r[0] * m_LocalScale.x, 0.0f);
    local[1] = glm::vec4(r[1] * m_LocalScale.y, 0.0f);
    local[2] = glm::vec4(r[2] * m_LocalScale.z, 0.0f);
    local[3] = glm::vec4(m_LocalPosition, 1.0f);
    if (m_Parent) {
        m_LocalToWorld = m_Parent->LocalToWorld() * local;
        // The rotation is carried as its own quaternion product, because scale is mixed into the
        // matrix columns.
        m_WorldRotation = m_Parent->Rotation() * m_LocalRotation;
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_Stale = false;
    m_BasisStale = false;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    m_LocalPosition = position;
    MarkStale();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // A unit quaternion keeps the matrix columns at exactly the local scale.
    m_LocalRotation = glm::normalize(rotation);
    MarkBasisStale();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(m_LocalRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    m_LocalScale = scale;
    MarkBasisStale();
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

// The parent's inverse matrix turns the world point into a local one: under an unrotated parent at
// x = 10 with scale 2, world x = 14 is stored as 2.
void Transform::SetPosition(const glm::vec3& position) {
    if (m_Parent)
        m_LocalPosition = glm::vec3(m_Parent->WorldToLocal() * glm::vec4(position, 1.0f));
    else
        m_LocalPosition = position;
    MarkStale();
}

glm::quat Transform::Rotation() const {
    // Called for its side effect: it brings m_WorldRotation up to date before it is returned.
    LocalToWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Takes the parent's turn out of the world rotation: a yaw of 120 under a parent at 90 is
    // stored as 30.
    m_LocalRotation = glm::normalize(m_Parent ? glm::inverse(m_Parent->Rotation()) * rotation : rotation);
    MarkBasisStale();
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

// Multiplies scales axis by axis up the chain and leaves rotation out, so it is approximate for a
// turned child under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    return m_Parent ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale;
}

// Both setters depend on the parent alone, so neither disturbs the other's result.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}
// Uses rotation only, so the vector keeps its length whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, -1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction, and normalizing zero would give
    // NaN, so the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(glm::quatLookAt(glm::normalize(direction), worldUp));
}

// The walk starts at this transform, so it counts as a child of itself; SetParent uses that to
// refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return t;
}

// Every refusal comes before the first change, so a rejected call leaves the tree as it was.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    // An object on its way out (a destroy hook moving it away) must not end up under a live parent:
    // its memory goes at the end of the frame and the parent would keep pointing at it.
    if (parent && GetGameObject()->m_Destroyed) {
        Log::Error("SetParent: '" + Name() + "' is being destroyed and cannot be moved");
        return;
    }
    // A live object is not moved under a destroyed one (it would be freed with it). Objects still
    // being built (created or copied under it) go ahead and are destroyed with their parent.
    if (parent && parent->GetGameObject()->m_Destroyed && !GetGameObject()->m_Building) {
        Log::Error("SetParent: '" + parent->Name() + "' has been destroyed; '" + Name() +
                   "' stays where it is");
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + Name() + "' cannot become a child of itself or of its own descendant");
        return;
    }
    // Read before the links change, since afterwards these would be computed through the new
    // parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = parent;
    // The object becomes the last sibling.
    if (parent) parent->m_Children.push_back(this);
    m_Stale = false;  // force the subtree walk below
    MarkBasisStale();
    // Without this the local values stay, and the object moves along into the new parent's space.
    if (worldPositionStays) {
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 3 gives local 2; for a parent scale near zero the
        // world value is kept instead of dividing.
        auto safeDivide = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    GameObject* object = GetGameObject();
    World* world = object->GetWorld();
    // A child lives in its parent's scene.
    if (parent && parent->GetGameObject()->GetScene() != object->GetScene())
        world->MoveToScene(*object, parent->GetGameObject()->GetScene());
    world->OnHierarchyChanged(*object);
}

// Follows names separated by slashes, one level of direct children per name, taking the first
// match in sibling order. "Arm/Hand" looks for Arm here, then Hand under Arm. A missing name or an
// empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children)
            if (child->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

size_t Transform::SiblingIndex() const {
    if (!m_Parent) return 0;
    const auto& siblings = m_Parent->m_Children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!m_Parent) return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions without this transform, as it has just been taken out. With
    // children A, B, C, moving A to 5 is cut to 2 and gives B, C, A.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

}  // namespace Platform
