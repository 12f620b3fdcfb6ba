#include "StartLevel.h"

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

}  // namespace Gangrun
