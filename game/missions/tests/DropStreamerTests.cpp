// The drop streamer's ranges and pacing, and the pick-up manager's attraction and gains.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/drops/PickItemMgr.h"
#include "game/missions/tests/DropFixture.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

using engine::Vector3;

// Gives the tests a drop mission to work in: a test enters a record into the mission's streamer,
// steps the kit until the item for that record's Uid shows, then drives the pick-up manager by
// hand. The gold counter and the camera are opt-in, because gold is attracted only while a counter
// view is registered and a test must be able to check both states.
class DropStreamerTest : public DropTestBase {
protected:
    void TearDown() override {
        // The registry is reached through the class and is not owned by the test, so an entry left
        // here would carry over. The gold test starts by expecting no open counter and would then
        // see one.
        XUI_Manager::InstDic.erase(&UiBattleGold::StaticType());
        DropTestBase::TearDown();
    }
    // A record of the id entered into the mission's streamer.
    std::shared_ptr<DropItemData> Enter(int32_t id, const Vector3& pos, int64_t count = 1) {
        // The returned record carries the Uid that item lookups, GetData and the tracking checks
        // all go by.
        std::shared_ptr<DropItemData> data = DropItemData::NewDropData(id, pos, count, 1, 45);
        Streamer()->EnterChunk(data);
        return data;
    }
    // True as soon as the streamer has taken the record up, which can be well before an item
    // exists: a record counts as loaded while its creation is still under way. Use AwaitShown when
    // the item itself is needed.
    bool Tracked(int32_t uid) { return Streamer()->IsWaiting(uid) || Streamer()->IsLoaded(uid); }
    // Steps until the item of the record shows (at most frames).
    DropItem* AwaitShown(int32_t uid, int frames = 40) {
        // Looks before stepping, so an item already shown costs no frame. When the frames run out
        // the result is null, which is why callers assert it first.
        for (int i = 0; i < frames && !DropItem::GetDropItem(uid); ++i) kit.Step();
        return DropItem::GetDropItem(uid);
    }
    // The battle gold counter open, its icon at pos; and a main camera.
    void OpenGoldView(const Vector3& pos) {
        engine::RectTransform* view = engine::RectTransform::Create("UiBattleGold");
        view->SetPosition(pos);
        XUI_Manager::InstDic[&UiBattleGold::StaticType()] = view->GetGameObject()->AddComponent<UiBattleGold>();
    }
    void MainCamera(const Vector3& pos) {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition(pos);
        cam->AddComponent<engine::Camera>();
    }
};

// The show and hide ranges differ on purpose: between 50 and 75 tiles an item keeps whatever state
// it has, so a hero moving around one border does not make it come and go.
TEST_F(DropStreamerTest, RecordsShowWithinFiftyTilesAndHideBeyondSeventyFive) {
    // Hero at tile (0, 0).
    struct Case {
        Vector3 pos;
        bool shown;
    };
    // Tiles are 5 units wide and round down: -248 / 5 = -49.6 gives -50, while -252 / 5 = -50.4
    // gives -51. The range holds per axis, so (50, -50) is in although its straight distance is
    // about 70.7 tiles.
    const Case cases[] = {{{252, 0, -248}, true},   // tiles (50, -50)
                          {{257, 0, 0}, false},     // 51
                          {{0, 0, -252}, false},    // -51
                          {{-250, 0, 254}, true}};  // (-50, 50)
    std::vector<int32_t> uids;
    for (const Case& c : cases) uids.push_back(Enter(Gold, c.pos)->Uid);
    kit.Step();
    // Checks tracking and not shown items, since creations are paced and one step is too short to
    // build them.
    for (size_t i = 0; i < uids.size(); ++i) EXPECT_EQ(Tracked(uids[i]), cases[i].shown) << i;

    // A shown item 75 tiles away stays; at 76 it is parked and its record kept.
    auto near = Enter(Gold, {2, 0, 2});
    DropItem* item = AwaitShown(near->Uid);
    ASSERT_TRUE(item);
    hero->GetTransform()->SetPosition({-373, 0, 0});  // tile -75
    kit.Step();
    EXPECT_TRUE(Streamer()->IsLoaded(near->Uid));
    EXPECT_EQ(DropItem::GetDropItem(near->Uid), item);
    hero->GetTransform()->SetPosition({-378, 0, 0});  // tile -76
    kit.Step();
    EXPECT_FALSE(Tracked(near->Uid));
    EXPECT_TRUE(item->InCache);
    // The record has to outlive its parked item; it is what lets the drop show again when the hero
    // returns.
    EXPECT_EQ(Streamer()->GetData(near->Uid), near.get());
    hero->GetTransform()->SetPosition({-240, 0, 0});  // tile -48: within 50 again
    DropItem* again = AwaitShown(near->Uid);
    ASSERT_TRUE(again);
    // Compares the record and not the item pointer, because the item shown now may be a different
    // one from the pool.
    EXPECT_EQ(again->Data(), near);
    EXPECT_TRUE(again->Inited());
}

