/*
 * Keeps one process-wide table of registered types, owned in one list and looked up by name or by
 * C++ type through two maps that point into it.
 */
#include "platform/TypeRegistry.h"

#include "platform/Log.h"

namespace Platform {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info) {
    // Registering twice (several test fixtures, several worlds) keeps the first entry.
    if (m_ByType.count(info.type)) return;
    if (m_ByName.count(info.name)) {
        Log::Error("TypeRegistry: two types are registered as '" + info.name + "'");
        return;
    }
    // The entry gets its own heap block first, so the pointers in both maps stay valid when
    // m_Types grows.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    m_ByName[owned->name] = owned.get();
    m_ByType[owned->type] = owned.get();
    m_Types.push_back(std::move(owned));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_ByName.find(std::string(name));
    return it == m_ByName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

}  // namespace Platform
