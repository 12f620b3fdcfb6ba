#pragma once
// Readable C++ type names for log lines ("Corvane::Managers::EventManager").

#include <string>
#include <typeinfo>

namespace Platform {

std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

}  // namespace Platform
