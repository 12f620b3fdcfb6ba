#pragma once
// Field lists and JSON. Every record and component lists its editor fields once, in declaration order:
//
//   template <class V> void Fields(V& v) {
//       Base::Fields(v);
//       v("m_Speed", m_Speed);
//       v("m_Target", m_Target);
//   }
//
// and that one list drives reading (FieldReader: start from the defaults, present keys overwrite,
// unknown keys are ignored, a value of the wrong type keeps the default and logs a warning), writing
// (FieldWriter: compact, in field order) and the reference remapping of copies (RefRemapper).
//
// Value forms: numbers, booleans and texts as themselves; enums as integers; vectors and quaternions as
// {"x":..,"y":..} objects (arrays [x, y, ...] are read too; a 3-element array for a rotation is Euler
// degrees); colours as {"r","g","b","a"} (also "#RRGGBB[AA]" or an array); lists as arrays; nested
// records as objects; references to objects and components as the object's path inside the file
// ("Root/Child"), to assets as the asset's name, to templates as the template's name; null is empty.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/Color.h"
#include "platform/Curve.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SettingsAsset.h"

namespace Platform {

using Json = nlohmann::ordered_json;

// Parses text without throwing; a discarded value on error.
Json ParseJson(const std::string& text, bool* ok = nullptr);
// Compact text of a value.
std::string DumpJson(const Json& value);

// A reference to a content template: copied by Instantiate, never run itself.
template <class T = GameObject>
struct TemplateRef {
    std::string name;
    Ref<GameObject> root;  // the template's root object

    T* Get() const {
        GameObject* object = root.Get();
        if (!object) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return object;
        else
            return object->GetComponent<T>();
    }
    explicit operator bool() const { return Get() != nullptr; }
};

// --- Contexts ------------------------------------------------------------------------------------

class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Where values come from, for warnings ("scene Level1, object Gang, GangSettings").
    std::string where;

    void Warn(const char* field, const Json& value, const char* expected) const;

    virtual SettingsAsset* FindAsset(const std::string& name, bool (*isWantedType)(const SettingsAsset*));
    virtual GameObject* FindTemplate(const std::string& name);
    // Object paths resolve once the whole file is built; `assign` receives the object (or null).
    virtual void DeferObjectRef(const std::string& path, std::function<void(GameObject*)> assign);
    // Deferred references queued after a mark can be dropped when their field is restored.
    virtual size_t DeferredMark() const { return 0; }
    virtual void CancelDeferredSince(size_t /*mark*/) {}
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // The path of an object inside what is being written, or empty when it lies outside.
    virtual std::string PathOf(const GameObject& object) const;
};

// Maps ids of an original tree to the ids of its copy (sorted by original index).
class RemapTable {
public:
    explicit RemapTable(std::vector<std::pair<ObjectId, ObjectId>> pairs);
    // The copy's id, or the same id when it lies outside the copied tree.
    ObjectId Map(ObjectId id) const;

private:
    std::vector<std::pair<ObjectId, ObjectId>> m_Pairs;
};

// --- Value conversions ---------------------------------------------------------------------------

