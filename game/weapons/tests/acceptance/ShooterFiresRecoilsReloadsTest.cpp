// Acceptance: the local hero, armed through its gun manager with the bundled rocket
// launcher (Weapon1) and pistol (Weapon2), aims at a human enemy 20 units away and holds
// the trigger, on the controlled clock, the kit's scene, the bundled tables and models.
// Rockets leave at the launcher's interval, each with one recoil kick growing by the
// recoil row's modifier and one "LocalCharacterShoot"; they fly, hit the enemy with the
// gun row's hit id and an attack of attack / FireRate; the fourth empties the clip and
// the reload starts by itself with the row's time and windows; after it the gun fires
// only on a new press. A switch to the pistol sets ChangingGun for its draw time with no
// shot. The enemy dies and drops a copy of its gun, gone 5 s later in unscaled time.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/presentation/testing/CameraCalls.h"
#include "game/weapons/bullets/Bullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunSlotBind.h"

namespace {

constexpr int32_t Rocket = 4;
constexpr int32_t Pistol = 3;

std::vector<float> shots;
std::vector<std::shared_ptr<ReloadEventData>> reloads;

class ShooterFiresRecoilsReloads : public CombatTest {};

TEST_F(ShooterFiresRecoilsReloads, RocketsRecoilReloadSwitchAndTheDroppedGun) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    Mission* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
    ASSERT_EQ(GameScene::ActiveScene(), mission);

