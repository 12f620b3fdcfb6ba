#pragma once
// The build's production stage, set per build in the asset's content.

#include <cstdint>

#include "core/SingletonScriptableObject.h"

namespace Corvane::Data {

enum class ProductionType : int32_t { Prototype = 0, SoftLaunch = 1, Launch = 2 };

class LocalVariables final : public Core::Utilities::SingletonScriptableObject<LocalVariables> {
public:
    ProductionType m_ProductionType = ProductionType::Prototype;

    template <class V>
    void Fields(V& v) {
        v("m_ProductionType", m_ProductionType);
    }
};

}  // namespace Corvane::Data
