#pragma once
// The in-mission panels over the bundled content: a UI root, the bundled templates through
// the resource database, the kit's mission (id 1 unless a test says otherwise) and the
// real hero as the active hero. Ads succeed, automatic choices are off and the recording
// stand-ins start empty.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class PanelsTest : public ::testing::Test {
protected:
    explicit PanelsTest(std::map<std::string, std::string> tables = {}) : kit(11, std::move(tables)) {
        resources.StartDatabase();
        root = TestUiRoot::Make();
        Sound::ResetForTesting();
        AdMgr::AdResult = true;
        AdMgr::FightAdOpen = true;
        AdMgr::ShownAds.clear();
        BattleLogMgr::BuffEvents.clear();
        MissionAutoPlayMgr::AutoSelect = false;
        MissionAutoPlayMgr::LogicAutoSelect = false;
        EffectFactory::SetCreator([](const std::string&, EffectFactory::CreatedNotify notify) {
            notify(engine::GameObject::Create("fx")->AddComponent<Effect>());
        });
    }
    ~PanelsTest() override {
        EffectFactory::SetCreator(nullptr);
        MissionAutoPlayMgr::AutoSelect = false;
        MissionAutoPlayMgr::LogicAutoSelect = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    // A mission of the kit with the real hero; the rogue-like picks know its id.
    Mission* StartMission(int32_t id = 1, ESceneType type = ESceneType::Normal, int32_t waves = 6) {
        Mission* mission = kit.StartMission({.id = id, .type = type, .waveCount = waves});
        mission->RougeLikeMgr()->InitRougelikeInfo(id, false);
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        return mission;
    }
    void AtWave(int32_t waveId) { MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(waveId); }
    void AutoSelect(bool on) {
        MissionAutoPlayMgr::AutoSelect = on;
        MissionAutoPlayMgr::LogicAutoSelect = on;
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) kit.Step(1);
        return done();
    }
    // The shown Single view of T once it is open (pop-ups: their opening finished).
    template <class T>
    T* Open() {
        T* view = XUI_Manager::GetInstance<T>();
        return view && view->GetGameObject()->ActiveSelf() ? view : nullptr;
    }
    static bool Paused(EPauseFrom bit) { return (GamePause::_stateFrom & bit) != EPauseFrom::None; }
    int32_t Layers(int32_t buffId) {
        Buff* b = hero ? hero->BuffMgr()->GetBuffById(buffId) : nullptr;
        return b ? b->LayerCount : 0;
    }

    BundledResources resources;
    CombatTestKit kit;
    XUIManagerBind* root = nullptr;
    Character* hero = nullptr;
};
