// The hero's hit-scan bullets over the kit's scene: the ray and the large-aim sweep, the
// head flag, near hits and the flight, shotgun pellets, delayed bombs, the extra bullet,
// the piercing bullet and the bundled rows.
//
// The scene: ground at y 0, a low cover at z -3 (x -1..1, y 0..1), a wall facing +z at
// z -9.75. Shots start 1.2 high, above the cover.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/weapons/bullets/BuffExtraBullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/FpsBullet.h"
#include "game/weapons/bullets/FpsBulletCrossCreature.h"
#include "game/weapons/bullets/FpsBulletShotDelayExplosion.h"
#include "game/weapons/bullets/FpsBulletShotGun.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/tests/BulletTestKit.h"

namespace {

using engine::Vector3;

const Vector3 Muzzle{0, 1.2f, 0};
const Vector3 Ahead{0, 0, -1};

class HitScan : public CombatTest {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    HitScan() {
        AimTarget::AimRadius(0);
        MobileOperator::TargetIsHead = false;
        hero = kit.SpawnHero({.name = "Hero"});
        kit.Step();
    }
    ~HitScan() override {
        AimTarget::AimRadius(0);
        MobileOperator::TargetIsHead = false;
    }
    MonsterBase* Enemy(const std::string& name, Vector3 at) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at, .hp = 100000});
        kit.recorder.Track(m);
        return m;
    }
    BulletDeploy* Row(const std::string& propsClass, const std::string& param = "", float velocity = 20,
                      float range = 100) {
        BulletDeploy* row = rows.Row(100);
        row->propsClass = propsClass;
        row->param = param;
        row->velocity = velocity;
        row->firingRange = range;
        return row;
    }
    std::vector<std::string> Hits() { return Lines(kit.recorder.Trace(), "hit "); }

    BulletRows rows;
    TestCreature* hero = nullptr;
};

// ---- FpsBullet ----

// The ray decides at the shot; the model flies to the point hit at the row's speed, then
// goes back. The head flag is the crosshair's, whatever collider the ray met.
TEST_F(HitScan, RayHitsAtOnceWithTheCrosshairsHeadFlagAndFliesToThePoint) {
    for (bool head : {false, true}) {
        kit.recorder.Clear();
        MonsterBase* enemy = Enemy(head ? "Headed" : "Bodied", {0, 0, -6});
        kit.Step();
        MobileOperator::TargetIsHead = head;
        auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
        const int32_t shots = BattleLogMgr::battleMissionRecoded.totalBulletCount;
        const int32_t counted = BattleLogMgr::battleMissionRecoded.hitBulletCount;
        bullet->Shoot(Muzzle, Ahead, 1);
        // The shot, and one more for each hit the battle log counted.
        EXPECT_EQ(BattleLogMgr::battleMissionRecoded.totalBulletCount - shots,
                  1 + BattleLogMgr::battleMissionRecoded.hitBulletCount - counted);
        const auto hits = Hits();
        ASSERT_EQ(hits.size(), 1u) << head;
        EXPECT_TRUE(Has(hits[0], "hit " + enemy->Name() + " by=Hero type=3")) << hits[0];
        EXPECT_TRUE(Has(hits[0], head ? "head=1 id=2" : "head=0 id=1")) << hits[0];
        ASSERT_EQ(bullet->HitList().size(), 1u);
        EXPECT_EQ(bullet->HitList()[0].Collider, Body(enemy));
        // The body's face at z -5.6: 5.6 / 20 seconds.
        EXPECT_NEAR(bullet->EndTime(), 0.28f, 1e-3f);
        engine::Ref<FpsBullet> alive = bullet;
        kit.StepSeconds(0.2f);
        ASSERT_TRUE(alive);
        EXPECT_NEAR(bullet->GetTransform()->Position().z, -4.0f, 0.25f);
        kit.StepSeconds(0.2f);
        EXPECT_FALSE(alive) << "gone once the flight ended (no pool here)";
        EXPECT_EQ(Hits().size(), 1u) << "the flight deals no damage";
        engine::Object::DestroyNow(enemy->GetGameObject());
        kit.Step();
    }
}

