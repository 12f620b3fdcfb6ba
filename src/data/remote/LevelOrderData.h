/*
 * Holds the level scenes as a list of strings, in a record that can be compared and visited field
 * by field.
 */
#pragma once

#include <string>
#include <vector>

#include "data/remote/RemoteData.h"

namespace Corvane::Data::Remote {

// The level scenes in playing order.
class LevelOrderData final : public Core::Data::RemoteData {
public:
    std::vector<std::string> m_LevelList;

    bool operator==(const LevelOrderData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("m_LevelList", m_LevelList);
    }
};

}  // namespace Corvane::Data::Remote
