#pragma once
// Tagged log lines of the data subsystem ("[tag] message"), through the makers' logger so that they
// also reach the on-screen log on a device.

#include <string>

#include "core/Logger.h"

namespace Corvane::Data {

inline void LogInfo(const std::string& tag, const std::string& message) {
    Core::Logger::Log(tag, message);
}
inline void LogWarning(const std::string& tag, const std::string& message) {
    Core::Logger::LogWarning(tag, message);
}
inline void LogError(const std::string& tag, const std::string& message) {
    Core::Logger::LogError(tag, message);
}

}  // namespace Corvane::Data
