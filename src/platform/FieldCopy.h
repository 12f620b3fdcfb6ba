#pragma once
// Copies of components and effects come from their one field list: the copy is made with its default
// constructor, so signals, connections, caches and every other run-time member start fresh, and then
// the fields that the list names are assigned from the original. A field added to the list is copied
// with nothing more to write; a member left out of it is never copied.

#include <cassert>
#include <typeinfo>
#include <vector>

namespace Platform {

namespace FieldCopyDetail {

struct Source {
    const void* value;
    const std::type_info* type;
};

// Notes where each listed field of the original lies, in list order.
struct Collector {
    std::vector<Source>& sources;

    template <class T>
    void operator()(const char*, T& value) {
        sources.push_back({&value, &typeid(T)});
    }
};

// Assigns each listed field of the copy from the original's field at the same place in the list.
// Read by index: assigning a field may copy nested effects, which grow the same list meanwhile.
struct Assigner {
    const std::vector<Source>& sources;
    size_t next;

    template <class T>
    void operator()(const char*, T& value) {
        assert(next < sources.size() && *sources[next].type == typeid(T) &&
               "field lists differ between copies");
        const void* source = sources[next++].value;
        value = *static_cast<const T*>(source);
    }
};

}  // namespace FieldCopyDetail

// Assigns every field that T's list names from `from` to `to` (both of the same type T).
template <class T>
void CopyFields(const T& from, T& to) {
    // One list for every copy, used as a stack (a copied effect list copies its effects from inside
    // this copy): it spares an allocation per copied component.
    thread_local std::vector<FieldCopyDetail::Source> sources;
    const size_t start = sources.size();
    FieldCopyDetail::Collector collector{sources};
    const_cast<T&>(from).Fields(collector);
    const size_t end = sources.size();
    FieldCopyDetail::Assigner assigner{sources, start};
    to.Fields(assigner);
    assert(assigner.next == end && "field lists differ between copies");
    (void)end;
    sources.resize(start);
}

}  // namespace Platform
