// The equipment record: creation, ids, bag and slot moves, saving and reading back, the
// pieces' numbers and affix draws, new marks, skins and the gun list.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/CostItemDataBase.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/tests/StorageTestSupport.h"

namespace {

// Bundled rows: guns 10001 (starting gun), 10002 (skin 1), 10003; helmet 50001,
// clothes 50002, ornament 50003 (ornament row 1), grenade 30001.
class EquipTest : public ::testing::Test {
protected:
    // Storage and the table reader are set up before the manager is reset, so whatever the test
    // loads comes from the test's storage and the bundled tables. The event and call lists are
    // static and outlive a test; they are emptied here because the tests read their last entry.
    void SetUp() override {
        storagetest::UsePersistent();
        TableSource::SetReader(TableSource::Folder("content"));
        EquipDataMgr::ResetForTesting();
        LogMgr::RecordForTesting = true;
        LogMgr::Events.clear();
        SDKUtils::Calls.clear();
        GameEventCenter::AddListener(
            "Equip_Changed", +[](const EventArg&) { ++changed; });
        changed = 0;
    }
    // Dropping the loaded tables matters as much as resetting the manager: several tests overwrite
    // fields of table rows in place, and the next test has to read them fresh.
    void TearDown() override {
        GameEventCenter::RemoveListener("Equip_Changed");
        LogMgr::RecordForTesting = false;
        EquipDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    // Saving happens in EquipDataMgr::Update, so it is called once for every engine frame. The
    // loop ends on the first frame at or after the target and can run over by part of a frame.
    void StepSeconds(double seconds) {
        const double until = engine::Time::GameTimeAsDouble() + seconds;
        while (engine::Time::GameTimeAsDouble() < until) {
            engine.Step();
            EquipDataMgr::Update();
        }
    }
    // Returns null for a slot without an entry, so callers check before reading the piece. It
    // needs an existing record, since Data() is dereferenced directly.
    static std::shared_ptr<SlotInfo> Worn(EEquipSlot slot) {
        const auto* s = EquipDataMgr::Data()->EquipData.Find(slot);
        return s ? *s : nullptr;
    }
    // Builds a piece by hand, outside the bag and without an id, so that its attack and health are
    // exact numbers and not drawn from a table row. It has no ornament or grenade part; a test
    // that needs one attaches it.
    static std::shared_ptr<SlotInfo> Piece(int32_t itemId, int32_t level, int64_t atk, int64_t hp) {
        auto d = std::make_shared<ItemSourceData>();
        d->ItemId = itemId;
        d->Level = level;
        d->BaseAtk = atk;
        d->BaseHp = hp;
        return std::make_shared<SlotInfo>(EEquipSlot::None, d);
    }

    // Static because the listener is a captureless lambda turned into a function pointer and has
    // no access to the fixture object. Being static it survives from test to test, hence the reset
    // in SetUp.
    static inline int changed = 0;
    // GoogleTest makes a new fixture object for each test, so each one gets its own engine, built
    // before SetUp and destroyed after TearDown.
    engine::Engine engine{engine::EngineOptions{.fast = true}};
};

// The first id given out is 2 and goes to the starting gun; the next piece gets 3. The counter
// lives in the manager and starts over with it.
TEST_F(EquipTest, ANewRecordHoldsTheSeenStartingGunAndIdsCountFromTwoEachRun) {
    EXPECT_EQ(EquipDataMgr::AutoGenEquipInBag(10001, 1), nullptr);  // no record: logged, nothing
    EquipDataMgr::CreateEmptyData(4);
    EquipsSourceData* d = EquipDataMgr::Data();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->BagEquipData.size(), 1u);
    EXPECT_EQ(d->BagEquipData[0]->ItemData->ItemId, 10001);
    EXPECT_EQ(d->BagEquipData[0]->ItemData->Id, 2u);
    EXPECT_EQ(d->BagEquipData[0]->Slot, EEquipSlot::Bag);
    // The starting gun is marked as seen on creation, so a new player does not begin with a "new"
    // mark. A gun made later through AutoGenEquipInBag does get one, as checked below.
    EXPECT_FALSE(EquipDataMgr::CheckItemIsNew(10001));
    EXPECT_FALSE(EquipDataMgr::CheckHasNew());
    EXPECT_TRUE(d->EquipData.Size() == 0 && d->BagItemData.Size() == 0 && d->SkinDic.Size() == 0);
    // Creating the record only flags it for saving; the write itself comes with a later Update.
    EXPECT_TRUE(EquipDataMgr::NeedSave());

