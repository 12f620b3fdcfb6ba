#include "platform/TaskScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Platform {

// --- Coroutine plumbing --------------------------------------------------------------------------

void TimedTask::FinalAwaiter::await_suspend(Handle finished) noexcept {
    const promise_type& promise = finished.promise();
    // Finished within its first step: the awaiting task is below us on the stack and goes on itself.
    if (promise.runningInline || !promise.continuation) return;
    // A nested task that finished later hands control back to the task that awaited it. That task may
    // destroy this frame, so nothing of it is touched after the call.
    co::coroutine_handle<> continuation = promise.continuation;
    continuation.resume();
}

namespace {
std::string OwnerTrace(const TaskRecord& record) {
    ObjectBehaviour* owner = record.owner.Get();
    if (!owner) return {};
    const TypeInfo* info = TypeRegistry::Global().Find(typeid(*owner));
    return "  at a task of " + (info ? info->name : std::string("a behaviour")) + " on '" + owner->Name() +
           "'\n";
}
}  // namespace

void TimedTask::promise_type::unhandled_exception() noexcept {
    const std::string where = record ? OwnerTrace(*record) : std::string();
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e.what(), where);
    } catch (...) {
        Log::Exception("unknown exception in a task", where);
    }
}

void SuspendTask(TimedTask::Handle task, TaskWait wait, double seconds, std::function<bool()> condition) {
    World* world = World::Current();
    assert(world && task.promise().record && "a wait outside a started task");
    world->Tasks().Suspend(task, wait, seconds, std::move(condition));
}

bool TaskHandle::IsRunning() const {
    World* world = World::Current();
    return world && world->Tasks().IsRunning(*this);
}

void TaskHandle::Stop() const {
    if (World* world = World::Current()) world->Tasks().Stop(*this);
}

// --- Scheduler -----------------------------------------------------------------------------------

TaskScheduler::~TaskScheduler() {
    for (TaskRecord& record : m_Records)
        if (record.inUse && record.root) record.root.destroy();
}

TaskRecord& TaskScheduler::Allocate() {
    if (!m_Free.empty()) {
        TaskRecord& record = m_Records[m_Free.back()];
        m_Free.pop_back();
        record.inUse = true;
        return record;
    }
    TaskRecord& record = m_Records.emplace_back();
    record.index = static_cast<uint32_t>(m_Records.size() - 1);
    record.inUse = true;
    return record;
}

TaskRecord* TaskScheduler::Find(TaskHandle handle) {
    if (handle.index >= m_Records.size()) return nullptr;
    TaskRecord& record = m_Records[handle.index];
    return record.inUse && record.generation == handle.generation ? &record : nullptr;
}

const TaskRecord* TaskScheduler::Find(TaskHandle handle) const {
    return const_cast<TaskScheduler*>(this)->Find(handle);
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    const TaskRecord* record = Find(handle);
    return record && !record->stopRequested;
}

TaskHandle TaskScheduler::Start(ObjectBehaviour& owner, TimedTask task) {
    if (!task.Valid()) return {};
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("A task could not be started on '" + owner.Name() +
                     "' because the behaviour is not active");
        return {};
    }
    TaskRecord& record = Allocate();
    record.root = task.Release();
    record.root.promise().record = &record;
    record.leaf = record.root;
    record.owner = Ref<ObjectBehaviour>(&owner);
    ++m_Running;
    const TaskHandle handle{record.index, record.generation};
    owner.m_Tasks.push_back(handle);
    Resume(record);
    return Find(handle) ? handle : TaskHandle{};
}

void TaskScheduler::Resume(TaskRecord& record) {
    record.wait = TaskWait::None;
    record.condition = nullptr;
    ++record.running;
    record.leaf.resume();
    --record.running;
    if (record.running == 0 && (record.root.done() || record.stopRequested)) Retire(record);
}

void TaskScheduler::Retire(TaskRecord& record) {
    // Destroying the outer frame destroys the nested tasks it holds.
    auto root = std::exchange(record.root, {});
    record.leaf = {};
    record.owner.Reset();
    record.condition = nullptr;
    record.wait = TaskWait::None;
    record.stopRequested = false;
    record.inUse = false;
    if (++record.generation == 0) record.generation = 1;
    m_Free.push_back(record.index);
    --m_Running;
    if (root) root.destroy();
}

void TaskScheduler::Stop(TaskHandle handle) {
    TaskRecord* record = Find(handle);
    if (!record) return;
    // A task that stops itself (directly or through its owner) is retired once its code unwinds.
    if (record->running > 0)
        record->stopRequested = true;
    else
        Retire(*record);
}

