// The called-in strikes: the air strike's targets, schedule, damage and early end, the
// missile's flight and explosion, the aircraft model's removal; the whale's strikes on
// enemies and the other side's covers; the laser's warm-up, chase, stop and ticks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillAirExplosion.h"
#include "game/hero/skills/CharacterSkillLaser.h"
#include "game/hero/skills/CharacterSkillWhale.h"
#include "game/hero/skills/EnemyAirAttackBind.h"
#include "game/hero/skills/EnemyAirAttackMissleBind.h"
#include "game/hero/tests/HeroSkillFixture.h"
#include "game/kernel/Layers.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/progress/HeroDataMgr.h"

namespace {

class StrikeSkillTest : public CombatTest {};

// 22 t + 4 t² = 30 at t ≈ 1.13: the missile explodes in the first frame past its target,
// for its hero, with skill damage to what stands there.
TEST_F(StrikeSkillTest, AMissileFliesFasterAndFasterAndExplodesOncePastItsTarget) {
    Character* hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
    ASSERT_NE(hero, nullptr);
    MonsterBase* m = kit.SpawnMonster({.name = "M", .position = {0, 0, 30}, .hp = 1000});
    ASSERT_NE(m, nullptr);
    kit.recorder.Track(m);
    engine::GameObject* go = engine::GameObject::Create("missile");
    go->GetTransform()->SetPosition({0, 0, 0});
    auto* missile = go->AddComponent<EnemyAirAttackMissleBind>();
    missile->Init(hero, {0, 0, 30}, 250, 3, "");
    const engine::Ref<engine::GameObject> ref = go;
    const float start = engine::Time::GameTime();
    float positionAfterHalf = -1;
    float explodedAt = -1;
    for (int i = 0; i < 200 && ref; ++i) {
        kit.Step();
        if (positionAfterHalf < 0 && engine::Time::GameTime() - start >= 0.5f && ref)
            positionAfterHalf = ref->GetTransform()->Position().z;
        if (!ref) explodedAt = engine::Time::GameTime() - start;
    }
    ASSERT_GT(explodedAt, 0);
    EXPECT_NEAR(explodedAt, 1.13f, 0.05f);
    // Half a second in: at most 22 × 0.5 + 4 × 0.25 = 12 (the first frame stands at the start).
    EXPECT_GT(positionAfterHalf, 10.0f);
    EXPECT_LE(positionAfterHalf, 12.001f);
    const std::vector<std::string> trace = kit.recorder.Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace[0].find("M"), std::string::npos) << trace[0];
    EXPECT_NE(trace[0].find("250"), std::string::npos) << trace[0];
}

// A missile whose hero is gone still flies and goes, hurting nobody.
TEST_F(StrikeSkillTest, AMissileWithoutItsHeroStillGoes) {
    MonsterBase* m = kit.SpawnMonster({.name = "M", .position = {0, 0, 5}, .hp = 1000});
    kit.recorder.Track(m);
    engine::GameObject* go = engine::GameObject::Create("missile");
    go->AddComponent<EnemyAirAttackMissleBind>()->Init(nullptr, {0, 0, 5}, 250, 3, "");
    const engine::Ref<engine::GameObject> ref = go;
    kit.StepSeconds(1.0f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(kit.recorder.Trace().empty());
}

class AircraftTest : public CombatTest {
protected:
    AircraftTest() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
    }
    BundledResources resources;
};

// The bundled aircraft flies over for 3 s, then its animator reaches "Destroy" and the
// model removes itself.
TEST_F(AircraftTest, TheAircraftModelRemovesItselfAtTheEndOfItsFlyOver) {
    engine::Ref<engine::GameObject> aircraft;
    ResourcesDatabase::Load("skill/air_attack/aircraft.prefab", [&](engine::AssetPtr asset) {
        ResourcesDatabase::InstantiateX(asset, [&](engine::GameObject* go) { aircraft = go; });
    });
    for (int i = 0; i < 20 && !aircraft; ++i) kit.Step();
    ASSERT_TRUE(aircraft);
    EXPECT_NE(aircraft->GetComponent<EnemyAirAttackBind>(), nullptr);
    kit.StepSeconds(2.5f);
    EXPECT_TRUE(aircraft);
    kit.StepSeconds(1.0f);
    EXPECT_FALSE(aircraft);
}

