// A gunman of the bundled row 1 fights the hero by its own AI on the AI battle scene, with
// the bundled tables and templates and the controlled clock; enemy fire is blocked for the
// first second. Its AI casts skill 1 (the plain burst); the skill asks again every 0.2 s of
// real time while fire is blocked, aims and shows its warning once fire opens, fires 0.99 s
// after the aim pose, hits the hero through the damage formula, stops ShootTime seconds
// after the first fire, and is not cast again within its 2 s cool-down. Under the gunman's
// attack and critical buffs its hits follow the formula for what they met; the hero's own
// buff is announced as it comes and goes.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/objects/SceneCover.h"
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

// The layers of the attacker's timed attack buff and whether it carries the critical buff,
// as each hit on the hero is reckoned.
class AttackerBuffsAtHit : public FightTriggerBase {
public:
    AttackerBuffsAtHit(Creature* hero, Creature* attacker, int32_t atkBuff, int32_t critBuff)
        : hero_(hero), attacker_(attacker), atkBuff_(atkBuff), critBuff_(critBuff) {
        hero->BuffMgr()->GetFightTriggers().Add(this);
    }
    ~AttackerBuffsAtHit() override {
        if (Creature* c = hero_.Get()) c->BuffMgr()->GetFightTriggers().Remove(this);
    }
    double OnCalcReduceDmgPercent(DamageParam*) override {
        Creature* attacker = attacker_.Get();
        Buff* atk = attacker ? attacker->BuffMgr()->GetBuffById(atkBuff_) : nullptr;
        layers.push_back(atk ? atk->LayerCount : 0);
        critical.push_back(attacker && attacker->BuffMgr()->HasBuffId(critBuff_));
        return 0;
    }
    std::vector<int32_t> layers;
    std::vector<bool> critical;

private:
    engine::Ref<Creature> hero_;
    engine::Ref<Creature> attacker_;
    int32_t atkBuff_;
    int32_t critBuff_;
};

// The hero's buff announcements, as "add <id>" and "remove <id>".
struct HeroBuffEvents {
    HeroBuffEvents() {
        lines.clear();
        GameEventCenter::AddListener("LocalCharacterAddBuff", &OnAdd);
        GameEventCenter::AddListener("LocalCharacterRemoveBuff", &OnRemove);
    }
    ~HeroBuffEvents() {
        GameEventCenter::RemoveListener("LocalCharacterAddBuff", &OnAdd);
        GameEventCenter::RemoveListener("LocalCharacterRemoveBuff", &OnRemove);
    }
    static void OnAdd(const EventArg& a) { lines.push_back("add " + std::to_string(std::any_cast<int32_t>(a))); }
    static void OnRemove(const EventArg& a) {
        const Buff* buff = std::any_cast<Buff*>(a);
        lines.push_back("remove " + std::to_string(buff && buff->Deploy ? buff->Deploy->id : 0));
    }
    static inline std::vector<std::string> lines;
};

using CastCalls = Calls<1>;
using AskCalls = Calls<2>;
using AimCalls = Calls<3>;
using FireCalls = Calls<4>;
using WarnCalls = Calls<5>;

