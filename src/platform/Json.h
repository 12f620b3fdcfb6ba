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

#include <cstddef>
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

// Whether registered types and feedback effects carry their JSON writers (TypeInfo::write). Off in the
// web build: the page reads content and never writes it back (saves are plain records, WriteRecord).
#ifndef GR_CONTENT_WRITERS
#define GR_CONTENT_WRITERS 1
#endif

namespace Platform {

using Json = nlohmann::ordered_json;

// How deep arrays and objects may nest in any file the game reads. Readers, copies and writers of
// values walk them recursively, so a deeper file would overflow the stack (the web build's first);
// real content stays far below this.
inline constexpr size_t kMaxJsonDepth = 256;

// Whether arrays and objects in the text nest at most `limit` deep (strings are skipped). Linear.
bool JsonDepthWithin(const std::string& text, size_t limit = kMaxJsonDepth);

// Parses text without throwing; a discarded value on error, or when it nests past kMaxJsonDepth.
// `problem`, when given, receives what is wrong in words.
Json ParseJson(const std::string& text, bool* ok = nullptr, std::string* problem = nullptr);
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

// Where a deferred object reference goes: the field and how to set it from the object found. A plain
// function per field type rather than a std::function per reference type (the web build's size).
struct DeferredRef {
    void* field = nullptr;
    void (*set)(void* field, GameObject* object) = nullptr;

    void operator()(GameObject* object) const { set(field, object); }
};

class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Where values come from, for warnings ("scene Level1, object Gang, GangSettings").
    std::string where;
    // Every warning of the read, in order (the first kMaxKeptWarnings of them), and how many there were:
    // a record that needed repairs is not what its file holds.
    static constexpr size_t kMaxKeptWarnings = 32;
    mutable std::vector<std::string> warnings;
    mutable size_t warningCount = 0;
    // While above 0, warnings are neither logged nor counted (a list read a second time).
    mutable int muted = 0;

    void Warn(const char* field, const Json& value, const char* expected) const;
    // Logs and counts one warning of this read.
    void Warning(const std::string& text) const;

    virtual SettingsAsset* FindAsset(const std::string& name, bool (*isWantedType)(const SettingsAsset*));
    virtual GameObject* FindTemplate(const std::string& name);
    // Object paths resolve once the whole file is built; `assign` receives the object (or null).
    virtual void DeferObjectRef(const std::string& path, DeferredRef assign);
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

// A number too large or small for the field becomes the field's nearest limit; false when j is not a
// number of the right kind (a fraction for an integer) or lies within range.
bool ClampToRange(const Json& j, int32_t& v);
bool ClampToRange(const Json& j, int64_t& v);
bool ClampToRange(const Json& j, float& v);

struct FieldReader;
struct FieldWriter;

template <class T>
bool FromJson(const Json& j, T& value, ReadContext& ctx);
template <class T>
void ToJson(Json& j, const T& value, WriteContext& ctx);

// The member of an object called name, or null. Out of line, like the field reads below: written out
// in every field of every type's reader and writer, the look-up and the reads were most of the web
// build's code.
const Json* FindField(const Json& json, const char* name);
// The member called name, added (null) when missing.
Json& FieldSlot(Json& json, const char* name);

// The read of one present field of a plain value type (see FieldReader::Read).
void ReadField(const Json& field, const char* name, bool& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, int32_t& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, int64_t& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, float& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, double& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, std::string& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, glm::vec2& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, glm::vec3& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, glm::vec4& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, glm::quat& value, ReadContext& ctx);
void ReadField(const Json& field, const char* name, Color& value, ReadContext& ctx);

template <class T>
concept ReadOutOfLine = requires(const Json& field, T& value, ReadContext& ctx) {
    ReadField(field, "", value, ctx);
};

struct FieldReader {
    const Json& json;
    ReadContext& ctx;

    template <class T>
    void operator()(const char* name, T& value) {
        const Json* field = FindField(json, name);
        if (!field) return;
        if constexpr (ReadOutOfLine<T>)
            ReadField(*field, name, value, ctx);
        else
            Read(*field, name, value, ctx);
    }

    // Read in place (deferred references point at the field itself); restore on a bad value.
    template <class T>
    static void Read(const Json& field, const char* name, T& value, ReadContext& ctx) {
        T backup = value;
        const size_t mark = ctx.DeferredMark();
        if (!FromJson(field, value, ctx)) {
            value = std::move(backup);
            ctx.CancelDeferredSince(mark);
            if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                          std::is_same_v<T, float>) {
                // A number past what the field holds keeps its sign at the field's limit: a coin balance
                // of 2^63 is the most the player can have, not nothing.
                if (ClampToRange(field, value)) {
                    ctx.Warning((ctx.where.empty() ? std::string() : ctx.where + ": ") + "field '" + name +
                                "': " + DumpJson(field) + " is outside what it holds; using " +
                                DumpJson(Json(value)));
                    return;
                }
            }
            ctx.Warn(name, field, ExpectedName<T>());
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
        ToJson(FieldSlot(json, name), value, ctx);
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
// `warnings`, when given, receives the warnings of the read (empty: the text held the record as is).
template <class T>
bool ReadRecord(T& record, const std::string& text, const std::string& where,
                std::vector<std::string>* warnings = nullptr, std::string* problem = nullptr) {
    bool ok = false;
    const Json json = ParseJson(text, &ok, problem);
    if (!ok || !json.is_object()) {
        if (ok && problem) *problem = std::string("it holds ") + JsonTypeName(json) + ", not an object";
        return false;
    }
    ReadContext ctx;
    ctx.where = where;
    ReadFields(record, json, ctx);
    if (warnings) {
        *warnings = std::move(ctx.warnings);
        if (ctx.warningCount > warnings->size())
            warnings->push_back("and " + std::to_string(ctx.warningCount - warnings->size()) + " more");
    }
    return true;
}

template <class T>
std::string WriteRecord(const T& record) {
    WriteContext ctx;
    return DumpJson(WriteFields(record, ctx));
}

// A list being read, seen apart from its element type.
struct ListAccess {
    void* list;
    void (*resize)(void* list, size_t count);  // empties it, then makes count default elements
    bool (*read)(const Json& element, void* list, size_t index, ReadContext& ctx);
};
// The list form of FromJson: false unless j is an array; a bad element is left out with a warning.
bool ReadList(const Json& j, const ListAccess& access, ReadContext& ctx);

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
        // Only sizing and reading one element depend on the element type; the rest is ReadList's.
        const ListAccess access{&value,
                                [](void* list, size_t count) {
                                    T& elements = *static_cast<T*>(list);
                                    elements.clear();
                                    elements.resize(count);
                                },
                                [](const Json& element, void* list, size_t index, ReadContext& context) {
                                    return FromJson(element, (*static_cast<T*>(list))[index], context);
                                }};
        return ReadList(j, access, ctx);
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
            ctx.DeferObjectRef(
                name, DeferredRef{&value, [](void* field, GameObject* object) {
                                      auto& target = *static_cast<Ref<Target>*>(field);
                                      if constexpr (std::is_same_v<Target, GameObject>)
                                          target = Ref<GameObject>(object);
                                      else
                                          target =
                                              Ref<Target>(object ? object->GetComponent<Target>() : nullptr);
                                  }});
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
