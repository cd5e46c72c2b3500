// The bullet hit pipeline over the kit's scene: which creature a touched list hits,
// obstacles, area damage, repeated hits, debuffs, shoot-back, a second explosion, a
// bullet without a master and the wave's cover-break force.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterShield.h"
#include "game/enemies/testing/MonsterFactoryCalls.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/platform/BattleLogMgr.h"
#include "game/weapons/tests/BulletTestKit.h"

namespace {

// Feeds hand-made touch lists to Hit, or calls DoBulletBomb directly, so no flight is needed. The
// outcome is read in three places: Hit's result says whether a creature took the bullet, BBombed
// whether it exploded, and the recorder's trace holds a line per hit with its id, head flag and
// damage. The fixture sets a monster shooter 10 units from a tracked hero; a test that adds a
// target tracks it before the hit. An exploded bullet does no more, so loops make a new one per
// case.
class BulletPipeline : public CombatTest {
protected:
    BulletPipeline() {
        shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 10}});
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 0}});
        kit.recorder.Track(hero);
        kit.Step();
    }
    // Without a source the fixture's shooter is the master. Inside the fixture this name hides the
    // class Bullet, and the pipeline is tested on BaseBullet itself.
    BaseBullet* Bullet(float bombRange = 0, Creature* source = nullptr) {
        return MakeBullet<BaseBullet>(rows.Row(5, bombRange), source ? source : shooter, false);
    }
    BulletRows rows;
    MonsterBase* shooter = nullptr;
    TestCreature* hero = nullptr;
};

TEST_F(BulletPipeline, AllyNearestWithAWallBehindFliesOn) {
    // 5 units from the shooter, against 10 for the hero and 20 for the wall, so the ally comes
    // first by distance.
    MonsterBase* ally = kit.SpawnMonster({.name = "Ally", .position = {0, 0, 5}});
    kit.recorder.Track(ally);
    BaseBullet* bullet = Bullet();
    // The ally (nearest to the shooter) cannot be hit: the wall behind it is not looked at.
    EXPECT_FALSE(bullet->Hit({Touch(Body(ally), {0, 1, 5}), Touch(SceneCollider("Wall"), {0, 1, -10})}, false, false));
    // Not exploded, so the same bullet can go through Hit again below.
    EXPECT_FALSE(bullet->BBombed);
    // With the hero in the list it is the hero, nearest hittable, that takes the row's hit id.
    EXPECT_TRUE(bullet->Hit({Touch(Body(ally), {0, 1, 5}), Touch(Body(hero), {0, 1, 0})}, false, false));
    EXPECT_TRUE(bullet->BBombed);
    const auto hits = Lines(kit.recorder.Trace(), "hit ");
    // One line although two creatures were touched: the ally is skipped, not hit without damage.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Hero by=Shooter type=3")) << hits[0];
    EXPECT_TRUE(Has(hits[0], "id=1")) << hits[0];
    // A wall alone: the bullet explodes there.
    BaseBullet* second = Bullet();
    EXPECT_FALSE(second->Hit({Touch(SceneCollider("Wall"), {0, 1, -10})}, false, false));
    EXPECT_TRUE(second->BBombed);
}

TEST_F(BulletPipeline, HeadFlagGivesTheHeadHitId) {
    BaseBullet* bullet = Bullet();
    // The flag in the touch picks the row's head id, 2, where a body touch gives 1.
    EXPECT_TRUE(bullet->Hit({Touch(Head(hero), {0, 1.7f, 0}, true)}, false, false));
    const auto hits = Lines(kit.recorder.Trace(), "hit Hero");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "head=1 id=2")) << hits[0];
}

TEST_F(BulletPipeline, ShieldTaggedColliderIsAnObstacle) {
    engine::GameObject* shield = engine::GameObject::Create("Shield");
    // The tag alone decides: this is a plain box with no creature behind it, so no hit is recorded
    // and the bullet explodes as at a wall.
    shield->SetTag("MonsterShield");
    shield->GetTransform()->SetPosition({0, 1, 2});
    auto* box = shield->AddComponent<engine::BoxCollider>();
    BaseBullet* bullet = Bullet();
    EXPECT_FALSE(bullet->Hit({Touch(box, {0, 1, 2})}, false, false));
    EXPECT_TRUE(bullet->BBombed);
    EXPECT_TRUE(Lines(kit.recorder.Trace(), "hit ").empty());
}

