#include "engine/core/FreeOffThread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

namespace {

// False once the release thread's owner is destroyed at exit: what is handed over later
// is freed where it is.
std::atomic<bool> releaserAlive{false};

class Releaser {
public:
    Releaser() {
        releaserAlive = true;
        thread_ = std::thread([this] { Run(); });
    }
    ~Releaser() {
        releaserAlive = false;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();  // frees what is left first
    }

    void Hand(std::unique_ptr<detail::HeldBuffer> buffer) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(buffer));
        }
        wake_.notify_one();
    }

    void Finish() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !freeing_; });
    }

private:
    void Run() {
        std::vector<std::unique_ptr<detail::HeldBuffer>> batch;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, nothing left
            batch.swap(queue_);
            freeing_ = true;
            lock.unlock();
            batch.clear();
            lock.lock();
            freeing_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::unique_ptr<detail::HeldBuffer>> queue_;
    bool freeing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Started by the first buffer handed over.
Releaser& TheReleaser() {
    static Releaser releaser;
    return releaser;
}

}  // namespace

void detail::ReleaseOffThread(std::unique_ptr<HeldBuffer> buffer) {
    static Releaser& releaser = TheReleaser();
    if (buffer && releaserAlive) releaser.Hand(std::move(buffer));
    // otherwise `buffer` is freed here, on leaving
}

void FinishOffThreadFrees() {
    if (releaserAlive) TheReleaser().Finish();
}

}  // namespace engine
