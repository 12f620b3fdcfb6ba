/*
 * Notices edited content files and feeds them to the running game. Every few frames a poll
 * compares each JSON file's size and time with the stamp kept for it; the first poll only records,
 * and later ones pass new or changed files to Reload. The folder a file lies in decides whether it
 * is handled as a scene, a template or an asset. Scenes and templates are replaced by name,
 * whereas an asset is read again in place.
 */
#include "platform/ContentWatcher.h"

#include <system_error>
#include <utility>
#include <vector>

#include "platform/AssetDatabase.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/TypeRegistry.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kScenesFolder = "Scenes";
constexpr const char* kTemplatesFolder = "Templates";

// The path below root, with forward slashes ("Scenes/Level1.json").
std::string Relative(const std::string& root, const std::string& path) {
    std::error_code error;
    const fs::path relative = fs::relative(path, root, error);
    return error ? path : relative.generic_string();
}

// A text shorter than the prefix compares as different, so no length check is needed.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The interval is a divisor in FrameEnded, so zero and negative values become 1, a poll every
// frame.
ContentWatcher::ContentWatcher(std::function<void()> onReloaded, int64_t pollFrames)
    : m_OnReloaded(std::move(onReloaded)), m_PollFrames(pollFrames > 0 ? pollFrames : 1) {}

// With an interval of 30 the first poll comes at the end of the 30th frame and the next at the
// 60th.
void ContentWatcher::FrameEnded(World& world) {
    if (++m_Frames % m_PollFrames == 0) Poll(world);
}

bool ContentWatcher::Poll(World& world) {
    const std::string& root = world.ContentRoot();
    if (root.empty()) return false;
    std::vector<std::string> changed;
    for (const std::string& path : FileSystem::ListFiles(root, ".json", true)) {
        std::error_code error;
        Stamp stamp{fs::file_size(path, error), fs::last_write_time(path, error)};
        if (error) continue;  // going away while listed: the next poll sees what is left
        // emplace leaves an existing entry alone, so it still holds the old stamp for the
        // comparison.
        auto [it, added] = m_Stamps.emplace(path, stamp);
        if (!added && it->second == stamp) continue;
        // Stored before the reload is tried: a file that fails is reported once and not tried
        // again until its size or time changes.
        it->second = stamp;
        // A file that first appears after the recording poll has no stamp either, and so counts as
        // changed.
        if (m_Recorded) {
            changed.push_back(path);
        } else if (const Kind kind = KindOf(Relative(root, path));
                   kind == Kind::Scene || kind == Kind::Template) {
            std::string text;
            if (FileSystem::ReadText(path, text)) m_LastGood[path] = std::move(text);
        }
    }
    m_Recorded = true;
    bool reloaded = false;
    // Reload stands on the left of the || so that it runs for every changed file; the other way
    // round, the first success would skip the rest.
    for (const std::string& path : changed)
        reloaded = Reload(world, path) || reloaded;
    if (reloaded) {
        ++m_Reloads;
        if (m_OnReloaded) m_OnReloaded();
    }
    return reloaded;
}

// The slash is part of the prefix, so a sibling folder such as "ScenesOld" does not pass for
// "Scenes".
ContentWatcher::Kind ContentWatcher::KindOf(const std::string& relative) const {
    if (StartsWith(relative, std::string(kScenesFolder) + "/")) return Kind::Scene;
    if (StartsWith(relative, std::string(kTemplatesFolder) + "/")) return Kind::Template;
    if (StartsWith(relative, std::string(AssetDatabase::kResourcesPath) + "/")) return Kind::Asset;
    return Kind::Other;
}

// Content is filed under the file's stem, without its folder. Asset and Other fall through with no
// effect.
void ContentWatcher::Hold(World& world, Kind kind, const std::string& path, const Json& content) {
    const std::string name = FileSystem::Stem(path);
    if (kind == Kind::Scene) world.Scenes().RegisterScene(name, content);
    if (kind == Kind::Template) world.Templates().Replace(name, content);
}

// True only when the game's content was replaced, which is what makes Poll call m_OnReloaded.
bool ContentWatcher::Reload(World& world, const std::string& path) {
    const std::string relative = Relative(world.ContentRoot(), path);
    const Kind kind = KindOf(relative);
    if (kind == Kind::Other) return false;

    std::string text;
    if (!FileSystem::ReadText(path, text)) {
        Log::Error("Content: " + relative + " could not be read; the game keeps its old content");
        return false;
    }
    // An editor that writes in place empties the file first: the next poll sees it written.
    if (text.empty()) return false;
    Json content;
    std::string problem;
    try {
        content = Json::parse(text);
        // Valid JSON such as a list or a number is refused as well, as the code below looks up
        // keys.
        if (!content.is_object()) problem = "is not a JSON object";
    } catch (const Json::parse_error& error) {
        // nlohmann's message says where ("at line 3, column 5") and why.
        problem = std::string("does not parse (") + error.what() + ")";
    }
    if (!problem.empty()) {
        Log::Error("Content: " + relative + " " + problem + "; the game keeps its old content");
        // Assets have no entry in m_LastGood and need none: the loaded asset has not been touched
        // at this point.
        if (auto good = m_LastGood.find(path); good != m_LastGood.end())
            Hold(world, kind, path, ParseJson(good->second));
        return false;
    }

    const std::string name = FileSystem::Stem(path);
    if (kind == Kind::Scene || kind == Kind::Template) {
        Hold(world, kind, path, content);
        m_LastGood[path] = std::move(text);
    } else {
        const std::string assetName = content.contains("name") && content["name"].is_string()
                                          ? content["name"].get<std::string>()
                                          : name;
        const TypeInfo* info = TypeRegistry::Global().Find(content.value("type", std::string()));
        SettingsAsset* target = world.Assets().FindByName(assetName);
        // The loaded asset must be of exactly the type the file names, because read writes that
        // type's fields into it.
        if (!info || !info->isAsset || !target || TypeRegistry::Global().Find(typeid(*target)) != info) {
            Log::Error("Content: " + relative + " is not an asset the game has loaded (" + assetName +
                       "); a new asset needs a restart");
            return false;
        }
        ReadContext context;
        context.where = "asset " + assetName;
        // Reads into the existing object, so pointers to the asset stay valid and see the new
        // values.
        info->read(*target, content, context);
    }
    Log::Info("Content: reloaded " + relative);
    return true;
}

}  // namespace Platform
