// Drop creators (dropping at once, waiting while the last drop is shown, one-time
// creators leaving, an unknown item), doodads (damage rounds over their lifetime, no
// radius, no damage taken, the attack they deal, no summoner) and air-dropped drums (the
// warning until the landing, the tumble, the removal after their lifetime).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterFactory.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItem.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/missions/units/AirDropDrum.h"
#include "game/missions/units/Doodad.h"
#include "game/missions/units/DropItemCreator.h"
#include "game/presentation/Effect.h"

namespace {

constexpr int32_t EveryFive = 520;
constexpr int32_t Once = 521;
constexpr int32_t UnknownItem = 522;
constexpr int32_t Patch = 523;
constexpr int32_t NoRadius = 524;
constexpr int32_t Brief = 525;
constexpr int32_t Fading = 526;

const char* const Template = "monster/doodad/fire_patch.prefab";

std::string Row(int32_t id, const std::string& cls, const std::string& param, float contTime, int32_t hitId) {
    return std::to_string(id) + "\tunit\t" + Template + "\t" + cls + "\t" + param + "\t" + std::to_string(contTime) +
           "\t" + std::to_string(hitId) + "\r\n";
}

std::string MonsterTable() {
    return std::string("id\tsz_name\tmodel\tentityClass\tjs_extra_param\tDoodadContTime\tDoodadHitId\r\n") +
           Row(EveryFive, "DropItemCreator", R"({"id":1,"Interval":5})", 0, 0) +
           Row(Once, "DropItemCreator", R"({"id":2})", 0, 0) +
           Row(UnknownItem, "DropItemCreator", R"({"id":999999})", 0, 0) +
           Row(Patch, "Doodad", R"({"Interval":1,"Radius":2})", 3, 7) +
           Row(NoRadius, "Doodad", R"({"Interval":1,"Radius":0})", 3, 7) +
           Row(Brief, "Doodad", R"({"Interval":1,"Radius":2})", 2.01f, 7) +
           Row(Fading, "Doodad", R"({"Radius":1,"DestroyEffect":"effect/explode/zadi01.prefab"})", 1, 0);
}

// What each hit brought: attacker, hit id, damage type, attack.
class HitLog : public FightTriggerBase {
public:
    struct Entry {
        Creature* attacker;
        EDamageType type;
        int64_t atk;
        float time;
    };
    std::vector<Entry> hits;
    bool BeforeHitMe(Creature* attacker, const engine::Vector3&, DamageParam* d, EDamageType type) override {
        hits.push_back({attacker, type, d ? d->AtkValue : -1, engine::Time::GameTime()});
        return false;
    }
};

class DropUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/monster/monster", MonsterTable()}});
        kit->StartMission();
        // Past any interval, as in a running mission.
        kit->StepSeconds(6);
    }
    void TearDown() override {
        MonsterFactory::ClearAll();
        kit.reset();
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    std::vector<std::shared_ptr<DropItemData>>& Records() { return dropEntries.entered; }
    // A unit of the row summoned by creator, as the summoning effects spawn it.
    template <class T>
    T* Summon(int32_t row, Creature* creator, const engine::Vector3& at) {
        kit->EnsureResources();
        engine::Ref<MonsterBase> made;
        bool answered = false;
        MonsterFactory::CreateMonster(row, ::TeamType::Monster, 1, MonsterIntensity::Normal, at, creator, false,
                                      [&](MonsterBase* unit) {
                                          made = unit;
                                          answered = true;
                                          summonedAt = engine::Time::GameTime();
                                      });
        for (int i = 0; i < 60 && !answered; ++i) kit->Step(1);
        return dynamic_cast<T*>(made.Get());
    }

    static void Track(Creature* creature, HitLog& log) { creature->BuffMgr()->GetFightTriggers().Add(&log); }

    // Outlive the kit, whose creatures list them.
    HitLog nearLog, farLog;
    float summonedAt = 0;
    DropEntryCalls dropEntries;  // the drop records entered
    std::unique_ptr<CombatTestKit> kit;
};

