// The enemy factory on the bundled vehicle template: new units frames later, reuse at
// once (oldest first, the requested team), the cap of five, the pool root, trimming and
// clearing, and every failure answered exactly once with null.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/enemies/tests/MonsterFixture.h"

// Probe rows name these classes as plain text, for example row 101 with ProbeMonster as its unit
// class and ProbeAi as its AI. Both have to be registered for the text to resolve; a name nobody
// registered, like NoSuchMonster in row 113, ends in a refused spawn.
ENGINE_REGISTER_COMPONENT(ProbeMonster) {}
ENGINE_REGISTER(ProbeAi) {}

// The counter is static and reset by the fixture's constructor, so it counts set-ups per test. The
// material has to be swapped before the base call, so that whatever the base set-up reads from the
// renderer is already the replacement. A null material leaves the template's own in place.
void ProbeMonster::FirstInit(bool enableRigibody) {
    NO_HOTFIX;  // test class
    ++firstInits;
    if (material) {
        if (auto* r = GetGameObject()->GetComponentInChildren<engine::Renderer>()) r->SetSharedMaterial(material);
    }
    MonsterBase::FirstInit(enableRigibody);
}

namespace {

using Fixture = MonsterFixture;

// Counts the loads still waiting for exactly this path. A result of 1 shows that a spawn had to go
// to the loader; a spawn served from the pool adds no entry.
int Queued(const std::string& path) {
    int n = 0;
    for (auto* info : ResourcesDatabase::ToLoadList) n += info->Resource == path;
    return n;
}

// Parks the unit by its own death delay running out.
void DieAndPark(CombatTestKit& kit, MonsterBase* unit) {
    // Unlike a direct DestroyMonster call, this lets the unit's own countdown return it. The 3.6
    // seconds must stay longer than the removal delay, or the unit would still lie in the scene
    // when the caller checks InCache.
    MonsterFixture::Kill(unit);
    kit.StepSeconds(3.6f);
}

}  // namespace

TEST_F(Fixture, ANewUnitIsTheRowsModelAndClassAnsweredOnALaterFrame) {
    Creature* hero = kit.SpawnHero({.name = "Hero"});
    Answer answer;
    // Position, creator, intensity and level all differ from Spawn's defaults. They are given now
    // but applied frames later, once the model has loaded, so a value lost during the wait shows
    // up in the checks below.
    Spawn(101, answer, {2, 0, 3}, ::TeamType::Monster, hero, MonsterIntensity::WeakElite, 4);
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(Queued(monster_fixture::Car), 1);
    StepUntil(answer);
    ASSERT_EQ(answer.calls, 1);
    auto* unit = dynamic_cast<ProbeMonster*>(answer.unit.Get());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(ProbeMonster::firstInits, 1);
    EXPECT_EQ(unit->Deploy(), TableMgr::GetDeploy<MonsterDeploy>(101));
    EXPECT_EQ(unit->GetTransform()->Position(), engine::Vector3(2, 0, 3));
    EXPECT_EQ(unit->TeamType, ::TeamType::Monster);
    EXPECT_EQ(unit->Level(), 4);
    EXPECT_EQ(unit->Intensity(), MonsterIntensity::WeakElite);
    EXPECT_EQ(unit->CreatorUid(), hero->UniqueId);
    EXPECT_EQ(unit->CreatorType(), static_cast<uint32_t>(::CreatureType::Character));
    EXPECT_NE(unit->UniqueId, 0u);
    EXPECT_FALSE(unit->InCache);
    EXPECT_TRUE(MonsterBase::EntitySet.Contains(unit));
    // The pool entry exists as soon as the row's first unit is built, before anything has been
    // parked. It already holds the loaded model, which is what lets later spawns skip the loader.
    ASSERT_TRUE(MonsterFactory::CachePool().contains(101));
    EXPECT_TRUE(MonsterFactory::CachePool().at(101)->Model);
    EXPECT_EQ(MonsterFactory::CachePool().at(101)->MaxCacheCount, 5);
}

TEST_F(Fixture, NamesCountUpAcrossRowsAndAPlainRowGetsTheBaseClass) {
    MonsterBase* a = Make(107);
    MonsterBase* b = Make(101);
    MonsterBase* c = Make(107);
    ASSERT_TRUE(a && b && c);
    const std::string name = a->GetGameObject()->Name();
    ASSERT_EQ(name.rfind("Monster_Plain", 0), 0u) << name;
    // The prefix "Monster_Plain" is 13 characters long, so the rest is the number. It is read from
    // the first unit instead of assumed, because earlier spawns may have moved the shared counter
    // on: Monster_Plain7 is followed by Monster_Probe8 and Monster_Plain9.
    const int first = std::stoi(name.substr(13));
    EXPECT_EQ(b->GetGameObject()->Name(), "Monster_Probe" + std::to_string(first + 1));
    EXPECT_EQ(c->GetGameObject()->Name(), "Monster_Plain" + std::to_string(first + 2));
    // Comparing type addresses demands exactly the base class; a derived class would pass a
    // dynamic_cast but fail here.
    EXPECT_EQ(&a->GetType(), &MonsterBase::StaticType());
}

