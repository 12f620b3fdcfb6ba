#pragma once
// A connection to a signal that an engine object owns (a component's or an asset's callback list). It
// ends itself when it goes, like ScopedConnection, but only while the owner is still there: when a
// scene is taken down the owner may be destroyed first, and its signal with it.
//
//   m_Clicks.emplace_back(*button, button->onClick, button->onClick.Connect([] { ... }));

#include <utility>

#include "platform/Object.h"
#include "platform/Signal.h"

namespace Platform {

class ObjectConnection {
public:
    ObjectConnection() = default;
    ObjectConnection(Object& owner, SignalBase& signal, ConnectionId id)
        : m_Owner(&owner), m_Signal(&signal), m_Id(id) {}
    ObjectConnection(ObjectConnection&& other) noexcept { *this = std::move(other); }
    ObjectConnection& operator=(ObjectConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Owner = std::exchange(other.m_Owner, Ref<Object>());
            m_Signal = std::exchange(other.m_Signal, nullptr);
            m_Id = std::exchange(other.m_Id, 0);
        }
        return *this;
    }
    ObjectConnection(const ObjectConnection&) = delete;
    ObjectConnection& operator=(const ObjectConnection&) = delete;
    ~ObjectConnection() { Reset(); }

    void Reset() {
        if (m_Signal && m_Owner.Get()) m_Signal->Disconnect(m_Id);
        m_Owner = Ref<Object>();
        m_Signal = nullptr;
        m_Id = 0;
    }
    bool Connected() const { return m_Signal && m_Owner.Get(); }

private:
    Ref<Object> m_Owner;
    SignalBase* m_Signal = nullptr;
    ConnectionId m_Id = 0;
};

}  // namespace Platform