TEST_F(DropStreamerTest, CreationsArePacedAndPooledItemsShowInOneStep) {
    DropItemChunkStreamer streamer;  // ticked by hand
    std::vector<std::shared_ptr<DropItemData>> records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(DropItemData::NewDropData(Gold, {static_cast<float>(i), 0, 3}, 1, 1, 45));
        streamer.EnterChunk(records.back());
    }
    // No kit step runs between these two updates, so the wait is counted in Update calls and not
    // in elapsed time.
    streamer.Update();
    EXPECT_EQ(streamer.CurrLoadingCount(), 0) << "the first eligible frame waits";
    streamer.Update();
    EXPECT_EQ(streamer.CurrLoadingCount(), 1) << "one load in flight";
    EXPECT_TRUE(streamer.IsLoaded(records[0]->Uid));
    EXPECT_EQ(streamer.WaitingCount(), 2);
    // Update comes before Step so that it runs with the load still in flight. The Step that
    // finishes the load also ends the loop, so no Update has yet counted towards the wait measured
    // below.
    for (int i = 0; i < 40 && streamer.CurrLoadingCount() > 0; ++i) {
        streamer.Update();  // no creation while one is under way
        EXPECT_FALSE(streamer.IsLoaded(records[1]->Uid));
        kit.Step();
    }
    ASSERT_EQ(streamer.CurrLoadingCount(), 0);
    ASSERT_TRUE(DropItem::GetDropItem(records[0]->Uid));
    for (int frame = 1; frame <= 3; ++frame) {
        streamer.Update();
        EXPECT_FALSE(streamer.IsLoaded(records[1]->Uid)) << frame;
    }
    streamer.Update();
    EXPECT_TRUE(streamer.IsLoaded(records[1]->Uid)) << "the fourth frame";

    // Two parked coins: the next step shows two records at once, and the third waits for
    // a new item.
    for (int i = 0; i < 40 && streamer.CurrLoadingCount() > 0; ++i) kit.Step();
    std::vector<engine::Ref<DropItem>> made;
    // The third coin is kept out of the pool, leaving two parked items for three records.
    for (int i = 0; i < 3; ++i) made.emplace_back(Create(Gold));
    DropItemFactory::DestroyDropItem(made[0].Get(), true);
    DropItemFactory::DestroyDropItem(made[1].Get(), true);
    DropItemChunkStreamer pooled;
    std::vector<std::shared_ptr<DropItemData>> batch;
    for (int i = 0; i < 3; ++i) {
        batch.push_back(DropItemData::NewDropData(Gold, {static_cast<float>(i), 0, 8}, 1, 1, 45));
        pooled.EnterChunk(batch.back());
    }
    // The first update is again the waiting frame. The second takes both parked coins at once and
    // starts one creation for the third record, which is therefore loaded but not yet shown.
    pooled.Update();
    pooled.Update();
    EXPECT_TRUE(DropItem::GetDropItem(batch[0]->Uid));
    EXPECT_TRUE(DropItem::GetDropItem(batch[1]->Uid));
    EXPECT_FALSE(DropItem::GetDropItem(batch[2]->Uid));
    EXPECT_TRUE(pooled.IsLoaded(batch[2]->Uid));
    EXPECT_EQ(pooled.CurrLoadingCount(), 1);
    for (int i = 0; i < 40 && pooled.CurrLoadingCount() > 0; ++i) kit.Step();
    EXPECT_TRUE(DropItem::GetDropItem(batch[2]->Uid));
}

