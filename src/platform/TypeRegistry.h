#pragma once
// The types that content files can name. Each registered type brings the functions that its one
// field list generates: read, write, a copy for Instantiate (FieldCopy.h) and the reference
// remapping of copies.
// Registration is explicit (each library has one RegisterXTypes function), so nothing depends on
// static initialisers surviving the linker.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/FieldCopy.h"
#include "platform/Json.h"

namespace Platform {

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isAsset = false;
    // Plain function pointers: a std::function per type cost the web build a few hundred bytes each.
    std::unique_ptr<Object> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    void (*read)(Object&, const Json&, ReadContext&) = nullptr;
    void (*write)(const Object&, Json&, WriteContext&) = nullptr;  // null unless GR_CONTENT_WRITERS
    void (*remap)(Component&, const RemapTable&) = nullptr;
};

// A new default T. Out of line, so that create and clone share one copy of T's constructor.
template <class T>
[[gnu::noinline]] T* NewDefault() {
    return new T();
}

class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    void AddComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.create = [] { return std::unique_ptr<Object>(NewDefault<T>()); };
        info.clone = [](const Component& c) -> std::unique_ptr<Component> {
            std::unique_ptr<T> copy(NewDefault<T>());
            CopyFields(static_cast<const T&>(c), *copy);
            return copy;
        };
        info.read = [](Object& o, const Json& j, ReadContext& ctx) {
            ReadFields(static_cast<T&>(o), j, ctx);
        };
#if GR_CONTENT_WRITERS
        info.write = [](const Object& o, Json& j, WriteContext& ctx) {
            j = WriteFields(static_cast<const T&>(o), ctx);
        };
#endif
        info.remap = [](Component& c, const RemapTable& table) {
            RefRemapper remapper{table};
            static_cast<T&>(c).Fields(remapper);
        };
        Add(std::move(info));
    }

    template <class T>
    void AddAsset(std::string name) {
        static_assert(std::is_base_of_v<SettingsAsset, T>);
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.isAsset = true;
        if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Object>(new T()); };
        info.read = [](Object& o, const Json& j, ReadContext& ctx) {
            ReadFields(static_cast<T&>(o), j, ctx);
        };
        info.write = [](const Object& o, Json& j, WriteContext& ctx) {
            j = WriteFields(static_cast<const T&>(o), ctx);
        };
        Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Every registered type, in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& All() const {
        return m_Types;
    }

private:
    void Add(TypeInfo info);
    std::vector<std::unique_ptr<TypeInfo>> m_Types;
    std::unordered_map<std::string, TypeInfo*> m_ByName;
    std::unordered_map<std::type_index, TypeInfo*> m_ByType;
};

// The engine's own component types (camera, text label, ...).
void RegisterPlatformTypes();

}  // namespace Platform
