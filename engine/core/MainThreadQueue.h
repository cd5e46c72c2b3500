#pragma once
// Work posted from any thread to run on the main thread. The engine drains the
// queue once a frame, first thing in the update phase; a task posted while the
// queue drains runs in the next frame.
//
//   engine::MainThreadQueue::Post([=] { OnPurchaseAnswered(result); });

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Thread-safe. Tasks run in the order they were posted.
    static void Post(Task task);
    // Runs the tasks posted before this call (main thread; the engine calls it).
    // A task that throws is logged and the rest still run. Returns how many ran.
    static size_t Drain();
    static size_t Pending();
    // Drops every pending task (engine shutdown in tests).
    static void Clear();
};

}  // namespace engine
