// Units of the bundled rows fight the hero standing at cover A of the AI battle scene by
// their own AI, on the controlled clock: a zombie's strike bullet leaves DelayTime after
// the swing with an attack style of 1 to 3 and the style is 0 again 0.5 s after; the
// bomber chases the hero, counts down within range, its blast hits the hero once and it
// dies by self-destruction; the medic heals a wounded gunman in its range; the caller's
// unit appears 1 m behind it, announced with "MonsterCreate", and a second call is refused
// while that unit lives.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterHumanCallMonsterSkill.h"
#include "game/enemyskills/MonsterHumanCureSkill.h"
#include "game/enemyskills/MonsterHumanSelfBoomSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/MonsterZombieAttackSkill.h"
#include "game/enemyskills/SelfBoomSteps.h"
#include "game/enemyskills/tests/acceptance/AttacksFixture.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/weapons/bullets/BulletFactory.h"

namespace {

using engine::Vector3;

constexpr int32_t GunmanRow = 1;
constexpr int32_t BomberRow = 41;
constexpr int32_t MedicRow = 43;
constexpr int32_t CallerRow = 44;
constexpr int32_t ZombieRow = 304;
constexpr float Frame = 0.02f;

// The game time and first argument of every call of one patched method.
template <class A, int N>
struct Seen {
    explicit Seen(const char* name) : name_(name) {
        at.clear();
        args.clear();
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            at.push_back(engine::Time::GameTime());
            args.push_back(call.Arg<A>(0));
            call.Body();
        }));
    }
    ~Seen() { hp::InstallPatch(name_, nullptr); }
    int Count() const { return static_cast<int>(at.size()); }
    static inline std::vector<float> at;
    static inline std::vector<A> args;

private:
    const char* name_;
};

// The units announced with "MonsterCreate", and where each stood then.
struct Announced {
    Announced() {
        units.clear();
        where.clear();
        GameEventCenter::AddListener("MonsterCreate", &On);
    }
    ~Announced() { GameEventCenter::RemoveListener("MonsterCreate", &On); }
    static void On(const EventArg& a) {
        auto* m = std::any_cast<MonsterBase*>(a);
        units.emplace_back(m);
        where.push_back(m->GetTransform()->Position());
    }
    static inline std::vector<engine::Ref<MonsterBase>> units;
    static inline std::vector<Vector3> where;
};

