#pragma once
// A listener of the event bus: a callback taking the event's parameters, with an identity used to
// remove it again. Two kinds:
//   EventListener::Bind<&Screen::OnPlayStart>(this)  -- a method of an engine object; two binds of
//       the same method on the same object are the same listener.
//   EventListener(callback) / EventListener(owner, callback)  -- a free callback; its copies are the
//       same listener, a newly made one is a different one.
// A listener tied to an engine object (the bound object, or `owner`) goes away with it: once the
// object is destroyed the bus no longer calls it, even in the middle of a delivery, and drops it.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "flow/EventParams.h"
#include "platform/Object.h"

namespace Corvane::Managers {

class EventListener {
public:
    using Callback = std::function<void(const EventParams&)>;

    EventListener() = default;
    explicit EventListener(Callback callback) : m_Callback(std::move(callback)), m_Token(NextToken()) {}
    EventListener(const Platform::Object& owner, Callback callback)
        : m_Callback(std::move(callback)), m_Owner(owner.Id()), m_Token(NextToken()) {}

    // Method takes (const EventParams&) or nothing.
    template <auto Method, class T>
    static EventListener Bind(T* object) {
        static_assert(std::is_base_of_v<Platform::Object, T>, "bind methods of engine objects");
        EventListener listener;
        listener.m_Owner = object->Id();
        listener.m_Method = &MethodKey<Method>::key;
        listener.m_Callback = [object](const EventParams& params) {
            if constexpr (std::is_invocable_v<decltype(Method), T*, const EventParams&>)
                (object->*Method)(params);
            else
                (object->*Method)();
        };
        return listener;
    }

    // False once the object it is tied to has been destroyed; a listener tied to nothing stays alive.
    bool IsAlive() const { return !m_Owner || Platform::ObjectRegistry::Resolve(m_Owner) != nullptr; }
    bool Empty() const { return !m_Callback; }

    void operator()(const EventParams& params) const {
        if (m_Callback) m_Callback(params);
    }

    bool operator==(const EventListener& other) const {
        return m_Owner == other.m_Owner && m_Method == other.m_Method && m_Token == other.m_Token;
    }

private:
    // One address per bound method: the identity of "the same method" without comparing
    // member-function pointers of unrelated types. Not const, so that no linker folds two keys.
    template <auto Method>
    struct MethodKey {
        static inline char key = 0;
    };
    static uint64_t NextToken() {
        static uint64_t last = 0;
        return ++last;
    }

    Callback m_Callback;
    Platform::ObjectId m_Owner;
    const void* m_Method = nullptr;
    uint64_t m_Token = 0;
};

}  // namespace Corvane::Managers
