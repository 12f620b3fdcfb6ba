/*
 * Appends each event to a file as one line of JSON and counts the events that are lost. Record
 * goes through Open every time; a failed open is remembered and not tried again, while after a
 * failed write the next event is still attempted.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : m_Path(std::move(path)) {}

bool JsonLinesAnalytics::Open() {
    if (m_File) return true;
    if (m_OpenFailed) return false;
    const std::string folder = std::filesystem::path(m_Path).parent_path().string();
    if (!folder.empty() && !FileSystem::IsDirectory(folder)) FileSystem::CreateDirectories(folder);
    // Append mode keeps the lines of earlier runs.
    m_File.reset(std::fopen(m_Path.c_str(), "ab"));
    if (!m_File) {
        // Said once: analytics must never get in the way of playing.
        m_OpenFailed = true;
        Log::Warning("Analytics: cannot open " + m_Path + "; events are dropped");
        return false;
    }
    return true;
}

void JsonLinesAnalytics::Record(const AnalyticsEvent& event) {
    if (!Open()) {
        ++m_Dropped;
        return;
    }
    const std::string line = event.ToJsonLine() + "\n";
    const bool ok = std::fwrite(line.data(), 1, line.size(), m_File.get()) == line.size() &&
                    std::fflush(m_File.get()) == 0;
    if (!ok) {
        // Tested before the count goes up, so repeated write failures log one warning.
        if (m_Dropped == 0) Log::Warning("Analytics: cannot write to " + m_Path + "; events are dropped");
        ++m_Dropped;
    }
}

}  // namespace Platform