// Rows: 1 the air strike (4 missiles from 0.5 s, 0.25 s apart, a 10 s effect), 2 the same
// with 3 missiles and a 1 s effect, 3 the whale (strikes at 0.5 and 1 s, 8 ahead), 4 the
// laser (4 units a second, a tick every 0.5 s, a 10 s effect).
const char* const StrikeTable =
    "id\tName\tClass\tCd\tCdType\tCanCast\tContTime\tHitId\tReleaseSound\tEndSound\tLoopSound\tDamageFactor\t"
    "HitHeadSubCd\tjs_Params\r\n"
    "1\tair\tCharacterSkillAirExplosion\t10\tCast\t1\t10\t3\t\t\t\t2\t0\t"
    "{\"BaseCount\":4,\"Model\":\"skill/air_attack/aircraft.prefab\",\"Missle\":\"skill/air_attack/missile.prefab\","
    "\"BombEffect\":\"effect/explode/bomb.prefab\",\"MissleDropSound\":[],\"BombRadius\":2,\"DelayTime\":0.5,"
    "\"DelayInterval\":0.25}\r\n"
    "2\tair3\tCharacterSkillAirExplosion\t10\tCast\t1\t1\t3\t\t\t\t2\t0\t"
    "{\"BaseCount\":3,\"Model\":\"\",\"Missle\":\"skill/air_attack/missile.prefab\",\"BombEffect\":\"\","
    "\"MissleDropSound\":[],\"BombRadius\":2,\"DelayTime\":0.5,\"DelayInterval\":0.3}\r\n"
    "3\twhale\tCharacterSkillWhale\t10\tCast\t1\t5\t3\t\t\t\t1\t0\t"
    "{\"Effect\":\"effect/skill/"
    "whale.prefab\",\"Delay\":[0.5,1.0],\"ForwardDist\":8,\"Radius\":3,\"BreakForce\":100}\r\n"
    "4\tlaser\tCharacterSkillLaser\t10\tCast\t1\t10\t3\t\t\t\t1\t0\t"
    "{\"MoveSpeed\":4,\"DamageInterval\":0.5,\"Effect\":\"effect/skill/laser.prefab\","
    "\"EndEffect\":\"effect/skill/laser_end.prefab\",\"DamageRadius\":1.5}\r\n";

// Answers the air strike's extra count; counts the whale breaks.
class StrikeRule : public FightTriggerBase {
public:
    int32_t extraMissiles = 0;
    int whaleBreaks = 0;
    int32_t OnAddSkillAirExplosionCount() override { return extraMissiles; }
    void OnSkillWhaleBreak() override { ++whaleBreaks; }
};

class StrikeSkills : public ::testing::Test {
protected:
    StrikeSkills() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        if (f.hero) f.hero->BuffMgr()->GetFightTriggers().Add(&rule);
    }
    MonsterBase* Enemy(const char* name, engine::Vector3 at, int64_t hp = 100000) {
        MonsterBase* m = f.kit.SpawnMonster({.name = name, .position = at, .hp = hp});
        f.kit.recorder.Track(m);
        return m;
    }
    // The recorder's hits on the creature.
    std::vector<std::string> HitsOf(const std::string& name) {
        std::vector<std::string> lines;
        for (const std::string& line : f.kit.recorder.Trace())
            if (line.rfind("hit " + name + " ", 0) == 0) lines.push_back(line);
        return lines;
    }

    BundledResources resources;
    HeroSkillFixture f{StrikeTable};
    StrikeRule rule;
};

