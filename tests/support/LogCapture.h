/*
 * Subscribes to the engine's log signal on construction and unsubscribes on destruction,
 * collecting lines in arrival order. Create it before the action under test, since earlier
 * messages are not recorded.
 */
#pragma once
// Records engine log lines while alive, for tests that assert on warnings and errors.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace TestSupport {

struct LogLine {
    std::string text;
    std::string stackTrace;
    Platform::LogKind kind;
};

class LogCapture {
public:
    LogCapture() {
        m_Id = Platform::Log::MessageReceived().Connect(
            [this](const std::string& text, const std::string& trace, Platform::LogKind kind) {
                // The callback writes through this object's own address, so the connection must
                // end before the object does; the destructor sees to that.
                lines.push_back({text, trace, kind});
            });
    }
    ~LogCapture() { Platform::Log::MessageReceived().Disconnect(m_Id); }
    // A copy would hold the same connection id and disconnect the original's callback when
    // destroyed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t Count(Platform::LogKind kind) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.kind == kind; }));
    }
    bool Contains(const std::string& fragment) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
    }
    // Text and kind must match on the same line, not on two different ones.
    bool Contains(const std::string& fragment, Platform::LogKind kind) const {
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.kind == kind && l.text.find(fragment) != std::string::npos;
        });
    }

    std::vector<LogLine> lines;

private:
    Platform::ConnectionId m_Id = 0;
};

}  // namespace TestSupport
