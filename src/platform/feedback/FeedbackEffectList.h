#pragma once
// The effect list of a FeedbackPlayer and the registry of effect types that content can name.
// In content a list is an array of {"type": "<registered name>", <fields of that effect>}; an
// unknown type or a malformed entry is logged and left out, the other entries stay.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/feedback/FeedbackEffect.h"

namespace Platform {

class FeedbackEffectTypes {
public:
    using Factory = std::function<std::unique_ptr<FeedbackEffect>()>;

    template <class T>
    static void Add(const std::string& name) {
        static_assert(std::is_base_of_v<FeedbackEffect, T>);
        Add(name, [] { return std::unique_ptr<FeedbackEffect>(new T()); });
    }
    static void Add(const std::string& name, Factory factory);
    // Empty when the name is not registered.
    static std::unique_ptr<FeedbackEffect> Create(const std::string& name);
    // Every registered name, sorted.
    static std::vector<std::string> Names();

private:
    static std::unordered_map<std::string, Factory>& Table();
};

// An owning, deep-copying list of effects.
class FeedbackEffectList {
public:
    FeedbackEffectList() = default;
    FeedbackEffectList(const FeedbackEffectList& other);
    FeedbackEffectList& operator=(const FeedbackEffectList& other);
    FeedbackEffectList(FeedbackEffectList&&) noexcept = default;
    FeedbackEffectList& operator=(FeedbackEffectList&&) noexcept = default;

    size_t size() const { return m_Effects.size(); }
    bool empty() const { return m_Effects.empty(); }
    FeedbackEffect* operator[](size_t index) const { return m_Effects[index].get(); }
    auto begin() const { return m_Effects.begin(); }
    auto end() const { return m_Effects.end(); }

    FeedbackEffect& Add(std::unique_ptr<FeedbackEffect> effect);
    void Clear() { m_Effects.clear(); }

    // Only reference remapping walks effects through the generic field visitors; reading and
    // writing go through FromJson / ToJson below.
    template <class V>
    void Fields(V& v) {
        if constexpr (std::is_same_v<V, RefRemapper>)
            for (auto& effect : m_Effects)
                effect->RemapRefs(v.table);
    }

private:
    std::vector<std::unique_ptr<FeedbackEffect>> m_Effects;
};

bool FromJson(const Json& j, FeedbackEffectList& list, ReadContext& ctx);
void ToJson(Json& j, const FeedbackEffectList& list, WriteContext& ctx);

}  // namespace Platform
