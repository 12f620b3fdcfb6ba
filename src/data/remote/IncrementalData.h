#pragma once

#include <vector>

#include "data/remote/IncrementalProperty.h"
#include "data/remote/RemoteData.h"

namespace Corvane::Data::Remote {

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
