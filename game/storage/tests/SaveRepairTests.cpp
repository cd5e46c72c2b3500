// The repairs of a loaded save: pieces and items whose ids left the item table, and
// the list of streets with unlocked heroes, the sign-in heroes included.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/TableDatabase.h"
#include "game/hero/EquipedDataBase.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataFix.h"
#include "game/storage/tests/StorageTestSupport.h"

namespace {

// Puts stale or incomplete data straight into the player and equipment records, runs SaveDataFix
// over them, then checks what is left in the records and in the log. The fixture wraps the content
// reader so that two tables are edited in memory, which gives the street and sign-in cases known
// rows. The records, the current street and the table reader are static state shared by the tests,
// so SetUp() builds them anew and TearDown() puts them back.
constexpr int32_t kKnownGun = 10001;
constexpr int32_t kKnownItem = 20001;
// The two gone ids must stay absent from the item table. They differ so that the log lines for
// each can be told apart.
constexpr int32_t kGoneA = 987654;
constexpr int32_t kGoneB = 987655;

// The content row of `id` in a table text, with the first fields replaced.
std::string CopyRow(const std::string& table, const std::string& id, const std::string& newStart, int fields) {
    // The leading newline and trailing tab make the whole first field match, so "2" does not find
    // row "12". A row on the very first line is not found.
    size_t at = table.find("\n" + id + "\t");
    if (at == std::string::npos) return {};
    std::string row = table.substr(at + 1, table.find('\n', at + 1) - at - 1);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    size_t cut = 0;
    // Leaves `cut` one past the tab that ends field number `fields`. That needs at least one field
    // and as many tabs in the row, since a failed find wraps `cut` to 0.
    for (int i = 0; i < fields; ++i) cut = row.find('\t', cut) + 1;
    // Keeps the tab before the remaining fields: with "3\t3" and 2 fields, "2\tx\trest" becomes
    // "3\t3\trest".
    return newStart + row.substr(cut - 1) + "\r\n";
}

class SaveRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        storagetest::UsePersistent();
        // No reward here is the hero item 90001, so only the sign-in test can gain a street
        // through signed days.
        UseTables("[[1,100],[1,200],[1,300],[1,400],[1,500],[1,600],[1,700]]");
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        StreetDataMgr::CurrentStreetId = 1;
        PlayerDataMgr::CreatePlayerData(5, "dev-1");
        EquipDataMgr::CreateEmptyData(4);
    }
    void TearDown() override {
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        StreetDataMgr::CurrentStreetId = 1;
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    // The content tables with a third street and sign-in rewards row 1 as given.
    static void UseTables(const std::string& rewards) {
        TableSource::Reader content = TableSource::Folder("content");
        // Captured by value, because the reader is called long after UseTables() has returned.
        TableSource::SetReader([content, rewards](const std::string& path) -> std::optional<std::string> {
            std::optional<std::string> text = content(path);
            if (!text) return text;
            // The copied row is appended at the end, so the table text has to finish with a
            // newline or the row would join the last one.
            if (path.ends_with("ui/street/streetList.tab")) return *text + CopyRow(*text, "2", "3\t3", 2);
            if (path.ends_with("ui/7day/7DayRewards.tab")) {
                // Row 1 replaced.
                const size_t at = text->find("\n1\t");
                if (at == std::string::npos) return text;
                const size_t end = text->find('\n', at + 1);
                // Keeps everything up to the start of row 1 and resumes at its newline, so the
                // other rows stay as they were. The rewards fill both of the last two columns.
                return text->substr(0, at + 1) + "1\t-\t-\ta\tb\t[2,50]\t[2,200]\t" + rewards + "\t" + rewards + "\r" +
                       (end == std::string::npos ? std::string() : text->substr(end));
            }
            return text;
        });
        // Tables read through the previous reader must go, or a later UseTables() call in the same
        // test would have no effect.
        TableDatabase::UnLoadAll();
    }
    static std::shared_ptr<SlotInfo> Piece(EEquipSlot slot, int32_t itemId) {
        auto data = std::make_shared<ItemSourceData>();
        data->ItemId = itemId;
        return std::make_shared<SlotInfo>(slot, data);
    }
    static void SignDays(int32_t days, int32_t weekCount) {
        ::SignData sign;
        // Days are keyed from 1 without gaps; 0 days leaves Info empty.
        for (int32_t d = 1; d <= days; ++d) sign.Info.Set(d, 1700000000 + d);
        sign.SignWeekCount = weekCount;
        PlayerDataMgr::Data()->SignData = sign;
    }
};