// Drops at once, waits while its drop lies shown, drops again 5 s after the last one
// once that drop is gone; never moves nor turns, and is not hit.
TEST_F(DropUnitTest, ACreatorDropsAtItsIntervalWhileItsLastDropIsNotShown) {
    auto* creator = kit->SpawnUnitOfRow<DropItemCreator>(EveryFive, {3, 0, 4});
    ASSERT_TRUE(creator);
    EXPECT_FALSE(creator->CanMove());
    EXPECT_FALSE(creator->CanTurn());
    EXPECT_FALSE(creator->InMove());
    auto* collider = creator->GetGameObject()->GetComponent<engine::Collider>();
    ASSERT_TRUE(collider);
    EXPECT_FALSE(collider->Enabled()) << "bullets pass through";

    kit->Step(1);
    ASSERT_EQ(Records().size(), 1u) << "the first drop at once";
    const std::shared_ptr<DropItemData> first = Records()[0];
    EXPECT_EQ(first->Tid, 1);
    EXPECT_EQ(first->Count, 1);
    EXPECT_NEAR((first->Pos - engine::Vector3(3, 0, 4)).Magnitude(), 0, 1e-4f);
    EXPECT_EQ(creator->_lastDropItemId, first->Uid);

    // The drop is shown.
    auto* shown = engine::GameObject::Create("DropItem_coin")->AddComponent<DropItem>();
    shown->SetData(first);
    kit->StepSeconds(5.5f);
    EXPECT_EQ(Records().size(), 1u) << "waits while its drop lies shown";

    engine::Object::DestroyNow(shown->GetGameObject());
    kit->Step(1);
    ASSERT_EQ(Records().size(), 2u) << "collected: the next drop";
    const float dropped = engine::Time::GameTime();
    kit->StepSeconds(4.9f);
    EXPECT_EQ(Records().size(), 2u);
    while (engine::Time::GameTime() < dropped + 5.05f) kit->Step(1);
    EXPECT_EQ(Records().size(), 3u) << "hidden or gone drops do not hold it back";
    EXPECT_FALSE(creator->InCache);
}

// A one-time creator drops once and goes back to its pool; with an unknown item it enters
// nothing (the record's error is logged) and still goes.
TEST_F(DropUnitTest, OneTimeCreatorsLeaveAfterTheirDropEvenWithAnUnknownItem) {
    struct Case {
        int32_t row;
        size_t records;
    };
    for (const Case& c : {Case{Once, 1}, Case{UnknownItem, 0}}) {
        SCOPED_TRACE(c.row);
        Records().clear();
        engine::LogCapture log;
        engine::Ref<DropItemCreator> creator = kit->SpawnUnitOfRow<DropItemCreator>(c.row, {1, 0, 1});
        ASSERT_TRUE(creator);
        kit->Step(1);
        EXPECT_EQ(Records().size(), c.records);
        EXPECT_TRUE(!creator || creator->InCache) << "handed back";
        EXPECT_EQ(log.Contains("DropItem Table不存在的Id:999999"), c.records == 0);
        kit->StepSeconds(1);
        EXPECT_EQ(Records().size(), c.records) << "nothing more";
    }
}

