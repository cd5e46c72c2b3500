#pragma once
// Hands work from SDK and store threads to the main thread.

#include <functional>
#include <utility>

#include "engine/core/MainThreadQueue.h"

class CorvexThreadAsyncDispatcher {
public:
    // Appends the action to the main-thread task queue (callable from any thread); it
    // runs on the main thread in a following frame.
    static void PostTask(std::function<void()> action) { engine::MainThreadQueue::Post(std::move(action)); }
};
