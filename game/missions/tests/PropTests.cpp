// Props and their factory: a prop's life over its duration (paused time included), the
// pool per id (two parked, a third destroyed, a second take-back, reuse with a new id),
// the trim to the 15 most recently used ids, one holder for two loads, a negative
// duration, and the class a row names (a prop class with its hooks and parameters, a
// class that is not a prop, an unknown one).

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
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Layers.h"
#include "game/kernel/Pool.h"
#include "game/missions/units/DropItemCreator.h"
#include "game/missions/units/Prop.h"
#include "game/missions/units/PropFactory.h"
#include "game/presentation/Effect.h"

// A prop class as a row names it, counting its hooks.
class TestProp : public Prop {
    ENGINE_COMPONENT(TestProp, Prop)
public:
    class Param : public Prop::Param {
        ENGINE_TYPE(Param, Prop::Param)
    public:
        int32_t Power = 0;
    };
    int reInits = 0;
    int beforeDestroys = 0;
    void ReInitImpl() override { ++reInits; }
    void BeforeDestroy() override { ++beforeDestroys; }
};
ENGINE_REGISTER_COMPONENT(TestProp) { r.Nested<TestProp::Param>(); }
ENGINE_REGISTER(TestProp::Param) { r.Field("Power", &TestProp::Param::Power); }

namespace {

constexpr int32_t Barrier = 900;
constexpr int32_t Negative = 901;
constexpr int32_t NotAProp = 902;
constexpr int32_t Unknown = 903;
constexpr int32_t Hooked = 904;
const char* const Model = "prop/barrier/barrier.prefab";
const char* const DeadEffect = "effect/explode/zadi01.prefab";

std::string Row(int32_t id, const std::string& name, const std::string& cls, float duration,
                const std::string& params = "") {
    return std::to_string(id) + "\t" + name + "\t" + cls + "\t" + std::to_string(duration) + "\t" + Model + "\t" +
           params + "\t" + DeadEffect + "\t0\t0\r\n";
}

std::string PropTable() {
    std::string t = "Id\tName\tClassName\tDuration\tEntityModel\tjs_Params\tDeadEffect\tHitId\tHitDieId\r\n";
    t += Row(Barrier, "Barrier", "", 4) + Row(Negative, "Negative", "", -1) +
         Row(NotAProp, "Wrong", "DropItemCreator", 4) + Row(Unknown, "Unknown", "NoSuchProp", 4) +
         Row(Hooked, "Hooked", "TestProp", 4, R"({"Power":3})");
    for (int32_t id = 1; id <= 20; ++id) t += Row(id, "Pool" + std::to_string(id), "", 30);
    return t;
}

class PropTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/prop/prop_list", PropTable()}});
        kit->EnsureResources();
        kit->StepSeconds(1);
        master = kit->SpawnHero({.name = "Hero", .attack = 200});
    }
    void TearDown() override {
        PropFactory::ClearAll();
        kit.reset();
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // Props in the scene, parked ones excluded.
    static std::vector<Prop*> Alive() {
        std::vector<Prop*> out;
        for (Prop* p : engine::GameObject::FindObjectsOfType<Prop>()) out.push_back(p);
        return out;
    }
    // Steps until `count` props are in the scene (at most 60 frames).
    std::vector<Prop*> AwaitProps(size_t count) {
        for (int i = 0; i < 60 && Alive().size() < count; ++i) kit->Step(1);
        return Alive();
    }
    Prop* Make(int32_t id, const engine::Vector3& at = {10, 0, 10}, const engine::Vector3& forward = {1, 0, 0}) {
        const size_t before = Alive().size();
        PropFactory::CreateProp(id, master, at, forward, 150, 0.5f);
        std::vector<Prop*> all = AwaitProps(before + 1);
        return all.size() > before ? all.back() : nullptr;
    }
    static size_t Parked(int32_t id) {
        auto it = PropFactory::CachePool.find(id);
        return it == PropFactory::CachePool.end() ? 0 : it->second->Queue.size();
    }

    std::unique_ptr<CombatTestKit> kit;
    TestCreature* master = nullptr;
};

