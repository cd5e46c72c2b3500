// Enemies of the bundled rows fight the hero at cover A of the AI battle scene by their own
// AI, with the bundled tables and templates, on the controlled clock and seeded random.
//
// The grenadier (row 30) lays its warning circle under the hero 0.08 above the ground,
// announces it with tip id 1, reports it every frame while aiming and counts down over its
// head; when the aiming time is over it throws its grenade at the circle, and at the
// explosion the circle goes back, warning 1 ends and the blackboard keys are cleared.
//
// The sniper (row 2) shows its laser, holds the lock for LockAimTime, fires once and
// switches the laser off.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterAimCircleSkill.h"
#include "game/enemyskills/MonsterHumanAimGrenadesSkill.h"
#include "game/enemyskills/MonsterHumanSnipeShootSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/SkillRangeBase.h"
#include "game/enemyskills/tests/AimTestKit.h"
#include "game/enemyskills/tests/acceptance/AttacksFixture.h"
#include "game/hero/Character.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using aimtest::HudEvents;
using engine::Vector3;

constexpr int32_t GrenadierRow = 30;
constexpr int32_t SniperRow = 2;
constexpr int32_t EnemyRifle = 10101;

// The game times and objects of one patched method's calls (the body runs).
template <int N>
struct Calls {
    explicit Calls(const char* name) : name_(name) {
        game.clear();
        self.clear();
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            game.push_back(engine::Time::GameTime());
            self.push_back(call.self);
            call.Body();
        }));
    }
    ~Calls() { hp::InstallPatch(name_, nullptr); }
    static int On(const void* object) { return static_cast<int>(std::count(self.begin(), self.end(), object)); }
    static inline std::vector<float> game;
    static inline std::vector<const void*> self;

private:
    const char* name_;
};

// The grenade throws: the target and the frame's game time (the throw itself runs).
struct Throws {
    static inline std::vector<Vector3> targets;
    static inline std::vector<float> times;
    Throws() {
        targets.clear();
        times.clear();
        EXPECT_TRUE(hp::InstallPatch("MonsterHuman.ThrowGrenades", [](hp::Call& call) {
            targets.push_back(call.Arg<Vector3>(1));
            times.push_back(engine::Time::GameTime());
            call.Body();
        }));
    }
    ~Throws() { hp::InstallPatch("MonsterHuman.ThrowGrenades", nullptr); }
};

TEST_F(HumanoidAndZombieAttacks, GrenadierLaysTheCircleAimsThrowsAndClearsAtTheBlast) {
    HudEvents events;  // the HUD events of this battle
    StartBattle(true);
    if (HasFatalFailure()) return;
    Throws throws;
    Calls<1> casts("MonsterAimCircleSkill.Cast");
    MonsterHuman* grenadier = Spawn<MonsterHuman>(GrenadierRow, 1);
    ASSERT_TRUE(grenadier);
    auto* aim = dynamic_cast<MonsterAimCircleSkill*>(grenadier->SkillMgr()->GetSkillByIndex(1));
    auto* grenade = dynamic_cast<MonsterHumanAimGrenadesSkill*>(grenadier->SkillMgr()->GetSkillByIndex(2));
    ASSERT_TRUE(aim && grenade) << "row 30's skills: the aim circle, then the grenade";
    ASSERT_TRUE(grenadier->AiMgr());
    AIBlackBoard& board = grenadier->AiMgr()->BlackBorad;

    // ---- The AI lays the circle under the hero ----
    const float end = engine::Time::GameTime() + 30;
    while (engine::Time::GameTime() < end && !aim->Effect.Get()) kit.Step();
    ASSERT_EQ(Calls<1>::On(aim), 1) << "the AI cast the aim circle";
    Effect* circle = aim->Effect.Get();
    ASSERT_TRUE(circle) << "the circle arrived";
    const Vector3 heroAt = hero->GetTransform()->Position();
    const Vector3 groundAt = GameUtility::GetGroundPos(heroAt, 10, true);
    EXPECT_NEAR(circle->GetTransform()->Position().y, groundAt.y + 0.08f, 1e-3f);
    EXPECT_NEAR(circle->GetTransform()->Position().x, heroAt.x, 0.3f);
    EXPECT_NEAR(circle->GetTransform()->Position().z, heroAt.z, 0.3f);
    EXPECT_EQ(HudEvents::LastStartId(), 1) << "the first warning of the run";
    EXPECT_EQ(aim->TipsId, 1);
    EXPECT_EQ(board.GetEffect(EBlackBoard::AimCircle), circle);
    EXPECT_EQ(board.GetInt(EBlackBoard::GrenadesTipsId), 1);
    UIMonsterHudIcon* icon = grenadier->HudIcon();
    ASSERT_TRUE(icon);
    ASSERT_FALSE(icon->SkillTimes.empty()) << "the count-down over its head";
    EXPECT_FLOAT_EQ(icon->SkillTimes.back(), aim->Params()->EndTime);
    EXPECT_EQ(icon->SkillTimeColor, engine::Color::Red);

    // ---- Aiming: reported every frame; the throw at the circle when the time is over ----
    const float placed = engine::Time::GameTime();
    int frames = 0;
    int finds = 0;
    while (aim->InCast && engine::Time::GameTime() < placed + 10) {
        const int before = HudEvents::Count(GameEventName::FindAimCircle);
        kit.Step();
        ++frames;
        finds += HudEvents::Count(GameEventName::FindAimCircle) > before;
    }
    EXPECT_FALSE(aim->InCast);
    EXPECT_EQ(finds, frames) << "FindAimCircle each frame of the aim";
    EXPECT_NEAR(engine::Time::GameTime() - placed, aim->Params()->EndTime, 0.05f);
    const Vector3 laid = circle->GetTransform()->Position();
    for (int i = 0; i < 60 && throws.targets.empty(); ++i) kit.Step();
    ASSERT_EQ(Throws::targets.size(), 1u) << "the grenade was thrown";
    EXPECT_EQ(Throws::targets[0], laid) << "at the circle";
    EXPECT_TRUE(grenade->InCast);
    EXPECT_EQ(grenade->CircleEffect.Get(), circle);

    // ---- The blast: the circle goes back, warning 1 ends, the keys are cleared ----
    engine::Ref<Effect> circleRef(circle);
    const int ends = HudEvents::Count(GameEventName::GrenadesEndWarning);
    while (grenade->InCast && engine::Time::GameTime() < Throws::times[0] + 10) kit.Step();
    EXPECT_FALSE(grenade->InCast) << "the explosion ended the throw";
    EXPECT_GT(HudEvents::Count(GameEventName::GrenadesEndWarning), ends);
    EXPECT_EQ(HudEvents::LastEndId(), 1);
    kit.Step();
    EXPECT_FALSE(circleRef.Get()) << "the circle went back";
    EXPECT_FALSE(board.GetEffect(EBlackBoard::AimCircle));
    EXPECT_FALSE(board.GetValue<SkillRangeBase>(EBlackBoard::AimLine));
    EXPECT_FALSE(board.GetBool(EBlackBoard::Follow));
}