// The hero's shots hit what the crosshair shows. The gun is held low (0.5 right, 0.2 up)
// 3 ahead of the camera: its own line to an enemy standing behind the cover clips the
// cover's front, while the crosshair's line at eye height 1.7 passes over the cover. The
// rays start where the crosshair's line passes the muzzle, so every hit-scan kind hits the
// enemy; a crosshair line into the cover hits the cover; without a crosshair line, or for a
// shot aimed off it (spread, auto-play), the muzzle's own ray is taken.
TEST_F(HitScan, ShotsHitWhatTheCrosshairLineMeetsNotWhatTheMuzzleLineClips) {
    MonsterBase* enemy = Enemy("Behind", {0, 0, -6});
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    kit.Step();
    const Vector3 gun{0.5f, 0.2f, 0};
    const std::string one = R"({"BulletCount":1,"DamageFac":1,"TargetRandomRadius":0})";
    struct Case {
        const char* kind;
        float eyeHeight;       // 0: no crosshair line
        const char* hit;       // the creature hit, or the scene collider
        bool offLine = false;  // aimed at a point off the crosshair's line
    };
    for (Case c : {Case{"FpsBullet", 1.7f, "Behind"}, Case{"FpsBulletShotGun", 1.7f, "Behind"},
                   Case{"FpsBulletCrossCreature", 1.7f, "Behind"}, Case{"FpsBullet", 0.6f, "Cover"},
                   Case{"FpsBulletShotGun", 0.6f, "Cover"}, Case{"FpsBullet", 0, "Cover"},
                   Case{"FpsBullet", 1.7f, "Cover", true}}) {
        kit.recorder.Clear();
        CameraMain::SetNear(c.eyeHeight > 0 ? eye->GetTransform() : nullptr);
        eye->GetTransform()->SetPosition({0, c.eyeHeight, 3});
        eye->GetTransform()->SetRotation(engine::Quaternion::LookRotation(Ahead));
        // The gun aims at what the crosshair's line meets first, as the camera finds it.
        engine::RaycastHit seen;
        ASSERT_TRUE(engine::Physics::Raycast(eye->GetTransform()->Position(), Ahead, &seen, 100, FpsBullet::ShotMask,
                                             engine::QueryTriggers::Ignore));
        CameraMain::SetTargetHit(c.eyeHeight > 0, seen.point);
        const Vector3 target = c.eyeHeight > 0 && !c.offLine ? seen.point : Vector3{0, 1.2f, -6};
        BulletDeploy* row = Row(c.kind, std::string(c.kind) == "FpsBulletShotGun" ? one : "", 600, 150);
        BaseBullet* bullet = nullptr;
        if (std::string(c.kind) == "FpsBullet") bullet = MakeBullet<FpsBullet>(row, hero, false);
        if (std::string(c.kind) == "FpsBulletShotGun") bullet = MakeBullet<FpsBulletShotGun>(row, hero, false);
        if (std::string(c.kind) == "FpsBulletCrossCreature")
            bullet = MakeBullet<FpsBulletCrossCreature>(row, hero, false);
        engine::Ref<BaseBullet> alive = bullet;
        bullet->Shoot(gun, target - gun, 1);
        const auto hits = Hits();
        const std::string label = std::string(c.kind) + " eye " + std::to_string(c.eyeHeight);
        if (std::string(c.hit) == "Behind") {
            // The piercing kind hits each of the enemy's colliders on the line (body and head).
            ASSERT_FALSE(hits.empty()) << label;
            for (const std::string& h : hits) EXPECT_TRUE(Has(h, "hit Behind ")) << label << ": " << h;
        } else {
            EXPECT_TRUE(hits.empty()) << label << ": " << (hits.empty() ? "" : hits[0]);
            if (auto* single = dynamic_cast<FpsBullet*>(bullet); single && alive) {
                ASSERT_EQ(single->HitList().size(), 1u) << label;
                EXPECT_EQ(single->HitList()[0].Collider->GetGameObject()->Name(), c.hit) << label;
            }
        }
        if (alive) engine::Object::DestroyNow(bullet->GetGameObject());
    }
    CameraMain::SetNear(nullptr);
    CameraMain::SetTargetHit(false, {});
    EXPECT_NE(enemy, nullptr);
}