// Placed, turned to the direction, on the Obstacle layer, named by row and id, carrying
// the master's attack; ends on the first frame more than 4 s of game time after its
// start, and not while the game is paused; then parked, with its death effect.
TEST_F(PropTest, APropEndsAfterItsDurationOfGameTime) {
    Prop* prop = Make(Barrier, {10, 0, 10}, {1, 0, 0});
    ASSERT_TRUE(prop);
    engine::Transform* t = prop->GetTransform();
    EXPECT_NEAR((t->Position() - engine::Vector3(10, 0, 10)).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR((t->Forward() - engine::Vector3(1, 0, 0)).Magnitude(), 0, 1e-4f);
    EXPECT_EQ(prop->GetGameObject()->Layer(), Layers::Obstacle);
    EXPECT_EQ(t->GetChild(0)->GetGameObject()->Layer(), Layers::Obstacle);
    EXPECT_EQ(prop->GetGameObject()->Name(), "Barrier_" + std::to_string(prop->UniqueId));
    EXPECT_EQ(prop->Master.Get(), master);
    EXPECT_EQ(prop->GetAtk(), 150);
    EXPECT_FLOAT_EQ(prop->GetDamageValue(), 75);
    DamageParam* d = prop->GetDamageParam();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->AtkValue, 150);
    EXPECT_FLOAT_EQ(d->DamageFactor(), 0.5f);
    EXPECT_EQ(d->Attacker(), master);
    Pool::Free(d);

    const float born = prop->BornTime;
    ASSERT_GT(born, 0);
    while (engine::Time::GameTime() < born + 3.9f) kit->Step(1);
    engine::Time::SetTimeScale(0);
    kit->Step(150);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(prop->InCache) << "paused time does not count";
    while (!prop->InCache && engine::Time::GameTime() < born + 5) kit->Step(1);
    ASSERT_TRUE(prop->InCache);
    EXPECT_GT(engine::Time::GameTime(), born + 4);
    EXPECT_LT(engine::Time::GameTime(), born + 4.05f);
    EXPECT_EQ(prop->BornTime, 0);
    EXPECT_FALSE(prop->Master);
    EXPECT_EQ(prop->GetTransform()->Parent(), PropFactory::CacheRoot());
    EXPECT_EQ(Parked(Barrier), 1u);
    ASSERT_FALSE(kit->effectsCreated.empty());
    EXPECT_EQ(kit->effectsCreated.back(), DeadEffect);
    Effect* death = kit->effects.back().Get();
    ASSERT_TRUE(death);
    EXPECT_TRUE(death->playing);
    EXPECT_NEAR((death->GetTransform()->Position() - engine::Vector3(10, 0, 10)).Magnitude(), 0, 1e-4f);
}

// Two parked per id; a third is destroyed; a parked one taken back again logs and stays
// parked once; a new request restarts the oldest parked prop at once with a new id.
TEST_F(PropTest, TwoParkedPerIdAndReuseWithANewId) {
    std::vector<engine::Ref<Prop>> props;
    for (int i = 0; i < 3; ++i) props.emplace_back(Make(Barrier));
    ASSERT_TRUE(props[0] && props[1] && props[2]);
    for (auto& p : props) PropFactory::DestroyProp(p.Get());
    EXPECT_EQ(Parked(Barrier), 2u);
    EXPECT_TRUE(props[0]->InCache);
    EXPECT_TRUE(props[1]->InCache);
    EXPECT_FALSE(props[2]) << "the third is destroyed";

    engine::LogCapture log;
    PropFactory::DestroyProp(props[0].Get());
    EXPECT_TRUE(log.Contains("invalidate to destroy prop in cache, Barrier"));
    EXPECT_EQ(Parked(Barrier), 2u);

    const uint64_t oldId = props[0]->UniqueId;
    PropFactory::CreateProp(Barrier, master, {1, 0, 2}, {0, 0, 1}, 10, 1);
    EXPECT_FALSE(props[0]->InCache) << "restarted within the call";
    EXPECT_NE(props[0]->UniqueId, oldId);
    EXPECT_EQ(props[0]->GetGameObject()->Name(), "Barrier_" + std::to_string(props[0]->UniqueId));
    EXPECT_GT(props[0]->BornTime, 0);
    EXPECT_NEAR((props[0]->GetTransform()->Position() - engine::Vector3(1, 0, 2)).Magnitude(), 0, 1e-4f);
    EXPECT_EQ(Parked(Barrier), 1u);

    // A parked prop destroyed by other means is skipped: the next one serves.
    engine::Object::DestroyNow(props[1]->GetGameObject());
    const size_t before = Alive().size();
    PropFactory::CreateProp(Barrier, master, {}, {0, 0, 1}, 10, 1);
    EXPECT_TRUE(log.Contains("invalidate prop from cache900"));
    EXPECT_EQ(AwaitProps(before + 1).size(), before + 1) << "a new prop instead";
}