TEST_F(SaveRepairTest, UnknownIdsAreDroppedEverywhereAndKnownOnesStay) {
    // The checks below read through this same pointer, so the repair has to edit the record in
    // place.
    EquipsSourceData* d = EquipDataMgr::Data();
    d->EquipData.Set(EEquipSlot::Weapon1, Piece(EEquipSlot::Weapon1, kKnownGun));
    d->EquipData.Set(EEquipSlot::Weapon2, Piece(EEquipSlot::Weapon2, kGoneA));
    // Gone pieces stand at both ends of the known one, so a removal that skips the neighbour of an
    // erased element or misses the last would show.
    d->BagEquipData = {Piece(EEquipSlot::Bag, kGoneA), Piece(EEquipSlot::Bag, kKnownGun),
                       Piece(EEquipSlot::Bag, kGoneB)};
    // Keys() is compared as a whole later, so nothing the new record began with may remain.
    d->BagItemData.Clear();
    d->BagItemData.Set(kGoneA, 3);
    d->BagItemData.Set(kKnownItem, 4);
    d->BagItemData.Set(kGoneB, 5);
    d->ItemNewRead = {kGoneB, kKnownGun, kGoneA};
    // Saved before the repair, so that NeedSave() at the end speaks for the repair and not for
    // this setup.
    PlayerDataMgr::DoSaveData();

    engine::LogCapture log;
    SaveDataFix::LoginFixData();

    // The slot's key itself must go, not just its piece.
    EXPECT_EQ(d->EquipData.Keys(), std::vector<EEquipSlot>{EEquipSlot::Weapon1});
    ASSERT_EQ(d->BagEquipData.size(), 1u);
    EXPECT_EQ(d->BagEquipData[0]->ItemData->ItemId, kKnownGun);
    EXPECT_EQ(d->BagItemData.Keys(), std::vector<int32_t>{kKnownItem});
    EXPECT_EQ(d->ItemNewRead, std::vector<int32_t>{kKnownGun});
    for (const char* step : {"【1】", "【2】", "【4】"})
        EXPECT_TRUE(log.Contains(engine::LogType::Error, step)) << step;
    // Each unknown item stack logged once.
    EXPECT_TRUE(log.Contains("【3】发现在配置表不存在的物品，删除背包中的， Id:987654"));
    EXPECT_TRUE(log.Contains("【3】发现在配置表不存在的物品，删除背包中的， Id:987655"));
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
}

TEST_F(SaveRepairTest, SoundSaveIsUntouched) {
    HeroDataMgr::Data();  // the hero record with its street list
    Sign7DayMgr::Data();  // and the sign-in record, both made on first use
    // Both snapshots follow the first use of the hero and sign-in records; taken earlier, they
    // would differ merely because the repair created those records.
    const std::string equip = EquipDataMgr::Data()->ToJson();
    const std::string player = PlayerDataMgr::Data()->ToJson();
    engine::LogCapture log;
    SaveDataFix::LoginFixData();
    EXPECT_EQ(EquipDataMgr::Data()->ToJson(), equip);
    EXPECT_EQ(PlayerDataMgr::Data()->ToJson(), player);
    EXPECT_FALSE(log.Contains("发现在配置表不存在"));
}

TEST_F(SaveRepairTest, NoEquipmentRecordNothingToRepair) {
    EquipDataMgr::ResetForTesting();
    // Must cope with a null record and, as the next check shows, must not create one.
    SaveDataFix::FixNotExistsEquip();
    EXPECT_EQ(EquipDataMgr::Data(), nullptr);
}

TEST_F(SaveRepairTest, MissingStreetListIsRebuiltUpToTheCurrentStreet) {
    // A stored hero record without its list: rebuilt.
    PlayerDataMgr::Data()->HeroData.emplace();
    // Street 3 exists only through the row that UseTables() adds.
    StreetDataMgr::CurrentStreetId = 3;
    SaveDataFix::FixUnlockedHeroData();
    ASSERT_TRUE(PlayerDataMgr::Data()->HeroData);
    EXPECT_EQ(PlayerDataMgr::Data()->HeroData->streetsOfUnlockedHeroes, (std::vector<int32_t>{1, 2, 3}));

    // No hero record at all: the new record's own list, street 1 only.
    PlayerDataMgr::Data()->HeroData.reset();
    // The current street is still 3, so a result of {1} shows that the new record's list was not
    // extended to it.
    SaveDataFix::FixUnlockedHeroData();
    ASSERT_TRUE(PlayerDataMgr::Data()->HeroData);
    EXPECT_EQ(PlayerDataMgr::Data()->HeroData->streetsOfUnlockedHeroes, std::vector<int32_t>{1});

    // A list that is there is left alone.
    StreetDataMgr::CurrentStreetId = 1;
    PlayerDataMgr::Data()->HeroData->streetsOfUnlockedHeroes = {1};
    SaveDataFix::FixUnlockedHeroData();
    EXPECT_EQ(PlayerDataMgr::Data()->HeroData->streetsOfUnlockedHeroes, std::vector<int32_t>{1});
}

TEST_F(SaveRepairTest, SignInHeroesOfSignedDaysUnlockTheirStreet) {
    struct Case {
        // The day whose reward is the hero item; the other six days give [1,100].
        int32_t heroDay;  // 1 to 7
        int32_t signedDays;
        // At 1 or more a full week has been signed, so day 5 counts even with 3 days signed now.
        int32_t weekCount;
        bool unlocked;
    } cases[] = {{2, 3, 0, true}, {5, 3, 0, false}, {5, 3, 1, true}, {2, 0, 0, false}, {3, 3, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero day " << c.heroDay << ", signed " << c.signedDays << ", weeks "
                                        << c.weekCount);
        std::string rewards = "[";
        for (int32_t day = 1; day <= 7; ++day)
            rewards += std::string(day > 1 ? "," : "") + (day == c.heroDay ? "[90001,1]" : "[1,100]");
        // For hero day 2 the text is [[1,100],[90001,1],[1,100],...]. It has to be in place before
        // the repair reads the table.
        UseTables(rewards + "]");
        PlayerDataMgr::Data()->HeroData.emplace();
        // With the list present and the current street at 1, street 2 can come only from the
        // sign-in hero.
        PlayerDataMgr::Data()->HeroData->streetsOfUnlockedHeroes = {1};
        SignDays(c.signedDays, c.weekCount);
        SaveDataFix::FixUnlockedHeroData();
        const std::vector<int32_t> expected = c.unlocked ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{1};
        EXPECT_EQ(PlayerDataMgr::Data()->HeroData->streetsOfUnlockedHeroes, expected);
    }
}

}  // namespace
