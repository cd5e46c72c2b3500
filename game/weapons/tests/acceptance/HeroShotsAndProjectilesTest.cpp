// Acceptance: the local hero's shots and the other projectile kinds, on the controlled clock,
// the kit's scene (ground, a low cover at z -3, a wall at z -9.75), the bundled tables,
// models and crosshair.
// The hero holds the bundled rifle: a shot on the aim line hits at once and the bullet
// then only flies for show; with a large-aim radius of 0.5 a shot 0.4 beside an enemy hits
// it. Switching to the sniper reads the radius as 0 and shows the machine-gun crosshair,
// which flashes red on a head hit. Then the bundled rows: the shotgun (one hit per pellet,
// one battle-log hit), the piercing bullet (enemies nearest first, then the wall's
// explosion), the bounce bullet (factors f, f, f/2), the homing missile (turning to an
// enemy spawned after the shot) and the air-strike missile (a blast at its first contact).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/hero/Character.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/BulletTrackMissile.h"
#include "game/weapons/bullets/FpsBullet.h"
#include "game/weapons/bullets/FpsBulletCrossCreature.h"
#include "game/weapons/explosives/AirBombMissile.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/fps/BaseAim.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/BulletTestKit.h"

using engine::Vector3;

namespace {

constexpr int32_t Rifle = 1;
constexpr int32_t Sniper = 2;
constexpr int32_t ShotgunBullet = 100;
constexpr int32_t PiercingBullet = 102;
constexpr int32_t BounceBulletRow = 202;
constexpr int32_t HomingMissile = 200;

int shots = 0;  // "LocalCharacterShoot" events

class HeroShotsAndProjectiles : public CombatTest {
protected:
    MonsterBase* Enemy(const std::string& name, Vector3 at) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at, .hp = 1000000});
        kit.recorder.Track(m);
        enemies.push_back(m);
        return m;
    }
    // Removes every enemy spawned so far, so the next phase's searches see only its own.
    void ClearEnemies() {
        for (engine::Ref<MonsterBase>& m : enemies)
            if (MonsterBase* alive = m.Get()) engine::Object::DestroyNow(alive->GetGameObject());
        enemies.clear();
        kit.Step();
        kit.recorder.Clear();
    }
    // A bullet of a bundled row, as the factory hands it out; its creator gives it the
    // shooter's team.
    template <class T = BaseBullet>
    T* Bundled(int32_t row, IDamageSource* source, ::TeamType team) {
        T* made = nullptr;
        BulletFactory::CreateBullet(row, source, [&made](BaseBullet* b) { made = dynamic_cast<T*>(b); });
        for (int i = 0; i < 30 && !made; ++i) kit.Step();
        if (made) made->SetTeamType(team);
        return made;
    }
    std::vector<std::string> Hits() { return Lines(kit.recorder.Trace(), "hit "); }

    std::vector<engine::Ref<MonsterBase>> enemies;
};