// Area damage: 0.5 means none; above it every damageable creature in the sphere takes the
// full hit once, and only the direct target carries the head flag.
TEST_F(BulletPipeline, BombRangeAboveHalfHitsTheNeighbourOnce) {
    struct Case {
        float range;
        size_t heroHits, neighbourHits;
    };
    // Its centre is 0.95 from the hero's, outside a sphere of 0.6, so it is reached only because
    // its collider has some width.
    TestCreature* neighbour = kit.SpawnHero({.name = "Neighbour", .position = {0.95f, 0, 0}});
    neighbour->SetUniqueId(7);
    kit.recorder.Track(neighbour);
    kit.Step();
    for (Case c : {Case{0.5f, 1, 0}, Case{0.6f, 1, 1}}) {
        // Starts the trace afresh, so the counts belong to this range alone.
        kit.recorder.Clear();
        // The touch holds the hero's head only; the neighbour can be reached by the explosion's
        // sphere alone, which is why its hit carries no head flag and the body's id.
        BaseBullet* bullet = Bullet(c.range);
        // The neighbour is in the list too: it must still be hit only once.
        EXPECT_TRUE(bullet->Hit({Touch(Head(hero), {0, 1.0f, 0}, true)}, false, false));
        const auto trace = kit.recorder.Trace();
        const auto heroHits = Lines(trace, "hit Hero");
        const auto neighbourHits = Lines(trace, "hit Neighbour");
        ASSERT_EQ(heroHits.size(), c.heroHits) << c.range;
        ASSERT_EQ(neighbourHits.size(), c.neighbourHits) << c.range;
        EXPECT_TRUE(Has(heroHits[0], "head=1")) << heroHits[0];
        if (!neighbourHits.empty()) EXPECT_TRUE(Has(neighbourHits[0], "head=0 id=1")) << neighbourHits[0];
    }
}

TEST_F(BulletPipeline, DamageCountThreeIsThreeHits) {
    BaseBullet* bullet = Bullet();
    // The count repeats the hit within one call to Hit, each with its own line in the trace; it
    // does not merge them into one larger hit.
    bullet->SetDamageCount(3);
    bullet->DamageFactor = 1;
    EXPECT_TRUE(bullet->Hit({Touch(Body(hero), {0, 1, 0})}, false, false));
    EXPECT_EQ(Lines(kit.recorder.Trace(), "hit Hero").size(), 3u);
}

TEST_F(BulletPipeline, SecondExplosionDoesNothing) {
    BaseBullet* bullet = Bullet();
    int ends = 0;
    bullet->BombEnd = [&ends] { ++ends; };
    const BulletHitInfo at = Touch(Body(hero), {0, 1, 0});
    bullet->DoBulletBomb(&at, hero, false);
    // This call finds the bullet already exploded, so BombEnd stays at 1 and the hero's damage is
    // not doubled.
    bullet->DoBulletBomb(&at, hero, false);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Lines(kit.recorder.Trace(), "hit Hero").size(), 1u);
}

TEST_F(BulletPipeline, WithoutAMasterNothingIsDamagedButItExplodes) {
    BuffAddRecorder adds;
    MonsterBase* gone = kit.SpawnMonster({.name = "Gone", .position = {5, 0, 5}});
    // A range of 2 would give area damage as well, so the empty trace at the end covers both the
    // direct hit and the sphere.
    BaseBullet* bullet = Bullet(2, gone);
    engine::Object::DestroyNow(gone->GetGameObject());
    // The master is destroyed before the bullet is set up again with no source, so there is nobody
    // left to decide who is an enemy.
    bullet->ReInit(nullptr);
    EXPECT_EQ(bullet->MasterCreature(), nullptr);
    int ends = 0;
    bullet->BombEnd = [&ends] { ++ends; };
    EXPECT_FALSE(bullet->Hit({Touch(Body(hero), {0, 1, 0})}, false, false));  // no creature can be hit
    EXPECT_FALSE(bullet->BBombed);
    const BulletHitInfo at = Touch(Body(hero), {0, 1, 0});
    // Hit refuses to explode the bullet here, so the explosion is asked for directly: it still
    // ends the flight and runs BombEnd, but adds neither damage nor debuffs.
    bullet->DoBulletBomb(&at, hero, false);
    EXPECT_TRUE(bullet->BBombed);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Lines(kit.recorder.Trace(), "hit ").empty());
    EXPECT_TRUE(adds.Of(hero).empty());
}

