#pragma once
// The game's leveled debug log: a thin layer over the engine log. Never fails.

#include <string_view>

class Dbg {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Development features on; the launcher sets it from the engine's development-build flag.
    static bool isDebugBuild;
};