// ContTime 3, Interval 1: a round on the first frame, then on the first frame at or after
// each further second; back to the pool on the first frame later than 3 s after the
// spawn. Each hit is the summoner's, of kind Doodad, with the attack it was given.
TEST_F(DropUnitTest, ADoodadHitsEachSecondOfItsLifeWithItsSummonersSide) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {40, 0, 40}});
    TestCreature* foe = kit->SpawnCreature({.name = "Foe", .position = {31, 0, 30}});
    TestCreature* far = kit->SpawnCreature({.name = "Far", .position = {34, 0, 30}});
    Track(foe, nearLog);
    Track(far, farLog);

    Doodad* doodad = Summon<Doodad>(Patch, hero, {30, 0, 30});
    ASSERT_TRUE(doodad);
    const float spawned = summonedAt;
    doodad->SetAtk(77);
    EXPECT_TRUE(doodad->IsStart);
    EXPECT_EQ(doodad->Creator.Get(), hero);
    EXPECT_EQ(doodad->TeamType, hero->TeamType);
    EXPECT_EQ(doodad->HitId, 7);
    EXPECT_TRUE(doodad->ImmuneMgr()->Has(EImmuneState::Aoe));
    EXPECT_TRUE(doodad->ImmuneMgr()->Has(EImmuneState::DontBeAuto));

    engine::Ref<Doodad> ref(doodad);
    while (ref && !ref->InCache && engine::Time::GameTime() < spawned + 5) kit->Step(1);
    ASSERT_TRUE(ref && ref->InCache);
    EXPECT_GT(engine::Time::GameTime(), spawned + 3);
    EXPECT_LT(engine::Time::GameTime(), spawned + 3.03f);
    EXPECT_EQ(ref->_atk, 0) << "cleared for the next summoner";

    ASSERT_GE(nearLog.hits.size(), 3u);
    ASSERT_LE(nearLog.hits.size(), 4u);
    EXPECT_LT(nearLog.hits[0].time - spawned, 0.03f) << "the first frame";
    for (size_t i = 0; i < nearLog.hits.size(); ++i) {
        const HitLog::Entry& e = nearLog.hits[i];
        EXPECT_EQ(e.attacker, hero);
        EXPECT_EQ(e.type, EDamageType::Doodad);
        EXPECT_EQ(e.atk, 77);
        if (i > 0) EXPECT_NEAR(e.time - nearLog.hits[i - 1].time, 1.0f, 0.021f);
    }
    EXPECT_TRUE(farLog.hits.empty()) << "outside the radius";
}

// A round due on the frame of the hand-back is still dealt, with the summoner's attack.
TEST_F(DropUnitTest, TheRoundOfTheLastFrameKeepsTheSummonersAttack) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {40, 0, 40}});
    Track(kit->SpawnCreature({.name = "Foe", .position = {31, 0, 30}}), nearLog);
    engine::Ref<Doodad> doodad(Summon<Doodad>(Brief, hero, {30, 0, 30}));
    ASSERT_TRUE(doodad);
    doodad->SetAtk(77);
    while (doodad && !doodad->InCache) kit->Step(1);
    ASSERT_EQ(nearLog.hits.size(), 3u);
    EXPECT_NEAR(nearLog.hits[2].time, engine::Time::GameTime(), 1e-5f) << "on the hand-back frame";
    for (const HitLog::Entry& e : nearLog.hits) EXPECT_EQ(e.atk, 77);
}

// Radius 0 deals nothing but lasts its time; a hit on a doodad reports 0 and changes
// nothing; without a given attack it deals its own.
TEST_F(DropUnitTest, ADoodadWithoutRadiusOrAttackAndHitItself) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {40, 0, 40}});
    TestCreature* foe = kit->SpawnCreature({.name = "Foe", .position = {30.5f, 0, 30}});
    HitLog& log = nearLog;
    Track(foe, log);

    engine::Ref<Doodad> silent(Summon<Doodad>(NoRadius, hero, {30, 0, 30}));
    ASSERT_TRUE(silent);
    const int64_t hp = silent->AttrMgr()->GetCurHp();
    DamageParam* d = DamageParamPool::Create(1, 500, hero);
    EXPECT_EQ(silent->Hit(hero, 1, {}, d, EDamageType::Bullet), 0.0f);
    EXPECT_EQ(silent->AttrMgr()->GetCurHp(), hp);
    EXPECT_TRUE(d->InPool) << "the record still goes home";
    kit->StepSeconds(3.1f);
    EXPECT_TRUE(silent->InCache) << "lasts its time";
    EXPECT_TRUE(log.hits.empty());

    Doodad* own = Summon<Doodad>(Patch, hero, {30, 0, 30});
    ASSERT_TRUE(own);
    own->SetAtk(0);
    kit->Step(2);
    ASSERT_FALSE(log.hits.empty());
    EXPECT_EQ(log.hits[0].atk, own->Creature::GetAtk()) << "its own row's attack";
    EXPECT_EQ(own->GetAtk(), own->Creature::GetAtk());
}

