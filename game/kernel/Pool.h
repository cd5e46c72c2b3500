#pragma once
// Type-keyed pools of short-lived records (hit records, buff parameters, load requests).
//
//   DamageParam* p = Pool::New<DamageParam>();   // Init once when made, Reset at every take
//   ...
//   Pool::Free(p);                               // Recycle, queued (or OnDestroy when refused)
//
// Each exact runtime type has its own first-in first-out queue (capacity 1024 unless set);
// an object of a derived class goes to the derived class's pool. The pool owns what it
// queues; a refused object is deleted after its OnDestroy. Every pooled class declares
// ENGINE_TYPE (the key is its registered type). Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/core/TypeInfo.h"
#include "game/kernel/Common.h"
#include "game/kernel/Conditionable.h"

// Base of every poolable record.
class IPool : public Conditionable {
    ENGINE_TYPE(IPool, Conditionable)
public:
    // True while the object lies in its pool.
    bool inPool = false;

    virtual void Init() = 0;       // once, when the pool creates the object
    virtual void Reset() = 0;      // at every take (also right after Init)
    virtual void Recycle() = 0;    // when put into the pool
    virtual void OnDestroy() = 0;  // when the pool refuses the object

    void SetInPool(bool b) { inPool = b; }
    bool GetInPool() const { return inPool; }
};

class Pool {
public:
    using Type = const engine::TypeInfo*;

    static int32_t defaultCapacity;

    class ObjectPool {
    public:
        int32_t capacity = 1024;
        std::deque<std::unique_ptr<IPool>> objectQueue;
    };

    // The oldest queued T, or a new one (default constructor, then Init); then Reset.
    // Does not create T's pool.
    template <class T>
    static T* New() {
        CheckPooled<T>();
        T* object = static_cast<T*>(Take(&T::StaticType()));
        if (!object) {
            object = new T();
            object->Init();
        }
        object->Reset();
        object->inPool = false;
        return object;
    }

    // The oldest queued object of `type` (beforeInit, then Reset), or a new one made
    // through the class registry (beforeInit, then Init only). Null when type is not a T.
    template <class T>
    static T* New(Type type, const std::function<void(T*)>& beforeInit) {
        CheckPooled<T>();
        if (!type || !type->IsA(T::StaticType())) return nullptr;
        if (IPool* queued = Take(type)) {
            T* object = static_cast<T*>(queued);  // queued under type, which is a T
            if (beforeInit) beforeInit(object);
            object->Reset();
            object->inPool = false;
            return object;
        }
        T* object = Common::CreateInstance<T>(type).release();
        if (!object) return nullptr;
        if (beforeInit) beforeInit(object);
        object->Init();
        return object;
    }

    // Back into the pool of its runtime type: refused (OnDestroy) when the queue is full or
    // the object is already queued; a refused object that is not queued is deleted.
    static void Free(IPool* object);

    static void SetCapacity(Type type, int32_t capacity);
    template <class T>
    static void SetCapacity(int32_t capacity) {
        SetCapacity(&T::StaticType(), capacity);
    }

    // Fills T's pool in advance: count new objects, each Init then Reset, queued.
    template <class T>
    static void Cache(int32_t count) {
        CheckPooled<T>();
        for (int32_t i = 0; i < count; ++i) {
            auto object = std::make_unique<T>();
            object->Init();
            object->Reset();
            object->inPool = true;
            Enqueue(&T::StaticType(), std::move(object));
        }
    }

    // With a type: empties that queue (capacity kept); with none: drops every pool and
    // capacity. Dropped objects get no hook.
    static void Clear(Type type = nullptr);

    static std::unordered_map<Type, ObjectPool> poolDict;

private:
    template <class T>
    static constexpr void CheckPooled() {
        static_assert(std::is_base_of_v<IPool, T>, "pooled classes derive from IPool");
        static_assert(std::is_same_v<typename T::EngineSelf, T>, "pooled classes declare ENGINE_TYPE");
    }
    // The oldest object of type's queue, released by the pool; null when none.
    static IPool* Take(Type type);
    static void Enqueue(Type type, std::unique_ptr<IPool> object);
};
