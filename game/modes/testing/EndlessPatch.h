#pragma once
// A test's replacement of one patchable method while it lives, with a call count: the
// tests of the rooms that drive the endless mode and the seasons see their calls through it.
//
//   EndlessPatch enter("EndlessMgr.EnterStage");            // counted, the body skipped
//   EndlessPatch addon("EndlessMgr.GetAddonDeploy", [&](hp::Call& c) { c.SetResult(row); });

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/script/HotfixSlots.h"

struct EndlessPatch {
    explicit EndlessPatch(const char* method, std::function<void(hp::Call&)> body = nullptr)
        : name(method), fn(std::move(body)) {
        EXPECT_TRUE(hp::InstallPatch(
            name,
            [](hp::Call& call) {
                auto* self = static_cast<EndlessPatch*>(call.slot->patchData);
                ++self->calls;
                if (self->fn) self->fn(call);
                else call.SetVoidResult();
            },
            this));
    }
    ~EndlessPatch() { hp::InstallPatch(name, nullptr); }
    EndlessPatch(const EndlessPatch&) = delete;
    EndlessPatch& operator=(const EndlessPatch&) = delete;
    const char* name;
    std::function<void(hp::Call&)> fn;
    int calls = 0;
};
