/*
 * Names the kind a value holds, for error messages, and copies the value out as std::any.
 */
#include "game/platform/SdkValue.h"

#include "engine/script/Hotfix.h"

const char* SdkValue::KindName() const {
    HOTFIX(SdkValue, KindName);
    // Indexed by the variant's position, so a new storage kind needs its name at the same place
    // here.
    static constexpr const char* Names[] = {"null",        "bool",        "int",           "long",
                                            "float",       "string",      "ESceneType",    "string list",
                                            "action list", "result list", "callback table"};
    return Names[v_.index()];
}

std::any SdkValue::ToAny() const {
    HOTFIX(SdkValue, ToAny);
    return std::visit(
        [](const auto& v) -> std::any {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return {};
            } else {
                // Keeps the exact type, which std::any_cast must then name.
                return v;
            }
        },
        v_);
}
