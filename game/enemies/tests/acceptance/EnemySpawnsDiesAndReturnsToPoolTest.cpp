// An enemy's whole round as the missions will give it, on the hero cover scene with its
// baked mesh, the bundled tables and templates and the controlled clock: the armoured car
// (an animator-driven unit that slides, carrying a turret son) is spawned through the
// factory, walks a path, is shot dead by the hero's rifle, lets its son go, is parked 3.5 s
// later, and the next spawn of its row reuses it inside the call.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HeroCoverScene.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/Character.h"
#include "game/hero/input/Operator.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;

constexpr int32_t CarRow = 5;     // 装甲车: class Monster, bAnimationMove false, son row 6
constexpr int32_t TurretRow = 6;  // 车载机枪
constexpr int32_t Rifle = 1;
// East of the wall and the covers: the rig's line of sight along +z at x = 6 is clear.
constexpr Vector3 RigAt{6.0f, 1.0f, -1.5f};
constexpr Vector3 HeroAt{5.0f, 0, 0};
constexpr Vector3 CarBorn{6.0f, 0, 12.0f};
constexpr Vector3 CarGoal{6.0f, 0, 8.0f};

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// What one spawn answered: how often, and with which unit.
struct Answer {
    int calls = 0;
    engine::Ref<MonsterBase> unit;
    MonsterFactory::Notify Recorder() {
        return [this](MonsterBase* u) {
            ++calls;
            unit = u;
        };
    }
};

// Counts first set-ups per object while alive.
struct FirstInits {
    FirstInits() {
        of = nullptr;
        count = 0;
        EXPECT_TRUE(hp::InstallPatch("MonsterBase.FirstInit", [](hp::Call& call) {
            if (call.self == of) ++count;
            call.Body();
        }));
    }
    ~FirstInits() { hp::InstallPatch("MonsterBase.FirstInit", nullptr); }
    static inline void* of = nullptr;
    static inline int count = 0;
};

class EnemySpawnsDiesAndReturnsToPool : public CombatTest {
protected:
    // The fight is tuned to enemies whose level gives base numbers 1 and 1 (their rows'
    // own numbers then count alone), not to the bundled level table's balance.
    EnemySpawnsDiesAndReturnsToPool() {
        DifficultyMgr::MonsterPropSource = [](int32_t) { return MonsterProp{1, 1}; };
    }
    ~EnemySpawnsDiesAndReturnsToPool() override {
        DifficultyMgr::MonsterPropSource = nullptr;
        MonsterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }
    BundledResources resources;
};

