#include "feedbacks/CoinsInFlight.h"

#include <algorithm>
#include <vector>

#include "platform/Time.h"

namespace Corvane::Feedbacks {

namespace {
struct Flight {
    int64_t amount;
    float landAt;
};
// A flight lasts under a second: a landing further ahead than this belongs to an earlier clock (a
// world that started its time over) and is dropped.
constexpr float kLongestFlight = 2.0f;

std::vector<Flight>& Flights() {
    static auto* flights = new std::vector<Flight>();
    return *flights;
}
}  // namespace

void CoinsInFlight::Hold(int64_t amount, float landAt) {
    if (amount > 0) Flights().push_back({amount, landAt});
}

int64_t CoinsInFlight::Count() {
    const float now = Platform::Time::TimeSinceStart();
    auto& flights = Flights();
    flights.erase(
        std::remove_if(flights.begin(), flights.end(),
                       [&](const Flight& f) { return f.landAt <= now || f.landAt > now + kLongestFlight; }),
        flights.end());
    int64_t total = 0;
    for (const Flight& f : flights)
        total += f.amount;
    return total;
}

void CoinsInFlight::Clear() {
    Flights().clear();
}

}  // namespace Corvane::Feedbacks