// Large aim: an enemy 0.4 beside the line is hit with a radius of 0.5 (without one the wall
// behind is); a cover nearer on the line stays hit.
TEST_F(HitScan, LargeAimHitsBesideTheLineUnlessSomethingNearerIsOnIt) {
    MonsterBase* enemy = Enemy("Beside", {0.8f, 0, -6});
    kit.Step();
    struct Case {
        float radius;
        float height;
        const char* hit;  // the collider's object
    };
    for (Case c : {Case{0, 1.2f, "Wall"}, Case{0.5f, 1.2f, "Beside"}, Case{0.5f, 0.5f, "Cover"}}) {
        kit.recorder.Clear();
        AimTarget::AimRadius(c.radius);
        auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
        bullet->Shoot({0, c.height, 0}, Ahead, 1);
        const std::string hit = bullet->HitList().empty() ? "" : bullet->HitList()[0].Collider->GetGameObject()->Name();
        EXPECT_EQ(hit, c.hit) << c.radius << " " << c.height;
        EXPECT_EQ(Hits().size(), std::string(c.hit) == "Beside" ? 1u : 0u) << c.radius << " " << c.height;
        engine::Object::DestroyNow(bullet->GetGameObject());
    }
    EXPECT_NE(enemy, nullptr);
}

// Two enemies in the box: the one nearer the aim direction wins, not the nearer one.
TEST_F(HitScan, LargeAimChoosesTheSmallestAngle) {
    Enemy("Near", {0.85f, 0, -3.5f});
    MonsterBase* far = Enemy("Far", {0.85f, 0, -8});
    kit.Step();
    AimTarget::AimRadius(0.5f);
    auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
    bullet->Shoot(Muzzle, Ahead, 1);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Far ")) << hits[0];
    EXPECT_EQ(GameEntity::GetGameEntityByCollider<Creature>(bullet->HitList().at(0).Collider, true), far);
}

// A hit nearer than 1.5 to the start sends the bullet back at once, after the damage.
TEST_F(HitScan, NearHitShowsNoFlight) {
    struct Case {
        float distance;
        bool flies;
    };
    for (Case c : {Case{1.4f, false}, Case{1.6f, true}}) {
        kit.recorder.Clear();
        // The body's radius is 0.4.
        MonsterBase* enemy = Enemy("Close", {0, 0, -(c.distance + 0.4f)});
        kit.Step();
        auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
        engine::Ref<FpsBullet> alive = bullet;
        bullet->Shoot(Muzzle, Ahead, 1);
        EXPECT_EQ(Hits().size(), 1u) << c.distance;
        EXPECT_EQ(static_cast<bool>(alive), c.flies) << c.distance;
        if (alive) engine::Object::DestroyNow(bullet->GetGameObject());
        engine::Object::DestroyNow(enemy->GetGameObject());
        kit.Step();
    }
}

// The flight lasts at most 3 s (100 units at 20 would be 5), at velocity x t along the line.
TEST_F(HitScan, FlightIsCappedAtThreeSeconds) {
    auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false);
    // Along +x, clear of the scene.
    bullet->Shoot(Muzzle, {1, 0, 0}, 1);
    EXPECT_FLOAT_EQ(bullet->EndTime(), 3.0f);
    engine::Ref<FpsBullet> alive = bullet;
    kit.StepSeconds(1.0f);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(bullet->GetTransform()->Position().x, 20.0f, 0.5f);
    kit.StepSeconds(1.9f);
    EXPECT_TRUE(alive);
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(alive);
    // A row without speed flies the longest too (no endless flight).
    EXPECT_FLOAT_EQ(FpsBullet::FlightTime(Vector3::Zero, Vector3::Zero, 0), 3.0f);
    EXPECT_FLOAT_EQ(FpsBullet::FlightTime(Vector3::Zero, {0, 0, 10}, 0), 3.0f);
}

// An enemy 300 away: the hit-scan ray is 1000 long whatever the range; a pellet's ray is
// the row's range long.
TEST_F(HitScan, FarEnemyIsHitByTheRayButNotByAPellet) {
    Enemy("Far", {300, 0, 0});
    kit.Step();
    MakeBullet<FpsBullet>(Row("FpsBullet"), hero, false)->Shoot(Muzzle, {1, 0, 0}, 1);
    EXPECT_EQ(Hits().size(), 1u);
    kit.recorder.Clear();
    const std::string one = R"({"BulletCount":1,"DamageFac":1,"TargetRandomRadius":0})";
    MakeBullet<FpsBulletShotGun>(Row("FpsBulletShotGun", one), hero, false)->Shoot(Muzzle, {1, 0, 0}, 1);
    EXPECT_TRUE(Hits().empty());
}

