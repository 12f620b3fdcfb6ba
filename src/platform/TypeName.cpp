#include "platform/TypeName.h"

#include <cstring>

namespace Platform {

std::string TypeNameFromSignature(const char* signature) {
    const char* start = std::strstr(signature, "T = ");
    if (!start) return signature;
    start += 4;
    // Template arguments of the type may hold brackets of their own: the end is the first ';' or
    // unmatched ']' outside them.
    int depth = 0;
    const char* end = start;
    for (; *end; ++end) {
        if (*end == '[' || *end == '<' || *end == '(') ++depth;
        if (*end == ']' || *end == '>' || *end == ')') {
            if (depth == 0) break;
            --depth;
        }
        if (*end == ';' && depth == 0) break;
    }
    return std::string(start, end);
}

}  // namespace Platform
