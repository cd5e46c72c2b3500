// Drop records, the shown items' rest, flight and pick-up, and the factory's pools.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/boot/GameScene.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/kernel/CommonObject.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/tests/DropFixture.h"
#include "game/progress/ItemSourceData.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

using engine::Vector3;

// Follows dropped items from their record to the pool. A record gets an id, a tile and, for
// equipment, its source data; the factory hands out an item, which shows the record, rests, flies
// to the hero and is picked up, and then goes back to the factory. The pools, the id counter and
// the set of enabled items are static, so the tests set the counter themselves and the base
// fixture clears the pools after each test. Items are mostly held through Ref, which reads as null
// once the object is destroyed.
class DropItemTest : public DropTestBase {};

// The counter rises before it is used, so a start at 1 gives 2 and 3. Tiles are 5 units wide and
// round down, also below zero: 12 gives 2, -0.5 gives -1, -5 gives -1 and 24.9 gives 4.
TEST_F(DropItemTest, RecordsTakeRisingIdsTheirTileAndTheEquipmentOfTheirType) {
    DropItemData::_uniqueIdSeq = 1;  // its value when the process starts
    auto first = DropItemData::NewDropData(Gold, {12, 3, -0.5f}, 7, 1, 45);
    auto second = DropItemData::NewDropData(Gold, {-5, 0, 24.9f}, 1, 1, 45);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Uid, 2);
    EXPECT_EQ(second->Uid, 3);
    EXPECT_EQ(first->Count, 7);
    EXPECT_EQ(first->Tid, Gold);
    EXPECT_EQ(first->Deploy, TableMgr::GetDeploy<ItemDeploy>(Gold));
    EXPECT_EQ(first->TileX, 2);
    EXPECT_EQ(first->TileZ, -1);
    EXPECT_EQ(second->TileX, -1);
    EXPECT_EQ(second->TileZ, 4);
    EXPECT_FALSE(first->NeedBuy);
    EXPECT_LT(engine::Quaternion::Angle(first->Rotate, engine::Quaternion::AngleAxis(45, Vector3::Up)), 0.01f);
    EXPECT_FALSE(first->ItemSourceData);

    {
        engine::LogCapture log;
        EXPECT_FALSE(DropItemData::NewDropData(987654, {}, 1, 1, 45));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "DropItem Table不存在的Id:987654"));
    }
    // The unknown id took 4 before it failed, so the next is 5. Ids rise but may have gaps.
    EXPECT_EQ(DropItemData::GetNewUniqueId(), 5) << "the failed record used an id too";

    auto gun = DropItemData::NewDropData(Pistol, {}, 1, 1, 45);
    ASSERT_TRUE(gun && gun->ItemSourceData);
    EXPECT_EQ(gun->ItemSourceData->ItemId, Pistol);
    // Dropping equipment the player owns copies its record, so a later change to the dropped one
    // does not reach the original.
    auto owned = DropItemData::DropItem(Pistol, gun->ItemSourceData, {1, 0, 1}, 45);
    ASSERT_TRUE(owned->ItemSourceData);
    EXPECT_NE(owned->ItemSourceData, gun->ItemSourceData) << "a copy of the owned record";
    EXPECT_EQ(owned->ItemSourceData->ItemId, Pistol);
    EXPECT_EQ(owned->Count, 1);

    gun->NeedBuy = true;
    gun->Count = 3;
    // The position moves without its tile: 40 would lie in tile 8, while the record keeps the 0 it
    // got at the origin. The copy must carry over that 0.
    gun->Pos = {40, 0, 40};
    auto copy = DropItemData::CopyDropData(gun.get());
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->Uid, owned->Uid);
    EXPECT_TRUE(copy->NeedBuy);
    EXPECT_EQ(copy->Count, 3);
    EXPECT_EQ(copy->Pos, Vector3(40, 0, 40));
    EXPECT_EQ(copy->TileX, gun->TileX) << "copied, not recomputed";
    ASSERT_TRUE(copy->ItemSourceData);
    EXPECT_NE(copy->ItemSourceData, gun->ItemSourceData);
}