// A monster's FpsBullet is a configuration error, logged; the shot is made all the same.
TEST_F(HitScan, NonHeroMasterIsLoggedAndShoots) {
    MonsterBase* shooter = Enemy("Shooter", {0, 0, 20});
    kit.Step();
    engine::LogCapture log;
    auto* bullet = MakeBullet<FpsBullet>(Row("FpsBullet"), shooter, false);
    bullet->Shoot({0, 1.2f, 19}, Ahead, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "配置错误，FpsBullet是能给主角使用，怪请用Bullet，ID：100"));
    // The shot's layers hold no hero: the ray passes it and meets the wall.
    ASSERT_EQ(bullet->HitList().size(), 1u);
    EXPECT_EQ(bullet->HitList()[0].Collider, SceneCollider("Wall"));
}

// ---- Extra bullet ----

TEST_F(HitScan, ExtraBulletHitsAreExtraBulletDamageInTheExtraColour) {
    Enemy("Target", {0, 0, -6});
    kit.Step();
    hurtCalls.numbers.clear();
    MakeBullet<BuffExtraBullet>(Row("BuffExtraBullet"), hero, false)->Shoot(Muzzle, Ahead, 1);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "type=33")) << hits[0];
    ASSERT_FALSE(hurtCalls.numbers.empty());
    const engine::Color c = hurtCalls.numbers.back().color;
    EXPECT_FLOAT_EQ(c.r, 0.16f);
    EXPECT_FLOAT_EQ(c.g, 0.65f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

// ---- Shotgun ----

// Pellet 0 lies on the aim point however wide the scatter; three pellets on one enemy are
// three hits, one battle-log hit and one shot. The bullet goes back within the shot.
TEST_F(HitScan, PelletsHitSeparatelyAndCountOnce) {
    Enemy("Target", {0, 0, -6});
    kit.Step();
    struct Case {
        int count;
        float radius;
    };
    for (Case c : {Case{1, 50}, Case{3, 0.1f}}) {
        kit.recorder.Clear();
        const std::string param = R"({"BulletCount":)" + std::to_string(c.count) +
                                  R"(,"DamageFac":0.5,"TargetRandomRadius":)" + std::to_string(c.radius) + "}";
        auto* bullet = MakeBullet<FpsBulletShotGun>(Row("FpsBulletShotGun", param), hero, false);
        engine::Ref<FpsBulletShotGun> alive = bullet;
        int ends = 0;
        bullet->BombEnd = [&ends] { ++ends; };
        const int32_t shots = BattleLogMgr::battleMissionRecoded.totalBulletCount;
        const int32_t counted = BattleLogMgr::battleMissionRecoded.hitBulletCount;
        bullet->Shoot(Muzzle, Ahead, 2);
        EXPECT_EQ(Lines(Hits(), "hit Target by=Hero type=3").size(), static_cast<size_t>(c.count)) << c.count;
        EXPECT_EQ(BattleLogMgr::battleMissionRecoded.totalBulletCount, shots + 2)
            << "one shot, and the blast's one hit counts a shot too";
        EXPECT_EQ(BattleLogMgr::battleMissionRecoded.hitBulletCount, counted + 1) << c.count;
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(alive) << "no flight of its own";
    }
}

// The pellets carry the shot's factor times DamageFac, and a pellet's head flag is its own
// head test: the one on the head line is a head hit.
TEST_F(HitScan, PelletsUseTheReducedFactorAndTheirOwnHeadTest) {
    Enemy("Target", {0, 0, -6});
    kit.Step();
    const std::string one = R"({"BulletCount":1,"DamageFac":0.5,"TargetRandomRadius":0})";
    std::vector<int64_t> hurt;
    for (const char* param : {one.c_str(), R"({"BulletCount":1,"DamageFac":1,"TargetRandomRadius":0})"}) {
        kit.recorder.Clear();
        auto* bullet = MakeBullet<FpsBulletShotGun>(Row("FpsBulletShotGun", param), hero, false);
        bullet->Shoot(Muzzle, Ahead, 1);
        const auto hits = Hits();
        ASSERT_EQ(hits.size(), 1u);
        hurt.push_back(std::stoll(hits[0].substr(hits[0].find("hurt=") + 5)));
    }
    EXPECT_NEAR(static_cast<double>(hurt[0]) * 2, static_cast<double>(hurt[1]), 2.0);
    kit.recorder.Clear();
    MakeBullet<FpsBulletShotGun>(Row("FpsBulletShotGun", one), hero, false)->Shoot({0, 1.7f, 0}, Ahead, 1);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "head=1 id=2")) << hits[0];
}

