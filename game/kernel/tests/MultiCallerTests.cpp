/*
 * Follows a named event from the thread that raises it to the main thread. InvokeCallBack posts a
 * job only if a callback is registered under the name, and MainThreadQueue::Drain runs the job
 * later, with whatever callback the name holds by then. The second test does this from another
 * thread while the table keeps growing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "game/kernel/MultiCaller.h"

namespace {

struct MultiCallerTest : ::testing::Test {
    // The queue is static and shared between tests, so a job left over from one would run in the
    // Drain of the next.
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    void TearDown() override { engine::MainThreadQueue::Clear(); }
};

TEST_F(MultiCallerTest, AnEventIsDeferredToTheMainThreadAndRunsTheCallbackRegisteredThen) {
    MultiCaller caller;
    std::string got;
    caller.InvokeCallBack("OnAdLoaded", "{}");
    EXPECT_EQ(engine::MainThreadQueue::Pending(), 0u) << "no callback under the name: nothing posted";
    caller.AppendCallback({{"OnAdLoaded", [&](const std::string& json) { got = "first " + json; }}});
    caller.InvokeCallBack("OnAdLoaded", "{\"a\":1}");
    EXPECT_TRUE(got.empty()) << "deferred";
    caller.AppendCallback({{"OnAdLoaded", [&](const std::string& json) { got = "second " + json; }}});
    engine::MainThreadQueue::Drain();
    // The text is the one passed with the event, but the callback is the one registered by the
    // time of the drain.
    EXPECT_EQ(got, "second {\"a\":1}");
}

// SDK events look names up on their own thread while the main thread keeps entering
// callbacks under new names (as every load and show does).
TEST_F(MultiCallerTest, EventsFromAnotherThreadWhileTheMainThreadFillsTheTable) {
    MultiCaller caller;
    // A plain int suffices: the callbacks run inside Drain, on this thread, after the other thread
    // has been joined.
    int runs = 0;
    caller.AppendCallback({{"OnAdClose", [&](const std::string&) { ++runs; }}});
    constexpr int kEvents = 4000;
    std::atomic<bool> go{false};
    std::thread sdk([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kEvents; ++i) caller.InvokeCallBack("OnAdClose", "{}");
    });
    go = true;
    for (int i = 0; i < kEvents; ++i)
        caller.AppendCallback({{"Cb" + std::to_string(i), [](const std::string&) {}},
                               {"OnAdClose", [&](const std::string&) { ++runs; }}});
    sdk.join();
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(runs, kEvents) << "every event found its callback and ran once on the main thread";
    // Registering a name again replaces its entry, so the table holds the 4000 numbered names and
    // one OnAdClose.
    EXPECT_EQ(caller.dicActs().size(), static_cast<size_t>(kEvents) + 1);
}

}  // namespace