TEST_F(Fixture, ADeadUnitIsParkedUnderTheInactiveRootAndReusedInsideTheNextSpawn) {
    MonsterBase* unit = Make(101, {1, 0, 1});
    ASSERT_TRUE(unit);
    // The Ref turns false when its object is destroyed, so it is checked after parking, before the
    // raw pointer is used again.
    engine::Ref<MonsterBase> ref = unit;
    const uint64_t firstId = unit->UniqueId;
    DieAndPark(kit, unit);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(unit->InCache);
    EXPECT_EQ(unit->UniqueId, 0u);
    engine::Transform* root = MonsterFactory::CacheRoot();
    EXPECT_EQ(root->GetGameObject()->Name(), "MonsterFactory");
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    EXPECT_EQ(unit->GetTransform()->Parent(), root);
    EXPECT_FALSE(MonsterBase::EntitySet.Contains(unit));
    EXPECT_EQ(MonsterFactory::CachePool().at(101)->Queue.size(), 1u);
    EXPECT_GT(MonsterFactory::CachePool().at(101)->BackToPoolTime, 0.0f);

    // Reuse: answered inside the call, for the side asked for now, without a second FirstInit.
    Answer again;
    // Team, position, intensity and level all differ from the first life, so any value left over
    // from it fails a check. No step follows the call: a pooled unit is answered before
    // CreateMonster returns.
    Spawn(101, again, {5, 0, 5}, ::TeamType::Other, nullptr, MonsterIntensity::Boss, 3);
    ASSERT_EQ(again.calls, 1);
    EXPECT_EQ(again.unit.Get(), unit);
    EXPECT_EQ(ProbeMonster::firstInits, 1);
    EXPECT_EQ(unit->TeamType, ::TeamType::Other);
    EXPECT_FALSE(unit->InCache);
    EXPECT_NE(unit->UniqueId, 0u);
    // Parking set the id to 0 and reuse draws a fresh one, so an id remembered from the first life
    // does not match the reused unit.
    EXPECT_NE(unit->UniqueId, firstId);
    EXPECT_EQ(unit->GetTransform()->Parent(), GameScene::Root());
    EXPECT_EQ(unit->GetTransform()->Position(), engine::Vector3(5, 0, 5));
    EXPECT_EQ(unit->Intensity(), MonsterIntensity::Boss);
    EXPECT_EQ(unit->IntensityDeploy(), TableMgr::GetDeploy<MonsterIntensityDeploy>(MonsterIntensity::Boss));
    EXPECT_EQ(unit->Level(), 3);
    EXPECT_EQ(unit->CreatorUid(), 0u);
    EXPECT_FALSE(unit->InDie());
    EXPECT_TRUE(MonsterBase::EntitySet.Contains(unit));
    EXPECT_TRUE(MonsterFactory::CachePool().at(101)->Queue.empty());
}

TEST_F(Fixture, FiveAreKeptOldestReusedFirstAndTheSixthIsDestroyed) {
    std::vector<engine::Ref<MonsterBase>> units;
    for (int i = 0; i < 6; ++i) units.emplace_back(Make(107));
    for (auto& u : units) Kill(u.Get());
    // Returns at distinct times: one per frame.
    for (auto& u : units) {
        kit.StepSeconds(0.02f);
        MonsterFactory::DestroyMonster(u.Get());
    }
    // Units 0 to 4 fill the queue to its cap of five, so the sixth return finds no room. The
    // vector holds Refs so that this destruction can be seen.
    EXPECT_FALSE(units[5]) << "the pool was full";
    const auto& queue = MonsterFactory::CachePool().at(107)->Queue;
    ASSERT_EQ(queue.size(), 5u);
    EXPECT_EQ(queue.front().Get(), units[0].Get());
    Answer a, b;
    // Neither spawn is followed by a step, since both are served from the queue. They take its
    // front in turn: units[0], then units[1].
    Spawn(107, a);
    Spawn(107, b);
    EXPECT_EQ(a.unit.Get(), units[0].Get());
    EXPECT_EQ(b.unit.Get(), units[1].Get());
}

