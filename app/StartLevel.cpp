#include "StartLevel.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/services/Services.h"

namespace Gangrun {

void WriteStartLevel(const std::string& savePath, int64_t levelIndex) {
    Platform::Storage& storage = Platform::Services::GetStorage();
    nlohmann::json save = nlohmann::json::object();
    std::string text;
    if (storage.Exists(savePath) && storage.ReadText(savePath, text)) {
        save = nlohmann::json::parse(text, nullptr, false);
        if (!save.is_object()) {
            Platform::Log::Warning("--start-level: the save file " + savePath +
                                   " is not a JSON object; it is left as it is");
            return;
        }
    }
    save["m_CurrentLevelIndex"] = levelIndex;
    if (!storage.WriteText(savePath, save.dump()))
        Platform::Log::Warning("--start-level: the save file " + savePath + " could not be written");
}

namespace {

class StartLevelAtFirstFrame final : public Platform::FrameSystem {
public:
    StartLevelAtFirstFrame(std::string savePath, int64_t levelIndex)
        : m_SavePath(std::move(savePath)), m_LevelIndex(levelIndex) {}
    void PollInput(Platform::World&) override {
        if (m_Done) return;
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
    world.AddSystem(std::make_unique<StartLevelAtFirstFrame>(savePath, levelIndex));
}

}  // namespace Gangrun
