#pragma once
// Root base of the game's plain objects (records, pooled records, skills, buffs).
// Equality is identity and the truth test is "not null": in C++ that is exactly what
// pointer comparison (a == b, a != b, both null equal) and `if (p)` already give, so
// game code compares Conditionable pointers directly.

#include <cstdint>

#include "engine/core/TypeInfo.h"

class Conditionable {
    ENGINE_ROOT_TYPE(Conditionable)
public:
    Conditionable() = default;
    Conditionable(const Conditionable&) = default;
    Conditionable& operator=(const Conditionable&) = default;
    virtual ~Conditionable() = default;

    // Identity: true only for the very same object. No game class overrides it.
    virtual bool Equals(const Conditionable* other) const { return other == this; }
    // The object's identity hash.
    virtual int32_t GetHashCode() const;
};
