/*
 * Checks that a worker thread runs posted tasks in order and away from the caller, survives a task
 * that throws, and empties its queue before it is destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerThread.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::WorkerThread;

TEST(WorkerThread, TasksRunOffTheCallerInOrderAndAFailureStopsNothing) {
    LogCapture capture;
    std::vector<int> ran;
    std::atomic<int> onCaller{0};
    const std::thread::id caller = std::this_thread::get_id();
    {
        WorkerThread worker("test");
        for (int i = 0; i < 100; ++i) {
            // Queued between tasks 49 and 50, so the later numbers can only appear if the thread
            // outlives the exception.
            if (i == 50) worker.Post([] { throw std::runtime_error("tile 3,4 did not bake"); });
            worker.Post([&, i] {
                if (std::this_thread::get_id() == caller) ++onCaller;
                ran.push_back(i);
            });
        }
        // ran is a plain vector filled on the worker; it may be read here only because Finish has
        // waited for the tasks.
        worker.Finish();
        ASSERT_EQ(ran.size(), 100u);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
        EXPECT_EQ(onCaller, 0);
        EXPECT_TRUE(capture.Contains(LogType::Error, "Worker test: tile 3,4 did not bake"));
    }
}

TEST(WorkerThread, TheDestructorRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        WorkerThread worker("test");
        // The first task holds the thread while the others queue behind it.
        worker.Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        for (int i = 0; i < 10; ++i) worker.Post([&] { ++ran; });
    }
    EXPECT_EQ(ran, 10);
}

}  // namespace