    // The mission is set up: the hero runs its guns every frame.
    Mission::InitFinish = true;
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}, .attack = 400});
    MonsterHuman* enemy = kit.SpawnMonsterHuman({.name = "Enemy", .position = {0, 0, 20}, .hp = 5000});
    HitCapture hitLog(enemy);
    kit.recorder.Track(enemy);
    enemy->PickUpGun(10002);  // the rifle item (gun row 1)
    const GameEventCenter::EventListener onShoot([](const EventArg&) { shots.push_back(engine::Time::GameTime()); });
    const GameEventCenter::EventListener onReload([](const EventArg& a) {
        if (auto* d = std::any_cast<std::shared_ptr<ReloadEventData>>(&a)) reloads.push_back(*d);
    });
    GameEventCenter::AddListener("LocalCharacterShoot", onShoot);
    GameEventCenter::AddListener("LocalCharacterStartReload", onReload);

    GunMgr* mgr = hero->GunMgr();
    mgr->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rocket)}, {EEquipSlot::Weapon2, LoadedGun(Pistol)}});
    for (int i = 0; i < 30 && !(mgr->GetGunByIndex(EEquipSlot::Weapon1) && mgr->GetGunByIndex(EEquipSlot::Weapon2) &&
                                enemy->GunMgr()->GetMasterGun());
         ++i)
        kit.Step();
    Gun* launcher = mgr->GetGunByIndex(EEquipSlot::Weapon1);
    Gun* pistol = mgr->GetGunByIndex(EEquipSlot::Weapon2);
    ASSERT_TRUE(launcher && pistol);
    ASSERT_TRUE(enemy->GunMgr()->GetMasterGun());
    EXPECT_EQ(mgr->GetMasterGun(), launcher) << "the first gun to arrive is held at once";
    EXPECT_TRUE(launcher->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(pistol->GetGameObject()->ActiveSelf());
    EXPECT_EQ(launcher->MaxClipCount(), 4);

    // Aim at the enemy's body and hold the trigger for 4 s.
    engine::Transform* aim = enemy->GetCommSlotObj(CommonSlot::AutoAttackAim);
    CameraMain::SetTargetHit(true, aim ? aim->Position() : enemy->Center());
    CameraRecoilCalls camera;
    mgr->StartFire();
    kit.StepSeconds(4.0f);

    const GunDeploy* row = TableMgr::GetDeploy<GunDeploy>(Rocket);
    ASSERT_EQ(shots.size(), 4u) << "four rockets empty the clip of four";
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 1.0f, 0.021f);
    ASSERT_EQ(camera.kicks.size(), 4u) << "one kick per shot";
    const GunRecoilDeploy* recoil = launcher->Deploy->RecoilDeploy();
    EXPECT_FLOAT_EQ(camera.kicks[0].up, recoil->up_base);
    for (size_t i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(camera.kicks[i].up, recoil->up_base + recoil->up_modifier * (i + 1));
    // The last rocket started the reload while it was charged, and the reload reset the
    // recoil before the rocket left: its kick is the first of a new series.
    EXPECT_FLOAT_EQ(camera.kicks[3].up, recoil->up_base);

    // The rockets flew and hit through the pipeline with the gun row's ids and attack / FireRate.
    ASSERT_GE(hitLog.entries.size(), 3u);
    EXPECT_FALSE(enemy->InDie()) << "four rockets do not kill it";
    for (const HitCapture::Entry& e : hitLog.entries) {
        EXPECT_TRUE(e.hitId == row->HitId || e.hitId == row->HitIdHead) << e.hitId;
        EXPECT_EQ(e.atk, static_cast<int64_t>(std::trunc(static_cast<float>(hero->GetAtk()) / row->fireRate)));
    }

    // The fourth rocket emptied the clip and the reload started by itself.
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_FLOAT_EQ(reloads[0]->Time, row->loadRate);
    EXPECT_FALSE(reloads[0]->NoHighReload);
    EXPECT_FLOAT_EQ(reloads[0]->LowStart, 0.35f);
    EXPECT_FLOAT_EQ(reloads[0]->LowEnd, 0.65f);
    kit.StepSeconds(row->loadRate);
    EXPECT_EQ(launcher->ClipCount(), 4);
    EXPECT_EQ(shots.size(), 4u) << "the held trigger was released by the reload";
    mgr->StartFire();
    kit.Step(2);
    EXPECT_EQ(shots.size(), 5u) << "a new press fires again";
    mgr->StopFire();

    // The switch to the pistol: ChangingGun for its draw time, no shot meanwhile.
    const float takeOut = pistol->GunData->TakeOutTime;
    mgr->LogicSwitchGun(EEquipSlot::Weapon2, nullptr, false);
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::ChangingGun));
    mgr->StartFire();
    kit.StepSeconds(takeOut - 0.05f);
    EXPECT_TRUE(mgr->InChangingGun());
    EXPECT_EQ(shots.size(), 5u);
    kit.StepSeconds(0.1f);
    EXPECT_FALSE(mgr->InChangingGun());
    EXPECT_EQ(mgr->GetMasterGun(), pistol);
    mgr->StopFire();

    // The fifth rocket killed the enemy, which dropped a copy of its gun.
    kit.StepSeconds(1.0f);
    EXPECT_TRUE(enemy->InDie());
    engine::Ref<engine::GameObject> copy;
    Gun* enemyGun = enemy->GunMgr()->GetMasterGun();
    for (GunSlotBind* bind : engine::GameObject::FindObjectsOfType<GunSlotBind>())
        if (!bind->GetGameObject()->GetComponent<Gun>() && enemyGun &&
            bind->GetGameObject()->Name() == enemyGun->GetGameObject()->Name())
            copy = bind->GetGameObject();
    ASSERT_TRUE(copy) << "the dead enemy dropped a copy of its gun";
    engine::Time::SetTimeScale(0.5f);
    kit.Step(150);  // 3 s of unscaled time
    EXPECT_TRUE(copy);
    kit.Step(120);
    EXPECT_FALSE(copy) << "gone 5 s after the drop, in unscaled time";
    engine::Time::SetTimeScale(1);

    GameEventCenter::RemoveListener("LocalCharacterShoot", onShoot);
    GameEventCenter::RemoveListener("LocalCharacterStartReload", onReload);
    GunFactory::ClearAll();
    BulletFactory::ClearAll();
}

}  // namespace
