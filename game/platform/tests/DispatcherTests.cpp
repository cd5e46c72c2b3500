// The main-thread task queue: posts from any thread run on the main thread in a later
// frame, in posting order.

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/platform/tests/PlatformFixture.h"

using Dispatcher = PlatformTest;

TEST_F(Dispatcher, PostsOfTwoThreadsRunNextFrameEachInItsOrder) {
    engine::Engine& engine = Engine();
    CorvexThreadAsyncDispatcher::Instance();
    std::mutex m;
    std::vector<int> ran;
    auto poster = [&](int base) {
        for (int i = 0; i < 50; ++i) {
            CorvexThreadAsyncDispatcher::PostTask([&, v = base + i] {
                std::lock_guard lock(m);
                ran.push_back(v);
            });
        }
    };
    std::thread a(poster, 0), b(poster, 1000);
    a.join();
    b.join();
    EXPECT_TRUE(ran.empty());  // nothing runs on the posting threads
    engine.Step(1);
    ASSERT_EQ(ran.size(), 100u);
    int lastA = -1, lastB = 999;
    for (int v : ran) {
        int& last = v < 1000 ? lastA : lastB;
        EXPECT_EQ(v, last + 1);
        last = v;
    }
}

TEST_F(Dispatcher, PostFromARunningActionWaitsAFrameAndAThrowIsLogged) {
    engine::Engine& engine = Engine();
    std::vector<std::string> ran;
    // Posted before any instance exists: kept until the first frame.
    CorvexThreadAsyncDispatcher::PostTask([&] {
        ran.push_back("first");
        CorvexThreadAsyncDispatcher::PostTask([&] { ran.push_back("posted inside"); });
    });
    CorvexThreadAsyncDispatcher::PostTask([] { throw std::runtime_error("action broke"); });
    CorvexThreadAsyncDispatcher::PostTask([&] { ran.push_back("after the throw"); });
    CorvexThreadAsyncDispatcher* d = CorvexThreadAsyncDispatcher::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CorvexThreadAsyncDispatcher::Instance(), d);  // one instance
    EXPECT_EQ(d->GetGameObject()->Name(), "CorvexThreadAsyncDispatcher");

    engine::LogCapture log;
    engine.Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "action broke"));
    engine.Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw", "posted inside"}));
    engine.Step(1);  // the failed action is not run again
    EXPECT_EQ(ran.size(), 3u);
}