TEST_F(DropItemTest, NewItemsAreNamedOnTheDropLayerWithAColliderAndShowTheirRecord) {
    DropItem* coin = Show(Gold, {3, 0, 4}, 5);
    ASSERT_TRUE(coin);
    engine::GameObject* go = coin->GetGameObject();
    EXPECT_EQ(go->Name(), "DropItem_" + TableMgr::GetDeploy<ItemDeploy>(Gold)->name);
    EXPECT_EQ(go->Layer(), Layers::DropItem);
    // The layer has to be set on the children too, as an object's layer does not pass down to them
    // by itself.
    for (engine::Transform* child : go->GetTransform()->Children()) EXPECT_EQ(child->GetGameObject()->Layer(), 17);
    EXPECT_TRUE(go->GetComponentInChildren<engine::BoxCollider>(true)) << "the coin template has no collider";
    EXPECT_EQ(coin->Deploy, TableMgr::GetDeploy<ItemDeploy>(Gold));
    EXPECT_EQ(coin->GetTransform()->Position(), Vector3(3, 0, 4));
    EXPECT_EQ(coin->UniqueId, static_cast<uint64_t>(coin->Data()->Uid));
    // The rest time is drawn at random for each item, so only its bounds can be checked.
    EXPECT_GE(coin->WaitSec(), DropItem::MinWaitSec);
    EXPECT_LE(coin->WaitSec(), DropItem::MaxWaitSec);
    EXPECT_TRUE(DropItem::EntitySet.Contains(coin));
    EXPECT_EQ(DropItem::GetDropItem(coin->Data()->Uid), coin);
    EXPECT_EQ(DropItem::GetDropItem(-1), nullptr);

    coin->AddFirstForce();
    Physics_Mgr* physics = Physics_GameObject::GetPhysicsMgr(go);
    ASSERT_TRUE(physics);
    EXPECT_EQ(physics->RelativeTorque(), Vector3(0, 0, 10));
    // Velocity times mass gives back the impulse, so the bounds hold whatever mass the body has.
    // Upwards it lies between 0.4 x 3 = 1.2 and 6, sideways it is at most 6; the small margin is
    // for float rounding.
    const Vector3 v = physics->PhysicsRigidBody()->Velocity() * physics->mass();
    EXPECT_GE(v.y, 0.4f * 3 - 1e-3f);
    EXPECT_LE(v.y, 6 + 1e-3f);
    EXPECT_LE(std::sqrt(v.x * v.x + v.z * v.z), 6 + 1e-3f);
}

// StartFly is only a request and is ignored while the item rests. It is refused at once and after
// 0.5 s, and accepted after 1.6 s in all, which is past the longest rest.
TEST_F(DropItemTest, AnItemRestsThenFliesFasterEachFrameAndIsPickedWithinOneUnit) {
    const int64_t money = PlayerDataMgr::Money();
    DropItem* diamond = Show(Diamond, hero->Center() + Vector3(0, 0, 12), 9);
    ASSERT_TRUE(diamond);
    diamond->AddFirstForce();
    diamond->StartFly(hero);
    EXPECT_FALSE(diamond->InFly()) << "still resting";
    kit.StepSeconds(0.5f);
    diamond->StartFly(hero);
    EXPECT_FALSE(diamond->InFly()) << "at most 0.7 s";
    kit.StepSeconds(1.1f);
    diamond->StartFly(hero);
    ASSERT_TRUE(diamond->InFly());
    EXPECT_FALSE(Physics_GameObject::GetPhysicsMgr(diamond->GetGameObject())) << "no longer falls";
    // The first force has thrown the item about during its rest, so it is put back at a known 12
    // units before the flight is measured.
    diamond->GetTransform()->SetPosition(hero->Center() + Vector3(0, 0, 12));
    kit.Step();
    // The speed starts at 10 and is multiplied by 1.03 in each frame of flight, the first one
    // included.
    EXPECT_FLOAT_EQ(diamond->Speed(), 10.3f);
    kit.Step();
    EXPECT_FLOAT_EQ(diamond->Speed(), 10.3f * 1.03f);
    const uint32_t parkedBefore = static_cast<uint32_t>(DropItemFactory::ParkedCount(Diamond));
    // At 10.3 units a second or more, the 11 units to the pick-up distance take under 1.1 s. The
    // flight thus ends by distance, before the two-second limit could end it.
    kit.StepSeconds(1.5f);
    EXPECT_FALSE(diamond->InFly());
    EXPECT_EQ(PlayerDataMgr::Money(), money + 1) << "one diamond whatever the count";
    EXPECT_TRUE(diamond->InCache);
    EXPECT_EQ(DropItemFactory::ParkedCount(Diamond), static_cast<int32_t>(parkedBefore) + 1);
}

