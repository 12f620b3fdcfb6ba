#pragma once
// Runs the TimedTasks of one world. Records live in a deque (stable addresses, reused through a free
// list); queues hold generational handles, so a task stopped while queued is simply skipped.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/TimedTask.h"

namespace Platform {

class ObjectBehaviour;

struct TaskRecord {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool inUse = false;
    TimedTask::Handle root;
    co::coroutine_handle<> leaf;  // the innermost nested task, the one that waits
    Ref<ObjectBehaviour> owner;
    TaskWait wait = TaskWait::None;
    double wakeTime = 0.0;
    int64_t queuedFrame = 0;
    int64_t queuedStep = 0;
    std::function<bool()> condition;
    int running = 0;  // > 0 while its code is on the stack
    bool stopRequested = false;
};

class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Runs the first step at once. Returns an empty handle when the task is empty or ends in its
    // first step.
    TaskHandle Start(ObjectBehaviour& owner, TimedTask task);
    void Stop(TaskHandle handle);
    bool IsRunning(TaskHandle handle) const;
    size_t RunningCount() const { return m_Running; }

    // Frame stages (see World.h for their place in the frame).
    void ResumePhysicsStepWaits();
    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    void SetClock(double time, double unscaledTime, int64_t frame) {
        m_Clock = time;
        m_UnscaledClock = unscaledTime;
        m_Frame = frame;
    }
    void SetPhysicsStep(int64_t step) { m_Step = step; }

    // Called by waits from inside a running task.
    void Suspend(TimedTask::Handle task, TaskWait wait, double seconds, std::function<bool()> condition);

private:
    friend class World;
    struct QueueEntry {
        uint32_t index;
        uint32_t generation;
        double sortKey;
        // Full width on purpose: with a 4-byte group, copying an entry reads the padding beside a value
        // just written, which stalls the store buffer on every queued wait.
        int64_t group;
    };

    TaskRecord* Find(TaskHandle handle);
    const TaskRecord* Find(TaskHandle handle) const;
    TaskRecord& Allocate();
    void Resume(TaskRecord& record);
    void Retire(TaskRecord& record);
    TaskRecord* Valid(const QueueEntry& entry, TaskWait expected);

    std::deque<TaskRecord> m_Records;
    std::vector<uint32_t> m_Free;
    std::vector<QueueEntry> m_FrameQueue;
    std::vector<QueueEntry> m_PhysicsQueue;
    std::vector<QueueEntry> m_EndOfFrameQueue;
    std::vector<QueueEntry> m_Scratch;
    std::vector<QueueEntry> m_Due;
    size_t m_Running = 0;
    double m_Clock = 0.0;
    double m_UnscaledClock = 0.0;
    int64_t m_Frame = 0;
    int64_t m_Step = 0;
};

}  // namespace Platform
