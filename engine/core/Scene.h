#pragma once
// Scenes: named sets of root objects. New objects go to the active scene. One
// scene is never unloaded: objects moved there with KeepAcrossScenes survive
// every load (factories, the UI root, managers, the listener ...).
//
//   engine::Scenes::SetSource(&myBundleLoader);                 // content by name
//   engine::Scenes::Load("MainCity");                           // single mode, at the end of the frame
//   engine::Scenes::KeepAcrossScenes(uiRoot);
//
// A single-mode load destroys every object of the loaded scenes except the kept
// ones (with their hooks) when it activates, then creates the new scene's roots
// in file order and makes it the active scene. An additive load adds the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectDesc.h"

namespace engine {

class GameObject;

// A Scene pointer stays valid for the engine's life; an unloaded scene reads
// IsLoaded() false and has no roots.
class Scene {
public:
    const std::string& Name() const { return name_; }
    // Unique for the process, never reused; 0 is no scene.
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    // The scene that KeepAcrossScenes moves objects to.
    bool IsPersistent() const { return persistent_; }
    // Root objects in order (sibling order of the scene's top level).
    const std::vector<GameObject*>& Roots() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }

    Scene(std::string name, int handle, bool persistent)
        : name_(std::move(name)), handle_(handle), persistent_(persistent) {}

private:
    friend class World;
    friend class Transform;
    std::string name_;
    int handle_ = 0;
    bool persistent_ = false;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

// The content of one scene, read by a SceneSource.
struct SceneDesc {
    std::string name;
    std::vector<ObjectDesc> roots;  // file order
};

// Reads scene content by name; the templates-and-bundles layer implements it.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // The scene of that name, or null when there is none (the source logs why).
    virtual std::shared_ptr<const SceneDesc> ReadScene(std::string_view name) = 0;
};

enum class LoadMode : uint8_t { Single, Additive };

class Scenes {
public:
    using Done = std::function<void(Scene*)>;  // null scene on failure

    static Scene* Active();
    // False for a null, unloaded or persistent scene.
    static bool SetActive(Scene* scene);
    // Loaded scenes in load order (the persistent one is not listed).
    static std::vector<Scene*> Loaded();
    static Scene* ByName(std::string_view name);
    static bool IsLoaded(std::string_view name) { return ByName(name) != nullptr; }
    static Scene* Persistent();
    // A new empty loaded scene (additive).
    static Scene* Create(std::string_view name);

    // Moves the object's root into the persistent scene.
    static void KeepAcrossScenes(GameObject* object);

    // Not owned; must outlive its use. Null removes it.
    static void SetSource(SceneSource* source);
    static SceneSource* Source();
    // Reads the scene through the source and activates it in the end-of-frame step
    // of this frame. False (logged) without a source; `done` gets null when the
    // source has no such scene.
    static bool Load(std::string_view name, LoadMode mode = LoadMode::Single, Done done = {});
    // Activates content read elsewhere (an asynchronous loader) at the end of this frame.
    static void Activate(std::shared_ptr<const SceneDesc> scene, LoadMode mode = LoadMode::Single, Done done = {});
    // Both at once, inside the call.
    static Scene* LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);
    static Scene* ActivateNow(const SceneDesc& scene, LoadMode mode = LoadMode::Single);
    // Destroys a scene's objects (with hooks) and drops it. False for the
    // persistent scene or the last loaded one.
    static bool Unload(Scene* scene);
};

}  // namespace engine
