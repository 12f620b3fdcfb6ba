#pragma once
// A modifier request: text keys to boxed values ("Speed", "Height", "Duration" as floats, "Recover"
// as a bool). A missing key or a value of another kind reads as the given fallback.

#include <map>
#include <string>
#include <variant>

namespace Corvane::RunnerGenerator {

using ModifierValue = std::variant<float, bool>;
using ModifierParams = std::map<std::string, ModifierValue>;

inline float ParamFloat(const ModifierParams& params, const std::string& key, float fallback = 0.0f) {
    const auto it = params.find(key);
    if (it == params.end()) return fallback;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    return fallback;
}

inline bool ParamBool(const ModifierParams& params, const std::string& key, bool fallback = false) {
    const auto it = params.find(key);
    if (it == params.end()) return fallback;
    if (const bool* value = std::get_if<bool>(&it->second)) return *value;
    return fallback;
}

}  // namespace Corvane::RunnerGenerator