TEST_F(DropStreamerTest, ARecordEnteredTwiceIsReplacedAndAFailedLoadDoesNotStopTheStreamer) {
    auto first = Enter(Gold, {1, 0, 1}, 4);
    // The copy keeps the Uid, and the Uid is the key: entering it replaces the first record, so
    // the count stays 1 and the lookup gives 9 instead of 4.
    auto replacement = std::make_shared<DropItemData>(*first);
    replacement->Count = 9;
    Streamer()->EnterChunk(replacement);
    Streamer()->EnterChunk(nullptr);
    EXPECT_EQ(Streamer()->RecordCount(), 1);
    EXPECT_EQ(Streamer()->GetData(first->Uid)->Count, 9);
    EXPECT_EQ(DropItemChunkStreamer::GetDataByPid(first->Uid), replacement.get());
    DropItem* shown = AwaitShown(first->Uid);
    ASSERT_TRUE(shown);
    // The item must hold the replacement itself; an item still bound to the first record would pay
    // out the old count.
    EXPECT_EQ(shown->Data(), replacement);

    engine::LogCapture log;
    AddRow(990002, EItemType::Gold, "drop/none_such.prefab", true);
    // Entered ahead of the good record. With one load in flight at a time, a failed creation that
    // never answered would keep the loading count at 1 and block what follows.
    auto broken = Enter(990002, {2, 0, 2});
    auto after = Enter(Gold, {3, 0, 2});
    DropItem* next = AwaitShown(after->Uid, 80);
    EXPECT_TRUE(next) << "the failed creation answered and the streamer went on";
    EXPECT_EQ(Streamer()->CurrLoadingCount(), 0);
    EXPECT_FALSE(DropItem::GetDropItem(broken->Uid));

    // Leaving the mission forgets every record.
    Streamer()->OnDestroy();
    EXPECT_EQ(Streamer()->RecordCount(), 0);
    EXPECT_FALSE(Tracked(after->Uid));
}

TEST_F(DropStreamerTest, GoldFliesToTheOpenCounterAndAddsItsCountAsMonsterGold) {
    MainCamera({0, 1, -10});
    PickItemMgr* picks = GamePlayer::PickItemMgr();
    struct GoldEvents {
        std::vector<int64_t> got;
        void On(const EventArg& arg) {
            // The pointer form of any_cast gives null for another payload type, so a wrongly typed
            // event is left out and shows up as a missing entry instead of an exception.
            if (const auto* gold = std::any_cast<int64_t>(&arg)) got.push_back(*gold);
        }
    } events;
    const GameEventCenter::EventListener listener(&events, &GoldEvents::On);
    GameEventCenter::AddListener("OnPickMonsterGold", listener);
    const int64_t goldBefore = mission->DropMgr()->MonsterGold;
    auto coin = Enter(Gold, {0, 0, 4}, 25);
    DropItem* item = AwaitShown(coin->Uid);
    ASSERT_TRUE(item);
    kit.StepSeconds(1.6f);
    picks->Update();
    EXPECT_FALSE(item->InFly()) << "no counter view: not attracted";
    OpenGoldView({0, 1, 0});
    // No time passes between this update and the one before it; the opened view is the sole
    // difference, so it is what starts the flight.
    picks->Update();
    ASSERT_TRUE(item->InFly());
    // Gold heads for a screen position and has no creature as target, unlike the helmet in the
    // next test, which flies to the hero.
    EXPECT_EQ(item->FlyToCreature(), nullptr);
    EXPECT_NE(item->TargetScreenPos(), Vector3::Zero);
    EXPECT_EQ(item->TargetScreenPos().z, 20);
    kit.StepSeconds(2.2f);
    EXPECT_FALSE(item->InFly());
    EXPECT_EQ(mission->DropMgr()->MonsterGold, goldBefore + 25);
    // The event carries the new total, not the gain of 25, and is sent once for the pick-up.
    EXPECT_EQ(events.got, std::vector<int64_t>{goldBefore + 25});
    EXPECT_EQ(Streamer()->GetData(coin->Uid), nullptr) << "collected";
    EXPECT_TRUE(item->InCache);
    GameEventCenter::RemoveListener("OnPickMonsterGold", listener);
}

