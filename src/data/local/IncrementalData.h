#pragma once
// The saved level of each upgrade. The upgrade tables themselves travel with the remote values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/local/LocalData.h"

namespace Corvane::Data::Local {

struct IncrementalProperty {
    std::string m_Id;          // the upgrade's identifier in the remote upgrade list
    int32_t m_LevelIndex = 0;  // index of the upgrade's current step

    bool operator==(const IncrementalProperty&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Id", m_Id);
        v("m_LevelIndex", m_LevelIndex);
    }
};

class IncrementalData final : public Core::Data::Local::LocalData {
public:
    std::vector<IncrementalProperty> m_Data;

    std::unique_ptr<Core::Data::Local::LocalData> Clone() const override {
        return std::make_unique<IncrementalData>(*this);
    }
    bool operator==(const IncrementalData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_Data", m_Data);
    }
};

// A record without fields, kept for the inventory that games of this framework may save.
class InventoryData final : public Core::Data::Local::LocalData {
public:
    std::unique_ptr<Core::Data::Local::LocalData> Clone() const override {
        return std::make_unique<InventoryData>(*this);
    }

    template <class V>
    void Fields(V&) {}
};

}  // namespace Corvane::Data::Local