// 3000 units are too far to cover within the limit, so only the time-out can end this flight.
TEST_F(DropItemTest, AFlightOverTwoSecondsEndsInAPickUpAndNothingMovesWhilePaused) {
    const int64_t money = PlayerDataMgr::Money();
    DropItem* diamond = Show(Diamond, hero->Center() + Vector3(0, 0, 3000));
    ASSERT_TRUE(diamond);
    kit.StepSeconds(1.6f);
    diamond->StartFly(hero);
    ASSERT_TRUE(diamond->InFly());

    // Movement and flight time both follow the scaled clock. The checks up to the restore are
    // EXPECTs, which do not leave the test early, so the global scale is set back even when one
    // fails.
    engine::Time::SetTimeScale(0);
    const Vector3 at = diamond->GetTransform()->Position();
    kit.Step(200);
    EXPECT_EQ(diamond->GetTransform()->Position(), at);
    EXPECT_TRUE(diamond->InFly()) << "no time-out while paused";
    engine::Time::SetTimeScale(1);

    // 1.9 s and then 0.2 s put the end on either side of two seconds, which also shows that the
    // paused frames were not counted.
    kit.StepSeconds(1.9f);
    EXPECT_TRUE(diamond->InFly());
    EXPECT_NE(diamond->GetTransform()->Position(), at);
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(diamond->InFly());
    EXPECT_EQ(PlayerDataMgr::Money(), money + 1);
    EXPECT_GT((diamond->GetTransform()->Position() - hero->Center()).Magnitude(), 100) << "picked where it was";
}

// The flag is set on the record after the item was shown, so the item must read it from there as
// it ticks. The margin of 0.5 degrees equals 1/60 s of turning.
TEST_F(DropItemTest, ANeedBuyItemTurnsThirtyDegreesASecond) {
    DropItem* coin = Show(Gold, {0, 0, 6});
    ASSERT_TRUE(coin);
    coin->Data()->NeedBuy = true;
    const engine::Quaternion start = coin->GetTransform()->Rotation();
    kit.StepSeconds(1.0f);
    EXPECT_NEAR(engine::Quaternion::Angle(start, coin->GetTransform()->Rotation()), 30, 0.5f);
}

TEST_F(DropItemTest, TheFactoryParksFiveAnItemOnceAndReleasesTheOldestHolders) {
    // All six are made before any is returned, so none of them can be a reused one.
    std::vector<engine::Ref<DropItem>> coins;
    for (int i = 0; i < 6; ++i) coins.emplace_back(Create(Gold));
    for (const auto& coin : coins) ASSERT_TRUE(coin.Get());
    for (int i = 0; i < 5; ++i) DropItemFactory::DestroyDropItem(coins[static_cast<size_t>(i)].Get(), true);
    // This item is already parked. Queued twice, it could later be handed to two callers as if it
    // were two items.
    DropItemFactory::DestroyDropItem(coins[0].Get(), true);
    EXPECT_EQ(DropItemFactory::ParkedCount(Gold), 5) << "a second take-back parks nothing";
    // Five coins are waiting already, which is the limit for one item id, so this one is destroyed
    // instead of parked.
    DropItemFactory::DestroyDropItem(coins[5].Get(), true);
    EXPECT_FALSE(coins[5].Get()) << "the sixth is destroyed";
    engine::Transform* root = DropItemFactory::CacheRoot();
    EXPECT_EQ(root->GetGameObject()->Name(), "DropItemFactory");
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    EXPECT_EQ(coins[0].Get()->GetTransform()->Parent(), root);
    EXPECT_FALSE(DropItem::EntitySet.Contains(coins[0].Get())) << "parked items are disabled";

    // The oldest comes out at once, under the scene root and enabled again.
    DropItem* handed = nullptr;
    // A parked item needs no loading, so the callback runs inside the call and no frame has to be
    // stepped. The queue is first in, first out, hence the coin returned first.
    DropItemFactory::CreateDropItem(Gold, [&](DropItem* item) { handed = item; });
    EXPECT_EQ(handed, coins[0].Get());
    EXPECT_FALSE(handed->InCache);
    EXPECT_EQ(handed->GetTransform()->Parent(), GameScene::Root());
    EXPECT_TRUE(DropItem::EntitySet.Contains(handed));

    // Without a pool an item is destroyed.
    DropItemFactory::DestroyDropItem(handed, false);
    EXPECT_FALSE(coins[0].Get());

    // Holders in the order of their last return; a count of 0 releases none.
    DropItem* diamond = Create(Diamond);
    ASSERT_TRUE(diamond);
    DropItemFactory::DestroyDropItem(diamond, true);
    // The return times are set by hand, as both holders were used within the same moment. Gold is
    // now the older one and must be released first.
    DropItemFactory::CachePool[Gold]->BackToPoolTime = 1;
    DropItemFactory::CachePool[Diamond]->BackToPoolTime = 2;
    DropItemFactory::ReleasePool(0);
    DropItemFactory::ReleasePool(-1);
    EXPECT_EQ(DropItemFactory::CachePool.size(), 2u);
    const engine::Ref<DropItem> parkedCoin = coins[1];
    DropItemFactory::ReleasePool(1);
    EXPECT_FALSE(DropItemFactory::CachePool.contains(Gold));
    EXPECT_FALSE(parkedCoin.Get()) << "parked items go with their holder";
    EXPECT_TRUE(DropItemFactory::CachePool.contains(Diamond));
    // Asking for more holders than there are simply empties the pool.
    DropItemFactory::ReleasePool(10);
    EXPECT_TRUE(DropItemFactory::CachePool.empty());
}

