#pragma once
// Records the calls of one patchable method while alive, each call read by its own
// reader, then runs the method's body.
//
//   PatchCallLog hides("CreatureRendererState.SetHide", [&](hp::Call& c) { ++count; });

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/script/HotfixSlots.h"

struct PatchCallLog {
    PatchCallLog(const char* method, std::function<void(hp::Call&)> read) : name(method), reader(std::move(read)) {
        EXPECT_TRUE(hp::InstallPatch(
            name,
            [](hp::Call& call) {
                auto* self = static_cast<PatchCallLog*>(call.slot->patchData);
                if (self && self->reader) self->reader(call);
                call.Body();
            },
            this));
    }
    ~PatchCallLog() { hp::InstallPatch(name, nullptr); }
    PatchCallLog(const PatchCallLog&) = delete;
    PatchCallLog& operator=(const PatchCallLog&) = delete;
    const char* name;
    std::function<void(hp::Call&)> reader;
};