TEST_F(EnemySpawnsDiesAndReturnsToPool, SpawnWalkShootDieParkReuse) {
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    HeroCoverScene scene;
    scene.SetCoverTriggers(false);
    ASSERT_NE(scene.BakeNavMesh(), nullptr);
    kit.StartMission();
    Operator::CurOperator = EOperator::Mobile;
    CameraRigFixture rig(RigAt);
    // An attack for a few rifle hits on the car's 8 hit points (level 1, Normal).
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = HeroAt, .attack = 30});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    ASSERT_TRUE(kit.PlaceCrosshair());
    AimTarget::AimRadius(0);
    hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
    for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
    ASSERT_TRUE(hero->GunMgr()->GetMasterGun());
    hero->OnWaveStart(1);
    UIMonsterHUD::Binds.clear();
    FirstInits firstInits;

    // ---- The spawn: answered on a later frame, named, registered, with its son ----
    Answer first;
    MonsterFactory::CreateMonster(CarRow, ::TeamType::Monster, 1, MonsterIntensity::Normal, CarBorn, nullptr, false,
                                  first.Recorder());
    EXPECT_EQ(first.calls, 0) << "a new unit is copied from its model on a later frame";
    for (int i = 0; i < 60 && first.calls == 0; ++i) kit.Step();
    ASSERT_EQ(first.calls, 1);
    auto* car = dynamic_cast<Monster*>(first.unit.Get());
    ASSERT_NE(car, nullptr) << "the row's class";
    const std::string name = car->GetGameObject()->Name();
    const std::string prefix = "Monster_装甲车";
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    const std::string counter = name.substr(prefix.size());
    EXPECT_FALSE(counter.empty());
    EXPECT_TRUE(std::all_of(counter.begin(), counter.end(), [](char c) { return c >= '0' && c <= '9'; })) << name;
    EXPECT_TRUE(MonsterBase::EntitySet.Contains(car));
    EXPECT_EQ(car->TeamType, ::TeamType::Monster);
    const uint64_t firstId = car->UniqueId;
    EXPECT_NE(firstId, 0u);
    for (int i = 0; i < 60 && car->SonMonster.empty(); ++i) kit.Step();
    ASSERT_EQ(car->SonMonster.size(), 1u);
    engine::Ref<MonsterBase> turret = car->SonMonster[0];
    ASSERT_TRUE(turret.Get());
    EXPECT_EQ(turret->SlotId, CommonSlot::SonMonster1);
    EXPECT_EQ(turret->Deploy()->id, TurretRow);
    EXPECT_EQ(turret->FatherMonster.Get(), car);

    // ---- The path: the car slides to its goal at its speed times its factor ----
    int arrived = 0;
    car->AutoMoveMgr()->StartAutoMove(CarGoal, 0, [&] { ++arrived; });
    const float expectedSpeed = car->MonsterSpeed() * car->GetMoveSpeedFactor();
    ASSERT_GT(expectedSpeed, 0.0f);
    float fastest = 0;
    Vector3 last = car->GetTransform()->Position();
    for (int i = 0; i < 600 && arrived == 0; ++i) {
        kit.Step();
        const Vector3 now = car->GetTransform()->Position();
        if (engine::Time::DeltaTime() > 0) fastest = std::max(fastest, Flat(now, last) / engine::Time::DeltaTime());
        last = now;
    }
    ASSERT_EQ(arrived, 1) << "the walk's callback, once";
    kit.Step(5);
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(Flat(car->GetTransform()->Position(), CarGoal), 0.5f);
    EXPECT_NEAR(fastest, expectedSpeed, expectedSpeed * 0.05f) << "slides at MonsterSpeed x factor";

    // ---- The hero's rifle: the flash, the bar, the death, the son let go ----
    Operator::SetAiming(hero, true);
    Operator::StartShoot(hero);
    bool flashed = false;
    int hits = 0;
    int64_t hp = car->AttrMgr()->GetCurHp();
    for (int i = 0; i < 1500 && !car->InDie(); ++i) {
        kit.Step();
        flashed = flashed || car->InHitFlash();
        if (car->AttrMgr()->GetCurHp() != hp) {
            ++hits;
            hp = car->AttrMgr()->GetCurHp();
        }
    }
    EXPECT_GE(hits, 2) << "the car takes more than the killing hit";
    Operator::StopShoot(hero);
    ASSERT_TRUE(car->InDie()) << "hp left: " << car->AttrMgr()->GetCurHp();
    const float diedAt = engine::Time::GameTime();
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(std::any_of(UIMonsterHUD::Binds.begin(), UIMonsterHUD::Binds.end(),
                            [&](const engine::Ref<MonsterBase>& u) { return u.Get() == car; }))
        << "the bar was bound on a hit";
    EXPECT_TRUE(car->SonMonster.empty());
    if (MonsterBase* son = turret.Get()) {
        EXPECT_EQ(son->FatherMonster.Get(), nullptr);
        EXPECT_EQ(son->GetTransform()->Parent(), GameScene::Root()) << "released under the scene root";
    }

    // ---- 3.5 s later: parked ----
    for (int i = 0; i < 300 && !car->InCache; ++i) kit.Step();
    ASSERT_TRUE(car->InCache);
    EXPECT_NEAR(engine::Time::GameTime() - diedAt, 3.5f, 0.05f);
    ASSERT_TRUE(MonsterFactory::CachePool().contains(CarRow));
    const auto& queue = MonsterFactory::CachePool().at(CarRow)->Queue;
    EXPECT_TRUE(
        std::any_of(queue.begin(), queue.end(), [&](const engine::Ref<MonsterBase>& u) { return u.Get() == car; }));
    EXPECT_EQ(car->GetTransform()->Parent(), MonsterFactory::CacheRoot());
    EXPECT_EQ(MonsterFactory::CacheRoot()->GetGameObject()->Name(), "MonsterFactory");
    EXPECT_FALSE(MonsterBase::EntitySet.Contains(car));
    EXPECT_EQ(car->UniqueId, 0u);
    EXPECT_EQ(car->CreateData(), nullptr);
    EXPECT_EQ(car->CreateDataMM(), nullptr);
    EXPECT_EQ(car->throwBoxEvent(), nullptr);
    EXPECT_EQ(car->RegionGroup(), nullptr);
    EXPECT_EQ(car->FatherMonster.Get(), nullptr);

    // ---- The next spawn of the row reuses it inside the call ----
    FirstInits::of = car;
    FirstInits::count = 0;
    Answer second;
    MonsterFactory::CreateMonster(CarRow, ::TeamType::EnemyPlayer, 1, MonsterIntensity::Normal, CarBorn, hero, false,
                                  second.Recorder());
    ASSERT_EQ(second.calls, 1) << "answered inside the call";
    EXPECT_EQ(second.unit.Get(), car);
    EXPECT_FALSE(car->InCache);
    EXPECT_NE(car->UniqueId, 0u);
    EXPECT_NE(car->UniqueId, firstId);
    EXPECT_EQ(car->TeamType, ::TeamType::EnemyPlayer) << "the side asked for now";
    EXPECT_EQ(FirstInits::count, 0) << "no second first set-up";
    EXPECT_TRUE(MonsterBase::EntitySet.Contains(car));
    EXPECT_EQ(car->GetTransform()->Parent(), GameScene::Root());
}

}  // namespace
