#pragma once
// Each play puts one copy of a template into the scene, at a position chosen by a mode plus an offset
// and turned by a rotation chosen by a second mode, and announces it through OnSpawn. Copies are fresh
// (optionally under a parent) or taken from a fixed pool built at initialisation (an exhausted pool
// gives none, and OnSpawn is told so with an empty object).

#include <string>

#include <glm/vec3.hpp>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/events/EventHook.h"
#include "platform/feedback/FeedbackEffect.h"
#include "platform/pool/SimpleObjectPooler.h"

namespace Corvane::Feedbacks {

class CorvaneFeedbackInstantiateObject final
    : public Platform::FeedbackEffectOf<CorvaneFeedbackInstantiateObject> {
public:
    static constexpr const char* kTypeName = "CorvaneFeedbackInstantiateObject";
    enum class PositionModes : int32_t {
        FeedbackPosition = 0,
        Transform = 1,
        WorldPosition = 2,
        LocalPosition = 3,
        Script = 4
    };
    enum class RotationModes : int32_t {
        FeedbackPosition = 0,
        Transform = 1,
        WorldPosition = 2,
        LocalPosition = 3,
        Script = 4
    };

    Platform::TemplateRef<Platform::GameObject> ObjectToInstantiate;
    Platform::Ref<Platform::Transform> m_Parent;
    PositionModes PositionMode = PositionModes::FeedbackPosition;
    RotationModes m_RotationMode = RotationModes::FeedbackPosition;
    Platform::Ref<Platform::Transform> TargetTransform;
    glm::vec3 TargetPosition{0.0f};
    glm::vec3 m_TargetRotation{0.0f};
    glm::vec3 VfxPositionOffset{0.0f};
    bool VfxCreateObjectPool = false;
    int32_t VfxObjectPoolSize = 5;
    bool m_MutualizeWaitingPools = false;
    std::string m_PoolName;
    bool m_NestWaitingPool = true;
    Platform::EventHook<Platform::GameObject*> OnSpawn;

    CorvaneFeedbackInstantiateObject() = default;

    virtual glm::vec3 GetPosition(const glm::vec3& position) const;
    virtual glm::vec3 GetRotation(const glm::vec3& rotation) const;

    Platform::SimpleObjectPooler* Pool() const { return m_ObjectPool.Get(); }
    Platform::GameObject* LastSpawned() const { return m_NewGameObject.Get(); }

    template <class V>
    void Fields(V& v) {
        FeedbackEffect::Fields(v);
        v("ObjectToInstantiate", ObjectToInstantiate);
        v("m_Parent", m_Parent);
        v("PositionMode", PositionMode);
        v("m_RotationMode", m_RotationMode);
        v("TargetTransform", TargetTransform);
        v("TargetPosition", TargetPosition);
        v("m_TargetRotation", m_TargetRotation);
        v("VfxPositionOffset", VfxPositionOffset);
        v("VfxCreateObjectPool", VfxCreateObjectPool);
        v("VfxObjectPoolSize", VfxObjectPoolSize);
        v("m_MutualizeWaitingPools", m_MutualizeWaitingPools);
        v("m_PoolName", m_PoolName);
        v("m_NestWaitingPool", m_NestWaitingPool);
        v("OnSpawn", OnSpawn);
    }

protected:
    void CustomInitialize(Platform::GameObject& owner) override;
    void CustomPlay(const glm::vec3& position, float intensity) override;

private:
    void Place(Platform::GameObject& copy, const glm::vec3& position) const;

    Platform::Ref<Platform::SimpleObjectPooler> m_ObjectPool;
    Platform::Ref<Platform::GameObject> m_NewGameObject;
};

}  // namespace Corvane::Feedbacks
