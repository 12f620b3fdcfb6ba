/*
 * Collects log texts in a bounded queue for as long as the connection made in OnEnable lasts, and
 * rewrites the label's whole text on each message. The queue outlives disabling, so earlier lines
 * reappear with the next message.
 */
#include "platform/tools/DebugConsole.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextLabel.h"

namespace Platform {

void DebugConsole::OnEnable() {
    Log::MessageSignal& messages = Log::MessageReceived();
    m_Connection = ScopedConnection(
        messages,
        messages.Connect([this](const std::string& text, const std::string&, LogKind) { Append(text); }));
}

void DebugConsole::OnDisable() {
    m_Connection.Reset();
}

void DebugConsole::Append(const std::string& line) {
    m_Lines.push_back(line);
    // At least one line stays even if maxLines is zero or negative.
    while (m_Lines.size() > static_cast<size_t>(std::max(maxLines, 1)))
        m_Lines.pop_front();
    if (TextLabel* label = GetGameObject()->GetComponent<TextLabel>()) {
        std::string text;
        for (const std::string& each : m_Lines) {
            if (!text.empty()) text += '\n';
            text += each;
        }
        label->text = std::move(text);
    }
}

}  // namespace Platform