TEST_F(Fixture, ABannedRowIsNeverPooledAndLoadsItsModelEachTime) {
    MonsterBase* unit = Make(102);
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->CanCache());
    // A banned row gets no pool entry at all, so its model is not kept either. That is why the
    // next spawn below goes back to the loader.
    EXPECT_FALSE(MonsterFactory::CachePool().contains(102));
    engine::Ref<MonsterBase> ref = unit;
    MonsterFactory::DestroyMonster(unit);
    EXPECT_FALSE(ref) << "destroyed, not parked";
    Answer next;
    Spawn(102, next);
    EXPECT_EQ(next.calls, 0);
    EXPECT_EQ(Queued(monster_fixture::Car), 1) << "loaded again";
}

TEST_F(Fixture, EveryFailureAnswersNullExactlyOnceAfterItsLog) {
    struct Case {
        int32_t id;
        const char* log;
    };
    const Case cases[] = {
        {999, "monster id : 999 not exist"},
        {110, "怪物模型为空？？？   Id:110"},
        {111, "monster/none.prefab"},
        {112, "monster class : ResourcesDatabase is not a monster"},
        {113, "monster class : NoSuchMonster is not a monster"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps a message logged for an earlier row from satisfying
        // this one.
        engine::LogCapture log;
        Answer answer;
        bool loggedFirst = false;
        // The factory is called directly because the callback has to look at the log at the moment
        // of the answer. Checking after the call could not tell whether the error or the answer
        // came first.
        MonsterFactory::CreateMonster(c.id, ::TeamType::Monster, 1, MonsterIntensity::Normal, {}, nullptr, false,
                                      [&](MonsterBase* unit) {
                                          ++answer.calls;
                                          answer.unit = unit;
                                          loggedFirst = log.Contains(engine::LogType::Error, c.log);
                                      });
        StepUntil(answer);
        // StepUntil stops at the first answer; five more frames give a second, late one the chance
        // to show up in the count.
        kit.Step(5);
        EXPECT_EQ(answer.calls, 1) << c.id;
        EXPECT_FALSE(answer.unit) << c.id;
        EXPECT_TRUE(loggedFirst) << c.id;
    }
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<MonsterBase>(true).empty());
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<ResourcesDatabase>(true).size() == 1u)
        << "a refused class is never added to a copy";
}

TEST_F(Fixture, AParkedUnitDestroyedBehindTheFactorysBackAnswersNullAndTheNextIsDrawn) {
    MonsterBase* first = Make(107);
    MonsterBase* second = Make(107);
    MonsterFactory::DestroyMonster(first);
    MonsterFactory::DestroyMonster(second);
    // Destroying the object directly leaves its dead entry at the front of the queue, which the
    // factory finds out about on the next spawn.
    engine::Object::DestroyNow(first->GetGameObject());
    engine::LogCapture log;
    Answer lost, next;
    // The dead entry is used up by this spawn, which answers null instead of moving on to the
    // second unit within the same call. The second unit is handed out by the next spawn.
    Spawn(107, lost);
    EXPECT_EQ(lost.calls, 1);
    EXPECT_FALSE(lost.unit);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "invalidate monster from cache, 107"));
    Spawn(107, next);
    EXPECT_EQ(next.unit.Get(), second);
}

TEST_F(Fixture, TakingOutAParkedUnitAgainLogsAndLeavesItParkedOnce) {
    MonsterBase* unit = Make(107);
    MonsterFactory::DestroyMonster(unit);
    engine::LogCapture log;
    // A second entry for the same unit would let two later spawns receive one object, so the
    // repeated return has to leave the queue at one.
    MonsterFactory::DestroyMonster(unit);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "invalidate to destroy monster in cache, "));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "monster in holder, fix inCache"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "monster池里有了,还想放里放?"));
    EXPECT_TRUE(unit->InCache);
    EXPECT_EQ(MonsterFactory::CachePool().at(107)->Queue.size(), 1u);

    // Marked parked but not in the queue (its pool was cleared): destroyed.
    MonsterBase* stray = Make(101);
    engine::Ref<MonsterBase> ref = stray;
    // The flag is set by hand on a living unit while row 101's queue is empty, so the search for
    // it in the queue fails.
    stray->SetInCache(true);
    MonsterFactory::DestroyMonster(stray);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "monster not in holder, destroy it"));
}

