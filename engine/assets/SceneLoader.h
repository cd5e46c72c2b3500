#pragma once
// Scenes read from the open bundles and mounted folders, by name.
//
//   engine::SceneLoader::InstallSource();               // engine::Scenes::Load reads through us
//   auto op = engine::SceneLoader::LoadAsync("Assets/resourcex/launcher/launcher.corvex");
//   while (!op->IsDone()) { progress(op->Progress()); co_await engine::NextFrame(); }
//
// A name is a full name, a resource path ("launcher/launcher.corvex") or a scene
// name ("launcher", the file name without extension). An asynchronous load reads
// the file in the first update after the call, loads the assets the scene
// refers to over the following frames (AssetsPerFrame at most each), then hands
// the content to engine::Scenes::Activate: progress stays at or below 0.9 until
// the scene is activated at the end of that frame, when the operation is done.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
struct SceneLoadAccess;
}

class SceneLoadOperation final : public AsyncOperation {
public:
    const std::string& SceneName() const { return name_; }
    // The activated scene once done; null when the load failed.
    Scene* GetScene() const { return scene_; }
    bool Failed() const { return failed_; }

private:
    friend struct detail::SceneLoadAccess;
    std::string name_;
    Scene* scene_ = nullptr;
    bool failed_ = false;
};

class SceneLoader {
public:
    static constexpr int AssetsPerFrame = 8;

    // Null (logged) without a running engine; a scene that cannot be found or read
    // gives an operation that completes, failed, in the next update.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    // Unloads a loaded scene at the end of this frame (its objects destroyed with
    // their hooks), completing the operation then. Null (logged) without a running
    // engine, or for a null, unloaded or persistent scene; the last loaded scene
    // stays (logged) and the operation completes all the same.
    static AsyncOperationPtr UnloadAsync(Scene* scene);
    // The scene's content, read now; null (logged) when absent or bad.
    static std::shared_ptr<const SceneDesc> Read(std::string_view name);
    // The full name of the scene a name means, searching the open bundles and the
    // mounted folders; empty when none has it.
    static std::string Locate(std::string_view name);

    // Our SceneSource, for engine::Scenes::Load; lives for the process.
    static SceneSource& Source();
    static void InstallSource() { Scenes::SetSource(&Source()); }
};

}  // namespace engine
