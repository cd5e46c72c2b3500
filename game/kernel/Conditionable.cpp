/*
 * Registers the abstract root type and hashes an object by its address, folding the upper half
 * into 32 bits.
 */
#include "game/kernel/Conditionable.h"

#include <cstdint>
#include <functional>

#include "engine/script/Hotfix.h"

ENGINE_REGISTER(Conditionable) { r.Abstract(); }

int32_t Conditionable::GetHashCode() const {
    HOTFIX(Conditionable, GetHashCode);
    const size_t h = std::hash<const void*>{}(this);
    return static_cast<int32_t>(h ^ (h >> 32));
}
