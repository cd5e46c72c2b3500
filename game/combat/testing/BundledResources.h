#pragma once
// The bundled content packed the way the packer app does, for tests that load resources
// (templates, models) through ResourcesDatabase on the controlled clock:
//
//   BundledResources resources;                    // before the kit: it keeps the tables
//   ASSERT_TRUE(resources.ok) << resources.error;
//   ResourcesDatabase::Load("bullet/enemy_rifle.prefab", ...);   // arrives a frame or two later
//
// The unchanged content uses the package the test build made once (SharedPackage.h);
// other content is packed into the test's temporary folder. The resource database is made
// without taking over the table reader (the combat kit keeps reading the content folder,
// with its per-test overrides). Undone at destruction.

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/testing/SharedPackage.h"

class BundledResources {
public:
    explicit BundledResources(const std::string& content = "content") {
        engine::Assets::ResetForTesting();
        const std::string base = (engine::testing::TempDir() / "bundled").string();
        std::string package = SharedBundledPackage(content);
        if (package.empty()) {
            package = base + "/package";
            const engine::PackResult r = ResourcePacking::Pack(content, package, true);
            if (!r.ok) {
                error = r.errors.empty() ? "pack failed" : r.errors[0];
                return;
            }
        }
        engine::Paths::SetDataPath(package);
        engine::Paths::SetPersistentPath(base + "/persistent");
        engine::Paths::SetStreamingAssetsPath("");
        engine::Paths::SetUpdatePath("");
        PathUtility::Init();
        if (!AssetBundles::AssetBundleManager::Initialize()) {
            error = "cannot open the packed bundles";
            return;
        }
        ok = true;
    }
    ~BundledResources() {
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
        engine::Assets::ResetForTesting();
    }
    BundledResources(const BundledResources&) = delete;
    BundledResources& operator=(const BundledResources&) = delete;

    // Makes the resource database's component (it runs the load queues every frame) once
    // the engine exists.
    void StartDatabase() {
        if (ResourcesDatabase::_instance.Get()) return;
        engine::GameObject* go = engine::GameObject::Create("ResourcesDatabase");
        engine::Scenes::KeepAcrossScenes(go);
        ResourcesDatabase::_instance = go->AddComponent<ResourcesDatabase>();
    }

    bool ok = false;
    std::string error;
};
