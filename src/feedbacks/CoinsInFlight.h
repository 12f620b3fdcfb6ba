#pragma once
// Coins already credited whose money image is still flying to the coin bar: the bar of the level's
// coins shows the balance without them, so it counts up as the images land. Entries expire by
// themselves at their landing time (game seconds), so a flight cut short never holds coins back.

#include <cstdint>

namespace Corvane::Feedbacks {

class CoinsInFlight {
public:
    static void Hold(int64_t amount, float landAt);
    // The coins still in the air now.
    static int64_t Count();
    static void Clear();
};

}  // namespace Corvane::Feedbacks
