#pragma once
// Readable C++ type names for log lines ("Corvane::Managers::EventManager").

#include <string>

namespace Platform {

// The type named in a signature of the form "... [with T = Name; ...]" (GCC) or "... [T = Name]"
// (clang): the text after "T = " up to the first ';' or the closing ']'.
std::string TypeNameFromSignature(const char* signature);

// Read from the compiler's own spelling of this function rather than demangled at run time: the
// demangler was a sizeable share of the web build's code.
template <class T>
const std::string& TypeNameOf() {
    static const std::string name = TypeNameFromSignature(__PRETTY_FUNCTION__);
    return name;
}

}  // namespace Platform
