#pragma once
// Analytics written to a JSON Lines file: one compact object per event, appended across runs. Each line
// is flushed as it is written, so an abrupt end loses no reported event.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/services/AnalyticsService.h"

namespace Platform {

inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

class JsonLinesAnalytics final : public AnalyticsService {
public:
    // The file is opened (and its folder created) on the first event.
    explicit JsonLinesAnalytics(std::string path);

    void Record(const AnalyticsEvent& event) override;

    const std::string& Path() const { return m_Path; }
    // Events that could not be written (the file could not be opened or written).
    int64_t DroppedCount() const { return m_Dropped; }

private:
    bool Open();

    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string m_Path;
    std::unique_ptr<std::FILE, CloseFile> m_File;
    bool m_OpenFailed = false;
    int64_t m_Dropped = 0;
};

}  // namespace Platform