// Pellets on a wall: the wall's obstacle step, no creature hit, no battle-log hit.
TEST_F(HitScan, PelletsOnAWallHitNoCreature) {
    const std::string param = R"({"BulletCount":4,"DamageFac":1,"TargetRandomRadius":0.5})";
    auto* bullet = MakeBullet<FpsBulletShotGun>(Row("FpsBulletShotGun", param), hero, false);
    const int32_t counted = BattleLogMgr::battleMissionRecoded.hitBulletCount;
    bullet->Shoot(Muzzle, Ahead, 1);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.hitBulletCount, counted);
}

// A shotgun row that leaves its parameters empty shoots with the defaults (no pellet),
// reported once for the row.
TEST_F(HitScan, ShotgunRowWithoutParametersUsesTheDefaults) {
    Enemy("Target", {0, 0, -6});
    kit.Step();
    BulletDeploy* row = Row("FpsBulletShotGun");
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        auto* bullet = MakeBullet<FpsBulletShotGun>(row, hero, false);
        ASSERT_NE(dynamic_cast<FpsBulletShotGun::Param*>(bullet->Params), nullptr);
        bullet->Shoot(Muzzle, Ahead, 1);
    }
    EXPECT_TRUE(Hits().empty());
    size_t reported = 0;
    for (const engine::LogMessage& m : log.Messages())
        if (m.text.find("has no parameters") != std::string::npos) ++reported;
    EXPECT_EQ(reported, 1u);
}

// ---- Piercing ----

// Three enemies and a wall: the enemies nearest first, an ally skipped, the enemy behind
// the wall untouched, the wall last; then one shot is counted.
TEST_F(HitScan, PiercingHitsEveryEnemyUpToTheWallNearestFirst) {
    Enemy("E3", {0, 0, -8});
    Enemy("E1", {0, 0, -4});
    TestCreature* ally = kit.SpawnHero({.name = "Ally", .position = {0, 0, -5}});
    ally->SetUniqueId(7);
    kit.recorder.Track(ally);
    Enemy("E2", {0, 0, -6});
    Enemy("Behind", {0, 0, -12});
    kit.Step();
    auto* bullet = MakeBullet<FpsBulletCrossCreature>(Row("FpsBulletCrossCreature", "", 600, 150), hero, false);
    const int32_t shots = BattleLogMgr::battleMissionRecoded.totalBulletCount;
    const int32_t counted = BattleLogMgr::battleMissionRecoded.hitBulletCount;
    bullet->Shoot(Muzzle, Ahead, 1);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_TRUE(Has(hits[0], "hit E1 ")) << hits[0];
    EXPECT_TRUE(Has(hits[1], "hit E2 ")) << hits[1];
    EXPECT_TRUE(Has(hits[2], "hit E3 ")) << hits[2];
    ASSERT_FALSE(bullet->HitList().empty());
    EXPECT_EQ(bullet->HitList().back().Collider, SceneCollider("Wall"));
    EXPECT_TRUE(bullet->BBombed) << "the wall's explosion";
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.totalBulletCount - shots,
              1 + BattleLogMgr::battleMissionRecoded.hitBulletCount - counted);
    // It flies to the first thing on the shot's layers: the nearest enemy's face.
    EXPECT_NEAR(bullet->EndTime(), 3.6f / 600.0f, 1e-4f);
}

// At most 10 colliders count; an enemy with two colliders on the line is hit twice.
TEST_F(HitScan, PiercingCountsTenCollidersEachOnItsOwn) {
    for (int i = 0; i < 12; ++i) Enemy("R" + std::to_string(i), {3.0f + 2.0f * static_cast<float>(i), 0, 20});
    Enemy("Tall", {0, 0, -6});
    kit.Step();
    MakeBullet<FpsBulletCrossCreature>(Row("FpsBulletCrossCreature", "", 600, 150), hero, false)
        ->Shoot({0, 1.2f, 20}, {1, 0, 0}, 1);
    const auto rowHits = Hits();
    EXPECT_EQ(rowHits.size(), 10u);
    EXPECT_TRUE(Lines(rowHits, "hit R10 ").empty());
    EXPECT_TRUE(Lines(rowHits, "hit R11 ").empty());
    kit.recorder.Clear();
    // Through the head sphere and the top of the body.
    MakeBullet<FpsBulletCrossCreature>(Row("FpsBulletCrossCreature", "", 600, 150), hero, false)
        ->Shoot({0, 1.7f, 0}, Ahead, 1);
    EXPECT_EQ(Lines(Hits(), "hit Tall ").size(), 2u);
}

