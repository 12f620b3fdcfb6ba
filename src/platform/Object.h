#pragma once
// Everything that can be destroyed (scene objects, components, scenes, data assets) is an Object with a
// generational id. A Ref<T> holds the id, never the address, so a reference to a destroyed object reads
// as empty from the moment it is destroyed, even though its memory is freed only at the end of the frame.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Platform {

struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a default id is empty
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object;

// One process-wide table, so that handles stay checkable across worlds (tests make many worlds).
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    static Object* Resolve(ObjectId id) {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Inline: every handle read and liveness check resolves through it, many times per contact.
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1);  // slot 0 stays empty
        return slots;
    }
    static std::vector<uint32_t>& FreeList();
};

class Object {
public:
    Object() : m_Id(ObjectRegistry::Register(this)) {}
    // A copy is a new object with an id of its own.
    Object(const Object&) : m_Id(ObjectRegistry::Register(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        if (IsAlive()) ObjectRegistry::Release(m_Id);
    }

    ObjectId Id() const { return m_Id; }
    // False once the object has been destroyed (its memory may still exist until the frame ends).
    bool IsAlive() const { return ObjectRegistry::Resolve(m_Id) == this; }

protected:
    // Marks the object destroyed: every Ref to it reads empty from now on.
    void ReleaseId() {
        if (!IsAlive()) return;
        ObjectRegistry::Release(m_Id);
        OnIdReleased();
    }
    // Told once, when the object is destroyed (its memory lives on until the frame ends), for types
    // that keep their own cheaper record of it.
    virtual void OnIdReleased() {}
    friend class World;

private:
    ObjectId m_Id;
};

// A checked, non-owning reference. Converts from T* and from Ref<Derived>.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Id(object ? object->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Id(other.Id()) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an Object type");
        return static_cast<T*>(ObjectRegistry::Resolve(m_Id));
    }
    T* operator->() const {
        T* object = Get();
        assert(object && "dereferencing an empty Ref");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return m_Id == other.m_Id; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

    ObjectId Id() const { return m_Id; }
    // The raw id without a liveness check; content loading and cloning remap it.
    void SetId(ObjectId id) { m_Id = id; }
    void Reset() { m_Id = {}; }

private:
    ObjectId m_Id;
};

// Downcast with a type check; empty when the object is gone or of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace Platform
