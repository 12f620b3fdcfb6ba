#pragma once
// The world: owns every scene object, runs the frame, and dispatches hooks and contacts.
//
// THE FRAME ORDER (World::Frame). Every hook and every task wait in the engine follows it:
//   1. Clock: the frame delta (capped by Time::MaximumDeltaTime, scaled by Time::TimeScale) is added
//      to the game time and to the physics accumulator; the frame count advances.
//   2. Input: systems poll the platform (touches, mouse, keys).
//   3. Scene operations: pending asynchronous loads and unloads advance by one step.
//   4. Physics steps, as many as the accumulator holds (fixed step, 0.02 s by default); in each:
//      OnPhysicsStep hooks of started behaviours (Time::DeltaTime reads the fixed step), then the
//      physics simulation and its contact hooks (trigger / collision / particle collision), then
//      tasks waiting for a physics step.
//   5. OnStart of every behaviour enabled since the last frame (before its first OnUpdate).
//   6. OnUpdate of started behaviours.
//   7. Tasks waiting a frame, a number of seconds (game or real time) or a condition.
//   8. OnAfterUpdate of started behaviours.
//   9. Rendering, per enabled camera in depth order: OnBeforeRender of the camera object's
//      behaviours, drawing, OnAfterRender; then every frame system's FrameEnded (the renderer draws
//      the screen-space interface over the cameras' pictures and closes the frame's statistics).
//  10. Tasks waiting for the end of the frame.
//  11. Deferred destruction: delayed destroys that are due are carried out, then the memory of
//      everything destroyed this frame is freed.
//
// Destroying an object takes it out at once: its OnDisable and OnDestroy hooks run inside the call,
// it leaves every search and every Ref to it reads empty; only its memory waits for step 11.
// Creating or instantiating an active object runs OnCreate and OnEnable of its components (in the
// order they are listed, parents before children) before the call returns.
// Lists of behaviours are guarded while iterated: behaviours enabled during a stage join from the
// next stage or frame, behaviours disabled during a stage are skipped from that moment.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/GameObject.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TaskScheduler.h"

namespace Platform {

class Scene;
class SceneManager;
class AssetDatabase;
class TemplateLibrary;
class Camera;
class World;

// A subsystem that takes part in the frame (input backend, physics, renderer).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void PollInput(World&) {}
    virtual void SimulatePhysics(World&, float /*step*/) {}
    virtual void RenderCamera(World&, Camera&) {}
    virtual void FrameEnded(World&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run (the most recently created one that is still alive).
    static World* Current();

    // --- Objects ---------------------------------------------------------------------------------
    // A new active object in the active scene (or under parent, in its scene).
    GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A copy of source (a template or a live object) with its internal references remapped.
    // Without a position the copy keeps the source's local placement under the new parent.
    GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Immediately with delay <= 0 (see the frame order above), else at step 11 once due.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);