TEST_F(Fixture, DestroyAllSparesTheSelfTeamAndParkedUnitsAndTheDeadOnlyVariantTheLiving) {
    MonsterBase* enemy = Make(107);
    MonsterBase* ally = Make(107, {}, ::TeamType::Self);
    MonsterBase* dying = Make(107);
    MonsterBase* parked = Make(101);
    MonsterFactory::DestroyMonster(parked);
    Kill(dying);
    // The dead-only variant runs first, while one enemy still lives, so that sparing the living
    // can be seen before the full sweep takes that enemy too.
    MonsterFactory::DestroyAllDeadMonster();
    EXPECT_TRUE(dying->InCache);
    EXPECT_FALSE(enemy->InCache);
    MonsterFactory::DestroyAllMonster();
    EXPECT_TRUE(enemy->InCache);
    EXPECT_FALSE(ally->InCache);
    EXPECT_TRUE(MonsterBase::EntitySet.Contains(ally));
    // The sweep skips the unit already parked; returning it again would have gone through the
    // error path for a double return.
    EXPECT_EQ(MonsterFactory::CachePool().at(101)->Queue.size(), 1u);
}

TEST_F(Fixture, BackAllToPoolTrimsTheLeastRecentlyUsedPoolsBeyondTwenty) {
    MonsterBase* model = Make(107);
    ASSERT_TRUE(model);
    const auto& pool = MonsterFactory::CachePool();
    // 22 more pools, returned at times 2..23 after 107's at 1; 107's unit goes back last.
    std::vector<std::unique_ptr<MonsterDeploy>> rows;
    for (int i = 0; i < 22; ++i) {
        auto row = std::make_unique<MonsterDeploy>();
        row->id = 2000 + i;
        rows.push_back(std::move(row));
    }
    // The pools are reached through a const view, so the cast is needed to insert entries by hand.
    // Empty entries with chosen times stand for 22 used rows without loading anything.
    auto& holders = const_cast<std::map<int32_t, std::unique_ptr<MonsterFactory::Holder>>&>(pool);
    holders.at(107)->BackToPoolTime = 1;
    for (int i = 0; i < 22; ++i) {
        auto h = std::make_unique<MonsterFactory::Holder>();
        // The holder keeps a bare pointer into rows, so rows must outlive the pools. Rows is a
        // local and goes before the fixture's destructor runs, which is why the test calls
        // ClearAll itself at its end.
        h->Deploy = rows[static_cast<size_t>(i)].get();
        h->BackToPoolTime = static_cast<float>(i + 2);
        holders.emplace(rows[static_cast<size_t>(i)]->id, std::move(h));
    }
    ASSERT_EQ(pool.size(), 23u);
    // Moves the clock past 23, the highest time set by hand, so the time stamped on 107's
    // returning unit is the newest of all.
    kit.StepSeconds(30);
    MonsterFactory::BackAllToPool();
    // Of 23 pools three must go. Returning the unit first lifts 107 from time 1 to the top, so the
    // oldest are those at times 2, 3 and 4: rows 2000, 2001 and 2002.
    EXPECT_EQ(pool.size(), 20u);
    EXPECT_FALSE(pool.contains(2000));
    EXPECT_FALSE(pool.contains(2001));
    EXPECT_FALSE(pool.contains(2002));
    EXPECT_TRUE(pool.contains(2003));
    EXPECT_TRUE(pool.contains(107)) << "its unit just went back: the most recent";
    EXPECT_TRUE(model->InCache);
    // The older return compares as smaller, so sorting puts the pools to be dropped first.
    EXPECT_EQ(MonsterFactory::HolderComparison(pool.at(2003).get(), pool.at(2004).get()), -1);
    EXPECT_EQ(MonsterFactory::HolderComparison(pool.at(2004).get(), pool.at(2003).get()), 1);
    // Zero does not mean "empty everything": the twenty pools stay.
    MonsterFactory::ReleasePool(0);
    EXPECT_EQ(pool.size(), 20u);
    MonsterFactory::ClearAll();
}

TEST_F(Fixture, ClearAllDestroysParkedUnitsKeepsTheSceneAndTheNextSpawnLoadsAgain) {
    MonsterBase* parked = Make(107);
    MonsterBase* living = Make(107);
    engine::Ref<MonsterBase> parkedRef = parked, livingRef = living;
    MonsterFactory::DestroyMonster(parked);
    // Clearing drops the row's kept model along with its parked unit, so the spawn below is queued
    // for loading again.
    MonsterFactory::ClearAll();
    EXPECT_FALSE(parkedRef);
    EXPECT_TRUE(livingRef);
    EXPECT_TRUE(MonsterFactory::CachePool().empty());
    Answer next;
    Spawn(107, next);
    EXPECT_EQ(next.calls, 0);
    EXPECT_EQ(Queued(monster_fixture::Car), 1);
    StepUntil(next);
    EXPECT_TRUE(next.unit);
    // The unit whose pool went is destroyed when it is taken out.
    MonsterFactory::ClearAll();
    MonsterFactory::DestroyMonster(living);
    EXPECT_FALSE(livingRef);
}
