#include "game/platform/CorvexThreadAsyncDispatcher.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(CorvexThreadAsyncDispatcher) {}

void CorvexThreadAsyncDispatcher::PostTask(std::function<void()> action) {
    HOTFIX_STATIC(CorvexThreadAsyncDispatcher, PostTask, action);
    // The engine drains this queue at the start of every frame; a task posted while it
    // drains waits for the next frame.
    engine::MainThreadQueue::Post(std::move(action));
}

CorvexThreadAsyncDispatcher* CorvexThreadAsyncDispatcher::Instance() {
    HOTFIX_STATIC(CorvexThreadAsyncDispatcher, Instance);
    if (CorvexThreadAsyncDispatcher* d = instance.Get()) return d;
    engine::GameObject* go = engine::GameObject::Create("CorvexThreadAsyncDispatcher");
    engine::Scenes::KeepAcrossScenes(go);
    CorvexThreadAsyncDispatcher* d = go->AddComponent<CorvexThreadAsyncDispatcher>();
    instance = d;
    return d;
}

void CorvexThreadAsyncDispatcher::OnDestroyed() {
    HOTFIX(CorvexThreadAsyncDispatcher, OnDestroyed);
    if (instance.Get() == this) instance = nullptr;
}
