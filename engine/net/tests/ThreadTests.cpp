/*
 * Checks the Thread wrapper with real threads and wall-clock bounds: a stop cuts a long sleep
 * short, an undisturbed sleep lasts its full time, the destructor stops a looping body, and an
 * escaping exception is logged and ends the thread. Values shared while a thread runs are atomic;
 * a plain one is read only after Join.
 */
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/Thread.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The body asks for 3000 ms, so finishing within 500 ms of the request shows that the stop woke
// it.
TEST(Thread, StopsPromptlyDuringALongSleep) {
    std::atomic<bool> sleeping{false};
    std::atomic<int> seen{0};
    std::atomic<bool> sleptFully{true};
    std::string systemName;
    Thread thread(
        "logUpload",
        [&](std::stop_token stop, int seed) {
            // Room for 15 bytes and the terminating zero, the system limit.
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            systemName = name;
            seen = seed;
            sleeping = true;
            sleptFully = Thread::Sleep(stop, 3000);
        },
        7);
    EXPECT_EQ(thread.Name(), "logUpload");
    // Waits until the body is about to sleep, bounded so that a thread that never starts fails the
    // test instead of hanging it.
    const auto wait = Clock::now() + std::chrono::seconds(2);
    while (!sleeping && Clock::now() < wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sleeping);
    EXPECT_TRUE(thread.IsAlive());

    const auto start = Clock::now();
    thread.RequestStop();
    EXPECT_TRUE(thread.StopRequested());
    thread.Join();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(sleptFully);
    EXPECT_FALSE(thread.IsAlive());
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(systemName, "logUpload");
}

TEST(Thread, ShortSleepRunsItsCourseAndDestructorStops) {
    auto start = Clock::now();
    // A default token has no stop source, so the sleep can end only by its time-out.
    EXPECT_TRUE(Thread::Sleep(std::stop_token{}, 100));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));

    std::atomic<int> steps{0};
    start = Clock::now();
    {
        // The loop has no exit of its own: it ends when Sleep returns false.
        Thread loop("logSave", [&](std::stop_token stop, int) {
            do ++steps;
            while (Thread::Sleep(stop, 100));
        });
        while (steps == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }  // the destructor asks the loop to stop and waits for it
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_GE(steps, 1);
}

TEST(Thread, EscapingExceptionIsLoggedAndEndsTheThread) {
    LogCapture log;
    Thread thread("logSave", [](std::stop_token, int) { throw std::runtime_error("disk gone"); });
    thread.Join();
    EXPECT_FALSE(thread.IsAlive());
    EXPECT_TRUE(log.Contains(LogType::Error, "Thread logSave"));
    EXPECT_TRUE(log.Contains(LogType::Error, "disk gone"));

    // A default-constructed Thread has neither a shared block nor a running thread, and each call
    // must cope with that.
    Thread empty;
    EXPECT_FALSE(empty.IsAlive());
    empty.RequestStop();
    empty.Join();
}

}  // namespace
}  // namespace engine