class GunmanBurstUnderBuffs : public CombatTest {
protected:
    ~GunmanBurstUnderBuffs() override {
        // As a test's locals would go: the hit listeners, the rig, then the scene.
        shares.reset();
        hits.reset();
        rig.reset();
        scene.reset();
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        MonsterFactory::ClearAll();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // The mission, the armed hero in the open at cover A, and the gunman of row 1 born with
    // its own AI and an attack of GunmanAtk; fire is blocked from before its birth when
    // blockFire says so.
    void StartBattle(bool blockFire) {
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        scene = std::make_unique<AiBattleScene>();
        ASSERT_NE(scene->BakeNavMesh(), nullptr);
        ASSERT_TRUE(scene->StartMission(MissionId));
        Operator::CurOperator = EOperator::Mobile;

        const Vector3 standAt = scene->covers.a.StandPos(false);
        hero = kit.SpawnCharacter({.name = "Hero", .position = standAt, .hp = 1000000, .attack = 60});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        rig = std::make_unique<CameraRigFixture>(standAt + Vector3{0.6f, 2.6f, -3.0f});
        ASSERT_TRUE(kit.PlaceCrosshair());
        hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
        for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
        scene->MakeCurrentWave();
        hits = std::make_unique<HitCapture>(hero);
        shares = std::make_unique<HpShareAtHit>(hero);

        MonsterHitRateCenterMgr::blockMonsterShoot = blockFire;
        engine::Ref<MonsterBase> unitRef;
        scene->Spawn(GunmanRow, 1, [&](MonsterBase* unit) { unitRef = unit; });
        for (int i = 0; i < 300 && !unitRef.Get(); ++i) kit.Step();
        gunman = dynamic_cast<MonsterHuman*>(unitRef.Get());
        ASSERT_TRUE(gunman);
        for (int32_t index : {1, 3, 4})
            ASSERT_TRUE(dynamic_cast<MonsterHumanShootSkill*>(gunman->SkillMgr()->GetSkillByIndex(index)))
                << "row 1's shooting skills are plain bursts: " << index;
        gunman->AttrMgr()->SetAtk(GunmanAtk);
    }

    // The attack per shot of the gunman's gun for a unit attack of atk.
    int64_t PerShot(int64_t atk) {
        Gun* rifle = gunman->GunMgr()->GetMasterGun();
        if (!rifle || !rifle->GunData) return -1;
        return engine::TruncToI64(static_cast<float>(atk) / rifle->GunData->FireRate);
    }
    // The damage of hit i through the formula before a critical factor.
    double Reckoned(size_t i) { return HpShareAtHit::Base(hits->entries[i], shares->shares[i]); }

    static constexpr int64_t GunmanAtk = 300;
    BundledResources resources;
    // Installed before the gunman is born, so its first cast is seen.
    CastCalls casts{"MonsterHumanShootSkill.Cast"};
    AskCalls asks{"MonsterSkill.WaitSignal"};
    AimCalls aims{"GunMgr.StartAiming"};
    FireCalls fires{"GunMgr.StartFire"};
    WarnCalls warns{"UIMonsterHudAttackWarn.ShowWarn"};
    std::unique_ptr<AiBattleScene> scene;
    std::unique_ptr<CameraRigFixture> rig;
    std::unique_ptr<HitCapture> hits;
    std::unique_ptr<HpShareAtHit> shares;
    Character* hero = nullptr;
    MonsterHuman* gunman = nullptr;
};

TEST_F(GunmanBurstUnderBuffs, AiCastsWaitsAimsFiresHitsStopsAndCoolsDown) {
    // Fire blocked for the first second.
    StartBattle(true);
    if (HasFatalFailure()) return;
    const void* guns = gunman->GunMgr();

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
    EXPECT_EQ(WarnCalls::On(gunman->HudAtkWarn()).size(), 1u);
    EXPECT_FALSE(gunman->HudAtkWarn()->InAttackWarn()) << "ended by the stop";
    EXPECT_GE(FireCalls::game[fired[0]] - AimCalls::game[aimed[0]], 0.99f) << "the warning after the aim pose";
    const float stopped = engine::Time::GameTime();
    EXPECT_NEAR(stopped - FireCalls::game[fired[0]], 1.5f + 0.02f, 0.03f) << "ShootTime after the first fire";

    // ---- The hits: the unit's attack per shot of its gun through the damage formula ----
    Gun* rifle = gunman->GunMgr()->GetMasterGun();
    ASSERT_TRUE(rifle && rifle->GunData);
    const int64_t perShot = engine::TruncToI64(static_cast<float>(GunmanAtk) / rifle->GunData->FireRate);
    ASSERT_FALSE(hits->entries.empty()) << "the burst hit the hero";
    for (const HitCapture::Entry& e : hits->entries) {
        SCOPED_TRACE("hit " + std::to_string(&e - hits->entries.data()));
        EXPECT_EQ(e.type, EDamageType::Bullet);
        EXPECT_EQ(e.atk, perShot);
        EXPECT_FALSE(e.crit);
        const size_t i = static_cast<size_t>(&e - hits->entries.data());
        ASSERT_LT(i, shares->shares.size());
        double v = static_cast<double>(e.atk) * e.factor;
        const float relief = ((1.0f - shares->shares[i]) / -0.02f) * 0.01f;
        v = v + v * relief;
        EXPECT_EQ(e.hurt, engine::TruncToI64(v));
    }

    // ---- No new cast within 2 s (Cd) of the first ----
    while (engine::Time::GameTime() < firstCast + 2.0f - 0.03f) kit.Step();
    EXPECT_EQ(CastCalls::On(shoot).size(), 1u) << "cooling down";
}

// Two layers of the timed attack buff (row 12) put on the gunman as it casts make its hits
// follow the formula for 1.2 times its attack; with the critical buff (row 13) every hit is
// critical (x 1.5); 6 s after its add the attack buff is gone and the hits fall back. The
// hero's own buff (row 14) is announced as added, then as removed, his maximum hit points
// rising and falling back.
TEST_F(GunmanBurstUnderBuffs, BuffsRaiseTheHitsUntilTheyExpireAndTheHerosBuffComesAndGoes) {
    constexpr int32_t TimedAtk = 12;
    constexpr int32_t Critical = 13;
    constexpr int32_t HeroBuff = 14;
    StartBattle(false);
    if (HasFatalFailure()) return;
    AttackerBuffsAtHit at(hero, gunman, TimedAtk, Critical);
    auto stepUntil = [&](float seconds, const auto& done) {
        const float end = engine::Time::GameTime() + seconds;
        while (!done() && engine::Time::GameTime() < end) kit.Step();
        return done();
    };
    auto casting = [&] { return gunman->SkillMgr()->CurrSkillInCast(); };

    // ---- The first cast: two layers of the attack buff on the gunman ----
    ASSERT_TRUE(stepUntil(40, [&] { return !CastCalls::game.empty(); })) << "the AI cast a burst";
    BuffMgr* buffs = gunman->BuffMgr();
    buffs->Add(TimedAtk, gunman, 0, nullptr);
    buffs->Add(TimedAtk, gunman, 0, nullptr);
    const float added = engine::Time::GameTime();
    ASSERT_TRUE(buffs->GetBuffById(TimedAtk));
    EXPECT_EQ(buffs->GetBuffById(TimedAtk)->LayerCount, 2);
    constexpr int64_t RaisedAtk = 360;  // (1 + 0.1 x 2) x 300
    EXPECT_EQ(gunman->GetAtk(), RaisedAtk);

    // ---- That burst's hits; then the critical buff ----
    ASSERT_TRUE(stepUntil(10, [&] { return !casting(); }));
    ASSERT_FALSE(hits->entries.empty()) << "the first burst hit the hero";
    buffs->Add(Critical, gunman, 0, nullptr);
    const AttrConstDeploy* consts = AttrConstDeploy::Inst();
    ASSERT_TRUE(consts);
    const float critFactor = gunman->Trigger()->OnCalcCritDamage() + consts->CirtDamage;
    EXPECT_FLOAT_EQ(critFactor, 1.5f);

    // ---- The attack buff lasts its 6 s ----
    stepUntil(7, [&] { return engine::Time::GameTime() >= added + 6 - 0.05f; });
    EXPECT_TRUE(buffs->HasBuffId(TimedAtk));
    stepUntil(1, [&] { return engine::Time::GameTime() >= added + 6 + 0.05f; });
    EXPECT_FALSE(buffs->HasBuffId(TimedAtk)) << "expired 6 s after its add";
    EXPECT_EQ(gunman->GetAtk(), GunmanAtk);
    EXPECT_TRUE(buffs->HasBuffId(Critical)) << "the permanent buff stays";

    // ---- A later burst, with the attack fallen back ----
    const size_t beforeExpiry = hits->entries.size();
    ASSERT_TRUE(stepUntil(20, [&] { return hits->entries.size() > beforeExpiry && !casting(); }))
        << "a burst after the expiry hit the hero";

    // ---- Every hit through the formula for the attack and critical state it met ----
    ASSERT_EQ(at.layers.size(), hits->entries.size());
    ASSERT_EQ(shares->shares.size(), hits->entries.size());
    int32_t raisedPlain = 0;
    int32_t fallenCritical = 0;
    for (size_t i = 0; i < hits->entries.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i));
        const HitCapture::Entry& e = hits->entries[i];
        const int32_t layers = at.layers[i];
        const bool critical = at.critical[i];
        ASSERT_TRUE(layers == 2 || layers == 0) << layers;
        EXPECT_EQ(e.type, EDamageType::Bullet);
        EXPECT_EQ(e.atk, PerShot(layers == 2 ? RaisedAtk : GunmanAtk));
        EXPECT_EQ(e.crit, critical);
        double v = Reckoned(i);
        if (critical) v = v * critFactor;
        EXPECT_EQ(e.hurt, engine::TruncToI64(v));
        if (layers == 2 && !critical) ++raisedPlain;
        if (layers == 0 && critical) ++fallenCritical;
    }
    EXPECT_GT(raisedPlain, 0) << "hits under the attack buff alone";
    EXPECT_GT(fallenCritical, 0) << "critical hits after the attack buff expired";

    // ---- The hero's buff: announced, his maximum hit points up and back ----
    HeroBuffEvents events;
    const int64_t full = hero->AttrMgr()->GetFullHp();
    hero->BuffMgr()->Add(HeroBuff, hero, 0, nullptr);
    EXPECT_EQ(hero->AttrMgr()->GetFullHp(), full + full / 5) << "HpFactor 0.2";
    hero->BuffMgr()->RemoveBuffById(HeroBuff);
    EXPECT_EQ(hero->AttrMgr()->GetFullHp(), full);
    EXPECT_EQ(HeroBuffEvents::lines, (std::vector<std::string>{"add 14", "remove 14"}));
}

}  // namespace
