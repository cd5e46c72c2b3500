#pragma once
// The engine's system-language codes, as the phone's language answer is mapped to them.

#include <cstdint>

namespace engine {

enum class SystemLanguage : int32_t {
    English = 10,
    Indonesian = 20,
    Thai = 36,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};

}  // namespace engine
