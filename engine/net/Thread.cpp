/*
 * Runs a body on a std::jthread and keeps its name and alive flag in a block held by both the
 * handle and the running lambda, so the handle can move while the thread goes on using them.
 * Stopping is cooperative: RequestStop trips the token the body was given, Sleep wakes on it, and
 * Join waits for the return. The destructor and move assignment ask before they join, since a
 * looping body might otherwise never return.
 */
#include "engine/net/Thread.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

struct Thread::Shared {
    std::string name;
    std::atomic<bool> alive{true};
};

Thread::Thread(std::string name, Body body, int argument) : shared_(std::make_shared<Shared>()) {
    shared_->name = std::move(name);
    thread_ = std::jthread([shared = shared_, body = std::move(body), argument](std::stop_token stop) {
        // Linux rejects a longer name instead of cutting it, so the cut happens here; log lines
        // keep the full name.
        pthread_setname_np(pthread_self(), shared->name.substr(0, 15).c_str());
        try {
            body(stop, argument);
        } catch (const std::exception& e) {
            Log::Errorf("Thread {}: {}", shared->name, ExceptionText(e));
        } catch (...) {
            Log::Errorf("Thread {}: unknown exception", shared->name);
        }
        shared->alive = false;
    });
}

Thread::~Thread() {
    RequestStop();
    Join();
}

Thread::Thread(Thread&&) noexcept = default;

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        RequestStop();
        Join();
        shared_ = std::move(other.shared_);
        thread_ = std::move(other.thread_);
    }
    return *this;
}

const std::string& Thread::Name() const {
    static const std::string none;
    return shared_ ? shared_->name : none;
}

bool Thread::IsAlive() const { return shared_ && shared_->alive; }

void Thread::RequestStop() { thread_.request_stop(); }

bool Thread::StopRequested() const { return thread_.get_stop_token().stop_requested(); }

void Thread::Join() {
    if (!thread_.joinable()) return;
    // A thread that joins itself would make std::jthread throw a deadlock error.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();  // released by its own body: it ends on its own
    else thread_.join();
}

bool Thread::Sleep(std::stop_token stop, int milliseconds) {
    // The thread's own, kept: a condition variable of this kind allocates when made.
    thread_local std::mutex m;
    thread_local std::condition_variable_any wake;
    std::unique_lock lock(m);
    // The predicate stays false, so a spurious wakeup goes back to waiting and the time-out or a
    // stop ends the sleep.
    wake.wait_for(lock, stop, std::chrono::milliseconds(milliseconds), [] { return false; });
    return !stop.stop_requested();
}

}  // namespace engine