// Two requests of one id from an empty pool load twice and add one holder.
TEST_F(PropTest, TwoPropsFromAnEmptyPoolAddOneHolder) {
    PropFactory::CreateProp(Barrier, master, {}, {0, 0, 1}, 1, 1);
    PropFactory::CreateProp(Barrier, master, {}, {0, 0, 1}, 1, 1);
    EXPECT_EQ(AwaitProps(2).size(), 2u);
    EXPECT_EQ(PropFactory::CachePool.size(), 1u);
    EXPECT_EQ(PropFactory::CachePool.count(Barrier), 1u);
}

// 20 pooled ids, returned from id 20 down to id 1: BackAllToPool keeps ids 1..15.
TEST_F(PropTest, BackAllToPoolKeepsTheFifteenMostRecentlyUsedIds) {
    for (int32_t id = 1; id <= 20; ++id) PropFactory::CreateProp(id, master, {}, {0, 0, 1}, 1, 1);
    std::vector<Prop*> all = AwaitProps(20);
    ASSERT_EQ(all.size(), 20u);
    for (int32_t id = 20; id >= 1; --id) {
        for (Prop* p : all)
            if (p->Deploy->Id == id) PropFactory::DestroyProp(p);
        kit->Step(1);
    }
    // One more in the scene, taken back by BackAllToPool itself.
    Prop* extra = Make(Barrier);
    ASSERT_TRUE(extra);
    PropFactory::BackAllToPool();
    EXPECT_TRUE(extra->InCache);
    EXPECT_EQ(PropFactory::CachePool.size(), 15u);
    for (int32_t id = 1; id <= 14; ++id) EXPECT_EQ(PropFactory::CachePool.count(id), 1u) << id;
    EXPECT_EQ(PropFactory::CachePool.count(Barrier), 1u) << "returned last";
    for (int32_t id = 15; id <= 20; ++id) EXPECT_EQ(PropFactory::CachePool.count(id), 0u) << id;

    PropFactory::ClearAll();
    EXPECT_TRUE(PropFactory::CachePool.empty());
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Prop>(true).empty());
}

TEST_F(PropTest, ANegativeDurationBecomesFifteenOnTheRow) {
    engine::LogCapture log;
    Prop* prop = Make(Negative);
    ASSERT_TRUE(prop);
    EXPECT_TRUE(log.Contains("Prop 的持续时间不能小于0， 强制设为15了"));
    EXPECT_FLOAT_EQ(TableMgr::GetDeploy<PropDeploy>(Negative)->Duration, 15);
    kit->StepSeconds(14.5f);
    EXPECT_FALSE(prop->InCache);
    kit->StepSeconds(0.6f);
    EXPECT_TRUE(prop->InCache);
}

// The row's class: a prop class gets its parameters and hooks; a class that is not a prop,
// or no class of the game, makes nothing at all.
TEST_F(PropTest, TheRowNamesAPropClassOrNothingIsMade) {
    auto* hooked = dynamic_cast<TestProp*>(Make(Hooked));
    ASSERT_TRUE(hooked);
    auto* params = dynamic_cast<TestProp::Param*>(hooked->Params());
    ASSERT_TRUE(params);
    EXPECT_EQ(params->Power, 3);
    EXPECT_EQ(hooked->reInits, 1);
    hooked->DestroyLife();
    EXPECT_EQ(hooked->beforeDestroys, 1);
    EXPECT_TRUE(hooked->InCache);

    for (int32_t id : {NotAProp, Unknown}) {
        SCOPED_TRACE(id);
        engine::LogCapture log;
        const size_t objects = engine::GameObject::FindObjectsOfType<engine::Transform>(true).size();
        PropFactory::CreateProp(id, master, {}, {0, 0, 1}, 1, 1);
        kit->Step(10);
        EXPECT_TRUE(log.Contains("create prop fail! " + std::to_string(id)));
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<engine::Transform>(true).size(), objects)
            << "nothing instantiated";
        EXPECT_TRUE(engine::GameObject::FindObjectsOfType<DropItemCreator>(true).empty());
    }
}

}  // namespace
