// The bullet factory over the bundled tables and bullet models: loads, pools and their
// cap, reuse, releases, the class a row may name, and splits made through the factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/combat/testing/BundledResources.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/tests/BulletTestKit.h"

namespace {

// Drives BulletFactory from request to release: a test asks for bullets by table id, steps the kit
// until the model load delivers them, then returns, frees, copies, splits or warms them and reads
// the pool. The pool and its root are static state of the factory and outlast a test, so the
// fixture's destructor empties them; the split test has a kit of its own and clears them itself.
// Bullets that may be destroyed are held in engine::Ref, which then tests false, where a raw
// pointer would dangle.
class BulletFactoryTest : public CombatTest {
protected:
    // The database starts from the resources, so they are checked first. gtest's ASSERT_ macros
    // cannot be used in a constructor, so a failed load is reported here and the set-up still goes
    // on.
    BulletFactoryTest() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 40}});
        other = kit.SpawnMonster({.name = "Other", .position = {5, 0, 40}});
        kit.Step();
    }
    // Runs before the members and the base's kit go, so the pooled bullets are freed while the
    // scene they live in still exists.
    ~BulletFactoryTest() override { BulletFactory::ClearAll(); }

    // Requests a bullet and steps until it arrives (null after 20 frames).
    BaseBullet* Get(int32_t id, IDamageSource* source) {
        // Kept apart from the pointer because the callback may deliver null, as it does for an
        // unknown id; waiting on the pointer alone would then use up the 20 frames.
        bool arrived = false;
        engine::Ref<BaseBullet> got;
        BulletFactory::CreateBullet(id, source, [&](BaseBullet* b) {
            arrived = true;
            got = b;
        });
        for (int i = 0; i < 20 && !arrived; ++i) kit.Step();
        return got.Get();
    }

    BundledResources resources;
    MonsterBase* shooter = nullptr;
    MonsterBase* other = nullptr;
};

TEST_F(BulletFactoryTest, TwoRequestsBeforeTheLoadMakeOneHolder) {
    std::vector<engine::Ref<BaseBullet>> got;
    // The second request is made while the first one's load is still pending, so both callbacks
    // have to be kept and answered by one load.
    for (int i = 0; i < 2; ++i) BulletFactory::CreateBullet(5, shooter, [&](BaseBullet* b) { got.emplace_back(b); });
    EXPECT_TRUE(got.empty());  // the model is loading
    for (int i = 0; i < 20 && got.size() < 2; ++i) kit.Step();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0] && got[1]);
    EXPECT_NE(got[0].Get(), got[1].Get());
    // The pool has one entry per bullet id, not per bullet: two bullets of row 5 still make a size
    // of 1.
    EXPECT_EQ(BulletFactory::CachePool().size(), 1u);
    EXPECT_EQ(got[0]->GetGameObject()->Name(), "bullet_5");
    EXPECT_TRUE(dynamic_cast<Bullet*>(got[0].Get()));  // the row's propsClass
    EXPECT_EQ(got[0]->MasterCreature(), shooter);
}

TEST_F(BulletFactoryTest, AReturnedBulletIsReusedThroughReInit) {
    BaseBullet* bullet = Get(5, shooter);
    ASSERT_TRUE(bullet);
    // A value other than the default, so that the count of 1 after reuse proves that the old
    // owner's setting was wiped.
    bullet->SetDamageCount(3);
    BulletFactory::DestroyBullet(bullet, true);
    EXPECT_TRUE(bullet->InCache);
    engine::Transform* root = BulletFactory::CacheRoot();
    EXPECT_EQ(bullet->GetTransform()->Parent(), root);
    EXPECT_EQ(root->GetGameObject()->Name(), "BulletFactory");
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    // Returning it twice is refused.
    {
        engine::LogCapture log;
        BulletFactory::DestroyBullet(bullet, true);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "invalidate to destroy bullet in cache, 5"));
        // Still one entry: a bullet queued twice could be handed to two owners at the same time.
        EXPECT_EQ(BulletFactory::CachePool().at(5)->Queue.size(), 1u);
    }
    // The next request gets it back at once, set up for its new owner.
    BaseBullet* again = nullptr;
    // No frame is stepped after this call, so the waiting bullet must reach the callback before
    // CreateBullet returns.
    BulletFactory::CreateBullet(5, other, [&](BaseBullet* b) { again = b; });
    EXPECT_EQ(again, bullet);
    EXPECT_FALSE(again->InCache);
    EXPECT_EQ(again->MasterCreature(), other);
    EXPECT_EQ(again->DamageCount(), 1);
    // The holder stays after its last waiting bullet is taken, and keeps the time of the last
    // return, by which ReleasePool ranks the pools.
    EXPECT_GT(BulletFactory::CachePool().at(5)->BackToPoolTime, 0.0f);
}