TEST_F(HumanoidAndZombieAttacks, ZombieStrikeLeavesAfterDelayTimeWithAStyleOfOneToThreeAndResets) {
    StartBattle(false);
    if (HasFatalFailure()) return;
    Seen<int32_t, 1> styles("ZombieActionMgr.DoAttack");
    Seen<Vector3, 2> shots("Bullet.Shoot");
    // The zombie stands within its reach of the hero; its strike is cast through its skill
    // set as its AI casts it (the zombies' walk to the hero is the wave's business).
    auto* zombie = kit.SpawnUnitOfRow<MonsterZombie>(ZombieRow, standAt + Vector3{0, 0, 2});
    ASSERT_TRUE(zombie);
    auto* strike = dynamic_cast<MonsterZombieAttackSkill*>(zombie->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(strike);
    kit.StepSeconds(0.1f);
    for (int round = 0; round < 3; ++round) {
        styles.at.clear();
        styles.args.clear();
        shots.at.clear();
        shots.args.clear();
        strike->ClearCd();
        zombie->SkillMgr()->LogicCastSkill(strike->deploy->Id, nullptr);
        ASSERT_TRUE(strike->InCast);
        StepUntil([&] { return styles.Count() > 0; }, 1);
        ASSERT_GE(styles.Count(), 1);
        EXPECT_GE(styles.args[0], 1);
        EXPECT_LE(styles.args[0], 3);
        const float swing = styles.at[0];
        const float shot = StepUntil([&] { return shots.Count() > 0; }, 2);
        EXPECT_NEAR(shot - swing, 0.5f, 2 * Frame) << "DelayTime after the swing";
        EXPECT_FALSE(strike->InCast);
        StepUntil([&] { return styles.Count() > 1; }, 2);
        ASSERT_GE(styles.Count(), 2);
        EXPECT_EQ(styles.args[1], 0);
        EXPECT_NEAR(styles.at[1] - shot, 0.5f, 2 * Frame);
    }
}

TEST_F(HumanoidAndZombieAttacks, BomberChasesCountsDownBlowsUpOnTheHeroOnceAndDiesBySelfDestruction) {
    StartBattle(false);
    if (HasFatalFailure()) return;
    Seen<Vector3, 3> orders("MonsterAutoMoveMgr.StartAutoMove");
    Seen<int32_t, 4> selfDies("CreatureHitMgr.SelfDie");
    auto* bomber = Spawn<MonsterHuman>(BomberRow, 1);
    ASSERT_TRUE(bomber);
    auto* boom = dynamic_cast<MonsterHumanSelfBoomSkill*>(bomber->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(boom);
    StepUntil([&] { return boom->InCast; }, 10);
    StepUntil([&] { return boom->BombDealyTime.IsStarting(); }, 20);
    EXPECT_GE(orders.Count(), 1) << "it chased the hero";
    EXPECT_LE(SelfBoomSteps::FlatDistance(bomber->GetTransform()->Position(), hero->GetTransform()->Position()),
              2.5f + 0.01f);
    const size_t before = hits->entries.size();
    StepUntil([&] { return bomber->InDie(); }, 3);
    EXPECT_EQ(hits->entries.size(), before + 1) << "the blast hits the hero once";
    ASSERT_GE(selfDies.Count(), 1);
    EXPECT_EQ(selfDies.args.back(), 0);
}

TEST_F(HumanoidAndZombieAttacks, MedicHealsAWoundedGunmanInItsRange) {
    StartBattle(false);
    if (HasFatalFailure()) return;
    MonsterHitRateCenterMgr::blockMonsterShoot = true;  // the gunman holds its fire
    auto* gunman = Spawn<MonsterHuman>(GunmanRow, 0);
    auto* medic = Spawn<MonsterHuman>(MedicRow, 1);
    ASSERT_TRUE(gunman && medic);
    auto* cure = dynamic_cast<MonsterHumanCureSkill*>(medic->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(cure);
    // Close by, and wounded.
    gunman->GetTransform()->SetPosition(medic->GetTransform()->Position() + Vector3{2, 0, 0});
    gunman->AttrMgr()->AddMaxHp(1000 - gunman->AttrMgr()->GetFullHp());
    const int64_t full = gunman->AttrMgr()->GetFullHp();
    ASSERT_EQ(full, 1000);
    gunman->AttrMgr()->SetHp(full / 4);
    StepUntil([&] { return gunman->AttrMgr()->GetCurHp() > full / 4; }, 15);
    EXPECT_TRUE(cure->InCast) << "healed during the healing phase";
    EXPECT_EQ(gunman->AttrMgr()->GetCurHp() - full / 4, 50) << "5 % of its full hit points per heal";
}

TEST_F(HumanoidAndZombieAttacks, CallerUnitAppearsBehindItAndASecondCallIsRefusedWhileItLives) {
    StartBattle(false);
    if (HasFatalFailure()) return;
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    Announced announced;
    auto* caller = Spawn<MonsterHuman>(CallerRow, 1);
    ASSERT_TRUE(caller);
    auto* call = dynamic_cast<MonsterHumanCallMonsterSkill*>(caller->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(call);
    // The scene's own spawn is announced by nobody: only the called unit is.
    StepUntil([&] { return !announced.units.empty(); }, 15);
    ASSERT_EQ(announced.units.size(), 1u);
    MonsterBase* called = announced.units[0].Get();
    ASSERT_TRUE(called);
    EXPECT_EQ(called->CreatorUid(), caller->UniqueId);
    const Vector3 behind = caller->GetTransform()->TransformPoint({0, 0, -1});
    EXPECT_NEAR(announced.where[0].x, behind.x, 0.6f);
    EXPECT_NEAR(announced.where[0].z, behind.z, 0.6f);

    // A second call while the called unit lives: refused, not cooling down.
    call->ClearCd();
    caller->SkillMgr()->LogicCastSkill(call->deploy->Id, nullptr);
    EXPECT_FALSE(call->InCast);
    EXPECT_EQ(call->GetLastCastTime(), 0);
}

}  // namespace
