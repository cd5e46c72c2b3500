/*
 * Checks the bundled tables themselves: that headers and record classes match, that rows load
 * without complaints, that references between tables lead to existing rows, and that Chinese texts
 * have a translation. Several tests walk the kRegistered list, find each path through TableMgr and
 * load the table by its runtime type. Tables reached through a cell or an id are loaded
 * separately. A table added to the game has to be added to the list as well, or the walking tests
 * will not see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/AdSettingDeploy.h"
#include "game/config/BoxDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/config/Day7RewardsDeploy.h"
#include "game/config/HttpDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LanguageDeploy.h"
#include "game/config/LoadingTipDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/SensitiveWordDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/TypeToPlacement.h"
#include "game/config/tests/RecordsTestTables.h"

namespace {

// The registered tables of the mission, mode, street, item, hero, economy, rogue-like,
// lucky, season, purchase and system records.
const engine::TypeInfo* const kRegistered[] = {
    &SceneDeploy::StaticType(),
    &MissionDeploy::StaticType(),
    &MissionWaveDeploy::StaticType(),
    &MissionItemDropDeploy::StaticType(),
    &MissionGoldDropDeploy::StaticType(),
    &MissionExpDropDeploy::StaticType(),
    &MissionFirstPassDropDeploy::StaticType(),
    &MissionDifficultyDeploy::StaticType(),
    &DifficultyDeploy::StaticType(),
    &DifficultyPlusDeploy::StaticType(),
    &MissionNewMonsterDeploy::StaticType(),
    &MissionSoundDeploy::StaticType(),
    &MissionEndLinkDeploy::StaticType(),
    &BattleLevelDeploy::StaticType(),
    &PVPCfgDeploy::StaticType(),
    &PVPTierDeploy::StaticType(),
    &PVPMonsterDeploy::StaticType(),
    &PVPBoxDeploy::StaticType(),
    &EndlessCfgDeploy::StaticType(),
    &EndlessAddonDeploy::StaticType(),
    &EndlessMonsterDeploy::StaticType(),
    &EndlessRoundDeploy::StaticType(),
    &EndlessStageDeploy::StaticType(),
    &EndlessRewardDeploy::StaticType(),
    &EndlessRankRewardDeploy::StaticType(),
    &BoxShootDeploy::StaticType(),
    &StreetListDeploy::StaticType(),
    &StreetMissionDeploy::StaticType(),
    &ItemDeploy::StaticType(),
    &ItemSkinDeploy::StaticType(),
    &ItemSkinCfgDeploy::StaticType(),
    &OrnamentDeploy::StaticType(),
    &OrnamentBuffDeploy::StaticType(),
    &RoleDeploy::StaticType(),
    &LevelDeploy::StaticType(),
    &DefaultEquipDeploy::StaticType(),
    &DefaultDataDeploy::StaticType(),
    &RougeLikePoolDeploy::StaticType(),
    &RougeLikeMissionPoolDeploy::StaticType(),
    &RougeLikeBuffRarityPoolDeploy::StaticType(),
    &LuckyEventPoolDeploy::StaticType(),
    &LuckyEventDeploy::StaticType(),
    &LuckyEventBuffDeploy::StaticType(),
    &LuckyEventAttributeDeploy::StaticType(),
    &LuckyAngelBuffDeploy::StaticType(),
    &LuckyAngelCureDeploy::StaticType(),
    &LuckyDevilBuffDeploy::StaticType(),
    &LuckyDevilExtraBuffDeploy::StaticType(),
    &LuckyDevilLostHpDeploy::StaticType(),
    &LuckyZhuanPanDeploy::StaticType(),
    &LuckyZhuanPanEndlessDeploy::StaticType(),
    &LuckyTryWeaponDeploy::StaticType(),
    &LuckyTrySkillDeploy::StaticType(),
    &LuckyAdDeploy::StaticType(),
    &LuckyAdRewardDeploy::StaticType(),
    &LuckyAdHpDeploy::StaticType(),
    &LuckyAdProbDeploy::StaticType(),
    &LuckyAdHpEventDeploy::StaticType(),
    &SeasonDeploy::StaticType(),
    &SeasonBoxStyleDeploy::StaticType(),
    &MainBoxDeploy::StaticType(),
    &BoxDeploy::StaticType(),
    &DelayedBoxSpeedUpDeploy::StaticType(),
    &Day7RewardsDeploy::StaticType(),
    &Day7SettingDeploy::StaticType(),
    &ShopListDeploy::StaticType(),
    &ShopDiamondAdDeploy::StaticType(),
    &RechargeDeploy::StaticType(),
    &RechargeTimingBoxDeploy::StaticType(),
    &RechargeShopSalesDeploy::StaticType(),
    &RechargeNoAdsDeploy::StaticType(),
    &RechargeSwitchDeploy::StaticType(),
    &VipDeploy::StaticType(),
    &SubscribeTextDeploy::StaticType(),
    &LoadingTipDeploy::StaticType(),
    &AdSettingDeploy::StaticType(),
    &TypeToPlacement::StaticType(),
    &HttpDeploy::StaticType(),
    &LanguageDeploy::StaticType(),
};

// Bad cells and rows are logged as errors (or "error json format"); the bundled tables
// must have none.
void ExpectClean(const engine::LogCapture& log, const std::string& what) {
    for (const auto& m : log.Messages()) {
        // The type alone is not enough: the two text searches also catch these complaints when
        // they are logged below the error level.
        bool bad = m.type == engine::LogType::Error || m.text.find("error json format") != std::string::npos ||
                   m.text.find("wrong line") != std::string::npos;
        EXPECT_FALSE(bad) << what << ": " << m.text;
    }
}

// The normalised header of a bundled table file.
std::vector<std::string> HeaderOf(const std::string& path) {
    // Reads the raw file and not the loaded table, because after loading there is no trace of a
    // column that bound to nothing.
    std::optional<std::string> text = TableSource::Folder("content")("tables/" + path + ".tab");
    std::vector<std::string> names;
    // A missing file gives an empty list, which the caller reports as a missing header.
    if (!text) return names;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find("\r\n", start);
        // A line counts only when it is ended by CR LF, so a file with bare LF line ends has no
        // header here.
        if (end == std::string::npos) break;
        std::string line = text->substr(start, end - start);
        start = end + 2;
        // Blank lines and lines starting with # may come before the header; the first other line
        // is taken as the header.
        if (line.empty() || line[0] == '#') continue;
        size_t from = 0;
        for (;;) {
            size_t tab = line.find('\t', from);
            // For the last cell tab is npos, and the huge length is cut at the end of the line by
            // substr. "id\tname" gives "id" from 0 to 2, then "name" from 3 to the end.
            names.push_back(TableDatabase::NormaliseName(line.substr(from, tab - from)));
            // Tested after the name is stored, so the last column is not lost.
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        // Only the header is wanted; data rows are not read.
        break;
    }
    return names;
}

// The loader ignores a column that binds to nothing, so a misspelt column would go
// unnoticed: every column binds, and every field of the class has its column.
TEST(RecordsContent, EveryColumnBindsToAField) {
    for (const engine::TypeInfo* type : kRegistered) {
        const std::string* path = TableMgr::PathOf(type->FullName());
        // Fatal, since the path is dereferenced next. It ends the whole test, so the types after
        // an unregistered one are not checked in that run.
        ASSERT_NE(path, nullptr) << type->FullName() << " is not registered";
        std::vector<std::string> header = HeaderOf(*path);
        // An empty header would let the column loop below pass without checking anything.
        EXPECT_FALSE(header.empty()) << *path;
        // First direction: a misspelt column finds no field.
        for (const std::string& name : header) EXPECT_NE(type->FindField(name), nullptr) << *path << ": " << name;
        // Second direction: a field without a column would keep its default in every row and look
        // like real data.
        for (const engine::FieldInfo& field : type->Fields())
            EXPECT_NE(std::find(header.begin(), header.end(), field.name), header.end())
                << *path << " lacks " << field.name;
    }
}

TEST(RecordsContent, EveryTableLoadsCleanly) {
    RecordsTestTables tables;
    tables.Use();
    engine::LogCapture log;
    for (const engine::TypeInfo* type : kRegistered) {
        // Messages are cleared for each table, so that a complaint is reported under the path that
        // caused it.
        log.Clear();
        const std::string* path = TableMgr::PathOf(type->FullName());
        ASSERT_NE(path, nullptr) << type->FullName();
        // The type is known only at run time here, so the untyped table is used instead of the
        // template.
        std::shared_ptr<Table> table = TableMgr::GetTable(*type);
        ASSERT_NE(table, nullptr) << *path;
        EXPECT_GT(table->count(), 0) << *path;
        // A row may create a record of a derived class, so the test asks for IsA and not for an
        // equal type.
        for (const auto& section : *table) EXPECT_TRUE(section.record->GetType().IsA(*type)) << *path;
        ExpectClean(log, *path);
    }
}

TEST(RecordsContent, TablesLoadedByPathLoadCleanly) {
    RecordsTestTables tables;
    tables.Use();
    engine::LogCapture log;
    // These tables are not in kRegistered: the mission id selects the file.
    for (int32_t mission : {1, 2, 1000, 2001}) EXPECT_TRUE(MissionPropDeploy::GetTable(mission)) << mission;
    EXPECT_TRUE(SeasonTaskPoolDeploy::GetPoolTable(1));
    EXPECT_TRUE(SeasonRewardPoolDeploy::GetPoolTable(1));
    EXPECT_TRUE(SeasonRankPoolDeploy::GetPoolTable(1));
    TableT<SensitiveWordDeploy> words = TableDatabase::Load<SensitiveWordDeploy>("system/sensitiveWord");
    ASSERT_TRUE(words);
    // The ids have to run from 1 to the row count without a gap: three rows with the ids 1, 2 and
    // 4 would fail at 3.
    for (int32_t id = 1; id <= words.count(); ++id) EXPECT_NE(words.GetSection(id), nullptr) << id;
    for (ShopListDeploy* shop : TableMgr::GetTable<ShopListDeploy>()) {
        // The shop type decides which record class the table behind TabUrl is read with, so each
        // type needs its own getter.
        if (shop->ShopType == EShopType::Normal) {
            EXPECT_TRUE(shop->GetPoolTable()) << shop->TabUrl;
        }
        if (shop->ShopType == EShopType::RandomDebris) {
            EXPECT_TRUE(shop->GetRandomDebrisTable()) << shop->TabUrl;
        }
    }
    // Each hero has a table of its own, reached through the hero's record.
    for (RoleDeploy* hero : TableMgr::GetTable<RoleDeploy>()) EXPECT_TRUE(hero->PropsTable()) << hero->id;
    ExpectClean(log, "tables by path");
}

// The rows refer to each other: every referenced row exists.
TEST(RecordsContent, BundledRowsAreConsistent) {
    RecordsTestTables tables;
    tables.Use();
    // Both helpers only ask whether a row exists. Lines that read from the row fetch it again.
    auto item = [](int32_t id) { return TableMgr::GetDeploy<ItemDeploy>(id) != nullptr; };
    auto mission = [](int32_t id) { return TableMgr::GetDeploy<MissionDeploy>(id) != nullptr; };

    for (StreetMissionDeploy* sm : TableMgr::GetTable<StreetMissionDeploy>()) {
        // The mission id is the first number of each entry. An empty entry makes at() throw, which
        // fails the test instead of reading past the end.
        for (const auto& entry : sm->missions) {
            // Fatal, because the next line reads the scene type from that row.
            ASSERT_TRUE(mission(entry.at(0))) << sm->id;
            EXPECT_EQ(TableMgr::GetDeploy<MissionDeploy>(entry.at(0))->SceneType, sm->SceneType) << sm->id;
        }
        for (const auto& entry : sm->rewards) EXPECT_TRUE(item(entry.at(0))) << sm->id;
        // The mode entries (endless, versus, box shooting) belong to no street and drop nothing.
        if (sm->SceneType != ESceneType::Normal) continue;
        // The three drop tables are keyed by the id of the street mission, not by the id of the
        // mission it plays.
        EXPECT_NE(TableMgr::GetDeploy<StreetListDeploy>(sm->streetId), nullptr);
        EXPECT_NE(TableMgr::GetDeploy<MissionGoldDropDeploy>(sm->id), nullptr);
        EXPECT_NE(TableMgr::GetDeploy<MissionExpDropDeploy>(sm->id), nullptr);
        EXPECT_NE(TableMgr::GetDeploy<MissionItemDropDeploy>(sm->id), nullptr);
    }
    // The mode entries of the main city: street missions 1 and 2 play missions 1 and 2;
    // 101, 102 and 103 are the endless (mission 1000), versus and box-shooting (3001) entries.
    struct Entry {
        // A street mission, the mission its first entry must play, and the scene type it must
        // have.
        int32_t streetMission;
        int32_t mission;
        ESceneType type;
    };
    for (const Entry& e :
         {Entry{1, 1, ESceneType::Normal}, Entry{2, 2, ESceneType::Normal}, Entry{101, 1000, ESceneType::Endless},
          Entry{102, 2001, ESceneType::PVP}, Entry{103, 3001, ESceneType::ShootBox}}) {
        StreetMissionDeploy* sm = TableMgr::GetDeploy<StreetMissionDeploy>(e.streetMission);
        ASSERT_NE(sm, nullptr) << e.streetMission;
        EXPECT_EQ(sm->SceneType, e.type) << e.streetMission;
        // Guards the access to the first entry below.
        ASSERT_FALSE(sm->missions.empty()) << e.streetMission;
        EXPECT_EQ(sm->missions[0].at(0), e.mission) << e.streetMission;
    }
    for (StreetListDeploy* street : TableMgr::GetTable<StreetListDeploy>())
        EXPECT_NE(TableMgr::GetDeploy<RoleDeploy>(street->heroId), nullptr);
    for (MissionDeploy* m : TableMgr::GetTable<MissionDeploy>()) {
        if (m->SceneType == ESceneType::Normal || m->SceneType == ESceneType::Endless) {
            // WaveCount repeats what the wave table already says, so the two must agree: mission 2
            // has three wave rows and needs a WaveCount of 3. The cast avoids comparing a signed
            // with an unsigned number.
            EXPECT_EQ(static_cast<int32_t>(MissionWaveDeploy::GetDeployTableByMission(m->id).size()), m->WaveCount)
                << m->id;
            EXPECT_NE(TableMgr::GetDeploy<MissionSoundDeploy>(m->SoundId), nullptr) << m->id;
            // The difficulty row is found under the mission's own id, while the sound row goes
            // through a separate SoundId.
            EXPECT_NE(TableMgr::GetDeploy<MissionDifficultyDeploy>(m->id), nullptr) << m->id;
        }
    }
    for (PVPMonsterDeploy* w : TableMgr::GetTable<PVPMonsterDeploy>()) EXPECT_TRUE(mission(w->mission));
    // An add-on's hero buff is taken off and given again at every endless wave start, as a
    // wave buff; its enemy buff goes on every unit of its waves.
    for (EndlessAddonDeploy* a : TableMgr::GetTable<EndlessAddonDeploy>()) {
        // Zero or less means that the add-on gives no buff, so there is no reference to check.
        if (a->playerWaveBuff > 0) {
            const BuffDeploy* hero = TableMgr::GetDeploy<BuffDeploy>(a->playerWaveBuff);
            ASSERT_NE(hero, nullptr) << a->id;
            EXPECT_EQ(hero->BuffType, BuffDeploy::EBuffType::WaveBuff) << a->id;
        }
        if (a->buffId > 0) EXPECT_NE(TableMgr::GetDeploy<BuffDeploy>(a->buffId), nullptr) << a->id;
    }
    for (ItemDeploy* i : TableMgr::GetTable<ItemDeploy>())
        if (i->CanCompose()) {
            // ComposeItemId is asked only for items that can be composed; for the others there is
            // no target to look up.
            EXPECT_TRUE(item(i->ComposeItemId())) << i->id;
        }
    // The gun in the default equipment must be a real item.
    EXPECT_TRUE(item(DefaultEquipDeploy::Deploy()->GunItemId));
    // Goes through the record's own link, so the accessor is checked together with the id.
    for (RougeLikePoolDeploy* p : TableMgr::GetTable<RougeLikePoolDeploy>()) EXPECT_NE(p->buffDeploy(), nullptr);
    for (RechargeTimingBoxDeploy* b : TableMgr::GetTable<RechargeTimingBoxDeploy>())
        EXPECT_NE(TableMgr::GetDeploy<RechargeDeploy>(b->RechargeId), nullptr);
    for (RechargeShopSalesDeploy* s : TableMgr::GetTable<RechargeShopSalesDeploy>())
        EXPECT_NE(TableMgr::GetDeploy<RechargeDeploy>(s->RechargeId), nullptr);
    for (HttpDeploy* h : TableMgr::GetTable<HttpDeploy>())
        for (const std::string& url : {h->addr, h->logaddr, h->data_upload})
            if (!url.empty()) {
                // With a start position of 0, rfind can match only at the beginning, which makes
                // this a prefix test: 0 for a match and npos otherwise. Bundled addresses must
                // stay on the local machine, so an entry for a real server fails here.
                EXPECT_EQ(url.rfind("http://127.0.0.1:9/", 0), 0u) << url;
            }
}

}  // namespace

namespace {

// Looks at single bytes without decoding. "开" is E5 BC 80 and is found by its first byte.
// Continuation bytes lie between 80 and BF and cannot match by accident. Chinese punctuation such
// as "。" starts with E3, so a text of punctuation alone does not count.
bool HasChinese(const std::string& text) {
    // The bytes must be unsigned: with a signed char, values from 80 upwards are negative and the
    // comparison would fail.
    for (unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9) return true;  // lead bytes of the common CJK block in UTF-8
    return false;
}

// A new installation plays in English: every Chinese text cell of these tables has its
// English version in the language table.
TEST(RecordsContent, EveryChineseTextCellIsTranslated) {
    RecordsTestTables tables;
    tables.Use();
    for (const engine::TypeInfo* type : kRegistered) {
        // This table holds the Chinese source texts and is not translated itself, so it would fail
        // by design.
        if (type == &LanguageDeploy::StaticType()) continue;
        // Texts are replaced while the table loads, so a Chinese character left in a record means
        // that the language table has no English text for that cell.
        std::shared_ptr<Table> table = TableMgr::GetTable(*type);
        ASSERT_NE(table, nullptr);
        for (const auto& section : *table) {
            const Conditionable* record = section.record.get();
            // The fields are described relative to the listed type, while the record may be of a
            // derived class, so its address is converted first. The const_cast only satisfies the
            // parameter type; the record is just read afterwards.
            const void* object = record->GetType().Upcast(const_cast<Conditionable*>(record), *type);
            for (const engine::FieldInfo& field : type->Fields()) {
                // A field of another type gives null and is skipped, so lists and numbers are not
                // searched.
                if (const std::string* text = field.As<std::string>(object)) {
                    EXPECT_FALSE(HasChinese(*text))
                        << type->FullName() << " " << section.key.ToText() << " " << field.name << ": " << *text;
                }
            }
        }
    }
}

// The address reader sees the columns id, addr, logaddr, data_upload once the "__s"
// columns are removed.
TEST(RecordsContent, AddressTableReadsAsTheAddressReaderSeesIt) {
    // Uses the raw file again, because the address reader works on the text and not on table
    // records.
    std::optional<std::string> text = TableSource::Folder("content")("tables/system/http.tab");
    ASSERT_TRUE(text);
    std::string clean = TableDatabase::RemoveComment(*text, true);
    // Removing the comment columns leaves a tab behind the last kept name, and the expected header
    // includes it.
    EXPECT_EQ(clean.substr(0, clean.find("\r\n")), "id\taddr\tlogaddr\tdata_upload\t");
    // The placeholders {0} and {1} must come through unchanged, as the text is compared before
    // anything is filled in.
    EXPECT_NE(clean.find("http://127.0.0.1:9/config?channel={0}&platform={1}\t"), std::string::npos);
}

}  // namespace
