// The helicopter and the robot of the bundled rows fight the hero at cover A of the AI
// battle scene by their own AI, on the controlled clock and seeded random.
//
// The helicopter (row 400) lays its circle under the hero and launches its rocket at it,
// the rocket's arc ending at the circle; the hero shoots the rocket down, the circle goes
// back and its warning ends; with its gunner son killed the door gun refuses to cast.
//
// The robot (row 402) fires both arm guns from the same frame, the left one falling silent
// when its son dies; its laser hits the hero once in the cast and breaks the pieces of a
// destructible cover the beam crosses.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BulletDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/MonsterHelicopter.h"
#include "game/enemies/MonsterRobot.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterHelicopterAimCircleSkill.h"
#include "game/enemyskills/MonsterHelicopterGunShootSkill.h"
#include "game/enemyskills/MonsterHelicopterRpgShootSkill.h"
#include "game/enemyskills/MonsterRobotLaserSkill.h"
#include "game/enemyskills/MonsterRobotShootSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/tests/AimTestKit.h"
#include "game/enemyskills/tests/acceptance/VehiclesTrucksAndSnipersFixture.h"
#include "game/presentation/Effect.h"
#include "game/weapons/bullets/RpgBullet.h"
#include "game/weapons/guns/MonsterGun.h"