TEST_F(BulletPipeline, DebuffsByChance) {
    BuffAddRecorder adds;
    // 0 and 1 are the ends of the chance, so the result does not hang on the random draw.
    for (float chance : {0.0f, 1.0f}) {
        BulletDeploy* row = rows.Row(5);
        row->debuffPossible = chance;
        row->debuffId = {11, 12};
        BaseBullet* bullet = MakeBullet<BaseBullet>(row, shooter, false);
        // The recorder keeps its entries across the loop, so only the difference belongs to this
        // bullet: both ids at chance 1, none at 0.
        const size_t before = adds.Of(hero).size();
        EXPECT_TRUE(bullet->Hit({Touch(Body(hero), {0, 1, 0})}, false, false));
        EXPECT_EQ(adds.Of(hero).size() - before, chance > 0 ? 2u : 0u) << chance;
    }
}

TEST_F(BulletPipeline, LocalHeroHitsAreCounted) {
    MonsterBase* target = kit.SpawnMonster({.name = "Target", .position = {0, 0, 5}});
    BaseBullet* bullet = MakeBullet<BaseBullet>(rows.Row(5), hero, false);
    // Copies, not references: the records are static and may hold counts from before, so the
    // checks below compare growth and not totals.
    const BattleRecord mission = BattleLogMgr::battleMissionRecoded, wave = BattleLogMgr::battleWaveRecord;
    EXPECT_TRUE(bullet->Hit({Touch(Body(target), {0, 1, 5})}, false, false));
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.hitBulletCount, mission.hitBulletCount + 1);
    // A hit counts a shot too, in both records.
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.totalBulletCount, mission.totalBulletCount + 1);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.totalBulletCount, wave.totalBulletCount + 1);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.hitBulletCount, wave.hitBulletCount + 1);
}

// The hurt value of a recorder hit line.
int64_t Hurt(const std::string& line) {
    // Without the key the result is -1, which fails a check for a positive value. stoll stops at
    // the first character that is not a digit, so the rest of the line does no harm.
    const size_t at = line.find("hurt=");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + 5));
}

// In cover a humanoid takes InCoverFc standing and InCrouchFc crouching.
TEST_F(BulletPipeline, CoverFactors) {
    TestHuman* human = kit.SpawnHuman({.name = "Human", .position = {0, 0, 5}, .hp = 100000});
    kit.recorder.Track(human);
    kit.Step();
    struct Case {
        bool inCover, crouch;
        int64_t hurt;  // of 100 in the open (row: InCoverFc 0.5, InCrouchFc 0.25)
    };
    std::vector<int64_t> hurts;
    // The open case crouches as well, which shows that crouching lowers the damage only when there
    // is cover.
    for (Case c : {Case{false, true, 100}, Case{true, false, 50}, Case{true, true, 25}}) {
        human->cover = c.inCover ? CombatTestKit::AnyCover() : nullptr;
        human->state.Set(EChrState::InCoverMove, c.crouch);  // running between covers: crouched
        kit.recorder.Clear();
        BaseBullet* bullet = MakeBullet<BaseBullet>(rows.Row(5), hero, false);
        bullet->DamageFactor = 1;
        EXPECT_TRUE(bullet->Hit({Touch(Body(human), {0, 1, 5})}, false, false));
        const auto hits = Lines(kit.recorder.Trace(), "hit Human");
        ASSERT_EQ(hits.size(), 1u);
        hurts.push_back(Hurt(hits[0]));
    }
    // Needed before the ratios: with a damage of 0 both would hold without proving anything.
    ASSERT_GT(hurts[0], 0);
    // Multiplied up, not divided, so integer division cannot hide a difference: 50 x 2 and 25 x 4
    // both give 100.
    EXPECT_EQ(hurts[1] * 2, hurts[0]);
    EXPECT_EQ(hurts[2] * 4, hurts[0]);
}

