/*
 * Puts a level index into the JSON save by reading it, changing one key and writing the whole
 * document back. This happens either at once through WriteStartLevel or through a frame system
 * that calls the same function on its first input poll.
 */
#include "StartLevel.h"

#include <memory>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

namespace Gangrun {

void WriteStartLevel(const std::string& savePath, int64_t levelIndex) {
    Platform::Storage& storage = Platform::Services::GetStorage();
    // The engine's JSON type: a second one would bring its whole parser into the web build again.
    Platform::Json save = Platform::Json::object();
    std::string text;
    if (storage.Exists(savePath) && storage.ReadText(savePath, text)) {
        save = Platform::ParseJson(text);
        if (!save.is_object()) {
            Platform::Log::Warning("--start-level: the save file " + savePath +
                                   " is not a JSON object; it is left as it is");
            return;
        }
    }
    // Adds the key or replaces its value; with no save file, the new object holds this key alone.
    save["m_CurrentLevelIndex"] = levelIndex;
    if (!storage.WriteText(savePath, Platform::DumpJson(save)))
        Platform::Log::Warning("--start-level: the save file " + savePath + " could not be written");
}

namespace {

class StartLevelAtFirstFrame final : public Platform::FrameSystem {
public:
    StartLevelAtFirstFrame(std::string savePath, int64_t levelIndex)
        : m_SavePath(std::move(savePath)), m_LevelIndex(levelIndex) {}
    void PollInput(Platform::World&) override {
        if (m_Done) return;
        // Set before the write, so later frames skip it even when the save was rejected or could
        // not be written.
        m_Done = true;
        WriteStartLevel(m_SavePath, m_LevelIndex);
    }

private:
    std::string m_SavePath;
    int64_t m_LevelIndex;
    bool m_Done = false;
};

}  // namespace

void WriteStartLevelAtFirstFrame(Platform::World& world, const std::string& savePath, int64_t levelIndex) {
    // The world takes ownership of the system, which holds its own copy of the path because it
    // runs after this call returns.
    world.AddSystem(std::make_unique<StartLevelAtFirstFrame>(savePath, levelIndex));
}

}  // namespace Gangrun
