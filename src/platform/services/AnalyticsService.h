#pragma once
// The publisher's analytics: level progress, custom events and coin transactions. The game reports
// through the helpers below; each service decides where events go (a file, memory, the network).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

// Extra values sent with an event; setting a key again replaces its value, keys keep their order.
class AnalyticsParams {
public:
    AnalyticsParams& Set(const std::string& key, int64_t value);
    AnalyticsParams& Set(const std::string& key, double value);
    AnalyticsParams& Set(const std::string& key, bool value);
    AnalyticsParams& Set(const std::string& key, const std::string& value);
    AnalyticsParams& Set(const std::string& key, const char* value) { return Set(key, std::string(value)); }
    AnalyticsParams& Set(const std::string& key, int value) { return Set(key, static_cast<int64_t>(value)); }

    bool Empty() const { return m_Values.empty(); }
    const nlohmann::ordered_json& Values() const { return m_Values; }
    bool operator==(const AnalyticsParams& other) const { return m_Values == other.m_Values; }

private:
    nlohmann::ordered_json m_Values = nlohmann::ordered_json::object();
};

enum class AnalyticsEventKind { LevelStarted, LevelCompleted, LevelFailed, Custom, Transaction };

// "level_started", "level_completed", "level_failed", "custom", "transaction".
const char* AnalyticsEventName(AnalyticsEventKind kind);

struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Custom;
    int64_t level = 0;     // the level number shown to the player
    std::string name;      // custom events
    std::string currency;  // transactions: "coin", "ingame_coin"
    int64_t amount = 0;    // transactions: signed change
    int64_t balance = 0;   // transactions: resulting balance
    std::string source;    // transactions
    AnalyticsParams params;

    // One compact JSON object: "event" and "level", then "name" for custom events, "currency",
    // "amount", "balance" and "source" for transactions, and "params" when there are any.
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonLine() const;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Record(const AnalyticsEvent& event) = 0;

    void LevelStarted(int64_t level, const AnalyticsParams& params = {});
    void LevelCompleted(int64_t level, const AnalyticsParams& params = {});
    void LevelFailed(int64_t level, const AnalyticsParams& params = {});
    void CustomEvent(const std::string& name, int64_t level, const AnalyticsParams& params = {});
    void Transaction(const std::string& currency, int64_t level, int64_t amount, int64_t balance,
                     const std::string& source, const AnalyticsParams& params = {});
};

// Drops every event (a run with nowhere to report to).
class NullAnalytics final : public AnalyticsService {
public:
    void Record(const AnalyticsEvent&) override {}
};

// Keeps every event in memory, for tests.
class RecordingAnalytics final : public AnalyticsService {
public:
    void Record(const AnalyticsEvent& event) override { events.push_back(event); }

    // The recorded events of one kind, in order.
    std::vector<AnalyticsEvent> OfKind(AnalyticsEventKind kind) const;

    std::vector<AnalyticsEvent> events;
};

}  // namespace Platform
