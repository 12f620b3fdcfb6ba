/*
 * Spawns a copy of the template on each successful play, places it, remembers it and passes it to
 * OnSpawn. Initialisation decides the source: if it built a pool, plays draw from that pool,
 * otherwise they instantiate the template. Both routes share Place, which asks GetPosition and
 * GetRotation for the values of the chosen modes.
 */
#include "feedbacks/CorvaneFeedbackInstantiateObject.h"

#include "platform/Transform.h"
#include "platform/World.h"

namespace Corvane::Feedbacks {

void CorvaneFeedbackInstantiateObject::CustomInitialize(Platform::GameObject& owner) {
    if (!Active || !VfxCreateObjectPool) return;
    Platform::World& world = *owner.GetWorld();
    // A repeated initialisation replaces the pool: the pooled objects go first, then the object
    // that holds the pooler.
    if (Platform::SimpleObjectPooler* old = m_ObjectPool.Get()) {
        old->DestroyObjectPool();
        world.Destroy(old->GetGameObject());
    }
    if (m_PoolName.empty()) m_PoolName = "FeedbackObjectPool";
    Platform::GameObject* holder = world.CreateObject(m_PoolName);
    auto* pool = holder->AddComponent<Platform::SimpleObjectPooler>();
    // The settings have to be in place before FillObjectPool, which builds the copies from them.
    pool->GameObjectToPool = ObjectToInstantiate;
    pool->PoolSize = VfxObjectPoolSize;
    pool->PoolCanExpand = false;
    pool->MutualizeWaitingPools = m_MutualizeWaitingPools;
    pool->NestWaitingPool = m_NestWaitingPool;
    pool->FillObjectPool();
    m_ObjectPool = Platform::Ref<Platform::SimpleObjectPooler>(pool);
}

void CorvaneFeedbackInstantiateObject::CustomPlay(const glm::vec3& position, float) {
    const Platform::GameObject* source = ObjectToInstantiate.Get();
    // The template is needed for pooled plays too: without it the play ends here, OnSpawn stays
    // silent and LastSpawned keeps its earlier value.
    if (!Active || !source) return;
    Platform::GameObject* copy = nullptr;
    if (Platform::SimpleObjectPooler* pool = m_ObjectPool.Get()) {
        copy = pool->GetPooledObject();
        if (copy) {
            // Placed while still inactive, so the copy does not appear for a moment where it was
            // last used.
            Place(*copy, position);
            copy->SetActive(true);
        }
    } else {
        copy = Platform::Instantiate(*source);
        // The parent applies to fresh copies; pooled ones stay where the pooler put them in the
        // hierarchy.
        if (Platform::Transform* parent = m_Parent.Get()) copy->GetTransform()->SetParent(parent, true);
        Place(*copy, position);
    }
    // With an exhausted pool copy is null, so LastSpawned becomes empty as well.
    m_NewGameObject = Platform::Ref<Platform::GameObject>(copy);
    OnSpawn.Invoke(copy);
}

void CorvaneFeedbackInstantiateObject::Place(Platform::GameObject& copy, const glm::vec3& position) const {
    Platform::Transform& t = *copy.GetTransform();
    t.SetPosition(GetPosition(position));
    // The chosen rotation is combined with the one the copy already has instead of replacing it,
    // so a template's own tilt is kept.
    t.SetRotation(t.Rotation() * Platform::Transform::EulerToQuat(GetRotation(m_TargetRotation)));
}

// A missing owner, target or parent counts as the origin, leaving just the offset. For example, a
// parent at (1, 2, 0) with offset (0, 1, 0) gives (1, 3, 0).
glm::vec3 CorvaneFeedbackInstantiateObject::GetPosition(const glm::vec3& position) const {
    switch (PositionMode) {
        case PositionModes::FeedbackPosition:
            return (Owner() ? Owner()->GetTransform()->Position() : glm::vec3(0.0f)) + VfxPositionOffset;
        case PositionModes::Transform:
            return (TargetTransform.Get() ? TargetTransform.Get()->Position() : glm::vec3(0.0f)) +
                   VfxPositionOffset;
        case PositionModes::WorldPosition:
            return TargetPosition + VfxPositionOffset;
        case PositionModes::LocalPosition:
            return (m_Parent.Get() ? m_Parent.Get()->Position() : glm::vec3(0.0f)) + VfxPositionOffset;
        // Script mode uses the position handed to the play.
        default:
            return position + VfxPositionOffset;
    }
}

glm::vec3 CorvaneFeedbackInstantiateObject::GetRotation(const glm::vec3& rotation) const {
    switch (m_RotationMode) {
        case RotationModes::FeedbackPosition:
            return Owner() ? Owner()->GetTransform()->EulerAngles() : glm::vec3(0.0f);
        case RotationModes::Transform:
            return TargetTransform.Get() ? TargetTransform.Get()->EulerAngles() : glm::vec3(0.0f);
        case RotationModes::WorldPosition:
            return m_TargetRotation;
        case RotationModes::LocalPosition:
            // The angles are added axis by axis: a parent at (0, 30, 0) and a target rotation of
            // (0, 60, 0) give (0, 90, 0).
            return (m_Parent.Get() ? m_Parent.Get()->EulerAngles() : glm::vec3(0.0f)) + m_TargetRotation;
        default:
            // Place passes m_TargetRotation as the argument, so from there Script mode gives the
            // same result as WorldPosition.
            return rotation;
    }
}

}  // namespace Corvane::Feedbacks
