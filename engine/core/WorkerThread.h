#pragma once
// A thread of its own that runs posted tasks one after another, in the order posted:
// work that a frame hands off and must not wait for (baking navigation tiles, giving
// large buffers back to the system). Started once and kept, since starting a thread
// costs the caller about 0.1 ms.
//
//   engine::WorkerThread baker("navBake");
//   baker.Post([job] { job->Run(); });   // from any thread
//   baker.Finish();                      // every task posted so far has run
//
// The destructor runs the tasks still queued, then joins. A task that throws is logged
// and the next one runs.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WorkerThread {
public:
    using Task = std::function<void()>;

    explicit WorkerThread(std::string name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(Task task);
    // Waits until the tasks posted before the call have run (not from a task).
    void Finish();

private:
    void Run();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Task> queue_;
    bool running_ = false;  // a batch taken from the queue is under way
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
