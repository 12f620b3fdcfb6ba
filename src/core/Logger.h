#pragma once
// The game's logger. Every line reads "[tag] message" and goes to the engine log as information,
// warning or error. When a logger object is present in a scene, its lines, and every exception the
// engine reports (with its stack trace), are also appended to an on-screen text label, optionally
// coloured by severity, so that logs can be read on a device. The label is never trimmed.

#include <string>

#include "platform/Color.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"
#include "platform/TextLabel.h"

namespace Corvane::Core {

class Logger final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::TextLabel> logText;  // optional
    bool enableTextColor = false;                // wrap warning and error lines in colour tags
    Platform::Color warningColor{1.0f, 0.92f, 0.016f, 1.0f};
    Platform::Color errorColor{1.0f, 0.0f, 0.0f, 1.0f};

    Logger() = default;

    static void Log(const std::string& tag, const std::string& message);
    static void LogWarning(const std::string& tag, const std::string& message);
    static void LogError(const std::string& tag, const std::string& message);

    // The registered logger; when none is, the first active one in the loaded scenes, which is then
    // registered; else null.
    static Logger* Instance();

    // "<color=#RRGGBBAA>line</color>", the digits in upper case.
    static std::string ColorTag(const Platform::Color& color, const std::string& line);

    template <class V>
    void Fields(V& v) {
        v("logText", logText);
        v("enableTextColor", enableTextColor);
        v("warningColor", warningColor);
        v("errorColor", errorColor);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Register();
    void Append(const std::string& line);
    void AppendSeverity(const std::string& line, const Platform::Color& color);
    void OnLogMessage(const std::string& text, const std::string& stackTrace, Platform::LogKind kind);

    static inline Platform::Ref<Logger> instance;
    Platform::ScopedConnection m_LogMessages;
};

}  // namespace Corvane::Core
