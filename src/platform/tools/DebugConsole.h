#pragma once
// An in-game debug console: the latest engine log lines, shown in the TextLabel on its object while
// the console is active.

#include <algorithm>
#include <deque>
#include <string>

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"

namespace Platform {

class DebugConsole final : public ObjectBehaviour {
public:
    int32_t maxLines = 20;

    DebugConsole() = default;
    template <class V>
    void Fields(V& v) {
        v("maxLines", maxLines);
    }

    const std::deque<std::string>& Lines() const { return m_Lines; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Append(const std::string& line);

    std::deque<std::string> m_Lines;
    ScopedConnection m_Connection;
};

}  // namespace Platform
