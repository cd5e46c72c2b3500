#pragma once
// Named background threads that stop promptly when asked, and the locks they share.
//
//   engine::Thread upload("logUpload", [](std::stop_token stop, int seed) {
//       while (!stop.stop_requested()) {
//           UploadStep();
//           if (!engine::Thread::Sleep(stop, 100)) break;   // false: woken by a stop
//       }
//   }, seed);
//   upload.RequestStop();   // a sleeping thread wakes and ends at once
//
// An exception escaping the body is logged ("Thread <name>: ...") and ends the
// thread. The destructor requests a stop and waits for the body to return; a caller
// that must not wait calls RequestStop() and keeps the object until later.

#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace engine {

// Plain locks: the game's monitors are never nested.
using Mutex = std::mutex;
using Lock = std::lock_guard<std::mutex>;

class Thread {
public:
    using Body = std::function<void(std::stop_token stop, int argument)>;

    Thread() = default;
    // Starts `body(stop, argument)` at once on a thread named `name` (the system
    // name is cut to its 15-byte limit).
    Thread(std::string name, Body body, int argument = 0);
    ~Thread();
    Thread(Thread&&) noexcept;
    Thread& operator=(Thread&&) noexcept;  // stops and joins the thread it replaces

    const std::string& Name() const;
    // True from the start until the body has returned.
    bool IsAlive() const;
    // Asks the body to stop and wakes its sleeps; does not wait.
    void RequestStop();
    bool StopRequested() const;
    // Waits for the body to return (no-op for a finished or empty thread).
    void Join();

    // Sleeps `milliseconds` unless a stop is requested on `stop`; false when the sleep
    // ended early because of it (or a stop was already requested).
    static bool Sleep(std::stop_token stop, int milliseconds);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::jthread thread_;
};

}  // namespace engine
