#pragma once
// The developer views' test world: the bundled templates packed and loaded through the
// resource database, a UI root, the combat kit's mission (made in code) and the real hero
// as the active hero. Taps are the buttons' click events, as the event system sends them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/Text.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/devtools/UiTestViewBind.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class TestViewsTest : public ::testing::Test {
protected:
    explicit TestViewsTest(std::map<std::string, std::string> tables = {})
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()), std::move(tables)) {
        resources.StartDatabase();
        TestUiRoot::Make();
    }
    ~TestViewsTest() override { GamePlayer::SetActiveCharacter(nullptr); }

    Mission* StartMission(ESceneType type = ESceneType::Normal, int32_t waves = 3) {
        Mission* mission = kit.StartMission({.id = 1, .type = type, .waveCount = waves});
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        return mission;
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) kit.Step(1);
        return done();
    }
    // The Single view of T once it is shown (null when it never came).
    template <class T>
    T* Open() {
        StepUntil([] {
            T* v = XUI_Manager::GetInstance<T>();
            return v && v->InOpen();
        });
        T* v = XUI_Manager::GetInstance<T>();
        return v && v->InOpen() ? v : nullptr;
    }
    template <class T>
    static bool IsOpen() {
        T* v = XUI_Manager::GetInstance<T>();
        return v && v->InOpen();
    }
    // The entries under the list's grid, in order.
    static std::vector<engine::GameObject*> Entries(UiTestViewBind* bind) {
        std::vector<engine::GameObject*> out;
        engine::Transform* grid = bind ? bind->Grid.Get() : nullptr;
        for (int i = 0; grid && i < grid->ChildCount(); ++i) out.push_back(grid->GetChild(i)->GetGameObject());
        return out;
    }
    static std::string Label(engine::GameObject* entry) {
        UiTestItemBind* item = entry->GetComponent<UiTestItemBind>();
        return item && item->Text ? item->Text->GetText() : "<no label>";
    }
    static std::vector<std::string> Labels(UiTestViewBind* bind) {
        std::vector<std::string> out;
        for (engine::GameObject* e : Entries(bind)) out.push_back(Label(e));
        return out;
    }
    static std::vector<std::string> Names(UiTestViewBind* bind) {
        std::vector<std::string> out;
        for (engine::GameObject* e : Entries(bind)) out.push_back(e->Name());
        return out;
    }
    // Taps the entry of that object name (a test failure when the list has none).
    static void Tap(UiTestViewBind* bind, const std::string& name) {
        for (engine::GameObject* e : Entries(bind))
            if (e->Name() == name) {
                XUI_Button* button = e->GetComponent<XUI_Button>();
                ASSERT_TRUE(button) << name;
                button->onClick.Invoke();
                return;
            }
        ADD_FAILURE() << "no entry " << name;
    }
    static void Press(const engine::Ref<XUI_Button>& button) {
        ASSERT_TRUE(button.Get());
        button->onClick.Invoke();
    }

    BundledResources resources;
    CombatTestKit kit;
    Character* hero = nullptr;
};
