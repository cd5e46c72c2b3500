#pragma once
// The player's language setting (stored in the settings; a new installation starts English).

#include <cstdint>

#include "engine/core/Enum.h"

enum class LanguageType : int32_t { SimpleCN = 0, TranditionalCN = 1, English = 2 };
ENGINE_ENUM(LanguageType, SimpleCN, TranditionalCN, English)
