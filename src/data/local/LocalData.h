#pragma once
// Base of the records kept in the save file.

#include <memory>

namespace Corvane::Core::Data::Local {

class LocalData {
public:
    virtual ~LocalData() = default;

    // A deep copy of the record (nested records and lists included); empty for a record type that
    // cannot be saved. Every saved record type overrides it.
    virtual std::unique_ptr<LocalData> Clone() const { return nullptr; }

    bool operator==(const LocalData&) const { return true; }

protected:
    LocalData() = default;
    LocalData(const LocalData&) = default;
    LocalData& operator=(const LocalData&) = default;
};

}  // namespace Corvane::Core::Data::Local
