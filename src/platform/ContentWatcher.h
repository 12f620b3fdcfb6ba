#pragma once
// Content hot reload for development (gangrun --watch): watches the world's content folder and, when a
// scene, template or asset file changes, reads it again. A file that parses replaces what the game had:
// a scene is given to the scene manager (the next load of it uses the new content), a template to the
// template library, an asset's fields are read again into the asset the game already holds. Then the
// owner hears onReloaded once for the batch (the game restarts its level there). A file that no longer
// parses is logged with where and why, and the game keeps its old content (for scenes and templates,
// the text the file had when it last parsed, which the watcher keeps).
//
// Files are looked at every pollFrames frames (their size and modification time), so a headless run
// with the same files sees the same frames; nothing is looked at until the first poll has recorded
// what is there.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/Json.h"
#include "platform/World.h"

namespace Platform {

class ContentWatcher final : public FrameSystem {
public:
    explicit ContentWatcher(std::function<void()> onReloaded, int64_t pollFrames = 30);

    void FrameEnded(World& world) override;
    // Looks at the files now; true when something was reloaded.
    bool Poll(World& world);

    int64_t ReloadCount() const { return m_Reloads; }

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Stamp&) const = default;
    };
    enum class Kind { Other, Scene, Template, Asset };
    Kind KindOf(const std::string& relative) const;
    bool Reload(World& world, const std::string& path);
    // Gives the game content that it reads from a file, so the file is not read while it is broken.
    void Hold(World& world, Kind kind, const std::string& path, const Json& content);

    std::function<void()> m_OnReloaded;
    int64_t m_PollFrames;
    int64_t m_Frames = 0;
    bool m_Recorded = false;
    std::map<std::string, Stamp> m_Stamps;
    // Scenes and templates are read from their files whenever the game builds them: the text each
    // had when it last parsed stands in for a file that no longer does.
    std::map<std::string, std::string> m_LastGood;
    int64_t m_Reloads = 0;
};

}  // namespace Platform