// With a large aim the box pierces enemies beside the line too.
TEST_F(HitScan, PiercingWithLargeAimTakesTheBox) {
    Enemy("Beside", {0.8f, 0, -6});
    kit.Step();
    for (float radius : {0.0f, 0.5f}) {
        kit.recorder.Clear();
        AimTarget::AimRadius(radius);
        MakeBullet<FpsBulletCrossCreature>(Row("FpsBulletCrossCreature", "", 600, 150), hero, false)
            ->Shoot(Muzzle, Ahead, 1);
        EXPECT_EQ(Hits().size(), radius > 0 ? 1u : 0u) << radius;
    }
}

// Delays 0.1 and 0.2 with a flight of 0.15 s: one effect, where the bullet was after 0.1 s.
TEST_F(HitScan, PiercingDelayedEffectsPlayOnlyWhileFlying) {
    // 9.75 to the wall at 65 per second: 0.15 s.
    BulletDeploy* row = Row("FpsBulletCrossCreature", R"({"DelayBomb":[0.1,0.2]})", 65, 150);
    row->bombEffect = "effect/bomb/cross_bomb";
    auto* bullet = MakeBullet<FpsBulletCrossCreature>(row, hero, false);
    bullet->Shoot(Muzzle, Ahead, 1);
    EXPECT_NEAR(bullet->EndTime(), 0.15f, 1e-4f);
    ASSERT_EQ(bullet->Bombs().size(), 2u);
    kit.effectsCreated.clear();
    kit.effects.clear();
    engine::Ref<FpsBulletCrossCreature> alive = bullet;
    kit.StepSeconds(0.4f);
    EXPECT_FALSE(alive);
    ASSERT_EQ(kit.effectsCreated.size(), 1u);
    EXPECT_EQ(kit.effectsCreated[0], "effect/bomb/cross_bomb");
    Effect* effect = kit.effects[0].Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->playing && effect->withSound && effect->DestroyOnNotalive());
    // Just past 0.1 s at 65 per second: 6.5 along the line and a frame (1.3) or so.
    EXPECT_NEAR(effect->GetTransform()->Position().z, -7.15f, 0.9f);
    // Without parameters there is nothing delayed.
    auto* plain = MakeBullet<FpsBulletCrossCreature>(Row("FpsBulletCrossCreature", "", 65, 150), hero, false);
    plain->Shoot(Muzzle, Ahead, 1);
    EXPECT_TRUE(plain->Bombs().empty());
}

// ---- Bundled rows ----

TEST_F(HitScan, BundledRowsNameTheirClasses) {
    struct Case {
        int32_t id;
        const char* cls;
    };
    for (Case c : {Case{1, "FpsBullet"}, Case{100, "FpsBulletShotGun"}, Case{101, "FpsBulletShotDelayExplosion"},
                   Case{102, "FpsBulletCrossCreature"}, Case{103, "BuffExtraBullet"}, Case{104, "BuffFireBullet"},
                   Case{105, "LightChainBullet"}}) {
        BulletDeploy* row = TableMgr::GetDeploy<BulletDeploy>(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(BulletFactory::BulletClassOf(row)->Name(), c.cls) << c.id;
    }
    auto* shotgun = dynamic_cast<FpsBulletShotGun::Param*>(TableMgr::GetDeploy<BulletDeploy>(100)->GetExtraParam());
    ASSERT_NE(shotgun, nullptr);
    EXPECT_EQ(shotgun->BulletCount, 8);
    auto* delayed = dynamic_cast<FpsBulletShotDelayExplosion::Param*>(
        TableMgr::GetDeploy<BulletDeploy>(101)->GetExtraParam());
    ASSERT_NE(delayed, nullptr);
    EXPECT_FALSE(delayed->Effect.empty());
    EXPECT_GT(delayed->BulletCount, 0);
    auto* cross = dynamic_cast<FpsBulletCrossCreature::Param*>(TableMgr::GetDeploy<BulletDeploy>(102)->GetExtraParam());
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->DelayBomb.size(), 2u);
    const GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(12);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GunType, GunType::Shotgun);
    EXPECT_EQ(gun->BulletId, 100);
}

}  // namespace
