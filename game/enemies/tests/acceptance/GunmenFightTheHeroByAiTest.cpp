// Three gunmen of the bundled row fight the hero by their AI on the AI battle scene, with
// the bundled tables and templates and the controlled clock. The test plays the mission's
// part: the wave start, the spawns, a screen arrow per unit and the shooting limiter's
// tick. The gunmen walk their born paths, take fighting groups one each and shoot the hero
// in its cover only when the limiter lets them; the hero then shoots them dead one by one,
// each drops its gun, is parked 3.5 s later with its group freed, and a new spawn of the
// row reuses one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemies/tests/AiFightProbes.h"
#include "game/enemies/tests/OnScreenReporter.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/hero/Character.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/objects/SceneCover.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using ai_fight::BurstWatch;
using ai_fight::Flat;
using ai_fight::HurtCount;
using ai_fight::InState;
using engine::Vector3;

constexpr int32_t GunmanRow = 1;  // 持枪匪徒: MonsterHuman with the enemy rifle
constexpr int32_t Rifle = 1;
constexpr int32_t MissionId = 1;

class GunmenFightTheHeroByAi : public ai_fight::AiFightTest {
protected:
    // The fight is tuned to enemies whose level gives base numbers 1 and 1 (their rows'
    // own numbers then count alone), not to the bundled level table's balance.
    GunmenFightTheHeroByAi() {
        DifficultyMgr::MonsterPropSource = [](int32_t) { return MonsterProp{1, 1}; };
    }
    ~GunmenFightTheHeroByAi() override {
        DifficultyMgr::MonsterPropSource = nullptr;
        MonsterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }
};

