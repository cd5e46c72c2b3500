// The auto-attack on a small fixture: the real hero with its default gun, a main camera
// behind it, enemy units in front and walls put between them. The target choice (the two
// line rules, the excluded units), the head-or-chest draw and hit chance, the stop and fire
// counts, the held shield bearer and the bursts of sniper guns.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/Layers.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;

std::string HitRates(int32_t hitRate, int32_t hitHeadRate) {
    std::string t = "id\thitRate\thitHeadRate\r\n";
    for (int32_t type = 1; type <= 7; ++type)
        t += std::to_string(type) + "\t" + std::to_string(hitRate) + "\t" + std::to_string(hitHeadRate) + "\r\n";
    return t;
}

class AutoAttackTest : public ::testing::Test {
protected:
    explicit AutoAttackTest(std::string hitRates = HitRates(60, 30))
        : kit(CombatTest::SeedOf("AutoAttack"),
              {{"battle/default_equip/default_equip", "Id\tGunItemId\r\n1\t10001\r\n"},
               {"battle/autoplay/autoCommon", "id\tAutoAttackSpeed\tAutoSelectSpeed\tAutoAimSpeed\r\n1\t1\t1\t0.5\r\n"},
               {"battle/autoplay/autoGunHitRate", std::move(hitRates)}}) {}

    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        Mission::InitFinish = true;
        MissionAutoAttackMgr::Reset();
        hero = kit.SpawnCharacter({.name = "Hero"});
        ASSERT_TRUE(hero);
        for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
        ASSERT_TRUE(hero->GunMgr()->GetMasterGun());
        GamePlayer::SetActiveCharacter(hero);
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->GetTransform()->SetPosition({0, 1.6f, -2});
        ASSERT_EQ(CameraMain::MainCamera(), cam->GetComponent<engine::Camera>());
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = true;
    }
    void TearDown() override {
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        MissionAutoAttackMgr::Reset();
        GamePlayer::SetActiveCharacter(nullptr);
        Mission::InitFinish = false;
        GunFactory::ClearAll();
    }

    // A unit in front of the camera that counts toward the wave.
    MonsterBase* Enemy(const std::string& name, const Vector3& at) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at});
        m->Deploy()->calcWaveCount = 1;
        return m;
    }
    // A wall of the obstacle layer across the line of sight at depth z.
    engine::GameObject* Wall(float x, float z) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(Layers::Obstacle);
        wall->GetTransform()->SetPosition({x, 1.5f, z});
        wall->AddComponent<engine::BoxCollider>()->SetSize({4, 3, 0.2f});
        return wall;
    }
    // Runs the tick for the seconds of game time.
    void Tick(float seconds) {
        const float end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            kit.Step();
            MissionAutoAttackMgr::Update();
        }
    }
    MonsterBase* Target() { return MissionAutoAttackMgr::nearestMonster.Get(); }

    CombatTestKit kit;
    BundledResources resources;
    Character* hero = nullptr;
};

TEST_F(AutoAttackTest, TheNearestVisibleCountedUnitIsChosenAndDroppedOnceHidden) {
    MonsterBase* excluded = Enemy("NotAuto", {0, 0, 3});
    excluded->ImmuneMgr()->Set(EImmuneState::DontBeAuto, true);
    MonsterBase* uncounted = Enemy("Uncounted", {0.5f, 0, 3.5f});
    uncounted->Deploy()->calcWaveCount = 0;
    // A boss that bullets do not hurt while its guards stand.
    MonsterBase* guarded = Enemy("Guarded", {-0.5f, 0, 3.2f});
    guarded->ImmuneMgr()->Set(EImmuneState::BulletHit, true);
    // A drone the hero summoned: a unit of its own team, which its shots never hurt.
    MonsterBase* own = kit.SpawnMonster({.name = "OwnDrone", .position = {0.2f, 0, 2.8f}, .team = hero->TeamType});
    own->Deploy()->calcWaveCount = 1;
    MonsterBase* near = Enemy("Near", {-3, 0, 5});
    MonsterBase* far = Enemy("Far", {3, 0, 12});
    Tick(0.15f);
    EXPECT_EQ(Target(), near)
        << "units that never count, are not for auto-play, cannot be hurt by bullets or are the hero's own are skipped";

    // Behind a wall from both the camera and the hero's head: the next choice drops it.
    Wall(-3, 4);
    Tick(0.15f);
    EXPECT_EQ(Target(), far);
    Wall(3, 10);
    Tick(0.15f);
    EXPECT_EQ(Target(), nullptr);
}

TEST_F(AutoAttackTest, TheChoiceRunsEveryTenthOfASecond) {
    MonsterBase* a = Enemy("A", {0, 0, 8});
    Tick(0.15f);
    ASSERT_EQ(Target(), a);
    MonsterBase* b = Enemy("B", {0, 0, 4});
    MissionAutoAttackMgr::Update();
    EXPECT_EQ(Target(), a) << "no new choice within 0.1 s";
    Tick(0.12f);
    EXPECT_EQ(Target(), b);
}