TEST_F(StrikeSkills, AirStrikeTargetsTheNearestTheFarthestThenRandomPointsOnItsSchedule) {
    MonsterBase* far = Enemy("Far", {0, 0, 20});
    MonsterBase* near = Enemy("Near", {0, 0, 6});
    MonsterBase* friendly = Enemy("Friendly", {-2, 0, -1});  // nearer than Near, but passed over
    friendly->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    CharacterSkillData* s = f.Equip(1);
    auto* air = HeroSkillFixture::SkillOf<CharacterSkillAirExplosion>(s);
    ASSERT_NE(air, nullptr);
    f.Cast(s);
    const float now = HeroSkillFixture::Now();
    const std::vector<CharacterSkillAirExplosion::MissleCastInfo>& m = air->CastMissleTime();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].Target, near->GetTransform()->Position());
    EXPECT_EQ(m[1].Target, far->GetTransform()->Position());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(m[i].CastTime, now + 0.5f + 0.25f * static_cast<float>(i)) << i;
        EXPECT_FALSE(m[i].BeCasted) << i;
    }
    // Missiles start 12 up, 8 ahead and 10 to the right of the hero.
    EXPECT_EQ(air->GetMissleStartPos(), f.hero->GetTransform()->Position() + engine::Vector3(10, 12, 8));
    // Random points 6 to 10 ahead (+z), up to 3 across on x and z.
    for (int i = 2; i < 4; ++i) {
        EXPECT_LE(std::abs(m[i].Target.x), 3.0f) << i;
        EXPECT_GE(m[i].Target.z, 3.0f) << i;
        EXPECT_LE(m[i].Target.z, 13.0f) << i;
    }

    // The missiles go one by one; each blast hurts what stands at its target for
    // DamageFactor x the skill's attack.
    f.kit.StepSeconds(0.6f);
    EXPECT_TRUE(m[0].BeCasted);
    EXPECT_FALSE(m[1].BeCasted);
    f.kit.StepSeconds(3.0f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m[i].BeCasted) << i;
    const std::string damage = std::to_string(static_cast<int64_t>(2.0f * static_cast<float>(air->GetAtk())));
    std::vector<std::string> nearHits = HitsOf("Near");
    std::vector<std::string> farHits = HitsOf("Far");
    ASSERT_FALSE(nearHits.empty());
    ASSERT_FALSE(farHits.empty());
    EXPECT_NE(nearHits[0].find("type=6 hurt=" + damage + " "), std::string::npos) << nearHits[0] << " wants " << damage;
    EXPECT_TRUE(HitsOf("Friendly").empty());
}

TEST_F(StrikeSkills, AirStrikeCountTakesTheFirstPositiveAnswerAndItsThirdMissileTheThirdCandidate) {
    Enemy("A", {0, 0, 10});
    MonsterBase* b = Enemy("B", {0, 0, 5});
    MonsterBase* c = Enemy("C", {2, 0, 12});
    CharacterSkillData* s = f.Equip(2);
    auto* air = HeroSkillFixture::SkillOf<CharacterSkillAirExplosion>(s);
    ASSERT_NE(air, nullptr);
    f.Cast(s);
    ASSERT_EQ(air->CastMissleTime().size(), 3u);
    EXPECT_EQ(air->CastMissleTime()[0].Target, b->GetTransform()->Position());  // nearest
    EXPECT_EQ(air->CastMissleTime()[1].Target, c->GetTransform()->Position());  // farthest
    EXPECT_EQ(air->CastMissleTime()[2].Target, c->GetTransform()->Position());  // candidate 2 again

    // The triggers' extra count; the 1 s effect ends before the fourth and fifth launches
    // (at 0.5 + 0.3 × 3 and × 4 s), which never happen.
    air->LogicOver();
    rule.extraMissiles = 2;
    f.kit.Step(5);
    s->CurrLayer = 1;
    f.Cast(s);
    ASSERT_EQ(air->CastMissleTime().size(), 5u);
    f.kit.StepSeconds(1.2f);
    EXPECT_TRUE(air->CastMissleTime().empty());
    EXPECT_FALSE(s->InCast);
}

