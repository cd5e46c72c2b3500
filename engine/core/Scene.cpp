/*
 * Forwards the static Scenes calls to the running World, which holds the loaded scenes, the active
 * one and the source pointer. Calls that change something or read content fetch the World through
 * W and log an error when no engine runs; the plain queries quietly give null or an empty list.
 * Load and Activate only queue work with the World, while LoadNow and ActivateNow return the scene
 * from inside the call.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// `what` only names the calling method in the log line. The result can be null, so each caller
// still tests it.
World* W(const char* what) {
    World* w = World::Current();
    if (!w) Log::Errorf("Scenes::{}: no engine is running", what);
    return w;
}
}  // namespace

Scene* Scenes::Active() {
    World* w = World::Current();
    return w ? w->ActiveScene() : nullptr;
}

bool Scenes::SetActive(Scene* scene) {
    World* w = W("SetActive");
    return w && w->SetActiveScene(scene);
}

std::vector<Scene*> Scenes::Loaded() {
    std::vector<Scene*> out;
    if (World* w = World::Current())
        for (const auto& s : w->LoadedScenes()) out.push_back(s.get());
    return out;
}

// The first match wins, so a second loaded scene of the same name cannot be reached this way.
Scene* Scenes::ByName(std::string_view name) {
    if (World* w = World::Current())
        for (const auto& s : w->LoadedScenes())
            if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* Scenes::Persistent() {
    World* w = World::Current();
    return w ? w->PersistentScene() : nullptr;
}

Scene* Scenes::Create(std::string_view name) {
    World* w = W("Create");
    return w ? w->CreateScene(name) : nullptr;
}

void Scenes::KeepAcrossScenes(GameObject* object) {
    if (World* w = W("KeepAcrossScenes")) w->KeepAcrossScenes(object);
}

void Scenes::SetSource(SceneSource* source) {
    if (World* w = W("SetSource")) w->source = source;
}

SceneSource* Scenes::Source() {
    World* w = World::Current();
    return w ? w->source : nullptr;
}

bool Scenes::Load(std::string_view name, LoadMode mode, Done done) {
    World* w = W("Load");
    if (!w) return false;
    if (!w->source) {
        Log::Errorf("Scenes::Load: no scene source for {}", name);
        return false;
    }
    // Only the name is known yet, hence the null description. True means queued, not loaded.
    w->QueueActivation(std::string(name), nullptr, mode, std::move(done));
    return true;
}

void Scenes::Activate(std::shared_ptr<const SceneDesc> scene, LoadMode mode, Done done) {
    World* w = W("Activate");
    if (!w) return;
    if (!scene) {
        Log::Error("Scenes::Activate: no scene content");
        if (done) done(nullptr);
        return;
    }
    // Copied out first: the order in which arguments are evaluated is not fixed, so reading
    // scene->name in the call that also moves `scene` could go through an emptied pointer.
    std::string name = scene->name;
    w->QueueActivation(std::move(name), std::move(scene), mode, std::move(done));
}

Scene* Scenes::LoadNow(std::string_view name, LoadMode mode) {
    World* w = W("LoadNow");
    if (!w) return nullptr;
    if (!w->source) {
        Log::Errorf("Scenes::LoadNow: no scene source for {}", name);
        return nullptr;
    }
    std::shared_ptr<const SceneDesc> desc = w->source->ReadScene(name);
    if (!desc) {
        Log::Errorf("Scenes::LoadNow: no scene named {}", name);
        return nullptr;
    }
    return w->ActivateNow(*desc, mode);
}

Scene* Scenes::ActivateNow(const SceneDesc& scene, LoadMode mode) {
    World* w = W("ActivateNow");
    return w ? w->ActivateNow(scene, mode) : nullptr;
}

bool Scenes::Unload(Scene* scene) {
    World* w = W("Unload");
    return w && w->Unload(scene);
}

}  // namespace engine