// The fire state: the stop count first, then the fire count, then firing; an empty clip
// runs the stop count again.
TEST_F(AutoAttackTest, StopCountThenFireCountAndTheEmptyClip) {
    hero->StateMgr()->Set(EChrState::InFight, true);
    Enemy("A", {0, 0, 8});
    Tick(0.6f);
    EXPECT_EQ(MissionAutoAttackMgr::forceStopFireTime, 0) << "at first firing waits for the stop count";
    EXPECT_GT(MissionAutoAttackMgr::readyStopFireTime, 0);
    Tick(0.2f);
    EXPECT_EQ(MissionAutoAttackMgr::forceStopFireTime, std::numeric_limits<float>::max());
    Tick(0.05f);
    EXPECT_EQ(MissionAutoAttackMgr::readyStopFireTime, -1);
    const float fireCount = MissionAutoAttackMgr::readyStarFireTime;
    EXPECT_GT(fireCount, 0) << "the fire count runs";
    EXPECT_NE(CameraMain::AutoAttackPos, Vector3::Zero) << "the camera is given the aim point";

    // Out of bullets: the fire count is dropped and the stop count restarts.
    hero->GunMgr()->GetMasterGun()->ClipMgr()->SetClipCount(0);
    MissionAutoAttackMgr::Update();
    EXPECT_EQ(MissionAutoAttackMgr::readyStarFireTime, -1);
    EXPECT_GT(MissionAutoAttackMgr::readyStopFireTime, 0);
}

// A scripted walk of the hero: each step ends aiming on a touch screen, so aiming anew would
// keep the hero in its standing aim pose and the walk would never end. Fire waits for the
// arrival; the target is kept and the camera still gets its aim point.
TEST_F(AutoAttackTest, FireWaitsWhileTheHeroIsWalkedAlongAPath) {
    hero->StateMgr()->Set(EChrState::InFight, true);
    MonsterBase* a = Enemy("A", {0, 0, 8});
    hero->AutoMovedMgr()->AutoMoving = true;
    Tick(1.5f);
    EXPECT_EQ(Target(), a);
    EXPECT_EQ(MissionAutoAttackMgr::readyStarFireTime, -1) << "no fire count during the walk";
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::Aiming));

    hero->AutoMovedMgr()->AutoMoving = false;
    Tick(0.6f);
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::Aiming)) << "the fire count runs out after the arrival";
}

// A covered shield bearer (normal AI groups, head not out) is aimed at but not shot; once
// its head is out the fire count ends in the pull.
TEST_F(AutoAttackTest, TheCoveredShieldBearerIsAimedAtAndNotShot) {
    hero->StateMgr()->Set(EChrState::InFight, true);
    auto* bearer = kit.SpawnUnitOfRow<MonsterShieldHuman>(22, {0, 0, 8}, 5);
    ASSERT_TRUE(bearer);
    ASSERT_FALSE(bearer->Deploy()->normalAiGroup.empty());
    bearer->Deploy()->calcWaveCount = 1;
    bearer->bExposedHead = false;
    MissionAutoAttackMgr::forceStopFireTime = std::numeric_limits<float>::max();
    Tick(0.8f);
    ASSERT_EQ(Target(), bearer);
    EXPECT_NE(CameraMain::AutoAttackPos, Vector3::Zero) << "aimed at";
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::Aiming)) << "held: the hero does not raise its gun";
    bearer->bExposedHead = true;
    Tick(0.3f);
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::Aiming));
}

struct DrawCase {
    int32_t hitHeadRate;
    bool alwaysHead;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << "hitHeadRate " << c.hitHeadRate; }

class AutoAttackDrawTest : public AutoAttackTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    AutoAttackDrawTest() : AutoAttackTest(HitRates(40, GetParam().hitHeadRate)) {}
};

// A draw of 0 still aims at the head at rate 0 (1 in 100); at 99 the head is always chosen.
// The hit chance is the row's rate, renewed only when the clip count changes; a unit not
// marked for it keeps a certain hit and the chest.
TEST_P(AutoAttackDrawTest, HeadOrChestAndTheHitChance) {
    hero->StateMgr()->Set(EChrState::InFight, true);
    MonsterBase* a = Enemy("A", {0, 0, 8});
    a->Deploy()->bAutoHitRate = true;
    Gun* gun = hero->GunMgr()->GetMasterGun();
    MissionAutoAttackMgr::forceStopFireTime = std::numeric_limits<float>::max();
    Tick(0.15f);
    ASSERT_EQ(Target(), a);
    EXPECT_FLOAT_EQ(gun->HitRateMgr()->HitRate, 0.4f);
    int heads = 0;
    for (int i = 0; i < 200; ++i) {
        MissionAutoAttackMgr::lastBulletCount = -1;  // as after a shot
        MissionAutoAttackMgr::Update();
        heads += MissionAutoAttackMgr::AimHead ? 1 : 0;
    }
    if (GetParam().alwaysHead) {
        EXPECT_EQ(heads, 200);
    } else {
        EXPECT_LT(heads, 20);
    }
    // Unchanged clip: no new draw.
    MissionAutoAttackMgr::AimHead = true;
    gun->HitRateMgr()->SetHitRate(0.9f);
    MissionAutoAttackMgr::Update();
    EXPECT_TRUE(MissionAutoAttackMgr::AimHead);
    EXPECT_FLOAT_EQ(gun->HitRateMgr()->HitRate, 0.9f);

    a->Deploy()->bAutoHitRate = false;
    MissionAutoAttackMgr::lastBulletCount = -1;
    MissionAutoAttackMgr::Update();
    EXPECT_FALSE(MissionAutoAttackMgr::AimHead);
    EXPECT_FLOAT_EQ(gun->HitRateMgr()->HitRate, 1.0f);
    EXPECT_EQ(CameraMain::AutoAttackPos, MissionAutoAttackMgr::GetMonsterPrethoracicPos(a));
}

INSTANTIATE_TEST_SUITE_P(Rates, AutoAttackDrawTest, ::testing::Values(DrawCase{0, false}, DrawCase{99, true}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             return "HeadRate" + std::to_string(info.param.hitHeadRate);
                         });

}  // namespace
