/*
 * Hands out instance ids and passes destroy requests to the current World, which carries them out;
 * also looks up the operations of reference value types.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER(Object) { r.Abstract(); }

namespace {
std::atomic<uint32_t> g_nextInstanceId{1};
}

// Relaxed order is enough because only the uniqueness of the number matters; the first object gets
// 1.
Object::Object() : instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

void Object::Destroy(Object* object, float delay) {
    // Tested before the world lookup, so these cases stay silent even with no engine running. An
    // object merely pending destruction still goes through.
    if (!object || object->destroyed_) return;
    World* w = World::Current();
    if (!w) {
        Log::Error("Object::Destroy: no engine is running");
        return;
    }
    w->Destroy(object, delay);
}

void Object::DestroyNow(Object* object) {
    if (!object || object->destroyed_) return;
    World* w = World::Current();
    if (!w) {
        Log::Error("Object::DestroyNow: no engine is running");
        return;
    }
    w->DestroyNow(object);
}

const RefFieldOps* RefOpsOf(const ValueType& type) {
    // The kind is checked first because it tells what extension points to.
    return type.kind == FieldKind::ObjectRef ? static_cast<const RefFieldOps*>(type.extension) : nullptr;
}

}  // namespace engine
