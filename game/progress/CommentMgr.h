#pragma once
// The rating-prompt manager, as far as the start-up code uses it. A stand-in until the
// progress subsystem lands: it only counts the checks.

#include <cstdint>

#include "engine/core/Log.h"

class CommentMgr {
public:
    // The single instance (the real one lives on the object "CommentMgr").
    static CommentMgr* Instance() {
        static CommentMgr instance;
        return &instance;
    }
    // Checks whether to ask the player for a store rating.
    void GoToComment() {
        ++checks;
        engine::Log::Info("CommentMgr.GoToComment");
    }

    int32_t checks = 0;
};
