#pragma once
// The web tests' world: a fast engine whose frames advance the game clock by a fixed
// step, the local game server behind an HTTP test server, and helpers that step frames
// while the transfers run on real sockets.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/TestServer.h"
#include "engine/net/WebRequest.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"
#include "game/storage/ReportLog.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/storage/tests/StorageTestSupport.h"

namespace storagetest {

class WebFixture : public ::testing::Test {
protected:
    explicit WebFixture(double frameStep = 0.25)
        : frameStep(frameStep),
          engine(std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = frameStep})) {
        // Net::Init starts the play-event log, which keeps its queue in storage.
        UsePersistent("web");
        Net::Reset();
        game.Serve(http);
    }
    ~WebFixture() override {
        ReportLog::SetObserver(nullptr);
        LocalGameServer::UninstallResponder();
        Net::Reset();
        http.ReleaseStalls();
    }

    // Steps frames until `done` holds; false after `wallMs` of real time (a bound, not a clock).
    bool StepUntil(const std::function<bool()>& done, int wallMs = 30000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
        }
        return true;
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    static double Now() { return engine::Time::GameTimeAsDouble(); }

private:
    // One frame. While a transfer is under way that the server is not holding back on
    // purpose, the game clock runs at most 20 times real time, so a loaded machine's
    // slow answer is not taken for a time-out; otherwise frames go as fast as they can.
    void Step() {
        engine->Step();
        const bool answering = engine::WebRequest::ActiveCount() > http.HeldCount();
        std::this_thread::sleep_for(answering ? std::chrono::microseconds(static_cast<int64_t>(frameStep * 50'000))
                                              : std::chrono::microseconds(200));
    }

protected:
    double frameStep;
    engine::TestServer http;  // first: outlives the engine's connections
    LocalGameServer game;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace storagetest
