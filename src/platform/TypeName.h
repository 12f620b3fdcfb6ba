#pragma once
// Readable C++ type names for log lines ("Corvane::Managers::EventManager").

#include <string>

// Outside Platform on purpose: GCC spells a type of the namespace it is in without that namespace.
namespace TypeNameSignature {
template <class T>
const char* Of() {
    return __PRETTY_FUNCTION__;
}
}  // namespace TypeNameSignature

namespace Platform {

// The type named in a signature of the form "... [with T = Name; ...]" (GCC) or "... [T = Name]"
// (clang): the text after "T = " up to the first ';' or the closing ']'.
std::string TypeNameFromSignature(const char* signature);

// Read from the compiler's own spelling of this function rather than demangled at run time: the
// demangler was a sizeable share of the web build's code.
template <class T>
const std::string& TypeNameOf() {
    static const std::string name = TypeNameFromSignature(TypeNameSignature::Of<T>());
    return name;
}

}  // namespace Platform