template <class T>
concept HasFields = requires(T& t, int& visitor) {
    t.template Fields<int>(visitor);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsTemplateRef : std::false_type {};
template <class T>
struct IsTemplateRef<TemplateRef<T>> : std::true_type {};

bool FromJson(const Json& j, bool& v, ReadContext&);
bool FromJson(const Json& j, int32_t& v, ReadContext&);
bool FromJson(const Json& j, int64_t& v, ReadContext&);
bool FromJson(const Json& j, float& v, ReadContext&);
bool FromJson(const Json& j, double& v, ReadContext&);
bool FromJson(const Json& j, std::string& v, ReadContext&);
bool FromJson(const Json& j, glm::vec2& v, ReadContext&);
bool FromJson(const Json& j, glm::vec3& v, ReadContext&);
bool FromJson(const Json& j, glm::vec4& v, ReadContext&);
bool FromJson(const Json& j, glm::quat& v, ReadContext&);
bool FromJson(const Json& j, Color& v, ReadContext&);

void ToJson(Json& j, bool v, WriteContext&);
void ToJson(Json& j, int32_t v, WriteContext&);
void ToJson(Json& j, int64_t v, WriteContext&);
void ToJson(Json& j, float v, WriteContext&);
void ToJson(Json& j, double v, WriteContext&);
void ToJson(Json& j, const std::string& v, WriteContext&);
void ToJson(Json& j, const glm::vec2& v, WriteContext&);
void ToJson(Json& j, const glm::vec3& v, WriteContext&);
void ToJson(Json& j, const glm::vec4& v, WriteContext&);
void ToJson(Json& j, const glm::quat& v, WriteContext&);
void ToJson(Json& j, const Color& v, WriteContext&);

const char* JsonTypeName(const Json& j);

struct FieldReader;
struct FieldWriter;

template <class T>
bool FromJson(const Json& j, T& value, ReadContext& ctx);
template <class T>
void ToJson(Json& j, const T& value, WriteContext& ctx);

struct FieldReader {
    const Json& json;
    ReadContext& ctx;

    template <class T>
    void operator()(const char* name, T& value) {
        auto it = json.find(name);
        if (it == json.end()) return;
        // Read in place (deferred references point at the field itself); restore on a bad value.
        T backup = value;
        const size_t mark = ctx.DeferredMark();
        if (!FromJson(*it, value, ctx)) {
            value = std::move(backup);
            ctx.CancelDeferredSince(mark);
            ctx.Warn(name, *it, ExpectedName<T>());
        }
    }

    template <class T>
    static const char* ExpectedName() {
        if constexpr (std::is_same_v<T, bool>)
            return "a boolean";
        else if constexpr (std::is_same_v<T, std::string>)
            return "a text";
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return "an integer";
        else if constexpr (std::is_floating_point_v<T>)
            return "a number";
        else if constexpr (IsVector<T>::value)
            return "a list";
        else if constexpr (IsRef<T>::value || IsTemplateRef<T>::value)
            return "a name or path";
        else
            return "an object";
    }
};

struct FieldWriter {
    Json& json;
    WriteContext& ctx;

    template <class T>
    void operator()(const char* name, const T& value) {
        ToJson(json[name], value, ctx);
    }
};

// Visits only references; everything else compiles to nothing.
struct RefRemapper {
    const RemapTable& table;

    template <class T>
    void operator()(const char*, T& value) {
        if constexpr (IsRef<T>::value) {
            value.SetId(table.Map(value.Id()));
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            if constexpr (IsRef<E>::value || HasFields<E>)
                for (auto& element : value)
                    (*this)("", element);
        } else if constexpr (HasFields<T>) {
            value.Fields(*this);
        }
    }
};

template <class T>
void ReadFields(T& record, const Json& json, ReadContext& ctx) {
    if (!json.is_object()) return;
    FieldReader reader{json, ctx};
    record.Fields(reader);
}

template <class T>
Json WriteFields(const T& record, WriteContext& ctx) {
    Json json = Json::object();
    FieldWriter writer{json, ctx};
    const_cast<T&>(record).Fields(writer);
    return json;
}

// Convenience for plain records (save files, remote values) that hold no object references.
template <class T>
bool ReadRecord(T& record, const std::string& text, const std::string& where) {
    bool ok = false;
    const Json json = ParseJson(text, &ok);
    if (!ok || !json.is_object()) return false;
    ReadContext ctx;
    ctx.where = where;
    ReadFields(record, json, ctx);
    return true;
}

template <class T>
std::string WriteRecord(const T& record) {
    WriteContext ctx;
    return DumpJson(WriteFields(record, ctx));
}

template <class T>
bool FromJson(const Json& j, T& value, ReadContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        int64_t raw = 0;
        if (!FromJson(j, raw, ctx)) return false;
        if (raw < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
            raw > static_cast<int64_t>(std::numeric_limits<U>::max()))
            return false;
        value = static_cast<T>(static_cast<U>(raw));
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        // Sized first so that elements keep their addresses while they are read.
        value.clear();
        value.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FromJson(j[i], value[i], ctx)) return false;
        return true;
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        if (j.is_null()) {
            value.Reset();
            return true;
        }
        if (!j.is_string()) return false;
        const std::string name = j.get<std::string>();
        if (name.empty()) {
            value.Reset();
            return true;
        }
        if constexpr (std::is_base_of_v<SettingsAsset, Target>) {
            value = Ref<Target>(static_cast<Target*>(ctx.FindAsset(
                name, +[](const SettingsAsset* a) { return dynamic_cast<const Target*>(a) != nullptr; })));
            if (!value) ctx.Warn("", j, "the name of a loaded asset");
            return true;
        } else {
            value.Reset();
            // The field lives in a heap-allocated component or record that outlives the load.
            Ref<Target>* target = &value;
            ctx.DeferObjectRef(name, [target](GameObject* object) {
                if constexpr (std::is_same_v<Target, GameObject>)
                    *target = Ref<GameObject>(object);
                else
                    *target = Ref<Target>(object ? object->GetComponent<Target>() : nullptr);
            });
            return true;
        }
    } else if constexpr (IsTemplateRef<T>::value) {
        if (j.is_null()) {
            value = T{};
            return true;
        }
        if (!j.is_string()) return false;
        value.name = j.get<std::string>();
        value.root = Ref<GameObject>(value.name.empty() ? nullptr : ctx.FindTemplate(value.name));
        if (!value.name.empty() && !value.root) ctx.Warn("", j, "the name of a template");
        return true;
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) return false;
        ReadFields(value, j, ctx);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
        return false;
    }
}

template <class T>
void ToJson(Json& j, const T& value, WriteContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
        j = static_cast<int64_t>(value);
    } else if constexpr (IsVector<T>::value) {
        j = Json::array();
        for (const auto& element : value) {
            Json item;
            ToJson(item, element, ctx);
            j.push_back(std::move(item));
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        auto* target = value.Get();
        if (!target) {
            j = nullptr;
        } else if constexpr (std::is_base_of_v<SettingsAsset, Target>) {
            j = target->Name();
        } else if constexpr (std::is_same_v<Target, GameObject>) {
            const std::string path = ctx.PathOf(*target);
            j = path.empty() ? Json(nullptr) : Json(path);
        } else {
            const std::string path = ctx.PathOf(*target->GetGameObject());
            j = path.empty() ? Json(nullptr) : Json(path);
        }
    } else if constexpr (IsTemplateRef<T>::value) {
        j = value.name.empty() ? Json(nullptr) : Json(value.name);
    } else if constexpr (HasFields<T>) {
        j = WriteFields(value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

}  // namespace Platform
