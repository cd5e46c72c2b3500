#pragma once
// A test's replacement of one patchable method while it lives, with a count of the calls
// it took. Without a body the call is swallowed (a void result).
//
//   hp::ScopedPatch tips("UiPanelTips.Show", [&](hp::Call& c) { shown.push_back(c.Arg<std::string>(0)); });
//   hp::ScopedPatch enter("EndlessMgr.EnterStage");    // counted, the body skipped

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/script/HotfixSlots.h"

namespace hp {

struct ScopedPatch {
    explicit ScopedPatch(const char* method, std::function<void(Call&)> body = nullptr)
        : name(method), fn(std::move(body)) {
        EXPECT_TRUE(InstallPatch(
            name,
            [](Call& call) {
                auto* self = static_cast<ScopedPatch*>(call.slot->patchData);
                ++self->calls;
                if (self->fn) self->fn(call);
                else call.SetVoidResult();
            },
            this))
            << name;
    }
    ~ScopedPatch() { InstallPatch(name, nullptr); }
    ScopedPatch(const ScopedPatch&) = delete;
    ScopedPatch& operator=(const ScopedPatch&) = delete;

    const char* name;
    std::function<void(Call&)> fn;
    int calls = 0;
};

}  // namespace hp
