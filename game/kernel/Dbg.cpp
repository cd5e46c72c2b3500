#include "game/kernel/Dbg.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"

bool Dbg::isDebugBuild = false;

void Dbg::Log(std::string_view message) {
    HOTFIX_STATIC(Dbg, Log, message);
    engine::Log::Info(message);
}

void Dbg::LogWarning(std::string_view message) {
    HOTFIX_STATIC(Dbg, LogWarning, message);
    engine::Log::Warning(message);
}

void Dbg::LogError(std::string_view message) {
    HOTFIX_STATIC(Dbg, LogError, message);
    engine::Log::Error(message);
}