void TaskScheduler::Suspend(TimedTask::Handle task, TaskWait wait, double seconds,
                            std::function<bool()> condition) {
    TaskRecord& record = *task.promise().record;
    record.leaf = task;
    if (record.stopRequested) return;
    record.wait = wait;
    record.queuedFrame = m_Frame;
    record.queuedStep = m_Step;
    QueueEntry entry{record.index, record.generation, 0.0, 0};
    switch (wait) {
        case TaskWait::PhysicsStep:
            m_PhysicsQueue.push_back(entry);
            return;
        case TaskWait::EndOfFrame:
            m_EndOfFrameQueue.push_back(entry);
            return;
        case TaskWait::Seconds:
            record.wakeTime = m_Clock + std::max(0.0, seconds);
            entry.group = 1;
            entry.sortKey = record.wakeTime;
            break;
        case TaskWait::RealSeconds:
            record.wakeTime = m_UnscaledClock + std::max(0.0, seconds);
            entry.group = 2;
            entry.sortKey = record.wakeTime;
            break;
        case TaskWait::Until:
            record.condition = std::move(condition);
            break;
        case TaskWait::Frame:
        case TaskWait::None:
            break;
    }
    m_FrameQueue.push_back(entry);
}

TaskRecord* TaskScheduler::Valid(const QueueEntry& entry, TaskWait expected) {
    TaskRecord* record = Find(TaskHandle{entry.index, entry.generation});
    if (!record || record->stopRequested || record->wait != expected) return nullptr;
    return record;
}

void TaskScheduler::ResumeFrameWaits() {
    // Entries queued during this pass wait for the next frame; so do entries queued this frame.
    m_Scratch.swap(m_FrameQueue);
    m_FrameQueue.clear();
    m_Due.clear();
    for (const QueueEntry& entry : m_Scratch) {
        TaskRecord* record = Find(TaskHandle{entry.index, entry.generation});
        if (!record || record->stopRequested || record->wait == TaskWait::None) continue;
        bool due = record->queuedFrame < m_Frame;
        // Frame times are floats: five frames of 0.02 s add up to a hair under 0.1 s, and a 0.1 s
        // wait must not slip a whole frame for that.
        constexpr double kClockSlack = 1e-5;
        if (due && record->wait == TaskWait::Seconds) due = m_Clock + kClockSlack >= record->wakeTime;
        if (due && record->wait == TaskWait::RealSeconds)
            due = m_UnscaledClock + kClockSlack >= record->wakeTime;
        if (due && record->wait == TaskWait::Until) {
            // A condition that throws is part of its task: the task ends, as for any error inside it.
            // The condition is held here while it runs: it may stop its own task (deactivating or
            // destroying the owner), which clears the record under it.
            const TaskHandle self{entry.index, entry.generation};
            std::function<bool()> condition = std::move(record->condition);
            const char* failure = nullptr;
            std::string what;
            try {
                due = !condition || condition();
            } catch (const std::exception& e) {
                what = e.what();
                failure = what.c_str();
            } catch (...) {
                failure = "unknown exception";
            }
            record = Find(self);
            if (!record || record->stopRequested) continue;
            if (failure) {
                Log::Exception(std::string("in a wait condition: ") + failure, OwnerTrace(*record));
                Retire(*record);
                continue;
            }
            record->condition = std::move(condition);
        }
        (due ? m_Due : m_FrameQueue).push_back(entry);
    }
    m_Scratch.clear();
    // Frame waits in queue order, then timed waits in the order they fall due.
    // Usually every due entry is a frame wait, already in order: check before paying for a sort.
    const auto fallsDueBefore = [](const QueueEntry& a, const QueueEntry& b) {
        return a.group != b.group ? a.group < b.group : a.sortKey < b.sortKey;
    };
    if (!std::is_sorted(m_Due.begin(), m_Due.end(), fallsDueBefore))
        std::stable_sort(m_Due.begin(), m_Due.end(), fallsDueBefore);
    std::vector<QueueEntry> due;
    due.swap(m_Due);
    for (const QueueEntry& entry : due) {
        TaskRecord* record = Find(TaskHandle{entry.index, entry.generation});
        if (record && !record->stopRequested && record->wait != TaskWait::None) Resume(*record);
    }
    due.clear();
    if (m_Due.empty()) m_Due.swap(due);
}

void TaskScheduler::ResumePhysicsStepWaits() {
    std::vector<QueueEntry> queue;
    queue.swap(m_PhysicsQueue);
    for (const QueueEntry& entry : queue) {
        TaskRecord* record = Valid(entry, TaskWait::PhysicsStep);
        if (!record) continue;
        if (record->queuedStep < m_Step)
            Resume(*record);
        else
            m_PhysicsQueue.push_back(entry);
    }
}

void TaskScheduler::ResumeEndOfFrameWaits() {
    std::vector<QueueEntry> queue;
    queue.swap(m_EndOfFrameQueue);
    for (const QueueEntry& entry : queue)
        if (TaskRecord* record = Valid(entry, TaskWait::EndOfFrame)) Resume(*record);
}

}  // namespace Platform
