#pragma once
// Copies of components and effects come from their one field list: the copy is made with its default
// constructor, so signals, connections, caches and every other run-time member start fresh, and then
// the fields that the list names are assigned from the original. A field added to the list is copied
// with nothing more to write; a member left out of it is never copied.

#include <cassert>
#include <cstddef>

namespace Platform {

namespace FieldCopyDetail {

// Assigns each listed field of the copy from the original's field at the same place in the object:
// both are of the same type, and a field list names members of its own object.
struct Assigner {
    const char* from;
    char* to;
    size_t size;

    template <class T>
    void operator()(const char*, T& value) {
        const std::ptrdiff_t offset = reinterpret_cast<char*>(&value) - to;
        assert(offset >= 0 && static_cast<size_t>(offset) + sizeof(T) <= size &&
               "a field list names a member of another object");
        (void)size;
        value = *reinterpret_cast<const T*>(from + offset);
    }
};

}  // namespace FieldCopyDetail

// Assigns every field that T's list names from `from` to `to` (both of the same type T).
template <class T>
void CopyFields(const T& from, T& to) {
    FieldCopyDetail::Assigner assigner{reinterpret_cast<const char*>(&from), reinterpret_cast<char*>(&to),
                                       sizeof(T)};
    to.Fields(assigner);
}

}  // namespace Platform