TEST_F(BulletFactoryTest, AtMostFortyWaitAndAnUnpooledReturnIsDestroyed) {
    std::vector<engine::Ref<BaseBullet>> made;
    // All 42 are taken before the first return; otherwise a request would be served with a bullet
    // just returned, and there would be fewer than 42 objects.
    for (int i = 0; i < 42; ++i) made.emplace_back(Get(5, shooter));
    for (auto& b : made) ASSERT_TRUE(b);
    for (int i = 0; i < 41; ++i) BulletFactory::DestroyBullet(made[static_cast<size_t>(i)].Get(), true);
    EXPECT_EQ(BulletFactory::CachePool().at(5)->Queue.size(), 40u);
    // Index 40 is the 41st return: it finds 40 bullets waiting, so it is destroyed although
    // pooling was asked for.
    EXPECT_FALSE(made[40]) << "the 41st is destroyed";
    BulletFactory::DestroyBullet(made[41].Get(), false);
    EXPECT_FALSE(made[41]) << "cacheInPool false destroys";
}

TEST_F(BulletFactoryTest, ReleasePoolFreesTheLongestUnused) {
    for (int32_t id : {4, 5, 6}) BulletFactory::DestroyBullet(Get(id, shooter), true);
    const auto& pool = BulletFactory::CachePool();
    ASSERT_EQ(pool.size(), 3u);
    // The times are set by hand so that the order does not hang on frame times: 6 (0) is the
    // longest unused, then 5 (1), then 4 (5).
    pool.at(4)->BackToPoolTime = 5;
    pool.at(5)->BackToPoolTime = 1;
    pool.at(6)->BackToPoolTime = 0;
    engine::Ref<BaseBullet> waiting6 = pool.at(6)->Queue.front();
    // The argument is the number of pools to free, so 0 leaves the three alone and 2 takes ids 6
    // and 5, leaving 4.
    BulletFactory::ReleasePool(0);
    EXPECT_EQ(pool.size(), 3u);
    BulletFactory::ReleasePool(2);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.begin()->first, 4);
    // Freeing a pool destroys the bullets waiting in it, not just the entry in the map.
    EXPECT_FALSE(waiting6);
}

TEST_F(BulletFactoryTest, AfterClearAllAReturnedBulletIsDestroyed) {
    engine::Ref<BaseBullet> flying = Get(5, shooter);
    // Requested while the first is still out, so these are two objects: one is in the pool at the
    // clear and the other in flight.
    engine::Ref<BaseBullet> waiting = Get(5, shooter);
    BulletFactory::DestroyBullet(waiting.Get(), true);
    BulletFactory::ClearAll();
    EXPECT_TRUE(BulletFactory::CachePool().empty());
    EXPECT_FALSE(waiting);
    // The bullet's holder went with ClearAll, so even a return that asks for pooling destroys it
    // and does not start a new pool.
    BulletFactory::DestroyBullet(flying.Get(), true);
    EXPECT_FALSE(flying);
}

TEST_F(BulletFactoryTest, BackAllToPoolTakesEveryBulletInTheScene) {
    engine::Ref<BaseBullet> a = Get(5, shooter);
    engine::Ref<BaseBullet> b = Get(5, shooter);
    // Neither bullet was returned by its user; the factory finds them in the scene itself and
    // queues them under their id.
    BulletFactory::BackAllToPool();
    EXPECT_TRUE(a && a->InCache);
    EXPECT_TRUE(b && b->InCache);
    EXPECT_EQ(BulletFactory::CachePool().at(5)->Queue.size(), 2u);
}