// The destroy effect is kept hidden and played where the doodad stood when it goes.
TEST_F(DropUnitTest, ADoodadShowsItsDestroyEffectWhenItGoes) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {40, 0, 40}});
    engine::Ref<Doodad> doodad(Summon<Doodad>(Fading, hero, {20, 0, 25}));
    ASSERT_TRUE(doodad);
    kit->Step(2);
    engine::Ref<Effect> effect = doodad->_destroyEffect;
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->GetGameObject()->ActiveSelf()) << "hidden until the end";
    EXPECT_FALSE(effect->playing);
    kit->StepSeconds(1.1f);
    ASSERT_TRUE(doodad->InCache);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->playing);
    EXPECT_TRUE(effect->DestroyOnNotalive());
    EXPECT_NEAR((effect->GetTransform()->Position() - engine::Vector3(20, 0, 25)).Magnitude(), 0, 1e-3f);
    EXPECT_FALSE(doodad->_destroyEffect) << "not played again at the next hand-back";
}

TEST_F(DropUnitTest, ADoodadWithoutASummonerLogsAndStaysInert) {
    TestCreature* foe = kit->SpawnCreature({.name = "Foe", .position = {30.5f, 0, 30}});
    HitLog& log = nearLog;
    Track(foe, log);
    engine::LogCapture errors;
    Doodad* doodad = Summon<Doodad>(Patch, nullptr, {30, 0, 30});
    ASSERT_TRUE(doodad);
    EXPECT_TRUE(errors.Contains("Doodad创建者为空，doodad必须要有创建者！id:" + std::to_string(Patch)));
    EXPECT_FALSE(doodad->IsStart);
    kit->StepSeconds(4);
    EXPECT_TRUE(log.hits.empty());
    EXPECT_FALSE(doodad->InCache) << "stays until removed";
}

// Two drums of lifetime 5: one over the kit's ground lands and loses its warning, one
// beyond it keeps falling; both go 5 s after Init, the warnings back in their pool.
TEST_F(DropUnitTest, DrumsWarnUntilTheyLandAndGoAfterTheirLifetime) {
    auto makeDrum = [](const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("AirDrum");
        go->AddComponent<engine::SphereCollider>();
        auto* drum = go->AddComponent<AirDropDrum>();
        drum->Init(at, 5, 6, "effect/warning/foot_warning_circle.prefab");
        return engine::Ref<AirDropDrum>(drum);
    };
    const float t0 = engine::Time::GameTime();
    engine::Ref<AirDropDrum> landing = makeDrum({-30, 0, 30});
    engine::Ref<AirDropDrum> falling = makeDrum({5000, 0, 5000});
    EXPECT_NEAR(landing->GetTransform()->Position().y, 6, 1e-4f);
    Physics_Mgr* body = Physics_Mgr::GetMgr(landing->GetGameObject()->InstanceId());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->RelativeTorque(), engine::Vector3(10, 10, 10));

    kit->Step(2);
    ASSERT_TRUE(landing->_warnEffect);
    ASSERT_TRUE(falling->_warnEffect);
    engine::Ref<Effect> warning = landing->_warnEffect;
    EXPECT_NEAR(warning->GetTransform()->Position().y, 0.2f, 0.05f) << "on the ground below, raised 0.2";
    EXPECT_NEAR(warning->GetTransform()->Position().x, -30, 1e-3f);

    kit->StepSeconds(3);
    EXPECT_FALSE(landing->_warnEffect) << "landed";
    EXPECT_TRUE(falling->_warnEffect);
    EXPECT_TRUE(landing && falling);

    while (engine::Time::GameTime() < t0 + 5.1f) kit->Step(1);
    EXPECT_FALSE(landing);
    EXPECT_FALSE(falling);
}

}  // namespace