namespace {

using aimtest::HudEvents;
using engine::Vector3;

constexpr int32_t HelicopterRow = 400;
constexpr int32_t RobotRow = 402;
constexpr int32_t LaserHitId = 201;

// The monster guns' bullet requests: the gun and the frame's game time (the shot runs).
struct Shots {
    Shots() {
        guns.clear();
        times.clear();
        EXPECT_TRUE(hp::InstallPatch("MonsterGun.CreateBullet", [](hp::Call& call) {
            guns.push_back(call.self);
            times.push_back(engine::Time::GameTime());
            call.Body();
        }));
    }
    ~Shots() { hp::InstallPatch("MonsterGun.CreateBullet", nullptr); }
    static float First(const void* gun) {
        for (size_t i = 0; i < guns.size(); ++i)
            if (guns[i] == gun) return times[i];
        return -1;
    }
    static int After(const void* gun, float t) {
        int n = 0;
        for (size_t i = 0; i < guns.size(); ++i) n += guns[i] == gun && times[i] > t;
        return n;
    }
    static inline std::vector<const void*> guns;
    static inline std::vector<float> times;
};

template <class T>
T* SkillAt(MonsterBase* unit, int32_t index) {
    auto* s = dynamic_cast<T*>(unit->SkillMgr()->GetSkillByIndex(index));
    EXPECT_TRUE(s) << "skill index " << index;
    return s;
}

RpgBullet* RocketOf(int32_t bulletRow) {
    for (RpgBullet* b : engine::GameObject::FindObjectsOfType<RpgBullet>(false))
        if (b->Deploy() && b->Deploy()->id == bulletRow && !b->InCache) return b;
    return nullptr;
}

TEST_F(VehiclesTrucksAndSnipers, HelicopterRocketAtItsCircleIsShotDownAndTheDoorGunNeedsItsGunner) {
    HudEvents events;
    StartBattle(false);
    if (HasFatalFailure()) return;
    auto* heli = Spawn<MonsterHelicopter>(HelicopterRow, 1);
    ASSERT_TRUE(heli);
    StepUntil([&] { return heli->SonMonster.size() == 1; }, 5);
    ASSERT_EQ(heli->SonMonster.size(), 1u) << "its gunner";
    MonsterBase* gunner = heli->SonMonster[0].Get();
    auto* circleSkill = SkillAt<MonsterHelicopterAimCircleSkill>(heli, 1);
    auto* rocketSkill = SkillAt<MonsterHelicopterRpgShootSkill>(heli, 2);
    auto* doorGun = SkillAt<MonsterHelicopterGunShootSkill>(heli, 3);
    ASSERT_TRUE(circleSkill && rocketSkill && doorGun);

    // ---- The circle under the hero, then the rocket at it ----
    engine::Ref<Effect> circle;
    RpgBullet* rocket = nullptr;
    const float end = engine::Time::GameTime() + 60;
    while (engine::Time::GameTime() < end && !rocket) {
        kit.Step();
        if (!circle.Get()) circle = circleSkill->Effect.Get();
        rocket = RocketOf(rocketSkill->Params()->BulletId);
    }
    ASSERT_TRUE(circle.Get()) << "the helicopter laid its circle";
    ASSERT_TRUE(rocket) << "and launched its rocket";
    EXPECT_GE(HudEvents::Count(GameEventName::GrenadesStartWarning), 1);
    const Vector3 circleAt = circle->GetTransform()->Position();
    EXPECT_LT(Vector3::Distance(rocket->TargetPos(), circleAt), 0.01f) << "the arc ends at the circle";
    EXPECT_FALSE(rocketSkill->InCast) << "the skill ended at the launch";

    // ---- The hero shoots it down ----
    auto* body = rocket->GetGameObject()->GetComponent<MonsterBullet>();
    ASSERT_TRUE(body);
    const int tip = HudEvents::LastStartId();
    body->Hit(hero, 1, rocket->GetTransform()->Position(), DamageParamPool::Create(1, 100000000, hero),
              EDamageType::Bullet);
    kit.Step(2);
    EXPECT_TRUE(!circle.Get() || circle->InCache) << "the circle went back";
    EXPECT_EQ(HudEvents::LastEndId(), tip);

    // ---- Without its gunner the door gun refuses ----
    heli->AiMgr()->SetEnable(false);
    gunner->HitMgr()->DirectDie(EDamageType::Bullet, false);
    kit.Step();
    doorGun->ClearCd();
    EXPECT_FALSE(doorGun->Cast(nullptr));
    EXPECT_FALSE(doorGun->InCast);
}

TEST_F(VehiclesTrucksAndSnipers, RobotArmGunsFireTogetherAndItsLaserHitsTheHeroOnceAndBreaksTheCover) {
    StartBattle(false);
    if (HasFatalFailure()) return;
    Shots shots;
    auto* robot = Spawn<MonsterRobot>(RobotRow, 1);
    ASSERT_TRUE(robot);
    StepUntil([&] { return robot->SonMonster.size() == 2; }, 5);
    ASSERT_EQ(robot->SonMonster.size(), 2u) << "its two arms";
    auto* guns = SkillAt<MonsterRobotShootSkill>(robot, 1);
    auto* laser = SkillAt<MonsterRobotLaserSkill>(robot, 2);
    ASSERT_TRUE(guns && laser);
    MonsterGun* left = guns->_leftGun.Get();
    MonsterGun* right = guns->_rightGun.Get();
    ASSERT_TRUE(left && right);

    // ---- The arm guns: the same first frame; the left one stops with its son ----
    StepUntil([&] { return Shots::First(left) >= 0 && Shots::First(right) >= 0; }, 60);
    EXPECT_EQ(Shots::First(left), Shots::First(right));
    MonsterBase* leftSon = robot->GetMonsterBySlot(guns->Params()->LeftSon);
    ASSERT_TRUE(leftSon);
    leftSon->HitMgr()->DirectDie(EDamageType::Bullet, false);
    const float died = engine::Time::GameTime();
    kit.StepSeconds(1);
    EXPECT_EQ(Shots::After(left, died), 0);

    // ---- The laser: the hero once, then the pieces it crosses ----
    HitCapture heroHits(hero);
    StepUntil([&] { return laser->_isChrHit; }, 60);
    ASSERT_TRUE(laser->_isChrHit) << "the beam reached the hero";
    FracturedObject* cover = DestructibleCover(laser->_shootSlot->Position(), 1.5f, 3);
    StepUntil([&] { return !cover->Hits.empty(); }, 2);
    StepUntil([&] { return !laser->InCast; }, 5);
    EXPECT_FALSE(cover->Hits.empty()) << "the beam broke into the cover";
    for (const FracturedObject::HitRecord& h : cover->Hits) EXPECT_GT(h.Force, 0);
    const auto laserHits = std::count_if(heroHits.entries.begin(), heroHits.entries.end(),
                                         [](const HitCapture::Entry& e) { return e.hitId == LaserHitId; });
    EXPECT_EQ(laserHits, 1) << "one hit in the cast";
}

}  // namespace
