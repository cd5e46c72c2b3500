/*
 * Checks that tasks posted from any thread run later on the main thread. Post only queues a task;
 * Engine::Step runs the queue at the start of the Update phase, and Drain runs it directly. Tasks
 * from one thread keep their order, and a task posted by a running task waits for the next frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

using engine::Engine;
using engine::MainThreadQueue;
using engine::Phase;

namespace {

TEST(MainThreadQueue, PostsFromFourThreadsRunOnTheMainThreadInOrder) {
    Engine e;
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                MainThreadQueue::Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    // Needs no lock: the posting threads never touch seen, and the tasks run one
                    // after another inside Step.
                    seen[t].push_back(i);
                });
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(MainThreadQueue::Pending(), size_t{kThreads * kEach});
    e.Step();
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t{kEach});
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadQueue, DrainsFirstInTheUpdatePhaseAndRepostsWaitAFrame) {
    Engine e;
    std::vector<std::string> order;
    e.AddHook(Phase::Update, 0, [&] { order.push_back("update"); });
    MainThreadQueue::Post([&] {
        order.push_back("task");
        MainThreadQueue::Post([&] { order.push_back("reposted"); });
    });
    e.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "update"}));
    e.Step();
    EXPECT_EQ(order.back(), "update");
    // After two frames the list is task, update, reposted, update.
    EXPECT_EQ(order[2], "reposted");
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedAndTheRestRun) {
    engine::LogCapture capture;
    int ran = 0;
    MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
    MainThreadQueue::Post([&] { ++ran; });
    // The throwing task is counted too, so the result is 2 although ran is 1.
    EXPECT_EQ(MainThreadQueue::Drain(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "boom"));
}

}  // namespace
