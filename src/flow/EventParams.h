#pragma once
// The values passed with every bus event: text keys to values of any type. Level-loop events carry
// "levelindex" (an int32_t), tutorial events carry "id" (a std::string). Listeners read values by
// their exact type, so a value stored as another type reads as missing rather than as garbage.

#include <any>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Managers {

class EventParams {
public:
    static constexpr const char* kLevelIndex = "levelindex";
    static constexpr const char* kId = "id";

    EventParams() = default;
    EventParams(std::initializer_list<std::pair<std::string, std::any>> values) {
        for (const auto& [key, value] : values)
            Set(key, value);
    }

    // Adds the key, or replaces its value.
    void Set(std::string_view key, std::any value) {
        for (auto& entry : m_Values)
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        m_Values.emplace_back(std::string(key), std::move(value));
    }

    // The value under key if it is held as a T; null when the key is missing or holds another type.
    template <class T>
    const T* Find(std::string_view key) const {
        for (const auto& entry : m_Values)
            if (entry.first == key) return std::any_cast<T>(&entry.second);
        return nullptr;
    }
    template <class T>
    T Get(std::string_view key, T fallback = T{}) const {
        const T* value = Find<T>(key);
        return value ? *value : fallback;
    }

    bool Contains(std::string_view key) const {
        for (const auto& entry : m_Values)
            if (entry.first == key) return true;
        return false;
    }
    size_t Size() const { return m_Values.size(); }
    bool Empty() const { return m_Values.empty(); }

private:
    // Events carry one or two values: a flat list beats a hash table here.
    std::vector<std::pair<std::string, std::any>> m_Values;
};

}  // namespace Corvane::Managers
