#pragma once
// Callback lists: the engine's multicast callbacks and every "list of callbacks" field of the game.
// Invoking takes a snapshot, so callbacks added or removed during delivery count from the next call.
// Connections are tokens; ScopedConnection ends its connection when it goes out of scope.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

using ConnectionId = uint64_t;

class SignalBase {
public:
    virtual ~SignalBase() = default;
    virtual void Disconnect(ConnectionId id) = 0;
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

// Ends its connection on destruction; movable, not copyable.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(SignalBase& signal, ConnectionId id) : m_Signal(&signal), m_Id(id) {}
    ScopedConnection(ScopedConnection&& other) noexcept { *this = std::move(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Signal = std::exchange(other.m_Signal, nullptr);
            m_Id = std::exchange(other.m_Id, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Reset(); }

    void Reset() {
        if (m_Signal) m_Signal->Disconnect(m_Id);
        m_Signal = nullptr;
        m_Id = 0;
    }
    bool Connected() const { return m_Signal != nullptr; }

private:
    SignalBase* m_Signal = nullptr;
    ConnectionId m_Id = 0;
};

}  // namespace Platform
