#pragma once
// The publisher's remote configuration: one text value per key, each a JSON text, fetched before the
// game starts. Asking never waits and never fails: a key without a remote value gives the default.

#include <map>
#include <memory>
#include <string>

namespace Platform {

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // The configured value of the key, or defaultValue when there is none.
    virtual std::string GetValue(const std::string& key, const std::string& defaultValue) const = 0;
};

// A configuration fixed for the whole run: from a file taken at start-up, or set by a test.
class StaticRemoteConfig final : public RemoteConfigService {
public:
    StaticRemoteConfig() = default;
    explicit StaticRemoteConfig(std::map<std::string, std::string> values) : m_Values(std::move(values)) {}

    std::string GetValue(const std::string& key, const std::string& defaultValue) const override;

    void Set(const std::string& key, std::string value) { m_Values[key] = std::move(value); }
    bool Has(const std::string& key) const { return m_Values.count(key) != 0; }
    size_t Size() const { return m_Values.size(); }

    // Reads a JSON object whose members map each key to a JSON object or to a JSON text, e.g.
    //   {"Parameters": {"m_SavePeriod": 30}, "LevelOrder": "{\"m_LevelList\":[\"L1\"]}"}
    // An object is kept as its compact text, a string as it stands. Text that is not such an object
    // gives an empty configuration and members of another type are skipped, each with a warning:
    // the game then runs on its defaults. `where` names the source in those warnings.
    static StaticRemoteConfig FromJsonText(const std::string& text, const std::string& where);

private:
    std::map<std::string, std::string> m_Values;
};

// The remote configuration file name looked for in the data folder.
inline constexpr const char* kRemoteConfigFileName = "remote_config.json";

// The configuration of a run: the file given on the command line (explicitPath, when not empty),
// else remote_config.json in the data folder when it exists, else none. A given file that is missing
// or unreadable is logged and gives the defaults.
std::unique_ptr<StaticRemoteConfig> LoadRemoteConfig(const std::string& explicitPath,
                                                     const std::string& dataFolder);

}  // namespace Platform
