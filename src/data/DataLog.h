#pragma once
// Tagged log lines of the data subsystem, in the makers' logger format "[tag] message", written to the
// engine log. One place, so the lines can follow the logger wherever it sends them.

#include <string>

#include "platform/Log.h"

namespace Corvane::Data {

inline std::string TaggedLine(const std::string& tag, const std::string& message) {
    return "[" + tag + "] " + message;
}
inline void LogInfo(const std::string& tag, const std::string& message) {
    Platform::Log::Info(TaggedLine(tag, message));
}
inline void LogWarning(const std::string& tag, const std::string& message) {
    Platform::Log::Warning(TaggedLine(tag, message));
}
inline void LogError(const std::string& tag, const std::string& message) {
    Platform::Log::Error(TaggedLine(tag, message));
}

}  // namespace Corvane::Data
