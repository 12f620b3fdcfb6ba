/*
 * Builds the key-to-text map that answers remote configuration lookups. LoadRemoteConfig picks and
 * reads the file, FromJsonText turns its members into values, and GetValue searches the result.
 * Each failure on the way ends in a usable, possibly empty configuration, so callers get a
 * non-null pointer and their own defaults.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/Json.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {

std::string StaticRemoteConfig::GetValue(const std::string& key, const std::string& defaultValue) const {
    // An empty text stored for a key still counts as its value; only an absent key gives the
    // default.
    auto it = m_Values.find(key);
    return it == m_Values.end() ? defaultValue : it->second;
}

StaticRemoteConfig StaticRemoteConfig::FromJsonText(const std::string& text, const std::string& where) {
    StaticRemoteConfig config;
    // Depth is checked on the raw text, so input nested too deeply never reaches the parser and
    // root stays null.
    const bool shallow = JsonDepthWithin(text);
    const Json root = shallow ? ParseJson(text) : Json();
    if (!shallow || root.is_discarded() || !root.is_object()) {
        Log::Warning("RemoteConfig: " + where +
                     (shallow ? " is not a JSON object"
                              : " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels") +
                     "; using the defaults");
        return config;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it->is_object()) {
            // The object {"a": 1} is stored as {"a":1}. The replace handler substitutes invalid
            // UTF-8, where the default one would throw.
            config.Set(it.key(), it->dump(-1, ' ', false, Json::error_handler_t::replace));
        } else if (it->is_string()) {
            config.Set(it.key(), it->get<std::string>());
        } else {
            Log::Warning("RemoteConfig: " + where + ": the value of \"" + it.key() +
                         "\" is neither an object nor a JSON text; using its default");
        }
    }
    return config;
}

std::unique_ptr<StaticRemoteConfig> LoadRemoteConfig(const std::string& explicitPath,
                                                     const std::string& dataFolder) {
    std::string path = explicitPath;
    if (path.empty()) {
        const std::string candidate = dataFolder + "/" + kRemoteConfigFileName;
        // Only the default file may be absent without a warning; an explicit path skips this check
        // and fails at the read below.
        if (!FileSystem::Exists(candidate)) {
            Log::Info("RemoteConfig: no remote configuration; using the defaults");
            return std::make_unique<StaticRemoteConfig>();
        }
        path = candidate;
    }
    std::string text;
    if (FileSystem::IsDirectory(path) || !FileSystem::ReadText(path, text)) {
        Log::Warning("RemoteConfig: cannot read " + path + "; using the defaults");
        return std::make_unique<StaticRemoteConfig>();
    }
    auto config = std::make_unique<StaticRemoteConfig>(StaticRemoteConfig::FromJsonText(text, path));
    Log::Info("RemoteConfig: " + std::to_string(config->Size()) + " value(s) from " + path);
    return config;
}

}  // namespace Platform
