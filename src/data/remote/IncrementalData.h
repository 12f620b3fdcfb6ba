#pragma once

#include <cstdint>
#include <vector>

#include "data/remote/IncrementalProperty.h"
#include "data/remote/RemoteData.h"

namespace Corvane::Data::Remote {

// The range each upgrade step is held to when the list is taken (outside: clamped, with a warning).
struct UpgradeRanges {
    static constexpr int64_t kCost[2] = {0, 1000000000000};  // coins: never negative (it would pay)
    static constexpr float kValue[2] = {0.0f, 10000.0f};     // power, fire rate or income multiplier
};

// The remote upgrade list, looked up by id ("Power", "Fire Rate", "Income").
class IncrementalData final : public Core::Data::RemoteData {
public:
    std::vector<IncrementalIdle::IncrementalProperty> m_List;

    template <class V>
    void Fields(V& v) {
        v("m_List", m_List);
    }
};

}  // namespace Corvane::Data::Remote
