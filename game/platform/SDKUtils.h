#pragma once
// Calls every SDK wrapper that answers an action name. Header only and recording for
// now (Calls, in order); the platform subsystem replaces it.

#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SDKUtils {
public:
    struct Call {
        std::string prefix;
        std::vector<std::any> args;
    };

    static void InvokeReflect(std::string_view prefix, std::vector<std::any> args = {}) {
        Calls.push_back({std::string(prefix), std::move(args)});
    }

    static inline std::vector<Call> Calls;
};
