#pragma once
// Runs a TimedTask on a temporary scene object of its own, so the task outlives whoever started it.
// The object is created in the active scene and removes itself once the task has ended; when that
// scene is unloaded first, the object and its task go with it and the task never finishes.

#include <string>

#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TimedTask.h"

namespace Platform {
class GameObject;
}

namespace Corvane::Core {

class TaskStarter final : public Platform::ObjectBehaviour {
public:
    // Creates the object "<_name>_routine" in the active scene and runs `task` on it. The handle is
    // empty when the task ended in its first step, and when it could not start at all (no world or
    // no active scene: logged, and the task is dropped without running).
    static Platform::TaskHandle StartTask(Platform::TimedTask task, const std::string& _name);

    // Runs `task` on this object, which is destroyed once the task has ended.
    Platform::TaskHandle RunTask(Platform::TimedTask task);

    template <class V>
    void Fields(V&) {}

private:
    static Platform::TimedTask RunThenRemove(Platform::TimedTask task,
                                             Platform::Ref<Platform::GameObject> host);
};

}  // namespace Corvane::Core