TEST_F(DropStreamerTest, ArrivedItemsByKind) {
    PickItemMgr* picks = GamePlayer::PickItemMgr();
    const int64_t money = PlayerDataMgr::Money();
    const int64_t gold = mission->DropMgr()->MonsterGold;

    // A diamond: exactly one whatever the count, and collected.
    auto diamond = Enter(Diamond, {0, 0, 3}, 40);
    DropItem* d = AwaitShown(diamond->Uid);
    ASSERT_TRUE(d);
    // Calls the arrival handling directly, without attraction or flight.
    picks->PickUp(d);
    EXPECT_EQ(PlayerDataMgr::Money(), money + 1);
    EXPECT_EQ(Streamer()->GetData(diamond->Uid), nullptr);
    EXPECT_TRUE(d->InCache);

    // Equipment asking for automatic pick-up stays where it arrived and is attracted again.
    AddRow(990003, EItemType::Helmet, "drop/equip.prefab", true);
    auto helmet = Enter(990003, {0, 0, 5});
    DropItem* h = AwaitShown(helmet->Uid, 80);
    ASSERT_TRUE(h);
    kit.StepSeconds(1.6f);
    picks->Update();
    ASSERT_TRUE(h->InFly());
    EXPECT_EQ(h->FlyToCreature(), hero);
    kit.StepSeconds(1.0f);
    EXPECT_FALSE(h->InFly());
    EXPECT_FALSE(h->InCache);
    // The record stays and the item is not parked, so the next update can attract the same helmet
    // again.
    EXPECT_EQ(Streamer()->GetData(helmet->Uid), helmet.get());
    picks->Update();
    EXPECT_TRUE(h->InFly()) << "attracted again";

    // Kinds that are not collected log and stay.
    {
        engine::LogCapture log;
        AddRow(990004, EItemType::GunMonster, "drop/equip.prefab", false);
        auto odd = Enter(990004, {0, 0, 6});
        DropItem* o = AwaitShown(odd->Uid, 80);
        ASSERT_TRUE(o);
        picks->PickUp(o);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unknown DropItemType, Type Is :GunMonster"));
        EXPECT_EQ(Streamer()->GetData(odd->Uid), odd.get());
    }
    // Covers the diamond, the helmet and the odd kind together: none of them may touch the
    // mission's gold.
    EXPECT_EQ(mission->DropMgr()->MonsterGold, gold);

    // Without a hero nothing is applied.
    auto second = Enter(Diamond, {0, 0, 3});
    DropItem* s = AwaitShown(second->Uid, 80);
    ASSERT_TRUE(s);
    // Done last, since the cases above need the hero. The total stays at money + 1, the one being
    // the first diamond's.
    GamePlayer::SetActiveCharacter(nullptr);
    picks->PickUp(s);
    EXPECT_EQ(PlayerDataMgr::Money(), money + 1);
}

TEST_F(DropStreamerTest, AnEquipmentDropIntoASlotThatDoesNotFitChangesNothing) {
    PickItemMgr* picks = GamePlayer::PickItemMgr();
    auto gun = Enter(Pistol, {0, 0, 3});
    DropItem* g = AwaitShown(gun->Uid, 80);
    ASSERT_TRUE(g);
    engine::LogCapture log;
    // Taken once the pistol is shown, so an equal count afterwards means both refused calls left
    // the records alone.
    const int32_t records = Streamer()->RecordCount();
    picks->PickGun(g, EEquipSlot::Helmet);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "PickGun Error, Slot 不匹配:Slot:Helmet"));
    // The same pistol is refused here too, even though the slot's name goes with the method's.
    picks->PickSkill(g, EEquipSlot::Skill);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "PickSkill Error, Slot 不匹配:Slot:Skill"));
    EXPECT_EQ(Streamer()->RecordCount(), records);
    EXPECT_EQ(Streamer()->GetData(gun->Uid), gun.get());
    EXPECT_FALSE(g->InCache);
}

}  // namespace
