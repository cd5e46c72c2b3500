#pragma once
// One sensitive word of the name filter. Table "system/sensitiveWord" (read by path,
// ids 1 to the row count).

#include <cstdint>
#include <string>

#include "game/kernel/Conditionable.h"

class SensitiveWordDeploy : public Conditionable {
    ENGINE_TYPE(SensitiveWordDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string key;
};