    // The first active object's component of type T across the loaded scenes, in creation order.
    template <class T>
    T* FindFirstObjectOfType() const {
        for (const auto& object : m_Objects)
            if (object && object->m_ActiveInHierarchy)
                if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& object : m_Objects)
            if (object && object->m_ActiveInHierarchy)
                for (T* t : object->GetComponents<T>())
                    found.push_back(t);
        return found;
    }
    GameObject* FindObjectByName(std::string_view name) const;
    // Every live object (not templates), in creation order; the callback must not create or destroy.
    template <class F>
    void ForEachObject(F&& visit) const {
        for (const auto& object : m_Objects)
            if (object && !object->m_Destroyed) visit(*object);
    }
    size_t ObjectCount() const { return m_Objects.size() - m_ObjectHoles; }

    // --- Frame -----------------------------------------------------------------------------------
    void Frame(float realDeltaSeconds);
    int64_t FrameNumber() const;

    // --- Parts of the world ----------------------------------------------------------------------
    TaskScheduler& Tasks() { return m_Tasks; }
    SceneManager& Scenes() { return *m_Scenes; }
    AssetDatabase& Assets() { return *m_Assets; }
    TemplateLibrary& Templates() { return *m_Templates; }
    const std::string& ContentRoot() const { return m_ContentRoot; }
    void SetContentRoot(std::string root);

    FrameSystem& AddSystem(std::unique_ptr<FrameSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : m_Systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- Contact dispatch (the physics system calls these) --------------------------------------
    void SendTriggerEnter(GameObject& target, Collider& other);
    void SendTriggerStay(GameObject& target, Collider& other);
    void SendTriggerExit(GameObject& target, Collider& other);
    void SendTriggerEnter2D(GameObject& target, Collider2D& other);
    void SendTriggerStay2D(GameObject& target, Collider2D& other);
    void SendTriggerExit2D(GameObject& target, Collider2D& other);
    void SendCollisionEnter(GameObject& target, const Collision& collision);
    void SendCollisionStay(GameObject& target, const Collision& collision);
    void SendCollisionExit(GameObject& target, const Collision& collision);
    void SendParticleCollision(GameObject& target, GameObject& particleSystemObject);

    // --- Used by the engine's own parts ----------------------------------------------------------
    // Objects built by content loading or copying wait (no hooks) until Activate places them.
    GameObject* CreateBuildingObject(std::string name, Scene* scene, bool isTemplate);
    // A copy that waits, like a loaded object, for FinishBuilding (content files place template copies).
    GameObject* CopyForBuilding(const GameObject& source, Transform* parent, Scene* scene, bool asTemplate);
    void FinishBuilding(GameObject& root);
    void MoveToScene(GameObject& root, Scene* scene);
    void DestroySceneObjects(Scene& scene);
    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    const std::vector<Camera*>& Cameras() const { return m_Cameras; }
    // Called by GameObject / ObjectBehaviour / Transform when their state changes.
    void OnComponentAttached(GameObject& object, Component& component);
    void OnBehaviourEnabledChanged(ObjectBehaviour& behaviour);
    void OnHierarchyChanged(GameObject& object);
    // Runs a hook and reports an exception as an exception-kind log line instead of letting it out.
    template <class F>
    static void Guarded(const Component& where, F&& hook);
    static void ReportException(const Component* where, const char* what);

private:
    void PropagateActive(GameObject& object, bool parentActive);
    void EnableBehaviour(ObjectBehaviour& behaviour);
    void DisableBehaviour(ObjectBehaviour& behaviour);
    void CreateBehaviour(ObjectBehaviour& behaviour);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void AddObject(std::unique_ptr<GameObject> object);
    GameObject* Clone(const GameObject& source, Transform* parent, Scene* scene, bool asTemplate,
                      std::vector<std::pair<ObjectId, ObjectId>>& remap);

    template <class F>
    void ForEachLive(F&& hook);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void Render();
    void FlushDestroyed();
    void Compact();

    template <class F>
    void SendToBehaviours(GameObject& target, F&& hook);

    std::string m_ContentRoot;
    std::vector<std::unique_ptr<GameObject>> m_Objects;  // creation order, with holes until compacted
    size_t m_ObjectHoles = 0;
    std::vector<std::unique_ptr<GameObject>> m_Graveyard;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
    std::vector<Ref<GameObject>> m_ObjectsWithDeadComponents;
    struct TimedDestroy {
        Ref<Object> target;
        bool isObject;
        double due;
    };
    std::vector<TimedDestroy> m_TimedDestroys;

    std::vector<ObjectBehaviour*> m_Live;  // started, enabled and active; creation order, with holes
    size_t m_LiveHoles = 0;
    std::vector<ObjectBehaviour*> m_PendingStart;
    size_t m_PendingStartHoles = 0;
    int m_Iterating = 0;

    std::vector<Camera*> m_Cameras;
    std::vector<std::unique_ptr<FrameSystem>> m_Systems;
    TaskScheduler m_Tasks;
    std::unique_ptr<SceneManager> m_Scenes;
    std::unique_ptr<AssetDatabase> m_Assets;
    std::unique_ptr<TemplateLibrary> m_Templates;

    double m_Time = 0.0;
    double m_UnscaledTime = 0.0;
    double m_Accumulator = 0.0;
};

template <class F>
void World::Guarded(const Component& where, F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        ReportException(&where, e.what());
    } catch (...) {
        ReportException(&where, "unknown exception");
    }
}

// Shorthands for game code.
inline GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr) {
    return World::Current()->Instantiate(source, parent);
}
inline GameObject* Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr) {
    return World::Current()->Instantiate(source, position, rotation, parent);
}
inline void Destroy(GameObject* object, float delay = 0.0f) {
    World::Current()->Destroy(object, delay);
}
inline void Destroy(Component* component, float delay = 0.0f) {
    World::Current()->Destroy(component, delay);
}

}  // namespace Platform
