#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<MainThreadQueue::Task> tasks;
};

// Never destroyed: a platform thread still running while the process exits may post, and
// must find the queue alive rather than a destroyed static.
Queue& Q() {
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace

void MainThreadQueue::Post(Task task) {
    if (!task) return;
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
    Queue& q = Q();
    std::vector<Task> batch;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.tasks);
    }
    for (Task& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Errorf("MainThreadQueue: a task threw: {}", e.what());
        } catch (...) {
            Log::Error("MainThreadQueue: a task threw");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::Pending() {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    return q.tasks.size();
}

void MainThreadQueue::Clear() {
    Queue& q = Q();
    std::vector<Task> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.tasks);
    }
}

}  // namespace engine
