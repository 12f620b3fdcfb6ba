/*
 * Passes a behaviour's enabling and its timed tasks on to the world of its game object. Without a
 * game object the enabled flag is still stored, but tasks neither start nor stop.
 */
#include "platform/ObjectBehaviour.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Platform {

void ObjectBehaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (GameObject* object = GetGameObject()) object->GetWorld()->OnBehaviourEnabledChanged(*this);
}

// Below 8 kept handles the list is not scanned; from 8 on, each start first drops the ended ones.
TaskHandle ObjectBehaviour::StartTask(TimedTask task) {
    GameObject* object = GetGameObject();
    if (!object) return {};
    World& world = *object->GetWorld();
    // Forget handles of tasks that have ended, so the list stays as long as what is running.
    if (m_Tasks.size() >= 8)
        m_Tasks.erase(std::remove_if(m_Tasks.begin(), m_Tasks.end(),
                                     [&](const TaskHandle& h) { return !world.Tasks().IsRunning(h); }),
                      m_Tasks.end());
    return world.Tasks().Start(*this, std::move(task));
}

void ObjectBehaviour::StopTask(TaskHandle handle) {
    if (GameObject* object = GetGameObject()) object->GetWorld()->Tasks().Stop(handle);
}

void ObjectBehaviour::StopAllTasks() {
    GameObject* object = GetGameObject();
    if (!object) return;
    // Taken out first, so the loop walks a list of its own whatever Stop does to m_Tasks.
    auto tasks = std::move(m_Tasks);
    m_Tasks.clear();
    for (const TaskHandle& handle : tasks)
        object->GetWorld()->Tasks().Stop(handle);
}

}  // namespace Platform