// RandomDamage with two values scales every hit by a draw between them; another length is
// ignored.
TEST_F(BulletPipeline, RandomDamageOfTwoValuesScalesTheFactor) {
    MonsterBase* target = kit.SpawnMonster({.name = "Target", .position = {0, 0, 5}, .hp = 100000});
    kit.recorder.Track(target);
    kit.Step();
    std::vector<int64_t> hurts;
    // Two equal bounds make the draw 2 each time, so the doubling is exact. The list of three
    // leaves the factor as it was, the same as no parameter at all.
    for (const char* param : {"", R"({"RandomDamage":[2,2]})", R"({"RandomDamage":[2,2,2]})"}) {
        BulletDeploy* row = rows.Row(5);
        row->propsClass = "BaseBullet";
        row->param = param;
        BaseBullet* bullet = MakeBullet<BaseBullet>(row, hero, false);
        bullet->DamageFactor = 1;
        kit.recorder.Clear();
        EXPECT_TRUE(bullet->Hit({Touch(Body(target), {0, 1, 5})}, false, false));
        const auto hits = Lines(kit.recorder.Trace(), "hit Target");
        ASSERT_EQ(hits.size(), 1u) << param;
        hurts.push_back(Hurt(hits[0]));
    }
    ASSERT_GT(hurts[0], 0);
    EXPECT_EQ(hurts[1], hurts[0] * 2);
    EXPECT_EQ(hurts[2], hurts[0]);
}

// Notes who attacked the shield, in order. The triggers are given its address and the test owns
// it, so it has to be taken out again before it goes out of scope.
class ShieldHits : public FightTriggerBase {
public:
    void OnShieldHit(Creature* attacker) override { attackers.push_back(attacker); }
    std::vector<Creature*> attackers;
};

// A carried shield is an obstacle: no creature hit, its own rules hear the hit, and the
// bullet explodes there.
TEST_F(BulletPipeline, ShieldHitIsHeardByTheShield) {
    MonsterShield* shield = kit.SpawnShield({.name = "Shield", .position = {0, 0, 5}});
    kit.recorder.Track(shield);
    ShieldHits rule;
    shield->BuffMgr()->GetFightTriggers().Add(&rule);
    kit.Step();
    BaseBullet* bullet = MakeBullet<BaseBullet>(rows.Row(5), hero, false);
    EXPECT_FALSE(bullet->Hit({Touch(Body(shield), {0, 1, 5})}, false, false));
    EXPECT_TRUE(bullet->BBombed);
    // Heard once, and the attacker is the bullet's master, not the bullet.
    EXPECT_EQ(rule.attackers, std::vector<Creature*>{hero});
    EXPECT_TRUE(Lines(kit.recorder.Trace(), "hit ").empty());
    shield->BuffMgr()->GetFightTriggers().Remove(&rule);
}

TEST_F(BulletPipeline, SummonsByChanceAtGroundHeight) {
    // Must exist before the hits, since it records the spawn requests made while it lives.
    MonsterFactoryCalls spawns;
    for (float chance : {0.0f, 1.0f}) {
        BulletDeploy* row = rows.Row(5);
        row->doodadPossible = chance;
        row->masterDoodadId = 99;
        BaseBullet* bullet = MakeBullet<BaseBullet>(row, shooter, false);
        EXPECT_TRUE(bullet->Hit({Touch(Body(hero), {0.2f, 1, 0.3f})}, false, false));
    }
    // Chance 0 asks for nothing and chance 1 for one summon, so a single request remains from the
    // two bullets.
    ASSERT_EQ(spawns.requests.size(), 1u);
    const MonsterFactoryCalls::Request& r = spawns.requests[0];
    EXPECT_EQ(r.monsterId, 99);
    EXPECT_EQ(r.team, TeamType::Monster);
    EXPECT_EQ(r.level, shooter->Level());
    EXPECT_EQ(r.intensity, MonsterIntensity::Normal);
    // x and z are those of the touch point; its height of 1 is replaced by the ground's 0.
    EXPECT_EQ(r.position, engine::Vector3(0.2f, 0, 0.3f));
    EXPECT_EQ(r.creator.Get(), shooter);
    EXPECT_TRUE(r.enableRigibody);
}

// Accepts any bullet without looking at its arguments, so the hit below must turn into a return.
class ShootBack : public FightTriggerBase {
public:
    bool CheckBulletShootBack(BaseBullet*, Creature*, const BulletHitInfo*) override { return true; }
};

