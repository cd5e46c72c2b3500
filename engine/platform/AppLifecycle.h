#pragma once
// Application life-cycle notices: pause and resume, focus, quit. The window, the
// phone layer or a test raises them from any thread; listeners hear them on the
// main thread, in the next update (through the MainThreadQueue).

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

enum class AppEvent : uint8_t { Paused, Resumed, FocusGained, FocusLost, Quit };

class AppLifecycle {
public:
    using Listener = std::function<void(AppEvent)>;

    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Any thread. A Quit notice also ends the engine's loop once listeners heard it.
    void Raise(AppEvent event);
    void RequestQuit() { Raise(AppEvent::Quit); }

    bool Paused() const { return paused_; }
    bool Focused() const { return focused_; }

private:
    void Deliver(AppEvent event);
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace engine
