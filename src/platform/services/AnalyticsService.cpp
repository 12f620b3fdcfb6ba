/*
 * Builds analytics events and passes them to Record, which decides what becomes of them. The level
 * methods share Progress, CustomEvent adds a name to what Progress returns, and Transaction fills
 * in its own fields. An event turns into JSON only when ToJson or ToJsonLine is called, and the
 * fields written then depend on its kind. RecordingAnalytics can pick the events of one kind out
 * of its list.
 */
#include "platform/services/AnalyticsService.h"

namespace Platform {

// Setting a key again replaces its value. Like the other overloads it returns the object itself,
// so calls can be chained.
AnalyticsParams& AnalyticsParams::Set(const std::string& key, int64_t value) {
    m_Values[key] = value;
    return *this;
}

AnalyticsParams& AnalyticsParams::Set(const std::string& key, double value) {
    m_Values[key] = value;
    return *this;
}

AnalyticsParams& AnalyticsParams::Set(const std::string& key, bool value) {
    m_Values[key] = value;
    return *this;
}

AnalyticsParams& AnalyticsParams::Set(const std::string& key, const std::string& value) {
    m_Values[key] = value;
    return *this;
}

// These strings go into the JSON, so changing one changes what readers of the output must look
// for. The switch has no default, which lets the compiler warn about an enumerator left out; the
// last return covers values outside the enum.
const char* AnalyticsEventName(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::LevelStarted:
            return "level_started";
        case AnalyticsEventKind::LevelCompleted:
            return "level_completed";
        case AnalyticsEventKind::LevelFailed:
            return "level_failed";
        case AnalyticsEventKind::Custom:
            return "custom";
        case AnalyticsEventKind::Transaction:
            return "transaction";
    }
    return "custom";
}

// An ordered_json keeps keys in the order they were added, so event and level lead each object. A
// failed level 3 without parameters gives {"event":"level_failed","level":3}.
nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["event"] = AnalyticsEventName(kind);
    json["level"] = level;
    if (kind == AnalyticsEventKind::Custom) json["name"] = name;
    if (kind == AnalyticsEventKind::Transaction) {
        json["currency"] = currency;
        json["amount"] = amount;
        json["balance"] = balance;
        json["source"] = source;
    }
    // Parameters get an object of their own, so a caller's key such as "level" cannot overwrite
    // the event's field.
    if (!params.Empty()) json["params"] = params.Values();
    return json;
}

// An indent of -1 gives compact output, and newlines inside strings are escaped, so one event is
// exactly one line.
std::string AnalyticsEvent::ToJsonLine() const {
    // Replace invalid UTF-8 rather than throw: a bad character in a name must not lose the event.
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {
// Leaves name and the transaction fields at their defaults; ToJson does not write them for the
// level kinds.
AnalyticsEvent Progress(AnalyticsEventKind kind, int64_t level, const AnalyticsParams& params) {
    AnalyticsEvent event;
    event.kind = kind;
    event.level = level;
    event.params = params;
    return event;
}
}  // namespace

void AnalyticsService::LevelStarted(int64_t level, const AnalyticsParams& params) {
    Record(Progress(AnalyticsEventKind::LevelStarted, level, params));
}

void AnalyticsService::LevelCompleted(int64_t level, const AnalyticsParams& params) {
    Record(Progress(AnalyticsEventKind::LevelCompleted, level, params));
}

void AnalyticsService::LevelFailed(int64_t level, const AnalyticsParams& params) {
    Record(Progress(AnalyticsEventKind::LevelFailed, level, params));
}

void AnalyticsService::CustomEvent(const std::string& name, int64_t level, const AnalyticsParams& params) {
    AnalyticsEvent event = Progress(AnalyticsEventKind::Custom, level, params);
    // Has to be set before Record, which gets the event as it stands at that moment.
    event.name = name;
    Record(event);
}

// The balance is reported as the caller gives it; nothing here derives it from amount or compares
// the two.
void AnalyticsService::Transaction(const std::string& currency, int64_t level, int64_t amount,
                                   int64_t balance, const std::string& source,
                                   const AnalyticsParams& params) {
    AnalyticsEvent event;
    event.kind = AnalyticsEventKind::Transaction;
    event.level = level;
    event.currency = currency;
    event.amount = amount;
    event.balance = balance;
    event.source = source;
    event.params = params;
    Record(event);
}

// Returns copies in the order of the list, so the result is unaffected by events recorded later;
// it is empty when none match.
std::vector<AnalyticsEvent> RecordingAnalytics::OfKind(AnalyticsEventKind kind) const {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : events)
        if (event.kind == kind) found.push_back(event);
    return found;
}

}  // namespace Platform