    std::shared_ptr<SlotInfo> gun = EquipDataMgr::AutoGenEquipInBag(10002, 1);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->ItemData->Id, 3u);
    EXPECT_EQ(gun->ItemData->Tid, 1);
    EXPECT_EQ(gun->ItemData->BaseAtk, 35);
    EXPECT_TRUE(EquipDataMgr::CheckItemIsNew(10002));
    EXPECT_TRUE(EquipDataMgr::CheckHasNew());
    EquipDataMgr::RemoveItemIsNew(10002);
    EXPECT_FALSE(EquipDataMgr::CheckItemIsNew(10002));
    // Item id 0 counts as not new, so an empty cell can be asked about without a special case.
    EXPECT_FALSE(EquipDataMgr::CheckItemIsNew(0));

    // Creators and the bag refuse what they cannot make.
    engine::LogCapture log;
    EXPECT_EQ(EquipDataMgr::AutoGenEquipInBag(999999, 1), nullptr);
    EXPECT_TRUE(log.Contains("AutoGenEquip Deploy is null, dropItemId:999999"));
    // Row 30001 exists, so this is a refusal by type and not a failed lookup. Two messages follow,
    // one from the creator and one from the bag function that called it. Grenade data has its own
    // creator, used below.
    EXPECT_EQ(EquipDataMgr::AutoGenEquipInBag(30001, 1), nullptr);  // grenades never go to the bag
    EXPECT_TRUE(log.Contains("不支持生成在背包的装备：30001"));
    EXPECT_TRUE(log.Contains("AutoGenEquipInBag 错误，生成物品失败"));
    EXPECT_EQ(EquipDataMgr::CreateCommonEquipData(999999, 1), nullptr);
    EXPECT_TRUE(log.Contains("Item配置表找不到Id:999999"));
    std::shared_ptr<ItemSourceData> grenade = EquipDataMgr::CreateGrenadesData(30001, 1);
    ASSERT_NE(grenade, nullptr);
    ASSERT_NE(grenade->GrenadesSourceData, nullptr);
    // Only the starting gun and gun 10002 are in the bag; none of the refused calls left a
    // half-made piece behind.
    EXPECT_EQ(d->BagEquipData.size(), 2u);

    // A new run counts from 2 again.
    EquipDataMgr::ResetForTesting();
    EquipDataMgr::CreateEmptyData(4);
    EXPECT_EQ(EquipDataMgr::Data()->BagEquipData[0]->ItemData->Id, 2u);
}

TEST_F(EquipTest, ClonesShareTheirPartsAndClearKeepsTheSkin) {
    auto piece = std::make_shared<ItemSourceData>();
    piece->Id = 9;
    piece->ItemId = 50003;
    piece->Level = 4;
    piece->BaseAtk = 30;
    piece->SkinId = 2;
    piece->RandomWords = {1};
    piece->OrnamentSourceData = std::make_shared<OrnamentSourceData>();
    piece->OrnamentSourceData->BaseExtraHp = 0.2f;
    // Holding the first part keeps its memory in use. Without this reference it could be freed
    // during Clone, a new part could get the same address, and the comparison below would mean
    // nothing.
    const std::shared_ptr<OrnamentSourceData> original = piece->OrnamentSourceData;
    std::shared_ptr<ItemSourceData> copy = piece->Clone();
    EXPECT_NE(copy, piece);
    EXPECT_NE(piece->OrnamentSourceData, original);                  // replaced by its copy first ...
    EXPECT_EQ(copy->OrnamentSourceData, piece->OrnamentSourceData);  // ... then shared
    EXPECT_EQ(copy->Level, 4);
    EXPECT_EQ(copy->RandomWords, piece->RandomWords);
    // Clear resets the piece's numbers and lets go of its part, but does not touch the part
    // itself. That is why the clone, which shares it, still has it afterwards.
    piece->Clear();
    EXPECT_EQ(piece->Id, 0u);
    EXPECT_EQ(piece->Level, 0);
    EXPECT_EQ(piece->BaseAtk, 0);
    EXPECT_TRUE(piece->RandomWords.empty());
    EXPECT_EQ(piece->OrnamentSourceData, nullptr);
    EXPECT_EQ(piece->SkinId, 2);
    EXPECT_NE(copy->OrnamentSourceData, nullptr);  // the copy keeps its parts

    // The counter of a gun clip enforces no bound.
    CostItemDataBase clip(3, 5);
    // 3 - 4 leaves -1, and IsNull still holds, so it covers values below zero and not just zero.
    clip.Cost(4);
    EXPECT_EQ(clip.GetRemainValue(), -1);
    EXPECT_TRUE(clip.IsNull());
    // -1 + 10 gives 9, above the maximum of 5. The value is not cut back, and IsMax holds for
    // anything at or over the limit.
    clip.Add(10);
    EXPECT_TRUE(clip.IsMax());
    EXPECT_EQ(clip.Current, 9);
    EXPECT_FALSE(clip.IsInfinite());
}

