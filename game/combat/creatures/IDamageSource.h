#pragma once
// Whatever deals damage (a creature, a gun, an enemy skill): its attack value.

#include <cstdint>

class IDamageSource {
public:
    virtual ~IDamageSource() = default;
    virtual int64_t GetAtk() = 0;
};
