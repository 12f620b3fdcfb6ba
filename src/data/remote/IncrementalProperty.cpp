/*
 * Moves an upgrade through its table of steps by index, answering null or false instead of reading
 * past either end.
 */
#include "data/remote/IncrementalProperty.h"

#include "data/DataLog.h"

namespace Corvane::IncrementalIdle {

const IncrementalValue* IncrementalProperty::GetValue(int32_t _index) const {
    if (_index < 0 || static_cast<size_t>(_index) >= m_Values.size()) return nullptr;
    return &m_Values[static_cast<size_t>(_index)];
}

const IncrementalValue* IncrementalProperty::GetNextValue() const {
    // Without this test an index of -1 would give step 0 as the next one, although no step is
    // current.
    if (m_CurrentValueIndex < 0) return nullptr;
    return GetValue(m_CurrentValueIndex + 1);
}

bool IncrementalProperty::IncrementValue() {
    if (m_CurrentValueIndex >= 0 && static_cast<size_t>(m_CurrentValueIndex) + 1 < m_Values.size()) {
        ++m_CurrentValueIndex;
        return true;
    }
    Data::LogInfo(m_Id, "Value has reached max value");
    return false;
}

}  // namespace Corvane::IncrementalIdle
