#pragma once
// One row of the language table "ui/language/Language": a source text (Simplified
// Chinese, the lookup key) and its three versions.

#include <cstdint>
#include <string>

#include "game/kernel/Conditionable.h"

class LanguageDeploy : public Conditionable {
    ENGINE_TYPE(LanguageDeploy, Conditionable)
public:
    int32_t ID = 0;
    std::string LocID;
    std::string SimpleCN;
    std::string TranditionalCN;
    std::string English;
};
