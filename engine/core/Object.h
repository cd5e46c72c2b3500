#pragma once
// Base of everything the engine owns in its slot table: scene objects and
// components (and assets that choose to). An object has a process-unique
// instance id that is never reused, and a handle id (see Ref.h).
//
// Destroy timing:
//   Object::Destroy(obj)        present and ticking until the end of the frame (or
//                               until `delay` seconds of game time passed), then its
//                               hooks run and handles read absent;
//   Object::DestroyNow(obj)     hooks and absence at once.
// Memory is reclaimed only at the end of the frame in both cases.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class World;

class Object {
    ENGINE_ROOT_TYPE(Object)
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Process-unique, never reused.
    uint32_t InstanceId() const { return instanceId_; }
    // Handle id; null until the object joins the world.
    ObjectId Id() const { return id_; }
    // True once destroyed (hooks ran, handles read absent). A raw pointer to a
    // destroyed object stays readable until the end of the frame.
    bool IsDestroyed() const { return destroyed_; }
    // True between Destroy() and the moment its hooks run.
    bool IsDestroyPending() const { return destroyPending_; }

    // GetType() (from ENGINE_ROOT_TYPE) is the registered class of this object.
    // Is-a and exact-class tests through the registry.
    bool IsA(const TypeInfo& type) const { return GetType().IsA(type); }
    bool IsExactly(const TypeInfo& type) const { return &GetType() == &type; }
    template <class T>
    bool IsA() const {
        return IsA(T::StaticType());
    }
    template <class T>
    T* As() {
        return IsA<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return IsA<T>() ? static_cast<const T*>(this) : nullptr;
    }

    // Destroying a scene object takes its children and components with it; a
    // transform cannot be destroyed on its own. Null and destroyed objects are
    // ignored. delay is in game seconds.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyNow(Object* object);

protected:
    Object();

private:
    friend class World;
    uint32_t instanceId_;
    ObjectId id_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

template <class T>
Ref<T>::Ref(const T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}

// Reference fields: the field kinds the objects layer owns.
struct RefFieldOps {
    ObjectId (*get)(const void* field);
    void (*set)(void* field, ObjectId id);
};
// The operations of a reference value type; null for other types.
const RefFieldOps* RefOpsOf(const ValueType& type);

namespace detail {
template <class T>
constexpr RefFieldOps kRefOps{
    [](const void* f) { return static_cast<const Ref<T>*>(f)->Id(); },
    [](void* f, ObjectId id) { *static_cast<Ref<T>*>(f) = Ref<T>::FromId(id); },
};
}  // namespace detail

// Ref<T> fields are object references: copied as values, remapped on clone.
// The target class must be complete wherever a Ref<T> field is described: the
// description is built once for the whole program, and one made where T was only
// declared would have no class, so a reference to an object would not be resolved
// to its component of that class.
template <class T>
struct ValueTraits<Ref<T>> {
    static void Describe(ValueType& v) {
        static_assert(sizeof(T) > 0, "describe Ref<T> fields where T is complete");
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> names an engine object class");
        v.kind = FieldKind::ObjectRef;
        v.name = "ref";
        v.classType = &T::StaticType;
        v.extension = &detail::kRefOps<T>;
    }
};

// Null-safe "still alive" test for raw pointers that may point at an object
// destroyed earlier in this frame.
inline bool IsAlive(const Object* object) { return object && !object->IsDestroyed(); }

}  // namespace engine