TEST_F(BulletPipeline, ShootBackSendsTheBulletHome) {
    ShootBack rule;
    hero->BuffMgr()->GetFightTriggers().Add(&rule);
    BaseBullet* bullet = Bullet();
    // In front of the hero on the shooter's side, so the way home is along +z.
    bullet->GetTransform()->SetPosition({0, 1, 0.5f});
    // True although nothing explodes: the hero took the bullet and sent it back.
    EXPECT_TRUE(bullet->Hit({Touch(Body(hero), {0, 1, 0.5f})}, true, false));
    // Not pooled (it would be destroyed: no pool exists) and flying under the hero's team.
    EXPECT_TRUE(engine::IsAlive(bullet));
    EXPECT_FALSE(bullet->BBombed);
    EXPECT_EQ(bullet->TeamType, TeamType::Self);
    EXPECT_TRUE(bullet->BShooted);
    // Above 0.9 means within about 26 degrees of +z, where the shooter stands.
    EXPECT_GT(engine::Vector3::Dot(bullet->GetTransform()->Forward(), {0, 0, 1}), 0.9f);
    // The rule lives on this test's stack while the hero belongs to the fixture, so it is removed
    // before the hero could call it again.
    hero->BuffMgr()->GetFightTriggers().Remove(&rule);
}

// Enemy bullets break cover harder the longer a wave lasts; an interval of 0 adds nothing
// (it used to divide by zero).
TEST(BulletCoverBreak, WaveTimeAddsForceAndAZeroIntervalAddsNothing) {
    // Wave 1 adds 0.5 per 5 s; wave 2 has the same factor but an interval of 0, so only the
    // interval can explain the difference in force.
    CombatTestKit kit(CombatTest::SeedOf("BulletCoverBreak"),
                      {{"battle/mission/mission_wave",
                        "id\tmission\twave\tcoverAddHurtInterval\tcoverAddHurtFactor\r\n"
                        "1\t7\t1\t5\t0.5\r\n"
                        "2\t7\t2\t0\t0.5\r\n"}});
    MonsterBase* shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 10}});
    FracturedObject* crate = engine::GameObject::Create("Crate")->AddComponent<FracturedObject>();
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    piece->SetLayer(Layers::CoverChr);
    piece->GetTransform()->SetPosition({0, 0.5f, 3});
    auto* chunk = piece->AddComponent<FracturedChunk>();
    // The touched piece only passes the hit on: the force is recorded on the crate it names as its
    // source.
    chunk->FracturedObjectSource = crate;
    auto* box = piece->AddComponent<engine::BoxCollider>();
    kit.Step();

    // The wave below belongs to the mission, so the mission has to start first.
    kit.StartMission({.id = 7});
    MissionWaveRoot& wave = *kit.MissionWave(1);
    // 12 s holds two whole intervals of 5 s; the remaining 2 s add nothing, which gives the factor
    // of 1 + 0.5 x 2.
    wave.CurrTimeSeconds = 12;
    MissionWaveMgr::WaveMgr()->CurWave = &wave;

    BulletRows rows;
    struct Case {
        int32_t waveId;
        int32_t force;
    };
    engine::LogCapture log;
    // Wave 2 comes twice so that the error has a chance to repeat; the count at the end shows that
    // it does not.
    for (Case c : {Case{1, 20}, Case{2, 10}, Case{2, 10}}) {
        wave.WaveId = c.waveId;
        BaseBullet* bullet = MakeBullet<BaseBullet>(rows.Row(5), shooter, false);
        EXPECT_FALSE(bullet->Hit({Touch(box, {0, 0.5f, 3})}, false, false));
        // Stops the test if nothing was recorded, since back() on an empty list is undefined.
        ASSERT_FALSE(crate->Hits.empty());
        EXPECT_EQ(crate->Hits.back().Force, c.force) << c.waveId;  // (1 + 0.5 x 2) x 10, then 1 x 10
        EXPECT_EQ(crate->Hits.back().ForceType, EBreakForceType::Bullet);
        EXPECT_EQ(crate->Hits.back().Attacker.Get(), shooter->GetTransform());
    }
    int intervalErrors = 0;
    for (const engine::LogMessage& m : log.Messages())
        if (m.type == engine::LogType::Error && m.text.find("coverAddHurtInterval") != std::string::npos)
            ++intervalErrors;
    EXPECT_EQ(intervalErrors, 1);  // logged once
}

}  // namespace
