#pragma once
// Callback lists: the engine's multicast callbacks and every "list of callbacks" field of the game.
// Invoking takes a snapshot, so callbacks added or removed during delivery count from the next call.
// Connections are tokens; ScopedConnection ends its connection when it goes out of scope, and may
// outlive its signal (it then has nothing left to end). ConnectionList holds a subscriber's scoped
// connections so that one Clear (on disable) or its destruction ends them all.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

using ConnectionId = uint64_t;

class SignalBase {
public:
    SignalBase() = default;
    // A copy is another signal: it gets its own life token, so connections to the original do not
    // follow it.
    SignalBase(const SignalBase&) : SignalBase() {}
    SignalBase& operator=(const SignalBase&) { return *this; }
    virtual ~SignalBase() = default;
    virtual void Disconnect(ConnectionId id) = 0;

    // Expires with the signal: scoped connections hold it weakly to know whether it still lives.
    std::weak_ptr<SignalBase* const> LifeToken() const { return m_Life; }

private:
    std::shared_ptr<SignalBase* const> m_Life = std::make_shared<SignalBase* const>(this);
};

template <class... Args>
class Signal : public SignalBase {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    // A copied signal starts with no callbacks: connections belong to the object they were made on.
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }

    ConnectionId Connect(Callback callback) {
        const ConnectionId id = ++m_NextId;
        // A delivery in progress walks the shared list: growing it in place would move it under them.
        CopyOnWrite();
        m_Slots->push_back({id, std::move(callback)});
        return id;
    }

    void Disconnect(ConnectionId id) override {
        auto& slots = *m_Slots;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].id == id) {
                CopyOnWrite();
                m_Slots->erase(m_Slots->begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Clear() {
        CopyOnWrite();
        m_Slots->clear();
    }

    bool Empty() const { return m_Slots->empty(); }
    size_t Count() const { return m_Slots->size(); }

    void Invoke(Args... args) const {
        if (m_Slots->empty()) return;
        // Holding the list keeps it alive even if a callback changes or destroys this signal.
        std::shared_ptr<const std::vector<Slot>> snapshot = m_Slots;
        for (const Slot& slot : *snapshot)
            slot.callback(args...);
    }

private:
    struct Slot {
        ConnectionId id;
        Callback callback;
    };

    // Copy the list only when it is shared with a delivery in progress.
    void CopyOnWrite() {
        if (m_Slots.use_count() > 1) m_Slots = std::make_shared<std::vector<Slot>>(*m_Slots);
    }

    std::shared_ptr<std::vector<Slot>> m_Slots = std::make_shared<std::vector<Slot>>();
    ConnectionId m_NextId = 0;
};

// Ends its connection on destruction; movable, not copyable. Safe to outlive the signal.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(SignalBase& signal, ConnectionId id) : m_Signal(signal.LifeToken()), m_Id(id) {}
    ScopedConnection(ScopedConnection&& other) noexcept { *this = std::move(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Signal = std::exchange(other.m_Signal, {});
            m_Id = std::exchange(other.m_Id, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Reset(); }

    void Reset() {
        if (const auto signal = m_Signal.lock()) (*signal)->Disconnect(m_Id);
        m_Signal.reset();
        m_Id = 0;
    }
    // Connected while the signal lives and the connection was not reset or moved away.
    bool Connected() const { return m_Id != 0 && !m_Signal.expired(); }

private:
    std::weak_ptr<SignalBase* const> m_Signal;
    ConnectionId m_Id = 0;
};

// A subscriber's connections, ended together by Clear (a behaviour calls it when disabled) or on
// destruction.
class ConnectionList {
public:
    ConnectionList() = default;
    ConnectionList(ConnectionList&&) noexcept = default;
    ConnectionList& operator=(ConnectionList&& other) noexcept {
        if (this != &other) {
            Clear();
            m_Connections = std::move(other.m_Connections);
        }
        return *this;
    }
    // A copied subscriber starts unsubscribed.
    ConnectionList(const ConnectionList&) {}
    ConnectionList& operator=(const ConnectionList&) {
        Clear();
        return *this;
    }
    ~ConnectionList() { Clear(); }

    void Add(ScopedConnection connection) { m_Connections.push_back(std::move(connection)); }
    template <class... Args, class F>
    void Connect(Signal<Args...>& signal, F&& callback) {
        Add(ScopedConnection(signal, signal.Connect(std::forward<F>(callback))));
    }
    // Ends every connection, last made first.
    void Clear() {
        while (!m_Connections.empty())
            m_Connections.pop_back();
    }
    bool Empty() const { return m_Connections.empty(); }
    size_t Count() const { return m_Connections.size(); }

private:
    std::vector<ScopedConnection> m_Connections;
};

}  // namespace Platform
