/*
 * Formats tagged lines, writes them to the engine log and mirrors them on the text label of the
 * registered logger, if there is one. The engine log comes first and needs no logger object.
 * Instance() finds and registers a logger on demand, so a static log call can set one up before
 * its own creation hook runs. Registration also subscribes to engine messages, from which only
 * exceptions are passed on to the label.
 */
#include "core/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/World.h"

namespace Corvane::Core {

namespace {

std::string Line(const std::string& tag, const std::string& message) {
    return "[" + tag + "] " + message;
}

// 0..1 to 0..255, halves to even like every float-to-integer rounding of the game.
unsigned ChannelByte(float channel) {
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    // The default error colour has 1.0, which gives 255 (FF); the default warning green of 0.92
    // gives 234.6, rounded to 235 (EB).
    return static_cast<unsigned>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

std::string Logger::ColorTag(const Platform::Color& color, const std::string& line) {
    // Eight digits and the terminating null. ChannelByte never exceeds 255, so each channel fits
    // its two digits.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b), ChannelByte(color.a));
    return "<color=#" + std::string(hex) + ">" + line + "</color>";
}

void Logger::Log(const std::string& tag, const std::string& message) {
    const std::string line = Line(tag, message);
    Platform::Log::Info(line);
    if (Logger* logger = Instance()) logger->Append(line);
}

void Logger::LogWarning(const std::string& tag, const std::string& message) {
    const std::string line = Line(tag, message);
    Platform::Log::Warning(line);
    if (Logger* logger = Instance()) logger->AppendSeverity(line, logger->warningColor);
}

void Logger::LogError(const std::string& tag, const std::string& message) {
    const std::string line = Line(tag, message);
    Platform::Log::Error(line);
    if (Logger* logger = Instance()) logger->AppendSeverity(line, logger->errorColor);
}

Logger* Logger::Instance() {
    if (Logger* registered = instance.Get()) return registered;
    Platform::World* world = Platform::World::Current();
    if (!world) return nullptr;
    Logger* found = world->FindFirstObjectOfType<Logger>();
    if (found) found->Register();
    return found;
}

void Logger::OnCreate() {
    Logger* registered = instance.Get();
    // A lookup from a sibling's creation hook may already have registered this very logger.
    if (registered == this) return;
    // Only a different, live logger gets past the test above. This one then stays unregistered and
    // unsubscribed, so exceptions are not shown twice.
    if (registered) {
        Platform::Log::Warning("[Logger] There is more than one Logger in the scene.");
        return;
    }
    Register();
}

void Logger::OnDestroy() {
    // The subscribed lambda holds a bare this pointer, so the connection must end before the
    // object does.
    m_LogMessages.Reset();
}

void Logger::Register() {
    instance = Platform::Ref<Logger>(this);
    Platform::Log::MessageSignal& messages = Platform::Log::MessageReceived();
    m_LogMessages = Platform::ScopedConnection(
        messages, messages.Connect([this](const std::string& text, const std::string& trace,
                                          Platform::LogKind kind) { OnLogMessage(text, trace, kind); }));
}

void Logger::Append(const std::string& line) {
    if (Platform::TextLabel* label = logText.Get()) label->text += line + "\n";
}

void Logger::AppendSeverity(const std::string& line, const Platform::Color& color) {
    // The closing colour tag lands before the line break that Append adds, so each entry carries
    // its own complete pair of tags.
    Append(enableTextColor ? ColorTag(color, line) : line);
}

void Logger::OnLogMessage(const std::string& text, const std::string& stackTrace, Platform::LogKind kind) {
    // The logger's own lines are already on the label; only exceptions arrive here unseen.
    if (kind != Platform::LogKind::Exception) return;
    std::string trace = stackTrace;
    // Traces end with a line break of their own; the label adds one after every line.
    if (!trace.empty() && trace.back() == '\n') trace.pop_back();
    // Message and trace share one pair of colour tags. With an empty trace the break after the
    // message remains, so a blank line follows it on the label.
    AppendSeverity(text + "\n" + trace, errorColor);
}

}  // namespace Corvane::Core
