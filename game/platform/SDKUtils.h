#pragma once
// Calls every SDK wrapper that answers an action name. Header only and recording for
// now (Calls, in order); the platform subsystem replaces it.

#include <any>
#include <functional>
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
        if (OnInvoke) OnInvoke(Calls.back());
    }

    static inline std::vector<Call> Calls;
    // Called after each call is recorded when set; it may throw, as a failing SDK does.
    static inline std::function<void(const Call&)> OnInvoke;
};
