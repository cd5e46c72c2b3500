/*
 * Recycles objects through one queue per runtime type, held in a static map. Free hands an object
 * to the queue of its own type or destroys it, and Take releases the oldest one back to the New
 * templates, which reset it. A map entry appears when a type first gets an object or a capacity.
 */
#include "game/kernel/Pool.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER(IPool) { r.Abstract(); }

int32_t Pool::defaultCapacity = 1024;
std::unordered_map<Pool::Type, Pool::ObjectPool> Pool::poolDict;

IPool* Pool::Take(Type type) {
    HOTFIX_STATIC(Pool, Take, type);
    auto found = poolDict.find(type);
    if (found == poolDict.end() || found->second.objectQueue.empty()) return nullptr;
    IPool* object = found->second.objectQueue.front().release();
    found->second.objectQueue.pop_front();
    return object;
}

void Pool::Enqueue(Type type, std::unique_ptr<IPool> object) {
    HOTFIX_STATIC(Pool, Enqueue, type, object);
    auto found = poolDict.find(type);
    if (found == poolDict.end()) {
        found = poolDict.emplace(type, ObjectPool{}).first;
        // The default is copied when the pool is made, so a later change of defaultCapacity leaves
        // existing pools as they are.
        found->second.capacity = defaultCapacity;
    }
    found->second.objectQueue.push_back(std::move(object));
}

void Pool::Free(IPool* object) {
    HOTFIX_STATIC(Pool, Free, object);
    if (!object) return;
    const Type type = &object->GetType();
    auto found = poolDict.find(type);
    if (found == poolDict.end()) {
        found = poolDict.emplace(type, ObjectPool{}).first;
        found->second.capacity = defaultCapacity;
    }
    ObjectPool& pool = found->second;
    if (object->inPool) {
        // Already queued: stays queued once.
        object->OnDestroy();
        return;
    }
    // With capacity 2 and two objects queued, a third is destroyed here; capacity 0 keeps none.
    if (static_cast<int64_t>(pool.objectQueue.size()) >= pool.capacity) {
        object->OnDestroy();
        delete object;
        return;
    }
    pool.objectQueue.emplace_back(object);
    // The queue already owns the object here, and inPool is still false while Recycle runs.
    object->Recycle();
    object->inPool = true;
}

void Pool::SetCapacity(Type type, int32_t capacity) {
    HOTFIX_STATIC(Pool, SetCapacity, type, capacity);
    if (!type) return;
    poolDict[type].capacity = capacity;
}

void Pool::Clear(Type type) {
    HOTFIX_STATIC(Pool, Clear, type);
    if (!type) {
        poolDict.clear();
        return;
    }
    auto found = poolDict.find(type);
    if (found != poolDict.end()) found->second.objectQueue.clear();
}