// The selected hero's passive bonus raises the blast: trunc(DamageFactor x attack x 1.5).
TEST_F(StrikeSkills, AirStrikeDamageTakesTheSelectedHerosPassiveBonus) {
    HeroDataMgr::HeroInfo* info = HeroDataMgr::GetHeroInfoById(CombatTestKit::HeroRowId);
    ASSERT_NE(info, nullptr);
    info->PassivityAttrData.AirExplosionDamage_AddFactor = 0.5f;
    Enemy("M", {0, 0, 8});
    CharacterSkillData* s = f.Equip(2);
    auto* air = HeroSkillFixture::SkillOf<CharacterSkillAirExplosion>(s);
    f.Cast(s);
    f.kit.StepSeconds(1.2f);
    info->PassivityAttrData = {};
    const std::vector<std::string> hits = HitsOf("M");
    ASSERT_FALSE(hits.empty());
    const auto damage = static_cast<int64_t>(2.0f * static_cast<float>(air->GetAtk()) * 1.5f);
    EXPECT_NE(hits[0].find("type=6 hurt=" + std::to_string(damage) + " "), std::string::npos) << hits[0];
}

TEST_F(StrikeSkills, AnAirStrikeWithoutEnemiesAimsEveryMissileAhead) {
    CharacterSkillData* s = f.Equip(1);
    auto* air = HeroSkillFixture::SkillOf<CharacterSkillAirExplosion>(s);
    f.Cast(s);
    ASSERT_EQ(air->CastMissleTime().size(), 4u);
    for (const auto& m : air->CastMissleTime()) {
        EXPECT_LE(std::abs(m.Target.x), 3.0f);
        EXPECT_GE(m.Target.z, 3.0f);
        EXPECT_LE(m.Target.z, 13.0f);
    }
}

// A destructible object with one piece on the obstacle layer and, unless side is None, a
// cover of that side among its children.
FracturedObject* Destructible(const char* name, engine::Vector3 at, CreatureType side, bool withCover) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    auto* object = go->AddComponent<FracturedObject>();
    object->CurrHp = 150;
    engine::GameObject* piece = engine::GameObject::Create(std::string(name) + "Piece");
    piece->GetTransform()->SetParent(go->GetTransform(), false);
    piece->SetLayer(Layers::Obstacle);
    piece->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    piece->AddComponent<FracturedChunk>()->FracturedObjectSource = object;
    if (withCover) {
        engine::GameObject* cover = engine::GameObject::Create(std::string(name) + "Cover");
        cover->GetTransform()->SetParent(go->GetTransform(), false);
        cover->AddComponent<SceneCover>()->CreatureType = side;
    }
    return object;
}

