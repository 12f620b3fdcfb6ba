/*
 * Resolves text bindings to member functions through one process-wide map keyed by component type
 * name and method name. Add fills the map; Call looks the pair up, searches the target object for
 * a living component of that type and runs the stored callable on it. A lookup that fails logs a
 * warning and returns, so one bad binding does not keep the caller from its remaining ones.
 */
#include "platform/events/EventHook.h"

#include <map>
#include <typeinfo>
#include <utility>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace Platform {

namespace {
std::map<std::pair<std::string, std::string>, HookMethods::Method>& Table() {
    static std::map<std::pair<std::string, std::string>, HookMethods::Method> table;
    return table;
}
}  // namespace

void HookMethods::Add(const std::string& typeName, const std::string& method, Method call) {
    // Registering the same pair again replaces the earlier callable.
    Table()[{typeName, method}] = std::move(call);
}

const HookMethods::Method* HookMethods::Find(const std::string& typeName, const std::string& method) {
    auto it = Table().find({typeName, method});
    return it == Table().end() ? nullptr : &it->second;
}

void HookMethods::Call(const HookBinding& binding, const std::string& argument) {
    GameObject* object = binding.target.Get();
    if (!object) {
        Log::Warning("EventHook: the binding to " + binding.component + "." + binding.method +
                     " has no target object");
        return;
    }
    const Method* method = Find(binding.component, binding.method);
    const TypeInfo* type = TypeRegistry::Global().Find(binding.component);
    if (!method || !type) {
        Log::Warning("EventHook: " + binding.component + "." + binding.method +
                     " is not a bindable method (object '" + object->Name() + "')");
        return;
    }
    for (const auto& owned : object->Components()) {
        Component& component = *owned;
        // The dynamic type must match exactly, so a component derived from the named type is
        // passed over. Only the first match is called.
        if (component.IsAlive() && std::type_index(typeid(component)) == type->type) {
            (*method)(component, argument);
            return;
        }
    }
    Log::Warning("EventHook: object '" + object->Name() + "' has no " + binding.component + " for " +
                 binding.method);
}

}  // namespace Platform
