#pragma once
// Hands work from SDK and store threads to the main thread: a posted action runs
// there in a following frame, in posting order. The engine's MainThreadQueue is the
// queue (its drain takes the pending list under its lock and runs it outside, logging
// a throwing action); this component is the persistent object that start-up makes.
//
//   CorvexThreadAsyncDispatcher::PostTask([=] { OnAdClosed(json); });   // any thread

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CorvexThreadAsyncDispatcher : public engine::Component {
    ENGINE_COMPONENT(CorvexThreadAsyncDispatcher, engine::Component)
public:
    // Callable from any thread, also before the instance exists.
    static void PostTask(std::function<void()> action);
    // Makes the persistent object "CorvexThreadAsyncDispatcher" once (main thread).
    static CorvexThreadAsyncDispatcher* Instance();
    void OnDestroyed() override;

private:
    static inline engine::Ref<CorvexThreadAsyncDispatcher> instance;
};