// Items in use go back to the pool without being picked up and give up their record, which makes
// them ready for another one. ClearAll then destroys the parked objects as well as their holders.
TEST_F(DropItemTest, BackAllToPoolAndClearAll) {
    engine::Ref<DropItem> a = Show(Gold, {0, 0, 2});
    engine::Ref<DropItem> b = Show(Gold, {0, 0, 3});
    ASSERT_TRUE(a.Get() && b.Get());
    DropItemFactory::BackAllToPool();
    EXPECT_TRUE(a.Get()->InCache && b.Get()->InCache);
    EXPECT_FALSE(a.Get()->Inited());
    EXPECT_EQ(DropItemFactory::ParkedCount(Gold), 2);
    DropItemFactory::ClearAll();
    EXPECT_FALSE(a.Get());
    EXPECT_FALSE(b.Get());
    EXPECT_TRUE(DropItemFactory::CachePool.empty());
}

TEST_F(DropItemTest, FailedCreationsAnswerNullAndDeadParkedItemsAreSkipped) {
    // An unknown id, and a row whose template does not load: the callback always runs.
    {
        engine::LogCapture log;
        bool answered = false;
        EXPECT_FALSE(Create(987654, &answered));
        EXPECT_TRUE(answered);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "dropitem id : 987654 not exist"));
        AddRow(990001, EItemType::Gold, "drop/none_such.prefab", true);
        // Still true from the first attempt, so it is cleared to show that this callback ran by
        // itself.
        answered = false;
        EXPECT_FALSE(Create(990001, &answered, 40));
        EXPECT_TRUE(answered);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "dropitem id : 990001"));
        EXPECT_FALSE(DropItemFactory::CachePool.contains(990001)) << "the next creation loads again";
    }

    // A parked item destroyed by other means is dropped from the queue.
    engine::Ref<DropItem> a = Create(Gold);
    engine::Ref<DropItem> b = Create(Gold);
    DropItemFactory::DestroyDropItem(a.Get(), true);
    DropItemFactory::DestroyDropItem(b.Get(), true);
    // The queue still has an entry for this object. The factory has to check each entry as it
    // takes it out and go on to the next, or it would hand out a dead item.
    CommonObject::DestroyObj(a.Get());
    DropItem* handed = nullptr;
    DropItemFactory::CreateDropItem(Gold, [&](DropItem* item) { handed = item; });
    EXPECT_EQ(handed, b.Get());
    CommonObject::DestroyObj(b.Get());
    // Both coins are gone and the holder has nothing left to give, so the factory has to build an
    // item as it did the first time.
    EXPECT_TRUE(Create(Gold)) << "an emptied queue makes a new item";
}

}  // namespace
