#pragma once
// A data asset holding an ordered list of item assets, found by asset name.

#include <string>
#include <vector>

#include "core/SingletonScriptableObject.h"
#include "platform/Object.h"

namespace Corvane::Core::Data {

template <class T, class I>
class Database : public Utilities::SingletonScriptableObject<T> {
public:
    std::vector<Platform::Ref<I>> m_Items;

    // The first item, in list order, whose asset name is exactly _name (case-sensitive); else null.
    I* GetItem(const std::string& _name) const {
        for (const auto& item : m_Items)
            if (I* found = item.Get(); found && found->Name() == _name) return found;
        return nullptr;
    }

    template <class V>
    void Fields(V& v) {
        v("m_ItemName", m_ItemName);
        v("m_Items", m_Items);
    }

private:
    std::string m_ItemName;
};

}  // namespace Corvane::Core::Data
