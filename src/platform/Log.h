#pragma once
// The engine log: every diagnostic of the engine and of the game's logger ends here. Lines go to stderr
// and to the subscribers of MessageReceived (the on-screen log, tests that assert on warnings).

#include <functional>
#include <string>

#include "platform/Signal.h"

namespace Platform {

enum class LogKind { Info = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    // text, stack trace (empty when there is none), kind
    using MessageSignal = Signal<const std::string&, const std::string&, LogKind>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text, const std::string& stackTrace);
    static void Write(LogKind kind, const std::string& text, const std::string& stackTrace = {});

    static MessageSignal& MessageReceived();

    // Tests and benchmarks silence stderr; subscribers are still told.
    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();
};

}  // namespace Platform