// A copy takes the source's settings and its model, whose tip becomes the copy's head.
TEST_F(BulletFactoryTest, CopyBulletAddsTheSourcesModel) {
    BaseBullet* source = Get(6, shooter);
    ASSERT_TRUE(source);
    source->SetDamageCount(2);
    auto* copy = dynamic_cast<Bullet*>(Get(5, other));
    ASSERT_TRUE(copy);
    bool finished = false;
    // Row 6's model has to be added to a bullet built from row 5, and it may arrive some frames
    // later, so nothing about the copy is checked before the callback.
    copy->CopyBullet(source, [&finished] { finished = true; });
    for (int i = 0; i < 20 && !finished; ++i) kit.Step();
    ASSERT_TRUE(finished);
    // The copy was requested for the other monster; copying replaces its master with the source's.
    EXPECT_EQ(copy->MasterCreature(), shooter);
    EXPECT_EQ(copy->DamageCount(), 2);
    EXPECT_FLOAT_EQ(copy->BombRange(), 2);
    engine::Transform* head = copy->GetBulletHead();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Parent()->Parent(), copy->GetTransform());  // the extra model's tip
    // Back in the pool the extra model is gone.
    engine::Ref<engine::Transform> model = head->Parent();
    // The reference to the extra model is taken before this return because the head can no longer
    // lead to it afterwards.
    BulletFactory::DestroyBullet(copy, true);
    EXPECT_FALSE(model);
}

TEST_F(BulletFactoryTest, UnknownIdGivesNone) {
    engine::LogCapture log;
    bool called = false;
    BulletFactory::CreateBullet(999, shooter, [&](BaseBullet* b) {
        called = true;
        EXPECT_EQ(b, nullptr);
    });
    // The callback runs with null, within the call, so a caller waiting for an answer is not left
    // hanging.
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "bullet id : 999 not exist"));
}

// The propsClass cell is downloadable: only bullet classes are attached to a model.
TEST_F(BulletFactoryTest, OnlyBulletClassesAreAttached) {
    struct Case {
        const char* propsClass;
        const engine::TypeInfo* type;
        bool logged;
    };
    BulletRows rows;
    // An empty cell means BaseBullet and is no error. MonsterBase exists but is no bullet, and
    // NoSuchBullet does not exist at all; both are logged and fall back to BaseBullet, so the row
    // still gives a usable bullet.
    for (Case c : {Case{"", &BaseBullet::StaticType(), false}, Case{"Bullet", &Bullet::StaticType(), false},
                   Case{"MonsterBase", &BaseBullet::StaticType(), true},
                   Case{"NoSuchBullet", &BaseBullet::StaticType(), true}}) {
        BulletDeploy* row = rows.Row(5);
        row->propsClass = c.propsClass;
        engine::LogCapture log;
        EXPECT_EQ(BulletFactory::BulletClassOf(row), c.type) << c.propsClass;
        EXPECT_EQ(log.Contains(engine::LogType::Error, std::string("bullet class : ") + c.propsClass + " not exist"),
                  c.logged)
            << c.propsClass;
    }
}

