#pragma once
// The shop room tests' patch of one method, in place while the object lives.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/script/HotfixSlots.h"

// Replaces one patchable method while alive.
struct ShopPatch {
    ShopPatch(const char* method, std::function<void(hp::Call&)> body) : name(method), fn(std::move(body)) {
        EXPECT_TRUE(hp::InstallPatch(
            name, [](hp::Call& call) { static_cast<ShopPatch*>(call.slot->patchData)->fn(call); }, this));
    }
    ~ShopPatch() { hp::InstallPatch(name, nullptr); }
    ShopPatch(const ShopPatch&) = delete;
    ShopPatch& operator=(const ShopPatch&) = delete;
    const char* name;
    std::function<void(hp::Call&)> fn;
};
