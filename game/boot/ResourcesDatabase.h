#pragma once
// The one door to the game's resources: queued asynchronous loads (one every
// other frame at most), one instantiation per frame under the scene root,
// synchronous loads, scene loads from the bundles, and raw resource files from
// the update folder or the installed package.
//
//   ResourcesDatabase::InitInstance();                      // once, by the launcher
//   ResourcesDatabase::Load("effect/x.prefab", [](engine::AssetPtr a) {
//       ResourcesDatabase::InstantiateX(a, [](engine::GameObject* go) { ... });
//   });
//   std::string text = ResourcesDatabase::GetResourceText("tables/x.tab", false);
//
// Resources are named by their path below "Assets/resourcex" with forward
// slashes and the extension. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/Bytes.h"
#include "game/kernel/Pool.h"

namespace engine {
class GameObject;
}

class ResourcesDatabase : public engine::Component {
    ENGINE_COMPONENT(ResourcesDatabase, engine::Component)
public:
    using NotifyCallback = std::function<void(engine::AssetPtr)>;
    using InstantiateCallback = std::function<void(engine::GameObject*)>;

    class LoadInfo : public IPool {
        ENGINE_TYPE(LoadInfo, IPool)
    public:
        std::string Resource;
        NotifyCallback Notify;
        bool IsDone = false;

        void Init() override;
        void Reset() override;
        void Recycle() override;
        void OnDestroy() override;
    };

    class InstantiateInfo : public IPool {
        ENGINE_TYPE(InstantiateInfo, IPool)
    public:
        engine::AssetPtr Source;
        InstantiateCallback CallBack;

        void Init() override;
        void Reset() override;
        void Recycle() override;
        void OnDestroy() override;
    };

    static engine::Ref<ResourcesDatabase> _instance;
    static std::deque<InstantiateInfo*> instantiateList;
    static std::deque<LoadInfo*> LoadingList;
    static std::deque<LoadInfo*> ToLoadList;

    static void InitInstance();
    // Queues a load; notify gets the asset (or null) in a later frame update.
    static void Load(const std::string& resource, NotifyCallback notify);
    static engine::AssetPtr LoadImmediately(const std::string& resource, std::function<void()> done = {});
    static engine::AssetPtr LoadAsset(const std::string& assetPath);
    // A copy under the active scene's root; null for a null asset or one that is
    // not a template.
    static engine::GameObject* Instantiate(const engine::AssetPtr& asset);
    // A copy of a live scene object under the active scene's root; null for none.
    static engine::GameObject* Instantiate(engine::GameObject* original);
    static void InstantiateX(const engine::AssetPtr& asset, InstantiateCallback callBack);
    // Makes copies of the resource's template now (a mission's load) until `count` of them
    // are parked, inactive, under the scene root. A queued instantiation of that template
    // takes one in its frame instead of copying the template there; the copy wakes
    // (creation, enable) only then, so its callback sees what a fresh copy would be. The
    // scene's end takes the parked copies with it. False (logged) when it is no template.
    static bool Park(const std::string& resource, int32_t count);
    // The parked copies of templates by asset path, not taken yet.
    static std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> parkedCopies;
    // Loads the scene in single mode across frames.
    static engine::Routine LoadScene(const std::string& scenePath, std::function<void(float)> progress);
    // The raw bytes of a resource file: the update folder's copy (unless ignored),
    // else the package's entry; nullopt when neither has it.
    static std::optional<engine::Bytes> GetResourceData(const std::string& resource, bool ignoreUpdate);
    // The decoded text of a resource file; "" when it is missing.
    static std::string GetResourceText(const std::string& resource, bool ignoreUpdate);
    // Makes the table loader read its files through GetResourceText (update
    // folder first, then the package). InitInstance does it too; the boot chain
    // calls it before its first table read.
    static void InstallTableSource();
    static void ManualGC(float seconds);
    static std::string GetDataDir();

    static void UpdateInstantiate();
    // A parked copy of the template at that path moved under the scene root, or null.
    static engine::GameObject* TakeParked(const std::string& assetPath);
    static void UpdateLoad();
    // Drops the queues and the instance (tests).
    static void ResetForTesting();
    // Frees every queued load and instantiation without running its callback.
    static void DropPending();

    void OnUpdate() override;
    // The database goes with the engine: what is still queued is dropped with it.
    void OnDestroyed() override;
    engine::Routine DoGc(float seconds);
};
