// A gunman of the bundled row 1 fights the hero by its own AI on the AI battle scene, with
// the bundled tables and templates and the controlled clock; enemy fire is blocked for the
// first second. Its AI casts skill 1 (the plain burst); the skill asks again every 0.2 s of
// real time while fire is blocked, aims and shows its warning once fire opens, fires 0.99 s
// after the aim pose, hits the hero through the damage formula, stops ShootTime seconds
// after the first fire, and is not cast again within its 2 s cool-down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/missions/Mission.h"
#include "game/missions/SceneCover.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;

constexpr int32_t GunmanRow = 1;
constexpr int32_t Rifle = 1;
constexpr int32_t MissionId = 1;

// The game and real times of the calls of one patched method, and the objects called.
template <int N>
struct Calls {
    explicit Calls(const char* name) : name_(name) {
        game.clear();
        real.clear();
        self.clear();
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            game.push_back(engine::Time::GameTime());
            real.push_back(engine::Time::UnscaledTime());
            self.push_back(call.self);
            call.Body();
        }));
    }
    ~Calls() { hp::InstallPatch(name_, nullptr); }
    // The calls on one object, in order.
    static std::vector<size_t> On(const void* object) {
        std::vector<size_t> at;
        for (size_t i = 0; i < self.size(); ++i)
            if (self[i] == object) at.push_back(i);
        return at;
    }
    static inline std::vector<float> game;
    static inline std::vector<float> real;
    static inline std::vector<const void*> self;

private:
    const char* name_;
};

// The hero's share of hit points as each hit's damage is reckoned (the formula's relief).
class HpShareAtHit : public FightTriggerBase {
public:
    explicit HpShareAtHit(Creature* hero) : hero_(hero) { hero->BuffMgr()->GetFightTriggers().Add(this); }
    ~HpShareAtHit() override {
        if (Creature* c = hero_.Get()) c->BuffMgr()->GetFightTriggers().Remove(this);
    }
    double OnCalcReduceDmgPercent(DamageParam*) override {
        shares.push_back(hero_->AttrMgr()->GetCurHpPresent());
        return 0;
    }
    std::vector<float> shares;

private:
    engine::Ref<Creature> hero_;
};

using CastCalls = Calls<1>;
using AskCalls = Calls<2>;
using AimCalls = Calls<3>;
using FireCalls = Calls<4>;

class GunmanBurstUnderBuffs : public CombatTest {
protected:
    ~GunmanBurstUnderBuffs() override {
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        MonsterFactory::ClearAll();
        Mission::InitFinish = false;
        Mission::SetActiveMission(nullptr);
        GamePlayer::SetActiveCharacter(nullptr);
    }
    BundledResources resources;
};

