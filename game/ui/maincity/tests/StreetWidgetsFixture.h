#pragma once
// The street widgets' test world: the main-city world with a fresh profile, the default
// materials told apart, and tables that a test may replace by name.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/TableDatabase.h"
#include "game/modes/StreetDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

class StreetWidgetsTest : public MainCityTest {
protected:
    void SetUp() override {
        MainCityTest::SetUp();
        TableSource::SetReader([this, folder = TableSource::Folder("content")](const std::string& path) {
            for (const auto& [name, text] : tables)
                if (path.find(name) != std::string::npos) return std::optional<std::string>(text);
            return folder(path);
        });
        TableDatabase::UnLoadAll();
        NewProfile(7, "tester");
        StreetDataMgr::ClearStreetInfo();
        StreetDataMgr::CurrentStreetId.reset();
        auto* launcher = engine::GameObject::Create("Launcher")->AddComponent<DefaultMaterials>();
        for (auto* m : {&top, &gray, &plain}) *m = std::make_shared<engine::Material>();
        launcher->UiTop = top;
        launcher->ImageGray = gray;
        launcher->ImageDefualt = plain;
        GameWorld::Materials = launcher;
    }
    void TearDown() override {
        GameWorld::Materials = nullptr;
        StreetDataMgr::CurrentStreetId.reset();
        StreetDataMgr::ClearStreetInfo();
        MainCityTest::TearDown();
    }
    // A table text in place of the bundled one (resource path part, e.g.
    // "ui/street/streetMission"); takes effect at the table's next load.
    void SetTable(const std::string& name, const std::string& text) {
        tables[name] = text;
        TableDatabase::UnLoadAll();
    }
    // A copy of a template of the bundled content under the main layer.
    template <class T>
    T* Spawn(const std::string& prefab) {
        engine::GameObject* go = ResourcesDatabase::Instantiate(ResourcesDatabase::LoadImmediately(prefab));
        if (!go) return nullptr;
        go->GetTransform()->SetParent(XUI_Manager::GetCanvas(XUI_Layer::Main), false);
        go->SetActive(true);
        return go->GetComponent<T>();
    }
    // Marks the mission data index as won (or not).
    static void SetPassed(int32_t missionDataIndex, bool passed) {
        PlayerDataMgr::GetMissionSaveData(missionDataIndex)->BattleCount = passed ? 1 : 0;
    }

    std::map<std::string, std::string> tables;
    std::shared_ptr<engine::Material> top, gray, plain;
};
