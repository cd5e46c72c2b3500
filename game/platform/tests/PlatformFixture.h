/*
 * Puts process-wide platform state into a known condition around each test, because these statics
 * outlive the test object. Tests change the facts through StandIns() and get an engine only if
 * they ask for one. A derived fixture that overrides SetUp or TearDown has to call these versions
 * too.
 */
#pragma once
// A fresh platform for each test: stand-ins reset, local storage in a temporary
// folder, the identity found anew, no observed dispatches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/PathUtility.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentPath(engine::testing::TempDir().string() + "/persistent");
        PathUtility::Init();
        engine::Platform::Reset();
        ::Platform::Reset();
        engine::MainThreadQueue::Clear();
        SDKUtils::Calls.clear();
        SDKUtils::OnInvoke = nullptr;
        SDKUtils::enableLog = true;
    }
    void TearDown() override {
        // The engine goes first, so anything its destruction queues is cleared by the next line.
        engine_.reset();
        engine::MainThreadQueue::Clear();
        engine::WallClock::Reset();
        engine::Platform::Reset();
        ::Platform::Reset();
    }
    engine::PlatformStandIns& StandIns() { return engine::Platform::StandIns(); }
    engine::Engine& Engine() {
        // Built on the first call; later calls return the same engine.
        if (!engine_) engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true});
        return *engine_;
    }

    std::unique_ptr<engine::Engine> engine_;
};
