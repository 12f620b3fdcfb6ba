#pragma once
// TimedTask: a routine that runs over several frames, written as a C++ coroutine.
//
//   TimedTask Blink(GameObject& light) {
//       for (;;) {
//           light.SetActive(!light.ActiveSelf());
//           co_await WaitForSeconds{0.5f};
//       }
//   }
//   behaviour.StartTask(Blink(*light));
//
// A task belongs to the behaviour that started it and stops when that behaviour is disabled or
// destroyed (or its object deactivated). Starting runs the first step at once, up to the first wait.
// `co_await OtherTask()` runs a nested task: its first step runs at once and the outer task resumes
// right after the nested one ends. An exception thrown inside a task goes to the engine log as an
// exception-kind message and ends only that (nested) task: a task awaiting a nested task that threw
// resumes after its co_await as if the nested task had returned. A WaitUntil condition that throws
// ends its task. When each kind of wait resumes is part of the frame order documented in World.h.

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/Coroutine.h"

namespace Platform {

struct TaskRecord;

class TimedTask {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    // Control passes between nested tasks by plain calls, not by symmetric transfer: returning a
    // handle from await_suspend needs tail calls, which WebAssembly builds without the tail-call
    // feature cannot make (and older phone browsers lack). Nesting is shallow, so the stack is not
    // a concern.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskRecord* record = nullptr;         // the scheduler's record of the outermost task
        co::coroutine_handle<> continuation;  // the task awaiting this one, when nested
        bool runningInline = false;           // its first step runs inside the awaiting task's co_await

        TimedTask get_return_object() noexcept { return TimedTask(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    TimedTask() = default;
    explicit TimedTask(Handle handle) : m_Handle(handle) {}
    TimedTask(TimedTask&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    TimedTask& operator=(TimedTask&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    TimedTask(const TimedTask&) = delete;
    TimedTask& operator=(const TimedTask&) = delete;
    ~TimedTask() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }

    // Nested await.
    bool await_ready() const noexcept { return Done(); }
    // Runs the nested task's first step at once; the awaiting task goes straight on when that step
    // already finished it, and otherwise waits until the nested task's end resumes it.
    bool await_suspend(Handle awaiting) noexcept {
        promise_type& nested = m_Handle.promise();
        nested.record = awaiting.promise().record;
        nested.continuation = awaiting;
        nested.runningInline = true;
        m_Handle.resume();
        // The frame is still ours here: a finished task waits at its final suspend until destroyed.
        nested.runningInline = false;
        return !m_Handle.done();
    }
    void await_resume() const noexcept {}

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    void Destroy() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// Handle of a started task. Reads as not running once the task has ended or was stopped.
struct TaskHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const TaskHandle&) const = default;
};

// --- Waits ---------------------------------------------------------------------------------------

enum class TaskWait : uint8_t { None, Frame, PhysicsStep, EndOfFrame, Seconds, RealSeconds, Until };

// Common part of every wait: parks the task in the scheduler.
void SuspendTask(TimedTask::Handle task, TaskWait wait, double seconds, std::function<bool()> condition = {});

struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedTask::Handle task) const { SuspendTask(task, TaskWait::Frame, 0.0); }
    void await_resume() const noexcept {}
};

struct WaitForPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedTask::Handle task) const { SuspendTask(task, TaskWait::PhysicsStep, 0.0); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedTask::Handle task) const { SuspendTask(task, TaskWait::EndOfFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Game time (scaled). A duration of 0 or less still waits until the next frame.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedTask::Handle task) const { SuspendTask(task, TaskWait::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Real time: ignores the time scale.
struct WaitForRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedTask::Handle task) const { SuspendTask(task, TaskWait::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on, where frame waits resume.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(TimedTask::Handle task) const { SuspendTask(task, TaskWait::Until, 0.0, condition); }
    void await_resume() const noexcept {}
};

}  // namespace Platform