TEST_F(HeroShotsAndProjectiles, RifleLargeAimSniperCrosshairAndEveryProjectileKind) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    engine::GameObject::Create("Mission")->AddComponent<Mission>();
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->fieldOfView = 70;
    // The mission is set up: the hero runs its guns every frame.
    Mission::InitFinish = true;
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}, .attack = 400});
    GamePlayer::SetActiveCharacter(hero);
    AimTarget* aim = kit.PlaceCrosshair();
    ASSERT_TRUE(aim);
    AimTarget::AimRadius(0);
    MobileOperator::TargetIsHead = false;

    // ---- The rifle: the hit at the shot, the flight for show ----
    MonsterBase* target = Enemy("Target", {0, 0, 20});
    GunMgr* mgr = hero->GunMgr();
    mgr->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}, {EEquipSlot::Weapon2, LoadedGun(Sniper)}});
    for (int i = 0; i < 30 && !(mgr->GetGunByIndex(EEquipSlot::Weapon1) && mgr->GetGunByIndex(EEquipSlot::Weapon2));
         ++i)
        kit.Step();
    Gun* rifle = mgr->GetGunByIndex(EEquipSlot::Weapon1);
    Gun* sniper = mgr->GetGunByIndex(EEquipSlot::Weapon2);
    ASSERT_TRUE(rifle && sniper);
    ASSERT_EQ(mgr->GetMasterGun(), rifle);
    kit.Step();
    ASSERT_TRUE(aim->CurAim);
    EXPECT_EQ(aim->CurAim->GetGameObject()->Name(), "RifleAim");

    shots = 0;
    const GameEventCenter::EventListener onShoot([](const EventArg&) { ++shots; });
    GameEventCenter::AddListener("LocalCharacterShoot", onShoot);
    // Fires one shot at point; the bullet's model arrives from the factory a few frames
    // later and the hit comes with its launch. Gives the hits of the shot.
    auto fireOnceAt = [&](const Vector3& point) -> size_t {
        CameraMain::SetTargetHit(true, point);
        const int before = shots;
        const size_t hitsBefore = Hits().size();
        // Launches: the shots counted, less the one more a counted hit adds.
        const auto launches = [] {
            return BattleLogMgr::battleMissionRecoded.totalBulletCount -
                   BattleLogMgr::battleMissionRecoded.hitBulletCount;
        };
        const int32_t launched = launches();
        mgr->StartFire();
        for (int i = 0; i < 50 && shots == before; ++i) kit.Step();
        mgr->StopFire();
        EXPECT_EQ(shots, before + 1);
        for (int i = 0; i < 10 && launches() == launched; ++i) kit.Step();
        EXPECT_EQ(launches(), launched + 1) << "the bullet was launched";
        return Hits().size() - hitsBefore;
    };
    EXPECT_EQ(fireOnceAt(target->Center()), 1u) << "the hit comes with the launch";
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_TRUE(Has(Hits()[0], "hit Target by=Hero")) << Hits()[0];
    std::vector<engine::Ref<FpsBullet>> flying;
    for (FpsBullet* b : engine::GameObject::FindObjectsOfType<FpsBullet>())
        if (b->GetGameObject()->ActiveInHierarchy()) flying.push_back(b);
    ASSERT_EQ(flying.size(), 1u) << "the model flies on for show";
    const float z0 = flying[0]->GetTransform()->Position().z;
    kit.Step(3);
    EXPECT_GT(flying[0]->GetTransform()->Position().z, z0);
    kit.StepSeconds(3.1f);
    EXPECT_FALSE(flying[0] && flying[0]->GetGameObject()->ActiveInHierarchy()) << "back in its pool";
    EXPECT_EQ(Hits().size(), 1u) << "the flight dealt no damage";

    // ---- The large aim: 0.4 beside the body (0.8 from its axis) ----
    const Vector3 beside = target->Center() + Vector3(0.8f, 0, 0);
    EXPECT_EQ(fireOnceAt(beside), 0u) << "without the large aim the shot misses";
    AimTarget::AimRadius(0.5f);
    EXPECT_FLOAT_EQ(AimTarget::AimRadius(), 0.5f);
    EXPECT_EQ(fireOnceAt(beside), 1u) << "the box sweep finds the enemy beside the line";

    // ---- The sniper: radius 0, the machine-gun crosshair, red on a head hit ----
    mgr->LogicSwitchGun(EEquipSlot::Weapon2, nullptr, false);
    kit.StepSeconds(sniper->GunData->TakeOutTime + 0.1f);
    ASSERT_EQ(mgr->GetMasterGun(), sniper);
    EXPECT_FLOAT_EQ(AimTarget::AimRadius(), 0.0f);
    ASSERT_TRUE(aim->CurAim);
    EXPECT_EQ(aim->CurAim->GetGameObject()->Name(), "MachineGunAim");
    EXPECT_FALSE(aim->BuffAim->ActiveSelf()) << "no large-aim circle under the sniper";
    AimTarget::AimRadius(0);
    MobileOperator::TargetIsHead = true;
    auto* headShot = Bundled<FpsBullet>(sniper->Deploy->BulletId, sniper, hero->TeamType);
    ASSERT_TRUE(headShot);
    headShot->Shoot({0, 1.5f, 0}, (target->Center() - Vector3(0, 1.5f, 0)).Normalized(), 1);
    MobileOperator::TargetIsHead = false;
    ASSERT_EQ(Hits().size(), 3u);
    EXPECT_TRUE(Has(Hits()[2], "head=1")) << Hits()[2];
    EXPECT_TRUE(aim->CurAim->GetAimHitRenderer()->Enabled());
    EXPECT_EQ(aim->CurAim->HitMaterial()->GetColor("_Color"), engine::Color::Red);
    GameEventCenter::RemoveListener("LocalCharacterShoot", onShoot);
    ClearEnemies();

    // ---- The shotgun row: every pellet on the enemy is a hit of its own, one log hit ----
    Enemy("Close", {0, 0, -3.6f});
    kit.Step();
    auto* pellets = Bundled(ShotgunBullet, hero, hero->TeamType);
    ASSERT_TRUE(pellets);
    const int32_t loggedShots = BattleLogMgr::battleMissionRecoded.totalBulletCount;
    const int32_t loggedHits = BattleLogMgr::battleMissionRecoded.hitBulletCount;
    pellets->Shoot({0, 1.2f, 0}, {0, 0, -1}, 1);
    // Three units away the scatter stays within 0.15 of the aim line: all eight pellets land.
    EXPECT_EQ(Lines(Hits(), "hit Close by=Hero").size(), 8u);
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.totalBulletCount, loggedShots + 2)
        << "one shot, and its one counted hit";
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.hitBulletCount, loggedHits + 1);
    ClearEnemies();

    // ---- The piercing row: three enemies nearest first, then the wall ----
    Enemy("Third", {0, 0, -8});
    Enemy("First", {0, 0, -4});
    Enemy("Second", {0, 0, -6});
    kit.Step();
    auto* piercing = Bundled<FpsBulletCrossCreature>(PiercingBullet, hero, hero->TeamType);
    ASSERT_TRUE(piercing);
    piercing->Shoot({0, 1.2f, 0}, {0, 0, -1}, 1);
    {
        const std::vector<std::string> hits = Hits();
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_TRUE(Has(hits[0], "hit First ")) << hits[0];
        EXPECT_TRUE(Has(hits[1], "hit Second ")) << hits[1];
        EXPECT_TRUE(Has(hits[2], "hit Third ")) << hits[2];
    }
    ASSERT_FALSE(piercing->HitList().empty());
    EXPECT_EQ(piercing->HitList().back().Collider, SceneCollider("Wall"));
    EXPECT_TRUE(piercing->BBombed) << "the explosion at the wall";
    ClearEnemies();

    // ---- The bounce row: three enemies with f, f and f/2 ----
    MonsterBase* a = Enemy("A", {0, 0, 10});
    MonsterBase* b = Enemy("B", {4, 0, 12});
    MonsterBase* c = Enemy("C", {2, 0, 15});
    HitCapture logs[] = {HitCapture(a), HitCapture(b), HitCapture(c)};
    kit.Step();
    auto* bounce = Bundled(BounceBulletRow, hero, hero->TeamType);
    ASSERT_TRUE(bounce);
    engine::Ref<BaseBullet> bouncing = bounce;
    bounce->Shoot({0, 1, 19}, {0, 0, -1}, 0.8f);
    for (int i = 0; i < 300 && bouncing && bouncing->GetGameObject()->ActiveInHierarchy(); ++i) kit.Step();
    {
        const std::vector<std::string> hits = Hits();
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_TRUE(Has(hits[0], "hit A by=Hero type=31")) << hits[0];
        EXPECT_TRUE(Has(hits[1], "hit B by=Hero type=31")) << hits[1];
        EXPECT_TRUE(Has(hits[2], "hit C by=Hero type=31")) << hits[2];
    }
    const float expected[] = {0.8f, 0.8f, 0.4f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(logs[i].entries.size(), 1u) << i;
        EXPECT_FLOAT_EQ(logs[i].entries[0].factor, expected[i]) << i;
    }
    ClearEnemies();

    // ---- The homing missile: straight on while nothing lives, then to the new enemy ----
    auto* missile = Bundled<BulletTrackMissile>(HomingMissile, hero, hero->TeamType);
    ASSERT_TRUE(missile);
    engine::Ref<BulletTrackMissile> homing = missile;
    missile->Shoot({0, 1, 0}, {1, 0, 0}, 1);
    kit.Step(10);
    EXPECT_EQ(missile->TargetEnemy(), nullptr);
    EXPECT_NEAR(missile->GetTransform()->Position().z, 0, 1e-4f) << "straight along its aim";
    MonsterBase* late = Enemy("Late", {8, 0, 7});
    kit.Step();
    EXPECT_EQ(missile->TargetEnemy(), late);
    for (int i = 0; i < 300 && homing && homing->GetGameObject()->ActiveInHierarchy(); ++i) kit.Step();
    {
        const std::vector<std::string> hits = Hits();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_TRUE(Has(hits[0], "hit Late by=Hero")) << hits[0];
    }
    ClearEnemies();

    // ---- The air strike: the blast at the first contact ----
    Enemy("Inside", {6, 0, 5});
    Enemy("Outside", {5, 0, 9.5f});
    kit.Step();
    engine::Ref<AirBombMissile> strike;
    ResourcesDatabase::Load("explosives/air_bomb_missile.prefab", [&](engine::AssetPtr asset) {
        if (engine::GameObject* go = ResourcesDatabase::Instantiate(asset)) strike = go->GetComponent<AirBombMissile>();
    });
    for (int i = 0; i < 20 && !strike; ++i) kit.Step();
    ASSERT_TRUE(strike);
    strike->Init(hero, 500, 3, "effect/bomb/air", {5, 0, 5}, 3, 10);
    for (int i = 0; i < 200 && strike; ++i) kit.Step();
    EXPECT_FALSE(strike) << "gone after its blast";
    {
        const std::vector<std::string> hits = Hits();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_TRUE(Has(hits[0], "hit Inside by=Hero type=20")) << hits[0];
    }
    bool blasted = false;
    for (size_t i = 0; i < kit.effectsCreated.size(); ++i)
        if (kit.effectsCreated[i] == "effect/bomb/air" && kit.effects[i])
            blasted = std::abs(kit.effects[i]->GetTransform()->Position().y) < 0.05f;
    EXPECT_TRUE(blasted) << "the blast plays on the ground where it landed";

    ClearEnemies();
    GamePlayer::SetActiveCharacter(nullptr);
    GunFactory::ClearAll();
    BulletFactory::ClearAll();
}

}  // namespace