TEST_F(GunmenFightTheHeroByAi, BornWalkFightShotDeadParkedAndReused) {
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    AiBattleScene scene;
    ASSERT_NE(scene.BakeNavMesh(), nullptr);
    Mission* mission = kit.StartMission({.id = MissionId});
    ASSERT_NE(mission, nullptr);
    // The tutorial's head-only aim markers of mission 1's first wave stay out of this fight.
    ASSERT_TRUE(hp::InstallPatch("GuideMgr.CheckShowGuideAim", [](hp::Call& call) { call.SetVoidResult(); }));
    Operator::CurOperator = EOperator::Mobile;
    MonsterHitRateCenterMgr* limiter = mission->MonsterHitRateCenterMgr();

    // ---- The hero, armed, runs into cover A ----
    SceneCover* coverA = scene.covers.a.cover;
    const Vector3 standAt = scene.covers.a.StandPos(false);
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = standAt + Vector3{0, 0, -1.5f}, .attack = 60});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    // High behind the hero, so that its aim rays pass over the hero and the cover.
    CameraRigFixture rig(standAt + Vector3{0.6f, 2.6f, -3.0f});
    ASSERT_TRUE(kit.PlaceCrosshair());
    AimTarget::AimRadius(0);
    hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
    for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
    ASSERT_TRUE(hero->GunMgr()->GetMasterGun());
    scene.MakeCurrentWave();
    hero->OnWaveStart(HeroCoverScene::CoverWaveId);
    limiter->Reset();
    int entered = 0;
    hero->MoveToTargetCover(HeroCoverScene::CoverWaveId, coverA, ENTER_COVER_TYPE::RUN_COVER, [&] { ++entered; });
    ASSERT_TRUE(StepUntil(10.0f, [&] { return hero->CurrCover() == coverA && entered > 0; }))
        << "the hero never reached its cover";

    // ---- Three gunmen, each with its arrow ----
    HurtCount hurts;
    BurstWatch bursts;
    std::vector<engine::Ref<MonsterBase>> units(AiBattleScene::BornCount);
    for (int32_t i = 0; i < AiBattleScene::BornCount; ++i)
        scene.Spawn(GunmanRow, i, [&units, i](MonsterBase* unit) { units[i] = unit; });
    ASSERT_TRUE(StepUntil(5.0f, [&] {
        return std::all_of(units.begin(), units.end(), [](const engine::Ref<MonsterBase>& u) { return u.Get(); });
    })) << "the spawns were never answered";
    std::vector<MonsterHuman*> gunmen;
    for (int32_t i = 0; i < AiBattleScene::BornCount; ++i) {
        auto* human = dynamic_cast<MonsterHuman*>(units[i].Get());
        ASSERT_NE(human, nullptr) << "the row's class";
        gunmen.push_back(human);
        OnScreenReporter::Attach(human);
    }

    // ---- Up to 90 s of fighting ----
    std::vector<MissionBaseRegionGroup*> groups;
    for (const auto& path : scene.born) groups.insert(groups.end(), path.begin(), path.end());
    for (const RegionGroupListPtr& list : {scene.fight, scene.out})
        for (const auto& g : *list) groups.push_back(g.Get());
    const Vector3 bornEnd[AiBattleScene::BornCount] = {
        scene.born[0].back()->PosGroup.back()->GetTransform()->Position(),
        scene.born[1].back()->PosGroup.back()->GetTransform()->Position(),
        scene.born[2].back()->PosGroup.back()->GetTransform()->Position()};
    std::vector<bool> walked(gunmen.size()), random(gunmen.size()), coverOn(gunmen.size());
    int doubleHeld = 0;
    auto watch = [&] {
        limiter->Update();
        for (size_t i = 0; i < gunmen.size(); ++i) {
            MonsterHuman* g = gunmen[i];
            if (Flat(g->GetTransform()->Position(), bornEnd[i]) <= 0.6f) walked[i] = true;
            if (!random[i] && InState(g, EMonsterActionState::Random)) {
                random[i] = true;
                coverOn[i] = g->StateMgr()->Has(EChrState::EnableCover);
            }
        }
        for (MissionBaseRegionGroup* group : groups) {
            const auto held = std::count_if(gunmen.begin(), gunmen.end(), [group](MonsterHuman* g) {
                return !g->InDie() && g->RegionGroup() == group;
            });
            if (held > 1) ++doubleHeld;
        }
    };
    // The low cover hides the crouching hero; it peeks over it, aiming, as it does to shoot.
    Operator::SetAiming(hero, true);
    const float fightStart = engine::Time::GameTime();
    StepUntil(
        90.0f,
        [&] {
            return HurtCount::count > 0 && std::all_of(random.begin(), random.end(), [](bool b) { return b; }) &&
                   engine::Time::GameTime() - fightStart > 20.0f;
        },
        watch);
    for (size_t i = 0; i < gunmen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(walked[i]) << "the born path's end was reached";
        EXPECT_TRUE(random[i]) << "the unit entered Random";
        EXPECT_TRUE(coverOn[i]) << "with cover enabled";
    }
    EXPECT_EQ(doubleHeld, 0) << "a group held two living units";
    EXPECT_GT(BurstWatch::bursts, 0) << "the gunmen shot";
    EXPECT_EQ(BurstWatch::banned, 0) << "a burst started from a banned unit or in a blocked phase";
    EXPECT_GT(HurtCount::count, 0) << "the hero was hit";

    // ---- The hero shoots them dead one by one ----
    for (MonsterHuman* gunman : gunmen) {
        SCOPED_TRACE(gunman->GetGameObject()->Name());
        MissionBaseRegionGroup* held = gunman->RegionGroup();
        Operator::StartShoot(hero);
        ASSERT_TRUE(StepUntil(
            30.0f, [&] { return gunman->InDie(); },
            [&] {
                watch();
                rig.camera->GetTransform()->LookAt(gunman->Center());
            }))
            << "hp left: " << gunman->AttrMgr()->GetCurHp();
        Operator::StopShoot(hero);
        const float diedAt = engine::Time::GameTime();
        engine::Ref<Gun> gun = gunman->GunMgr()->GetMasterGun();
        for (SceneCover* cover : {scene.covers.a.cover, scene.covers.b.cover})
            EXPECT_FALSE(cover->IsOccupant(gunman)) << "left its cover's occupants";
        if (gun.Get()) {
            EXPECT_TRUE(gun->GetGameObject()->ActiveSelf()) << "still held at the death";
            kit.Step(3);
            EXPECT_FALSE(gun.Get() && gun->GetGameObject()->ActiveSelf()) << "the held gun gives way to a dropped copy";
        } else {
            ADD_FAILURE() << "the gunman held no gun when it died";
        }
        const Vector3 at = gunman->GetTransform()->Position();
        kit.Step(10);
        EXPECT_LE(Flat(gunman->GetTransform()->Position(), at), 0.05f) << "a dying unit stops";
        ASSERT_TRUE(StepUntil(
            5.0f, [&] { return gunman->InCache; }, watch));
        EXPECT_NEAR(engine::Time::GameTime() - diedAt, 3.5f, 0.05f);
        EXPECT_EQ(gunman->RegionGroup(), nullptr);
        if (held) {
            EXPECT_TRUE(held->CheckCanMoveTo()) << "its group is free again";
        }
    }
    EXPECT_EQ(doubleHeld, 0);

    // ---- A new spawn of the row reuses a parked unit ----
    engine::Ref<MonsterBase> again;
    scene.Spawn(GunmanRow, 0, [&](MonsterBase* unit) { again = unit; });
    ASSERT_TRUE(again.Get()) << "a pooled unit answers inside the call";
    EXPECT_TRUE(std::any_of(gunmen.begin(), gunmen.end(), [&](MonsterHuman* g) { return g == again.Get(); }));
    EXPECT_FALSE(again->InCache);
    EXPECT_TRUE(InState(again.Get(), EMonsterActionState::Born));
}

}  // namespace