TEST_F(GunmanBurstUnderBuffs, AiCastsWaitsAimsFiresHitsStopsAndCoolsDown) {
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    AiBattleScene scene;
    ASSERT_NE(scene.BakeNavMesh(), nullptr);
    MissionDeploy* missionRow = TableMgr::GetDeploy<MissionDeploy>(MissionId);
    ASSERT_NE(missionRow, nullptr);
    Mission* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
    mission->SetMissionDeploy(missionRow);
    Mission::SetActiveMission(mission);
    Mission::InitFinish = true;
    Operator::CurOperator = EOperator::Mobile;

    // The hero in the open at cover A, armed.
    const Vector3 standAt = scene.covers.a.StandPos(false);
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = standAt, .hp = 1000000, .attack = 60});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    CameraRigFixture rig(standAt + Vector3{0.6f, 2.6f, -3.0f});
    ASSERT_TRUE(kit.PlaceCrosshair());
    hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
    for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
    scene.MakeCurrentWave();
    HitCapture hits(hero);
    HpShareAtHit shares(hero);

    // Fire blocked for the first second; the gunman of row 1 born with its own AI.
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    CastCalls casts("MonsterHumanShootSkill.Cast");
    AskCalls asks("MonsterSkill.WaitSignal");
    AimCalls aims("GunMgr.StartAiming");
    FireCalls fires("GunMgr.StartFire");
    engine::Ref<MonsterBase> unitRef;
    scene.Spawn(GunmanRow, 1, [&](MonsterBase* unit) { unitRef = unit; });
    auto* gunman = [&]() -> MonsterHuman* {
        for (int i = 0; i < 300 && !unitRef.Get(); ++i) kit.Step();
        return dynamic_cast<MonsterHuman*>(unitRef.Get());
    }();
    ASSERT_TRUE(gunman);
    for (int32_t index : {1, 3, 4})
        ASSERT_TRUE(dynamic_cast<MonsterHumanShootSkill*>(gunman->SkillMgr()->GetSkillByIndex(index)))
            << "row 1's shooting skills are plain bursts: " << index;
    const void* guns = gunman->GunMgr();
    constexpr int64_t GunmanAtk = 300;
    gunman->AttrMgr()->SetAtk(GunmanAtk);

    // ---- The AI casts a burst while fire is blocked; the skill asks again every 0.2 s ----
    // Fire opens one real second after the first cast.
    MonsterHumanShootSkill* shoot = nullptr;
    float firstCast = -1;
    float firstCastReal = -1;
    const float end = engine::Time::GameTime() + 40;
    while (engine::Time::GameTime() < end) {
        if (!shoot && !CastCalls::game.empty()) {
            shoot = static_cast<MonsterHumanShootSkill*>(const_cast<void*>(CastCalls::self[0]));
            firstCast = CastCalls::game[0];
            firstCastReal = CastCalls::real[0];
        }
        if (shoot && engine::Time::UnscaledTime() >= firstCastReal + 1.0f)
            MonsterHitRateCenterMgr::blockMonsterShoot = false;
        if (shoot && !shoot->InCast && !FireCalls::On(guns).empty()) break;
        kit.Step();
    }
    ASSERT_TRUE(shoot) << "the AI cast a burst";
    EXPECT_EQ(shoot->master.Get(), gunman);
    EXPECT_EQ(gunman->SkillMgr()->CurrSkill(), shoot);
    const std::vector<size_t> asked = AskCalls::On(shoot);
    ASSERT_GE(asked.size(), 5u) << "the cast waited a second of re-checks";
    for (size_t i = 1; i < asked.size(); ++i)
        EXPECT_NEAR(AskCalls::real[asked[i]] - AskCalls::real[asked[i - 1]], 0.2f, 0.021f) << "re-check " << i;
    EXPECT_GE(AskCalls::real[asked.back()] - firstCastReal, 1.0f - 0.021f);

    // ---- Aim and warning once open; fire 0.99 s after the aim pose; stop after ShootTime ----
    const std::vector<size_t> aimed = AimCalls::On(guns);
    const std::vector<size_t> fired = FireCalls::On(guns);
    ASSERT_FALSE(aimed.empty());
    ASSERT_FALSE(fired.empty()) << "the burst fired";
    EXPECT_NEAR(AimCalls::real[aimed[0]], AskCalls::real[asked.back()], 1e-4f) << "aimed at the open re-check";
    EXPECT_EQ(gunman->HudAtkWarn()->ShowWarnCount, 1);
    EXPECT_FALSE(gunman->HudAtkWarn()->InWarn) << "ended by the stop";
    EXPECT_GE(FireCalls::game[fired[0]] - AimCalls::game[aimed[0]], 0.99f) << "the warning after the aim pose";
    const float stopped = engine::Time::GameTime();
    EXPECT_NEAR(stopped - FireCalls::game[fired[0]], 1.5f + 0.02f, 0.03f) << "ShootTime after the first fire";

    // ---- The hits: the unit's attack per shot of its gun through the damage formula ----
    Gun* rifle = gunman->GunMgr()->GetMasterGun();
    ASSERT_TRUE(rifle && rifle->GunData);
    const int64_t perShot = engine::TruncToI64(static_cast<float>(GunmanAtk) / rifle->GunData->FireRate);
    ASSERT_FALSE(hits.entries.empty()) << "the burst hit the hero";
    for (const HitCapture::Entry& e : hits.entries) {
        SCOPED_TRACE("hit " + std::to_string(&e - hits.entries.data()));
        EXPECT_EQ(e.type, EDamageType::Bullet);
        EXPECT_EQ(e.atk, perShot);
        EXPECT_FALSE(e.crit);
        const size_t i = static_cast<size_t>(&e - hits.entries.data());
        ASSERT_LT(i, shares.shares.size());
        double v = static_cast<double>(e.atk) * e.factor;
        const float relief = ((1.0f - shares.shares[i]) / -0.02f) * 0.01f;
        v = v + v * relief;
        EXPECT_EQ(e.hurt, engine::TruncToI64(v));
    }

    // ---- No new cast within 2 s (Cd) of the first ----
    while (engine::Time::GameTime() < firstCast + 2.0f - 0.03f) kit.Step();
    EXPECT_EQ(CastCalls::On(shoot).size(), 1u) << "cooling down";
}

}  // namespace