TEST_F(EquipTest, SlotMovesFollowTheSlotRules) {
    EquipDataMgr::CreateEmptyData(4);
    std::shared_ptr<SlotInfo> starter = EquipDataMgr::Data()->BagEquipData[0];
    // Creating the record may already have sent the event, so counting starts again right before
    // the move.
    changed = 0;
    EquipDataMgr::AutoEquipFromBag(starter);
    ASSERT_NE(Worn(EEquipSlot::Weapon1), nullptr);
    EXPECT_NE(Worn(EEquipSlot::Weapon1), starter);  // a new SlotInfo for the slot
    // The slot has its own SlotInfo, but the piece's data is the same object. A change of level or
    // skin made through either one is seen through both.
    EXPECT_EQ(Worn(EEquipSlot::Weapon1)->ItemData, starter->ItemData);
    EXPECT_TRUE(EquipDataMgr::Data()->BagEquipData.empty());
    EXPECT_EQ(EquipDataMgr::GetEquipGunId(), 10001);
    EXPECT_EQ(changed, 1);
    ASSERT_FALSE(LogMgr::Events.empty());
    EXPECT_EQ(LogMgr::Events.back().name, "log_equip");
    // Type 1 stands for putting on; the same event with type 2 is logged when a piece is taken
    // off.
    EXPECT_EQ(LogMgr::Events.back().pairs, (std::vector<std::string>{"type", "1", "etype", "101", "itemid", "10001"}));

    // Ornaments fill Ornaments1, then Ornaments2; a third replaces the second.
    std::shared_ptr<SlotInfo> o1 = EquipDataMgr::AutoGenEquipInBag(50003, 1);
    std::shared_ptr<SlotInfo> o2 = EquipDataMgr::AutoGenEquipInBag(50003, 1);
    std::shared_ptr<SlotInfo> o3 = EquipDataMgr::AutoGenEquipInBag(50003, 1);
    EXPECT_TRUE(EquipDataMgr::CheckSlotValid(50003, EEquipSlot::Ornaments2));
    EquipDataMgr::AutoEquipFromBag(o1);
    EquipDataMgr::AutoEquipFromBag(o2);
    EXPECT_EQ(Worn(EEquipSlot::Ornaments1)->ItemData, o1->ItemData);
    EXPECT_EQ(Worn(EEquipSlot::Ornaments2)->ItemData, o2->ItemData);
    // Taken before the swap, because this very SlotInfo is what should turn up in the bag once the
    // third ornament pushes it out.
    std::shared_ptr<SlotInfo> second = Worn(EEquipSlot::Ornaments2);
    changed = 0;
    EquipDataMgr::AutoEquipFromBag(o3);
    EXPECT_EQ(Worn(EEquipSlot::Ornaments2)->ItemData, o3->ItemData);
    ASSERT_FALSE(EquipDataMgr::Data()->BagEquipData.empty());
    EXPECT_EQ(EquipDataMgr::Data()->BagEquipData.back(), second);  // the old piece, at the end
    EXPECT_EQ(second->Slot, EEquipSlot::Bag);
    EXPECT_EQ(changed, 2);  // o3 left the bag, the old piece entered it

    struct Case {
        int32_t item;
        EEquipSlot slot;
        bool valid;
    };
    // A gun is accepted for Weapon1 but not for Weapon2, while the ornament fits either ornament
    // slot. An item id without a row fits nowhere and returns false.
    for (const Case& c : {Case{10001, EEquipSlot::Weapon1, true}, Case{10001, EEquipSlot::Weapon2, false},
                          Case{50003, EEquipSlot::Ornaments1, true}, Case{50001, EEquipSlot::Helmet, true},
                          Case{50001, EEquipSlot::Clothes, false}, Case{999999, EEquipSlot::Weapon1, false}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(EquipDataMgr::CheckSlotValid(c.item, c.slot), c.valid);
    }

    engine::LogCapture log;
    // The piece pushed out above already lies in the bag. Taking it off or adding it again must
    // only log, since a second entry for the same SlotInfo would duplicate the item.
    const size_t bagSize = EquipDataMgr::Data()->BagEquipData.size();
    EquipDataMgr::TakeOffEquip(second);
    EXPECT_TRUE(log.Contains("TakeOffEquip 装备还在背包"));
    EquipDataMgr::AddEquipToBag(second);
    EXPECT_TRUE(log.Contains("AddItemToBag 物品已经在背包中"));
    EXPECT_EQ(EquipDataMgr::Data()->BagEquipData.size(), bagSize);
    // EquipGunFromBag accepts guns only, so a helmet is turned away with an error even when the
    // slot asked for is a real weapon slot.
    std::shared_ptr<SlotInfo> helmet = EquipDataMgr::AutoGenEquipInBag(50001, 1);
    EquipDataMgr::EquipGunFromBag(helmet, EEquipSlot::Weapon1);
    EXPECT_TRUE(log.Contains("EquipGunFromBag Error"));

    // Taking off moves the slot's own SlotInfo into the bag.
    std::shared_ptr<SlotInfo> worn = Worn(EEquipSlot::Weapon1);
    EquipDataMgr::TakeOffEquip(worn);
    EXPECT_EQ(Worn(EEquipSlot::Weapon1), nullptr);
    EXPECT_EQ(EquipDataMgr::Data()->BagEquipData.back(), worn);
    // With no gun in the slot the answer is -1 and not 0, so callers have to test for that value
    // before using it as an item id.
    EXPECT_EQ(EquipDataMgr::GetEquipGunId(), -1);
    EXPECT_EQ(LogMgr::Events.back().pairs[1], "2");
    // The first removal finds the piece and returns true. The second finds nothing, returns false
    // and logs, so removing twice does no damage.
    EXPECT_TRUE(EquipDataMgr::RemoveEquipFromBag(worn));
    EXPECT_FALSE(EquipDataMgr::RemoveEquipFromBag(worn));
    EXPECT_TRUE(log.Contains("RemoveItemFromBag 背包中没有此物品:3"));
}

TEST_F(EquipTest, SavesOncePerSecondReadsBackAndSurvivesABadRecord) {
    EquipDataMgr::CreateEmptyData(4);
    std::shared_ptr<SlotInfo> orn = EquipDataMgr::AutoGenEquipInBag(50003, 3);
    EquipDataMgr::AutoEquipFromBag(orn);
    EquipDataMgr::Data()->BagItemData[20001] = 7;
    EquipDataMgr::Data()->SkinDic[10002] = {1};
    // A little more than the one second between saves, so at least one save falls due.
    StepSeconds(1.1);
    ASSERT_TRUE(LocalStorage::Contains(EquipDataMgr::Key));

    LocalStorage::Remove(EquipDataMgr::Key);
    // Ten requests in a row should collapse into a single write, because a request only sets a
    // flag that Update acts on.
    for (int i = 0; i < 10; ++i) EquipDataMgr::SaveEquipData();
    int writes = 0;
    // Two and a half seconds leave room for more than one save. If the flag were not cleared after
    // writing, a second write would show up in this time.
    const double until = engine::Time::GameTimeAsDouble() + 2.5;
    while (engine::Time::GameTimeAsDouble() < until) {
        engine.Step();
        EquipDataMgr::Update();
        // The key is removed as soon as it appears, so every later write makes it appear again and
        // can be counted.
        if (LocalStorage::Contains(EquipDataMgr::Key)) {
            ++writes;
            LocalStorage::Remove(EquipDataMgr::Key);
        }
    }
    EXPECT_EQ(writes, 1);

    // Setting the record writes at once; it reads back the same.
    const std::string text = EquipDataMgr::Data()->ToJson();
    // Unlike SaveEquipData this does not wait for Update: the key must be present on the very next
    // line, with no frame stepped in between.
    EquipDataMgr::SetData(EquipDataMgr::Data());
    ASSERT_TRUE(LocalStorage::Contains(EquipDataMgr::Key));
    // Throws away the record in memory so that the comparison can only succeed with what was read
    // from storage.
    EquipDataMgr::ResetForTesting();
    EquipDataMgr::LoadEquipSourceData();
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    EXPECT_EQ(EquipDataMgr::Data()->ToJson(), text);
    std::shared_ptr<SlotInfo> back = Worn(EEquipSlot::Ornaments1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ItemData->Level, 3);
    ASSERT_NE(back->ItemData->OrnamentSourceData, nullptr);
    // Parts come back only where they belong: the ornament has its part with the buff, while the
    // grenade part stays null instead of turning into an empty object.
    EXPECT_TRUE(back->ItemData->OrnamentSourceData->BuffData.has_value());
    EXPECT_EQ(back->ItemData->GrenadesSourceData, nullptr);
    EXPECT_EQ(*EquipDataMgr::Data()->BagItemData.Find(20001), 7);

    // A record that cannot be read: logged with its text, copied aside, no record.
    for (const std::string& bad : {std::string("{\"EquipData\":{\"x\":{}}}"), std::string("[1]"),
                                   std::string("{\"BagItemData\":{\"1\":\"many\"}}"), std::string("not json")}) {
        SCOPED_TRACE(bad);
        EquipDataMgr::ResetForTesting();
        // The texts fail at different depths: a slot key that is not a slot, an array where an
        // object is expected, a word where a count is expected, and text that is not JSON at all.
        // They share one outcome, which keeps a damaged save from being loaded in part.
        LocalStorage::Write(EquipDataMgr::Key, bad);
        engine::LogCapture log;
        EquipDataMgr::LoadEquipSourceData();
        EXPECT_EQ(EquipDataMgr::Data(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, bad));
        EXPECT_TRUE(std::filesystem::exists(LocalStorage::GetErrKeyPath(EquipDataMgr::Key)));
        // Every operation then logs and does nothing.
        EXPECT_EQ(EquipDataMgr::GetEquipByItemId(10001), nullptr);
        // Without a record the getters return neutral values: null, zero attributes or an empty
        // list. The callers therefore need no check of their own, and the log tells why the values
        // are empty.
        EXPECT_EQ(EquipDataMgr::GetAttrData().Atk, 0);
        EXPECT_TRUE(EquipDataMgr::GetGunList(0).empty());
        EquipDataMgr::RemoveItemIsNew(1);
        EquipDataMgr::DoSaveData();
        EXPECT_TRUE(log.Contains("no equipment record"));
    }
}

TEST_F(EquipTest, LevelTotalsTruncateEachAddAndStopAtMaxLevel) {
    // The row is changed in place so that the expected totals do not depend on the bundled
    // numbers. A step of 12.7 is chosen for its fraction.
    ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(10001);
    ASSERT_NE(row, nullptr);
    row->AtkData = {100, 12.7f};
    row->MaxLevel = 4;
    struct Case {
        int32_t level;
        int64_t total, next;
    };
    // Each level adds 12.7 cut to 12, so level 4 has 100 + 3 * 12 = 136. Adding the fractions
    // first would give 138. At MaxLevel the next value equals the current one, because there is no
    // further step to show.
    for (const Case& c : {Case{1, 100, 112}, Case{2, 112, 124}, Case{4, 136, 136}}) {
        SCOPED_TRACE(c.level);
        std::shared_ptr<SlotInfo> s = Piece(10001, c.level, 100, 0);
        EXPECT_EQ(s->ItemData->GetTotalAtk(), c.total);
        EXPECT_EQ(s->ItemData->GetNextLevelAtk(), c.next);
        EXPECT_EQ(EquipDataMgr::GetBaseProp(s.get()).Atk, c.total);
    }

    // Raising a level: logged and reported; refused at MaxLevel.
    EquipDataMgr::CreateEmptyData(4);
    std::shared_ptr<SlotInfo> s = EquipDataMgr::Data()->BagEquipData[0];
    // One below the MaxLevel of 4 set above, so the first raise succeeds and the second must be
    // refused with the level unchanged.
    s->ItemData->Level = 3;
    EXPECT_TRUE(EquipDataMgr::AddLevel(s.get()));
    EXPECT_EQ(s->ItemData->Level, 4);
    ASSERT_FALSE(SDKUtils::Calls.empty());
    EXPECT_EQ(SDKUtils::Calls.back().prefix, "TrackEquipLevelUp");
    // std::any_cast throws when the stored type differs, so these lines check types as well as
    // values: the item id is sent as text and the level as an int32_t.
    EXPECT_EQ(std::any_cast<std::string>(SDKUtils::Calls.back().args[0]), "10001");
    EXPECT_EQ(std::any_cast<int32_t>(SDKUtils::Calls.back().args[2]), 4);
    EXPECT_EQ(LogMgr::Events.back().name, "log_equip_level");
    EXPECT_EQ(LogMgr::Events.back().pairs, (std::vector<std::string>{"itemid", "10001", "level", "4"}));
    engine::LogCapture log;
    EXPECT_FALSE(EquipDataMgr::AddLevel(s.get()));
    EXPECT_EQ(s->ItemData->Level, 4);
    EXPECT_TRUE(log.Contains("装备已经达到最大等级"));

    // Ornament factors: only the drawn one grows, by the row's third element per level.
    std::shared_ptr<SlotInfo> orn = Piece(50003, 3, 0, 0);
    orn->ItemData->OrnamentSourceData = std::make_shared<OrnamentSourceData>();
    // Only the attack factor is set, which makes it the drawn one. Level 3 is two steps above
    // level 1: 1.5 + 2 * 2.0 = 5.5. The other two stay at 0 whatever the level, so a zero base
    // means the ornament does not have that factor.
    orn->ItemData->OrnamentSourceData->BaseExtraAtk = 1.5f;
    EXPECT_FLOAT_EQ(orn->ItemData->GetTotalExtraAtk(), 1.5f + 2 * 2.0f);
    EXPECT_FLOAT_EQ(orn->ItemData->GetTotalExtraHp(), 0.0f);
    EXPECT_FLOAT_EQ(orn->ItemData->GetTotalExtraReduceDamage(), 0.0f);
}

TEST_F(EquipTest, TheWornTotalCountsTheBetterGunAndAppliesFactorsInFloat) {
    EquipDataMgr::CreateEmptyData(4);
    // Equip takes the data and the slot as given, without going through the bag. This allows a
    // second gun in Weapon2, a slot CheckSlotValid refuses for gun 10001.
    EquipDataMgr::Equip(Piece(10001, 1, 300, 900)->ItemData, EEquipSlot::Weapon1);
    EquipDataMgr::Equip(Piece(10002, 1, 500, 900)->ItemData, EEquipSlot::Weapon2);
    EquipDataMgr::Equip(Piece(50001, 1, 50, 1000)->ItemData, EEquipSlot::Helmet);
    std::shared_ptr<SlotInfo> orn = Piece(50003, 1, 0, 0);
    orn->ItemData->OrnamentSourceData = std::make_shared<OrnamentSourceData>();
    orn->ItemData->OrnamentSourceData->BaseExtraAtk = 0.1f;
    EquipDataMgr::Equip(orn->ItemData, EEquipSlot::Ornaments1);
    const AttrData a = EquipDataMgr::GetAttrData();
    // The stronger gun's 500 and the helmet's 50 make 550, and the ornament's factor of 0.1 raises
    // that to 605. The weaker gun's 300 is left out.
    EXPECT_EQ(a.Atk, 605);
    // Only the helmet's 1000 counts; the 900 health given to each gun does not enter the total.
    EXPECT_EQ(a.Hp, 1000);
    EXPECT_EQ(a.ReduceDmg, 0);
}

TEST_F(EquipTest, RandomRangesAndAffixDraws) {
    // The average of -1 and 1 is 0, which falls under the 0.01 limit, so the result is a fixed 0
    // and not some value between the two.
    EXPECT_FLOAT_EQ(EquipDataMgr::RandomFloatValue(-1, 1), 0.0f);
    EXPECT_FLOAT_EQ(EquipDataMgr::RandomFloatValue(2, 2), 2.0f);
    EXPECT_FLOAT_EQ(EquipDataMgr::RandomFloatValue(0.004f, 0.001f), 0.0f);  // below 0.01 the average is 0
    EXPECT_FLOAT_EQ(EquipDataMgr::GetAvg(1, 3), 2.0f);
    // Both ends are possible results, unlike a half-open range. The draw is repeated because a
    // single one would say little about the bounds.
    for (int i = 0; i < 50; ++i) {
        const int32_t v = EquipDataMgr::RandomIntValue(1, 2);
        EXPECT_TRUE(v == 1 || v == 2);
    }

    ItemDeploy row;
    EXPECT_FALSE(EquipDataMgr::RandomWord(3, &row).has_value());  // no candidates
    row.RandomWords = {1, 2};
    // Asking for zero words gives no value at all, the same as a row without candidates.
    EXPECT_FALSE(EquipDataMgr::RandomWord(0, &row).has_value());
    for (int i = 0; i < 20; ++i) {
        // Words are drawn without putting them back, so a row with two candidates yields two
        // different words even when three are asked for. The order depends on the draw, so only
        // the count and the difference are checked.
        std::optional<std::vector<int32_t>> words = EquipDataMgr::RandomWord(3, &row);
        ASSERT_TRUE(words.has_value());
        ASSERT_EQ(words->size(), 2u);  // both, in draw order; the third round finds the map empty
        EXPECT_NE((*words)[0], (*words)[1]);
    }
    // Takes the weight from every affix row. It has to come after the draws above, since the
    // change stays until the tables are unloaded in TearDown. The table may hold empty entries,
    // hence the null check.
    for (BattleWordDeploy* w : TableMgr::GetTable<BattleWordDeploy>())
        if (w) w->RandomValue = 0;
    std::optional<std::vector<int32_t>> none = EquipDataMgr::RandomWord(3, &row);
    // Here the result has a value but is empty: there were candidates, yet none could be drawn.
    // Callers have to tell this apart from the missing value returned when there was nothing to
    // draw from.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST_F(EquipTest, SkinsGunListAndDisplayEntries) {
    EquipDataMgr::CreateEmptyData(4);
    std::shared_ptr<SlotInfo> rifle = EquipDataMgr::AutoGenEquipInBag(10002, 1);
    // A second copy of the starting gun that stays in the bag, so the lookup by item id has to
    // choose between a worn piece and one in the bag.
    std::shared_ptr<SlotInfo> bagStarter = EquipDataMgr::AutoGenEquipInBag(10001, 1);
    EquipDataMgr::AutoEquipFromBag(EquipDataMgr::Data()->BagEquipData[0]);  // the first starter gun

    // Worn pieces come first, then the bag in order.
    EXPECT_EQ(EquipDataMgr::GetEquipByItemId(10001), Worn(EEquipSlot::Weapon1));
    EXPECT_EQ(EquipDataMgr::GetEquipByItemId(10002), rifle);
    EXPECT_EQ(EquipDataMgr::GetEquipByItemId(10003), nullptr);

    std::vector<EquipIconData> list = EquipDataMgr::GetGunList(0);
    size_t gunRows = 0;  // one entry per gun item, the enemies' rifle included
    // Counted from the table and not written as a number, so that a gun added to the content does
    // not break the test.
    for (const ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
        if (row && row->type == EItemType::Gun) ++gunRows;
    ASSERT_EQ(list.size(), gunRows);
    EXPECT_EQ(list[0].ItemId, 10001);
    EXPECT_EQ(list[0].Slot, Worn(EEquipSlot::Weapon1));
    EXPECT_EQ(list[1].Slot, rifle);
    // A gun the player does not own is still listed, with a null Slot. Code that walks the list
    // must check Slot before reading the piece; name and model are filled in from the tables.
    EXPECT_EQ(list[2].Slot, nullptr);
    EXPECT_TRUE(list[2].HasSkin);
    EXPECT_TRUE(list[2].WordList.empty());
    // The model comes from the gun table and the name from the item table, so an entry needs both
    // rows.
    EXPECT_EQ(list[2].Model, TableMgr::GetDeploy<GunDeploy>(2)->UiModel);
    EXPECT_EQ(list[2].Name, TableMgr::GetDeploy<ItemDeploy>(10003)->name);

    // Skins: an unowned one cannot be put on; 0 always can; a repeat activation logs once.
    int skinEvents = 0;
    static int* counter = nullptr;
    counter = &skinEvents;
    GameEventCenter::AddListener(
        "Equip_ChangeSkin", +[](const EventArg&) { ++*counter; });
    // Refused because the skin is not owned yet: the piece keeps skin 0 and no event is sent.
    EXPECT_FALSE(EquipDataMgr::ChangeSkin(rifle, 1));
    EXPECT_EQ(rifle->ItemData->SkinId, 0);
    // Skin 0 is already on, so the call succeeds without an event. The event reports a real
    // change, not a successful call.
    EXPECT_TRUE(EquipDataMgr::ChangeSkin(rifle, 0));
    EXPECT_EQ(skinEvents, 0);
    {
        engine::LogCapture log;
        // The second call must leave the list of owned skins at one entry, and its message is
        // counted so that a warning on the first call would fail the test too.
        EquipDataMgr::ActiveEquipSkin(rifle.get(), 1);
        EquipDataMgr::ActiveEquipSkin(rifle.get(), 1);
        size_t repeats = 0;
        for (const auto& m : log.Messages())
            if (m.text.find("已经激活了皮肤ID，请勿重复激活：1") != std::string::npos) ++repeats;
        EXPECT_EQ(repeats, 1u);
    }
    EXPECT_EQ(EquipDataMgr::Data()->SkinDic.Find(10002)->size(), 1u);
    EXPECT_EQ(rifle->ItemData->SkinId, 0);  // activation only makes the skin owned
    // The same call that failed before now succeeds, because the skin became owned in between.
    // Each real change, to skin 1 and back to 0, sends one event.
    EXPECT_TRUE(EquipDataMgr::ChangeSkin(rifle, 1));
    EXPECT_EQ(rifle->ItemData->SkinId, 1);
    EXPECT_EQ(skinEvents, 1);
    EXPECT_TRUE(EquipDataMgr::ChangeSkin(rifle, 0));
    EXPECT_EQ(skinEvents, 2);
    GameEventCenter::RemoveListener("Equip_ChangeSkin");

    // A display entry shows the skin row's texts for a skin id of 1 or more.
    const ItemSkinDeploy* skin = ItemSkinDeploy::GetDeploy(10002, 1);
    ASSERT_NE(skin, nullptr);
    EquipIconData entry(10002, 1, rifle);
    EXPECT_TRUE(entry.HasSkin);
    EXPECT_EQ(entry.Name, skin->Name);
    EXPECT_EQ(entry.Model, skin->UiModel);
    // Changing the id refreshes the entry at once: with 0 the name comes from the item row again
    // and not from the skin row.
    entry.SetSkinId(0);
    EXPECT_EQ(entry.Name, TableMgr::GetDeploy<ItemDeploy>(10002)->name);
    // Made with -1: never refreshed.
    EquipIconData blank(10002, -1, nullptr);
    // The fields keep their defaults even though item 10002 has a row, so such an entry must be
    // given a skin id before it is displayed.
    EXPECT_TRUE(blank.Name.empty());
    EXPECT_FALSE(blank.HasSkin);
    EXPECT_EQ(blank.Rarity, 0);
}

}  // namespace