TEST_F(StrikeSkills, WhaleStrikesEnemiesAndOnlyTheOtherSidesCoversAtEachDelay) {
    // The strike point: 8 ahead of the hero, on the ground.
    MonsterBase* m = Enemy("M", {1, 0, 8});
    Enemy("Away", {0, 0, 14});
    FracturedObject* enemyCover = Destructible("EnemyCover", {-1, 0.5f, 8}, CreatureType::Monster, true);
    FracturedObject* ownCover = Destructible("OwnCover", {0, 0.5f, 9}, CreatureType::Character, true);
    FracturedObject* crate = Destructible("Crate", {0, 0.5f, 7}, CreatureType::None, false);
    CharacterSkillData* s = f.Equip(3);
    auto* whale = HeroSkillFixture::SkillOf<CharacterSkillWhale>(s);
    ASSERT_NE(whale, nullptr);
    f.kit.effectsCreated.clear();
    f.Cast(s);
    ASSERT_EQ(whale->CastTimes().size(), 2u);
    EXPECT_NEAR(whale->CastTimes()[0].Pos.z, 8.0f, 1e-4f);
    EXPECT_NEAR(whale->CastTimes()[0].Pos.y, 0.0f, 1e-4f);
    EXPECT_EQ(f.kit.effectsCreated, std::vector<std::string>{"effect/skill/whale.prefab"});

    f.kit.StepSeconds(0.45f);
    EXPECT_TRUE(HitsOf("M").empty());
    f.kit.StepSeconds(0.1f);
    ASSERT_EQ(HitsOf("M").size(), 1u);
    EXPECT_NE(HitsOf("M")[0].find("type=6 "), std::string::npos) << HitsOf("M")[0];
    EXPECT_TRUE(HitsOf("Away").empty());
    ASSERT_EQ(enemyCover->Hits.size(), 1u);
    EXPECT_EQ(enemyCover->Hits[0].Force, 100);
    EXPECT_EQ(enemyCover->Hits[0].ForceType, EBreakForceType::Grenades);
    EXPECT_EQ(rule.whaleBreaks, 0);  // 150 - 100 = 50 left
    EXPECT_TRUE(ownCover->Hits.empty());
    EXPECT_TRUE(crate->Hits.empty());

    // The second strike breaks the cover: reported once.
    f.kit.StepSeconds(0.5f);
    EXPECT_EQ(HitsOf("M").size(), 2u);
    EXPECT_EQ(enemyCover->Hits.size(), 2u);
    EXPECT_EQ(rule.whaleBreaks, 1);
    EXPECT_TRUE(ownCover->Hits.empty());
    (void)m;
}

TEST_F(StrikeSkills, WhaleStrikesNotDoneWhenTheEffectEndsNeverHappen) {
    MonsterBase* m = Enemy("M", {0, 0, 8});
    CharacterSkillData* s = f.Equip(3);
    f.Cast(s);
    f.kit.StepSeconds(0.6f);
    EXPECT_EQ(HitsOf("M").size(), 1u);
    f.hero->SkillMgr()->StopSkill(EEquipSlot::Skill);
    EXPECT_TRUE(HeroSkillFixture::SkillOf<CharacterSkillWhale>(s)->CastTimes().empty());
    f.kit.StepSeconds(1.0f);
    EXPECT_EQ(HitsOf("M").size(), 1u);
    (void)m;
}

