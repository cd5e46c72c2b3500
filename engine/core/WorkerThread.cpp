/*
 * Hands tasks to one thread: Post queues them under the mutex, Run swaps out the whole queue and
 * runs it with the lock released, and Finish waits until both queue and batch are done.
 */
#include "engine/core/WorkerThread.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)) {
    thread_ = std::thread([this] { Run(); });
}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WorkerThread::Post(Task task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerThread::Finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void WorkerThread::Run() {
    // Two lists swapped back and forth, so that their room is kept.
    std::vector<Task> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing is left
        batch.swap(queue_);
        // Set under the same lock as the swap, or Finish could see an empty queue while the batch
        // has yet to run.
        running_ = true;
        lock.unlock();
        for (Task& task : batch) {
            try {
                task();
            } catch (const std::exception& e) {
                Log::Errorf("Worker {}: {}", name_, e.what());
            } catch (...) {
                Log::Errorf("Worker {}: a task failed", name_);
            }
        }
        // Frees what the tasks captured before Finish can return, and outside the lock.
        batch.clear();
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
