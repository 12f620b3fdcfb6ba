/*
 * Sends each message first to stderr, when echo is on, then to the subscribers of one process-wide
 * signal. The per-kind calls all go through Write, so that order and the echo switch hold for them
 * all.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Platform {

namespace {
bool g_Echo = true;

const char* KindPrefix(LogKind kind) {
    switch (kind) {
        case LogKind::Info:
            return "";
        case LogKind::Warning:
            return "warning: ";
        case LogKind::Error:
            return "error: ";
        case LogKind::Exception:
            return "exception: ";
    }
    // Reached only by a value outside the enum, which prints without a prefix.
    return "";
}
}  // namespace

Log::MessageSignal& Log::MessageReceived() {
    // Built on first use, so code running before main can already log or subscribe.
    static MessageSignal signal;
    return signal;
}

void Log::SetEchoToStderr(bool echo) {
    g_Echo = echo;
}
bool Log::EchoToStderr() {
    return g_Echo;
}

void Log::Write(LogKind kind, const std::string& text, const std::string& stackTrace) {
    if (g_Echo) {
        std::fprintf(stderr, "%s%s\n", KindPrefix(kind), text.c_str());
        if (!stackTrace.empty()) std::fprintf(stderr, "%s\n", stackTrace.c_str());
    }
    MessageReceived().Invoke(text, stackTrace, kind);
}

void Log::Info(const std::string& text) {
    Write(LogKind::Info, text);
}
void Log::Warning(const std::string& text) {
    Write(LogKind::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogKind::Error, text);
}
void Log::Exception(const std::string& text, const std::string& stackTrace) {
    Write(LogKind::Exception, text, stackTrace);
}

}  // namespace Platform
