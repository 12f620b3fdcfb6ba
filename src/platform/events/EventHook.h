#pragma once
// EventHook: a callback list on a component that content can also bind. Code adds listeners at run
// time (AddListener / RemoveListener by token); content lists bindings, each naming an object, a
// component type on it and a method that the component's type has published in HookMethods.
// Invoke calls the bindings first, in list order, then the run-time listeners.
//
//   "OnReached": {"bindings": [{"target": "Gang/Member", "component": "MemberController",
//                               "method": "CreateBullet"}]}

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Signal.h"

namespace Platform {

// One content binding. `argument` is the text handed to methods that take one.
struct HookBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    std::string argument;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("component", component);
        v("method", method);
        v("argument", argument);
    }
};

// Methods that content may bind, per registered component type name.
class HookMethods {
public:
    using Method = std::function<void(Component&, const std::string& argument)>;

    static void Add(const std::string& typeName, const std::string& method, Method call);
    template <class T>
    static void Add(const std::string& typeName, const std::string& method, void (T::*call)()) {
        Add(typeName, method, [call](Component& c, const std::string&) { (static_cast<T&>(c).*call)(); });
    }
    template <class T>
    static void Add(const std::string& typeName, const std::string& method,
                    void (T::*call)(const std::string&)) {
        Add(typeName, method,
            [call](Component& c, const std::string& text) { (static_cast<T&>(c).*call)(text); });
    }
    static const Method* Find(const std::string& typeName, const std::string& method);

    // Calls one binding; a binding that names nothing callable is logged and skipped.
    static void Call(const HookBinding& binding, const std::string& argument);
};

template <class... Args>
class EventHook {
public:
    using Listener = std::function<void(Args...)>;

    std::vector<HookBinding> bindings;

    ConnectionId AddListener(Listener listener) { return m_Listeners.Connect(std::move(listener)); }
    // The same, ended when the returned connection goes (it must not outlive this hook).
    [[nodiscard]] ScopedConnection AddScopedListener(Listener listener) {
        const ConnectionId id = m_Listeners.Connect(std::move(listener));
        return ScopedConnection(m_Listeners, id);
    }
    void RemoveListener(ConnectionId id) { m_Listeners.Disconnect(id); }
    void RemoveAllListeners() { m_Listeners.Clear(); }
    size_t ListenerCount() const { return m_Listeners.Count(); }
    bool HasAnyCall() const { return !bindings.empty() || !m_Listeners.Empty(); }

    void Invoke(Args... args) const {
        if (!bindings.empty()) {
            // A hook whose one argument is a text passes it to bindings that leave theirs empty.
            const std::string passed = TextOf(args...);
            // Copied: a bound method may change this hook's bindings.
            const std::vector<HookBinding> snapshot = bindings;
            for (const HookBinding& binding : snapshot)
                HookMethods::Call(binding, binding.argument.empty() ? passed : binding.argument);
        }
        m_Listeners.Invoke(args...);
    }

    template <class V>
    void Fields(V& v) {
        v("bindings", bindings);
    }

private:
    template <class... A>
    static std::string TextOf(const A&... a) {
        if constexpr (sizeof...(A) == 1 && (std::is_convertible_v<const A&, std::string> && ...))
            return std::string(a...);
        else
            return {};
    }

    Signal<Args...> m_Listeners;
};

// Content may give a hook as {"bindings": [...]} or as the bare list of bindings.
template <class... Args>
bool FromJson(const Json& j, EventHook<Args...>& hook, ReadContext& ctx) {
    if (j.is_array()) return FromJson(j, hook.bindings, ctx);
    if (!j.is_object()) return false;
    ReadFields(hook, j, ctx);
    return true;
}

}  // namespace Platform
