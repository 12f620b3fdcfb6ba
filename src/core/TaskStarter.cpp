#include "core/TaskStarter.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Corvane::Core {

Platform::TimedTask TaskStarter::RunThenRemove(Platform::TimedTask task,
                                               Platform::Ref<Platform::GameObject> host) {
    // An exception inside `task` ends only `task` (it is logged); the host is removed all the same.
    co_await task;
    if (Platform::GameObject* object = host.Get()) object->GetWorld()->Destroy(object);
}

Platform::TaskHandle TaskStarter::StartTask(Platform::TimedTask task, const std::string& _name) {
    Platform::World* world = Platform::World::Current();
    if (!world) {
        Platform::Log::Error("TaskStarter: no running world; the task '" + _name + "' was not started");
        return {};
    }
    Platform::GameObject* object = world->CreateObject(_name + "_routine");
    auto* starter = object->AddComponent<TaskStarter>();
    if (!starter->IsActiveAndEnabled()) {
        // Without an active scene the object is never placed, so its task could never run.
        Platform::Log::Error("TaskStarter: no active scene; the task '" + _name + "' was not started");
        world->Destroy(object);
        return {};
    }
    return starter->RunTask(std::move(task));
}

Platform::TaskHandle TaskStarter::RunTask(Platform::TimedTask task) {
    return ObjectBehaviour::StartTask(
        RunThenRemove(std::move(task), Platform::Ref<Platform::GameObject>(GetGameObject())));
}

}  // namespace Corvane::Core
