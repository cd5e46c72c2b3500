/*
 * Carries life-cycle notices from any thread to listeners: Raise only posts, and Deliver, run
 * later from the queue, sets the paused or focused flag before calling anyone. A listener asking
 * Paused() therefore sees the new state, while the raising thread may still read the old one.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

int AppLifecycle::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void AppLifecycle::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AppLifecycle::Raise(AppEvent event) {
    MainThreadQueue::Post([this, event] { Deliver(event); });
}

void AppLifecycle::Deliver(AppEvent event) {
    switch (event) {
        case AppEvent::Paused: paused_ = true; break;
        case AppEvent::Resumed: paused_ = false; break;
        case AppEvent::FocusGained: focused_ = true; break;
        case AppEvent::FocusLost: focused_ = false; break;
        case AppEvent::Quit: break;
    }
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) {
        // One listener's std::exception is logged here, so the others still hear the event and
        // Quit still reaches the engine.
        try {
            listener(event);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    if (event == AppEvent::Quit) {
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
    }
}

}  // namespace engine
