/*
 * Hands out object ids from a table of slots, reusing freed slots before growing it.
 */
#include "platform/Object.h"

namespace Platform {

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return ObjectId{index, slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    // A stale id is ignored, so a second release cannot queue one slot twice and give it to two
    // objects.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // A new generation makes every outstanding handle to this slot read empty.
    if (++slot.generation == 0) slot.generation = 1;
    FreeList().push_back(id.index);
}

size_t ObjectRegistry::LiveCount() {
    // Slot 0 is never handed out: 6 slots with 2 free leave 6 - 1 - 2 = 3 live objects.
    return Slots().size() - 1 - FreeList().size();
}

}  // namespace Platform