TEST_F(HumanoidAndZombieAttacks, SniperShowsItsLaserLocksShootsAndSwitchesItOff) {
    HudEvents events;  // the HUD events of this battle
    StartBattle(true);
    if (HasFatalFailure()) return;
    Calls<2> casts("MonsterHumanSnipeShootSkill.Cast");
    Calls<3> fires("GunMgr.StartFire");
    MonsterHuman* sniper = Spawn<MonsterHuman>(SniperRow, 1);
    ASSERT_TRUE(sniper);
    // The row names no gun of its own: it is handed the enemy rifle.
    if (!sniper->GunMgr()->GetMasterGun()) sniper->PickUpGun(EnemyRifle);
    auto* snipe = dynamic_cast<MonsterHumanSnipeShootSkill*>(sniper->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(snipe) << "row 2's skill is the sniper shot";
    const float lock = snipe->Params()->LockAimTime;
    EXPECT_FLOAT_EQ(lock, 2.0f);

    // ---- The AI casts; the laser shows ----
    const float end = engine::Time::GameTime() + 30;
    while (engine::Time::GameTime() < end && !snipe->InCast) kit.Step();
    ASSERT_TRUE(snipe->InCast) << "the AI cast the shot";
    const float cast = Calls<2>::game.back();
    engine::GameObject* laser = snipe->_laesrEffect.Get();
    ASSERT_TRUE(laser) << "the laser arrived before the cast";
    EXPECT_TRUE(laser->ActiveSelf());
    Gun* gun = sniper->GunMgr()->GetMasterGun();
    ASSERT_TRUE(gun);
    const int firedBefore = Calls<3>::On(sniper->GunMgr());
    UIMonsterHudIcon* icon = sniper->HudIcon();
    ASSERT_TRUE(icon);
    ASSERT_FALSE(icon->SkillTimes.empty()) << "the lock's count-down";
    EXPECT_FLOAT_EQ(icon->SkillTimes.back(), lock);

    // ---- Locked for LockAimTime: the beam ends on the hero, no shot yet ----
    kit.Step();
    const Vector3 slot = snipe->_shootSlot->Position();
    const float d = (snipe->_traget - slot).Magnitude();
    EXPECT_GT(laser->GetTransform()->LocalScale().z, 0.1f);
    EXPECT_LE(laser->GetTransform()->LocalScale().z, d * 0.188f / sniper->GetTransform()->LocalScale().x + 0.2f);
    while (snipe->InCast && engine::Time::GameTime() < cast + lock - 0.05f) {
        EXPECT_TRUE(laser->ActiveSelf());
        EXPECT_EQ(Calls<3>::On(sniper->GunMgr()), firedBefore) << "no shot during the lock";
        kit.Step();
    }
    ASSERT_TRUE(snipe->InCast) << "the lock held";

    // ---- The shot, then the laser goes off ----
    while (snipe->InCast && engine::Time::GameTime() < cast + lock + 1) kit.Step();
    EXPECT_FALSE(snipe->InCast);
    EXPECT_EQ(Calls<3>::On(sniper->GunMgr()), firedBefore + 1) << "one shot";
    EXPECT_GE(Calls<3>::game.back() - cast, lock);
    EXPECT_LE(Calls<3>::game.back() - cast, lock + 0.05f);
    EXPECT_FALSE(laser->ActiveSelf());
}

}  // namespace
