#pragma once
// ObjectBehaviour: a component with lifecycle hooks, called by the world in the frame order of
// World.h. Hooks are protected; only the world calls them.
//
// Lifecycle of one behaviour:
//   OnCreate   once, when its object is first active in the hierarchy (even if the behaviour is disabled)
//   OnEnable   each time it becomes enabled while its object is active
//   OnStart    once, before its first OnUpdate (and before its first OnPhysicsStep)
//   OnPhysicsStep / OnUpdate / OnAfterUpdate   while enabled and active
//   OnDisable  each time it stops being enabled-and-active; its tasks stop here
//   OnDestroy  once, when it or its object is destroyed (only if OnCreate ran)

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Contacts.h"
#include "platform/TimedTask.h"

namespace Platform {

class ObjectBehaviour : public Component {
public:
    ~ObjectBehaviour() override = default;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object that is active in the hierarchy: hooks and tasks run.
    bool IsActiveAndEnabled() const { return m_Live; }

    TaskHandle StartTask(TimedTask task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

protected:
    ObjectBehaviour() { m_IsBehaviour = true; }
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}

    // Only for behaviours on a camera's object.
    virtual void OnBeforeRender() {}
    virtual void OnAfterRender() {}

private:
    friend class World;
    friend class TaskScheduler;

    bool m_Enabled = true;
    bool m_Created = false;  // OnCreate ran
    bool m_Started = false;  // OnStart ran
    bool m_Live = false;     // OnEnable ran and OnDisable has not
    bool m_Destroyed = false;
    int32_t m_LiveIndex = -1;   // slot in the world's list of started behaviours
    int32_t m_StartIndex = -1;  // slot in the world's list waiting for OnStart
    std::vector<TaskHandle> m_Tasks;
};

}  // namespace Platform