TEST_F(StrikeSkills, LaserWarmsUpOnItsTargetThenChasesItAndTicksUntilItStandsOnIt) {
    MonsterBase* m = Enemy("M", {0, 0, 6});
    Enemy("Far", {0, 0, 30});
    CharacterSkillData* s = f.Equip(4);
    auto* laser = HeroSkillFixture::SkillOf<CharacterSkillLaser>(s);
    ASSERT_NE(laser, nullptr);
    f.Cast(s);
    ASSERT_NE(laser->LaserEffect(), nullptr);
    EXPECT_EQ(laser->CurTarget(), m);
    EXPECT_EQ(laser->LaserEffect()->GetTransform()->Position(), m->GetTransform()->Position());

    // The target walks away during the warm-up: the laser follows on the ground, unhurting.
    m->GetTransform()->SetPosition({0, 0, 10});
    f.kit.StepSeconds(2.0f);
    EXPECT_FALSE(laser->CanHit());
    EXPECT_NEAR(laser->LaserEffect()->GetTransform()->Position().z, 10.0f, 1e-3f);
    EXPECT_TRUE(HitsOf("M").empty());

    // After 2.1 s it hurts at once (the previous tick is long past), then every 0.5 s.
    f.kit.StepSeconds(0.14f);
    EXPECT_TRUE(laser->CanHit());
    ASSERT_EQ(HitsOf("M").size(), 1u);
    EXPECT_NE(HitsOf("M")[0].find("type=25 "), std::string::npos) << HitsOf("M")[0];
    f.kit.StepSeconds(0.5f);
    EXPECT_EQ(HitsOf("M").size(), 2u);

    // It chases at 4 units a second.
    m->GetTransform()->SetPosition({0, 0, 16});
    const float z0 = laser->LaserEffect()->GetTransform()->Position().z;
    f.kit.StepSeconds(0.5f);
    const float z1 = laser->LaserEffect()->GetTransform()->Position().z;
    EXPECT_NEAR(z1 - z0, 2.0f, 0.15f);
    // Out of reach of its 1.5 radius while chasing (still 3.2 short): no more hits.
    const size_t hitsWhileChasing = HitsOf("M").size();
    f.kit.StepSeconds(0.2f);
    EXPECT_EQ(HitsOf("M").size(), hitsWhileChasing);
    // Arrived within 0.5 squared: it stays and ticks.
    f.kit.StepSeconds(1.5f);
    const engine::Vector3 stay = laser->LaserEffect()->GetTransform()->Position();
    EXPECT_LE(MathUtility::SqrDistanceXZ(stay, m->GetTransform()->Position()), 0.5f);
    const size_t before = HitsOf("M").size();
    f.kit.StepSeconds(1.0f);
    EXPECT_EQ(laser->LaserEffect()->GetTransform()->Position(), stay);
    EXPECT_GE(HitsOf("M").size(), before + 1);

    // The end: the laser goes and its end effect plays where it stood.
    f.kit.effectsCreated.clear();
    f.hero->SkillMgr()->StopSkill(EEquipSlot::Skill);
    EXPECT_EQ(laser->LaserEffect(), nullptr);
    EXPECT_EQ(laser->CurTarget(), nullptr);
    EXPECT_EQ(f.kit.effectsCreated, std::vector<std::string>{"effect/skill/laser_end.prefab"});
}

// The laser's first tick kills its target: it then stands still for a frame while it
// takes the enemy nearest to itself.
TEST_F(StrikeSkills, ALaserWhoseTargetDiesTakesTheEnemyNearestToItself) {
    MonsterBase* a = Enemy("A", {0, 0, 6}, 1);
    MonsterBase* b = Enemy("B", {0, 0, 14});
    Enemy("C", {0, 0, -9});  // nearer to the hero than B, farther from the laser
    CharacterSkillData* s = f.Equip(4);
    auto* laser = HeroSkillFixture::SkillOf<CharacterSkillLaser>(s);
    f.Cast(s);
    ASSERT_EQ(laser->CurTarget(), a);
    for (int i = 0; i < 200 && !a->InDie(); ++i) f.kit.Step();
    ASSERT_TRUE(a->InDie());
    const engine::Vector3 where = laser->LaserEffect()->GetTransform()->Position();
    f.kit.Step();
    EXPECT_EQ(laser->CurTarget(), b);
    EXPECT_EQ(laser->LaserEffect()->GetTransform()->Position(), where);
    f.kit.Step();
    EXPECT_GT(laser->LaserEffect()->GetTransform()->Position().z, where.z);
}

TEST_F(StrikeSkills, ALaserWithoutEnemiesStaysInFrontOfTheHeroAndLooksForOneEveryFrame) {
    CharacterSkillData* s = f.Equip(4);
    auto* laser = HeroSkillFixture::SkillOf<CharacterSkillLaser>(s);
    f.Cast(s);
    ASSERT_NE(laser->LaserEffect(), nullptr);
    const engine::Vector3 birth = laser->LaserEffect()->GetTransform()->Position();
    EXPECT_NEAR(MathUtility::SqrDistanceXZ(birth, f.hero->GetTransform()->Position()), 9.0f, 1e-3f);
    f.kit.StepSeconds(3.0f);
    EXPECT_EQ(laser->LaserEffect()->GetTransform()->Position(), birth);
    MonsterBase* m = Enemy("M", {0, 0, 12});
    f.kit.Step(2);
    EXPECT_EQ(laser->CurTarget(), m);
}

}  // namespace
