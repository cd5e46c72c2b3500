#pragma once
// Handles to engine objects: a slot index plus a generation, passed by value.
//
//   engine::Ref<Enemy> target = enemy;      // from a pointer
//   if (Enemy* e = target.Get()) e->Hit();  // null once the enemy is destroyed
//   if (target == nullptr) ...              // same test
//
// Every object and component lives in one slot table. Destroying one bumps its
// slot's generation, so every handle to it reads absent at once; the memory
// itself goes at the end of the frame, so a raw pointer stays valid for the rest
// of the call that destroyed it. Index zero is never used: a zero id is null.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    // Ids of generation zero never name a live object; descriptions use them to
    // name their own nodes (see ObjectDesc).
    static constexpr ObjectId Local(uint32_t n) { return {n, 0}; }
    constexpr bool IsLocal() const { return index != 0 && generation == 0; }
    constexpr uint64_t Packed() const { return (static_cast<uint64_t>(generation) << 32) | index; }
};

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The slot table behind handles. Owned by the engine; game code uses Ref<T>.
class ObjectTable {
public:
    using Slot = ObjectSlot;

    // The live object an id names, or null.
    static Object* Resolve(ObjectId id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

private:
    friend class World;
    friend class Object;
    static inline std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stays empty
    static inline std::vector<uint32_t> free_;
};

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(const T* object);  // NOLINT: pointers convert implicitly
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.Id()) {}  // NOLINT

    // The object, or null once it is destroyed.
    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    static Ref FromId(ObjectId id) {  // unchecked: the id must name a T
        Ref r;
        r.id_ = id;
        return r;
    }
    void Reset() { id_ = {}; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Same id: the same object (two handles to destroyed objects differ here, though
    // both read absent).
    template <class U>
    bool operator==(const Ref<U>& b) const {
        return id_ == b.Id();
    }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const { return std::hash<uint64_t>{}(r.Id().Packed()); }
};