// A split at flight time 0.5 happens on the first frame past it, where the bullet is; the
// fan's members never split again although their row asks.
TEST(BulletSplit, FlyTimeSplitMakesAFanThatNeverSplits) {
    // Range 50 at velocity 10 is a flight of 5 s, so the split at 0.5 s comes well before the end.
    // A splitBulletId of 0 splits into the bullet's own row, which is why the members' row asks
    // for a split too.
    const std::string table =
        "id\tmodel\tscale\tpropsClass\tvelocity\tfiringRange\thitId\tsplitOpportunity\tsplitCount\tsplitAngle\t"
        "splitBulletId\tsplitTime\r\n"
        "7\tbullet/enemy_rifle.prefab\t1\tBullet\t10\t50\t1\tFlyTime\t2\t10\t0\t0.5\r\n";
    CombatTestKit kit(CombatTest::SeedOf("BulletSplit.FlyTime"), {{"battle/bullet/bullet", table}});
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    MonsterBase* shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 40}});
    engine::Ref<Bullet> bullet;
    BulletFactory::CreateBullet(7, shooter, [&](BaseBullet* b) { bullet = dynamic_cast<Bullet*>(b); });
    for (int i = 0; i < 20 && !bullet; ++i) kit.Step();
    ASSERT_TRUE(bullet);
    bullet->NeedSplit = true;
    bullet->Shoot({0, 1, 20}, {1, 0, 0}, 1);
    int frames = 0;
    // The limit of 100 frames, 2 s of flight, ends the loop if the split never comes.
    while (!bullet->HasSplit() && frames < 100) {
        kit.Step();
        ++frames;
    }
    ASSERT_TRUE(bullet->HasSplit());
    EXPECT_GT(bullet->RunningTime(), 0.5f);
    // One frame of 0.02 s plus a little room for rounding: a split one frame late would fail here.
    EXPECT_LT(bullet->RunningTime(), 0.5f + 0.021f);

    std::vector<Bullet*> fan;
    // The search also finds the bullet that split, so it is left out. No frame is stepped since
    // the split, so the members must already exist.
    for (Bullet* b : engine::GameObject::FindObjectsOfType<Bullet>())
        if (b != bullet.Get()) fan.push_back(b);
    ASSERT_EQ(fan.size(), 2u);
    std::vector<float> yaws;
    for (Bullet* b : fan) {
        EXPECT_TRUE(b->IsSplitBullet);
        const engine::Vector3 d = b->Direction();
        // Yaw in degrees, 0 along +z and 90 along +x.
        yaws.push_back(std::atan2(d.x, d.z) * 57.29578f);
        // One frame of flight is 10 x 0.02 = 0.2 units, so the members start within about a
        // frame's move of the splitting bullet.
        EXPECT_NEAR(b->GetTransform()->Position().x, bullet->GetTransform()->Position().x, 0.25f);
    }
    // The search order is not relied on. With its own id the splitting bullet counts as a member,
    // so the fan is 3 and the two steps are +1 and -1 times 10 degrees.
    std::sort(yaws.begin(), yaws.end());
    EXPECT_NEAR(yaws[0], 80, 0.01f);             // +x is yaw 90: -10 degrees (to the left seen from above)
    EXPECT_NEAR(yaws[1], 100, 0.01f);            // +10: to the right
    EXPECT_DOUBLE_EQ(bullet->Direction().x, 1);  // the splitting bullet keeps its own
    // Another 1.2 s takes the members past their own split time of 0.5 s, yet short of the 5 s
    // end, so the three bullets are still there to count.
    for (int i = 0; i < 60; ++i) kit.Step();
    for (Bullet* b : fan) EXPECT_FALSE(b->HasSplit());
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<Bullet>().size(), 3u);
    BulletFactory::ClearAll();
}

}  // namespace

TEST_F(BulletFactoryTest, WarmMakesANewPoolOfWaitingBulletsThatRequestsTakeAtOnce) {
    // The queue is read with no frame stepped, so warming has to finish loading and building
    // within the call.
    BulletFactory::Warm(5, 3);
    ASSERT_TRUE(BulletFactory::CachePool().contains(5));
    const auto& queue = BulletFactory::CachePool().at(5)->Queue;
    ASSERT_EQ(queue.size(), 3u);
    for (const engine::Ref<BaseBullet>& waiting : queue) {
        ASSERT_TRUE(waiting.Get());
        EXPECT_TRUE(waiting->InCache);
        EXPECT_EQ(waiting->GetTransform()->Parent(), BulletFactory::CacheRoot());
    }
    // Served from the pool within the call, set up for its owner: no load, no new object.
    BaseBullet* got = nullptr;
    BulletFactory::CreateBullet(5, shooter, [&](BaseBullet* b) { got = b; });
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->InCache);
    EXPECT_EQ(got->MasterCreature(), shooter);
    EXPECT_EQ(BulletFactory::CachePool().at(5)->Queue.size(), 2u);
    // A pool in use is left as it is; the cap holds for a new one.
    BulletFactory::Warm(5, 10);
    // Three were warmed and one taken, which leaves 2; the second call does not top the queue up
    // to 10.
    EXPECT_EQ(BulletFactory::CachePool().at(5)->Queue.size(), 2u);
    // The pool must go first, since Warm leaves an existing one as it is and the cap would not be
    // reached.
    BulletFactory::ClearAll();
    BulletFactory::Warm(5, 1000);
    EXPECT_EQ(BulletFactory::CachePool().at(5)->Queue.size(), static_cast<size_t>(BulletFactory::OneCacheMax));
}

TEST_F(BulletFactoryTest, WarmLeavesUnknownIdsAndEmptyCountsWithoutAPoolOfBullets) {
    // Neither id has a row, so no holder is left behind, not even an empty one.
    BulletFactory::Warm(0, 5);
    BulletFactory::Warm(987654, 5);
    EXPECT_TRUE(BulletFactory::CachePool().empty());
    BulletFactory::Warm(5, 0);  // the model is held, nothing waits
    ASSERT_TRUE(BulletFactory::CachePool().contains(5));
    EXPECT_TRUE(BulletFactory::CachePool().at(5)->Queue.empty());
}
