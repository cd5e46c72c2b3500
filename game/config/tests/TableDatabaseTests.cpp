/*
 * Exercises the table loader from raw bytes to typed records: line and cell rules, encodings,
 * caching, comment removal, nearest-key lookup and hot table overrides. Small record types
 * declared here are registered with the type system, and the loader fills their fields from
 * fixture files or from texts passed to LoadByString. Errors are mostly reported through the log,
 * so tests open a LogCapture before the load they check. The reader, the cache, the hot tables and
 * the debug flag are global, and the fixture puts them back after each of its tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/script/PatchSigning.h"
#include "engine/text/Crypto.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/Dbg.h"

namespace {

// Has a field for each plain cell form: number, text, bool, list and nested list. Desc and hp
// start with values of their own, so a test can tell a cell that was missing or rejected from one
// that was read.
class LoaderItemDeploy : public Conditionable {
    ENGINE_TYPE(LoaderItemDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    bool elite = false;
    std::string Desc = "none";
    std::vector<int32_t> tags;
    std::vector<std::vector<int32_t>> rewards;
    int32_t hp = 5;
    // The field name itself starts with a prefix, which shows that the loader strips only one from
    // the header js_sz_label.
    std::string sz_label;
};

// An element of a JSON list cell. It is a plain record and not a Conditionable, so it cannot be a
// table row itself.
struct LoaderWeight {
    ENGINE_RECORD(LoaderWeight)
public:
    int32_t id = 0;
    int32_t weight = 0;
};

// labels and list have the same C++ type; only the attribute given to list at registration makes
// the loader treat their cells differently.
class LoaderListDeploy : public Conditionable {
    ENGINE_TYPE(LoaderListDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<int32_t> tags;
    std::vector<std::string> labels;
    std::vector<std::string> list;  // declared a list in the tables
};

class LoaderJsonDeploy : public Conditionable {
    ENGINE_TYPE(LoaderJsonDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<LoaderWeight> weights;
    std::string name;
};

}  // namespace

// The strings are the names that column headers must match once their prefix is removed, so they
// have to follow any change in the test tables.
ENGINE_REGISTER(LoaderItemDeploy) {
    r.Field("id", &LoaderItemDeploy::id);
    r.Field("name", &LoaderItemDeploy::name);
    r.Field("elite", &LoaderItemDeploy::elite);
    r.Field("Desc", &LoaderItemDeploy::Desc);
    r.Field("tags", &LoaderItemDeploy::tags);
    r.Field("rewards", &LoaderItemDeploy::rewards);
    r.Field("hp", &LoaderItemDeploy::hp);
    r.Field("sz_label", &LoaderItemDeploy::sz_label);
}
ENGINE_REGISTER(LoaderListDeploy) {
    r.Field("id", &LoaderListDeploy::id);
    r.Field("tags", &LoaderListDeploy::tags);
    r.Field("labels", &LoaderListDeploy::labels);
    r.Field("list", &LoaderListDeploy::list).FieldAttribute(TableDatabase::ListColumn);
}
ENGINE_REGISTER(LoaderWeight) {
    r.Field("id", &LoaderWeight::id);
    r.Field("weight", &LoaderWeight::weight);
}
ENGINE_REGISTER(LoaderJsonDeploy) {
    r.Field("id", &LoaderJsonDeploy::id);
    // Marks the cell as JSON objects, each filling one LoaderWeight by its registered names.
    r.Field("weights", &LoaderJsonDeploy::weights).JsonObjectField();
    r.Field("name", &LoaderJsonDeploy::name);
}

namespace {

constexpr const char* kFixtures = "game/config/tests/fixtures";

class TableDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { TableSource::SetReader(TableSource::Folder(kFixtures)); }
    void TearDown() override {
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
        // Without these two resets an override of test/items and the development flag would carry
        // over into later tests, which expect hp 10 from the fixture file.
        TableDatabase::ClearHotTables();
        Dbg::isDebugBuild = false;
    }
};

// Walks the table in its own order, so comparing the result checks the order of the rows as well
// as which keys exist.
std::vector<int32_t> Keys(const TableT<LoaderItemDeploy>& t) {
    std::vector<int32_t> keys;
    for (LoaderItemDeploy* d : t) keys.push_back(d->id);
    return keys;
}

TEST_F(TableDatabaseTest, LoadsTheFileFormat) {
    engine::LogCapture log;
    TableT<LoaderItemDeploy> t = TableDatabase::Load<LoaderItemDeploy>("test/items");
    ASSERT_TRUE(t);
    // Comments, the empty line and the keyless row are skipped; the last line has no CR LF;
    // the second 7 replaces the first in its place.
    EXPECT_EQ(Keys(t), (std::vector<int32_t>{1, 7, 2, 3, 4}));
    // The count is of distinct keys, so the repeated 7 counts once.
    EXPECT_EQ(t.count(), 5);

    LoaderItemDeploy* one = t.GetSection(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "Start");  // localised through the language table (English)
    EXPECT_TRUE(one->elite);
    EXPECT_EQ(one->Desc, "a\nb");
    EXPECT_EQ(one->tags, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(one->rewards, (std::vector<std::vector<int32_t>>{{101, 5}, {102, 1}}));
    EXPECT_EQ(one->hp, 10);
    EXPECT_EQ(one->sz_label, "L1");  // js_sz_label: one prefix removed

    EXPECT_EQ(t.GetSection(7)->name, "second");
    EXPECT_EQ(t.GetSection(7)->hp, 71);

    LoaderItemDeploy* two = t.GetSection(2);
    EXPECT_EQ(two->tags, (std::vector<int32_t>{5}));  // " [5]" is passed unchanged
    EXPECT_EQ(two->hp, 5);                            // "abc" rejected: the default stays
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "配置表配置错误  section:LoaderItemDeploy fieldInfo:int32 hp valueStr:abc"));
    // The row number counts lines of the file, including the comments and empty lines that are
    // skipped, so it can be looked up in an editor.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "table test/items, row 9, column 6 hp"));

    EXPECT_EQ(t.GetSection(3)->hp, 5);  // a short row keeps the defaults
    EXPECT_EQ(t.GetSection(3)->Desc, "none");
    EXPECT_FALSE(t.GetSection(4)->elite);
    EXPECT_EQ(t.GetSection(4)->hp, 40);  // extra cells ignored
    EXPECT_EQ(t.GetSection(9), nullptr);

    // Keys match by type: an int64 id finds nothing in an int32 table.
    EXPECT_EQ(t.GetSection(int64_t{1}), nullptr);
    EXPECT_EQ(t.table->md5.size(), 32u);
}

TEST_F(TableDatabaseTest, EncodingsByByteOrderMark) {
    auto gbk = TableDatabase::Load<LoaderItemDeploy>("test/items_gbk");
    ASSERT_TRUE(gbk);
    EXPECT_EQ(gbk.GetSection(1)->name, "中文名字");
    // UTF-8 without its mark is read as GBK: the text is not the same.
    auto nobom = TableDatabase::Load<LoaderItemDeploy>("test/items_nobom");
    ASSERT_TRUE(nobom);
    EXPECT_NE(nobom.GetSection(1)->name, "中文名字");
    // ASCII bytes mean the same in GBK and UTF-8, so keys and numbers survive the wrong decoding
    // even though the name does not.
    EXPECT_EQ(nobom.GetSection(1)->hp, 10);
}

TEST_F(TableDatabaseTest, TablesThatDoNotLoad) {
    engine::LogCapture log;
    EXPECT_FALSE(TableDatabase::Load<LoaderItemDeploy>("test/empty_first"));
    EXPECT_FALSE(TableDatabase::Load<LoaderItemDeploy>("test/no_key"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "test/no_key mainkey 不存在!!!"));
    EXPECT_FALSE(TableDatabase::Load<LoaderItemDeploy>("test/missing"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "配置表不存在:test/missing"));
    // A failed load leaves no entry behind in the cache.
    EXPECT_FALSE(TableDatabase::IsCached("test/missing"));

    // Saved with LF-only line ends: no line by the CR LF rule, and the log says why.
    EXPECT_FALSE(TableDatabase::LoadByString(LoaderItemDeploy::StaticType(), "id\tname\n1\ta\n", "test/lf", ""));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "test/lf: lines end in LF alone; table lines end in CR LF"));

    // With the reader reset nothing can supply the text. test/items must not have been loaded
    // earlier in this test, or the cache could answer instead. The message names the full resource
    // path, with the folder and extension added.
    TableSource::ResetReader();
    EXPECT_FALSE(TableDatabase::Load(LoaderItemDeploy::StaticType(), "test/items", true));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetTextResource failed:tables/test/items.tab"));
}

TEST_F(TableDatabaseTest, CacheAndUnload) {
    auto a = TableDatabase::Load(LoaderItemDeploy::StaticType(), "test/items", true);
    auto b = TableDatabase::Load(LoaderItemDeploy::StaticType(), "test/items", true);
    ASSERT_TRUE(a);
    // Equal pointers: the second load returned the cached table.
    EXPECT_EQ(a, b);
    Conditionable* oldRecord = a->GetSection(1);
    TableDatabase::UnLoad("test/items");
    auto c = TableDatabase::Load(LoaderItemDeploy::StaticType(), "test/items", true);
    // The old table is still held by a and b, so the new one cannot have been given its address
    // and the comparison means something. That is why they are reset only afterwards.
    EXPECT_NE(a, c);
    // With the test's own references dropped, the old record can stay alive only if something else
    // keeps it.
    a.reset();
    b.reset();
    // Records handed out before the unload stay readable.
    EXPECT_EQ(dynamic_cast<LoaderItemDeploy*>(oldRecord)->hp, 10);
}

TEST_F(TableDatabaseTest, JsonCellsAndTrailingTabs) {
    engine::LogCapture log;
    // The tab at the end of each line makes a fourth column without a name, which must be ignored.
    // The JSON in row 2 breaks off in the middle of an object.
    const std::string text =
        "id\tweights\tname\t\r\n"
        "1\t[{\"id\":5,\"weight\":2}]\tx\t\r\n"
        "2\t[{\"id\":\ty\t\r\n";
    auto t = TableDatabase::LoadByString(LoaderJsonDeploy::StaticType(), text, "test/json", "");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count(), 2);
    auto* one = dynamic_cast<LoaderJsonDeploy*>(t->GetSection(1));
    ASSERT_EQ(one->weights.size(), 1u);
    EXPECT_EQ(one->weights[0].weight, 2);
    auto* two = dynamic_cast<LoaderJsonDeploy*>(t->GetSection(2));
    EXPECT_TRUE(two->weights.empty());
    EXPECT_EQ(two->name, "y");  // the row is kept
    // A broken JSON cell is logged as Log, not Error, so a check that counts only errors does not
    // notice it.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "error json format: LoaderJsonDeploy list weights [{\"id\":"));
    // The digest is taken over the text exactly as passed in, before any line is dropped or cell
    // changed.
    EXPECT_EQ(t->md5, TableDatabase::CalcMD5CRC(text));
}

TEST(TableDatabase, Md5AndNames) {
    EXPECT_EQ(TableDatabase::CalcMD5CRC(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(TableDatabase::NormaliseName("sz_name"), "name");
    EXPECT_EQ(TableDatabase::NormaliseName("js_Params"), "Params");
    EXPECT_EQ(TableDatabase::NormaliseName("b_elite"), "elite");
    EXPECT_EQ(TableDatabase::NormaliseName("Desc__s"), "Desc");
    // One call removes one prefix, so a name with two keeps the second.
    EXPECT_EQ(TableDatabase::NormaliseName("js_sz_name"), "sz_name");
    // The flat name is also the key of a hot table: an override for test/items is added as
    // tables_test_items.tab.
    EXPECT_EQ(TableDatabase::FlatName("battle/gun/gunList"), "tables_battle_gun_gunList.tab");
}

TEST(TableDatabase, BracketCompletion) {
    struct Case {
        const char* cell;
        const char* open;
        const char* close;
        const char* text;
    };
    const Case cases[] = {
        {"1,2", "[", "]", "[1,2]"},
        {"  [1]", "[", "]", "  [1]"},
        {" ", "[", "]", "[ ]"},
        {"", "[", "]", "[]"},
        // Full-width and no-break spaces (from Chinese input methods) are white space too.
        {"\xE3\x80\x80[1]", "[", "]", "\xE3\x80\x80[1]"},
        {"\xC2\xA0{x=1}", "{", "}", "\xC2\xA0{x=1}"},
        {"\xE3\x80\x80x=1", "{", "}", "{\xE3\x80\x80x=1}"},
        {"\xE3\x80\x81[1]", "[", "]", "[\xE3\x80\x81[1]]"},  // an ideographic comma is not
    };
    // Leading white space is kept, not trimmed. The function looks past it for the opening bracket
    // and adds the pair only when that bracket is not the first thing found: "  [1]" stays as it
    // is, while " " becomes "[ ]".
    for (const Case& c : cases) EXPECT_EQ(TableDatabase::trimSpace(c.cell, c.open, c.close), c.text) << c.cell;
}

TEST_F(TableDatabaseTest, CellsAfterUnicodeSpacesAndListColumns) {
    engine::LogCapture log;
    const std::string text =
        "id\ttags\tlabels\tlist\r\n"
        "1\t\xE3\x80\x80[6,7]\t开始\t开始\r\n"
        "2\t\xC2\xA0[8]\t\t\r\n";
    auto t = TableDatabase::LoadByString(LoaderListDeploy::StaticType(), text, "test/lists", "");
    ASSERT_TRUE(t);
    auto* one = static_cast<LoaderListDeploy*>(t->GetSection(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->tags, (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(static_cast<LoaderListDeploy*>(t->GetSection(2))->tags, (std::vector<int32_t>{8}));
    // Row 2 leaves labels and list blank, so this also shows that blank cells are not errors.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // An array cell is localised; a list cell is not.
    EXPECT_EQ(one->labels, (std::vector<std::string>{"Start"}));
    // Both cells of row 1 hold the same text, so the attribute alone accounts for the difference.
    EXPECT_EQ(one->list, (std::vector<std::string>{"开始"}));
    // The game's two list columns.
    EXPECT_TRUE(MissionNewMonsterDeploy::StaticType().FindField("bossId")->HasAttribute(TableDatabase::ListColumn));
    EXPECT_FALSE(
        MissionNewMonsterDeploy::StaticType().FindField("newMonster")->HasAttribute(TableDatabase::ListColumn));
    EXPECT_TRUE(LuckyAdDeploy::StaticType().FindField("no_show_wave")->HasAttribute(TableDatabase::ListColumn));
}

// A wave's buff offer tells a blank cell (absent) from an empty list (no choice).
TEST_F(TableDatabaseTest, WaveBuffOfferTellsABlankCellFromAnEmptyList) {
    engine::LogCapture log;
    const std::string text =
        "id\tmission\twave\tcustomBuff\r\n"
        "1\t7\t1\t\r\n"
        "2\t7\t2\t[]\r\n"
        "3\t7\t3\t[4,5,6]\r\n"
        "4\t7\t4\t7,8\r\n";
    auto t = TableDatabase::LoadByString(MissionWaveDeploy::StaticType(), text, "test/waves", "");
    ASSERT_TRUE(t);
    struct Case {
        int32_t id;
        // The outer optional carries the distinction: nullopt for a blank cell, an empty vector
        // for []. Code that turns one into the other would lose it.
        std::optional<std::vector<int32_t>> offer;
    };
    const Case cases[] = {{1, std::nullopt},
                          {2, std::vector<int32_t>{}},
                          {3, std::vector<int32_t>{4, 5, 6}},
                          {4, std::vector<int32_t>{7, 8}}};
    for (const Case& c : cases) {
        auto* row = static_cast<MissionWaveDeploy*>(t->GetSection(c.id));
        ASSERT_NE(row, nullptr) << c.id;
        // Comparing optionals keeps nullopt and an empty vector apart. Row 4 has no brackets in
        // its cell, and 7,8 is read as [7,8].
        EXPECT_EQ(row->customBuff, c.offer) << c.id;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST(TableDatabase, RemoveComment) {
    engine::LogCapture log;
    const std::string text =
        "\xEF\xBB\xBF# comment\r\n"
        "id\tnote__s\tname\r\n"
        "\r\n"
        "1\tn1\ta\r\n"
        "#x\r\n"
        "2\tn2\r\n";
    // With true, columns whose header ends in __s are dropped. The mark, comments and empty lines
    // go in both modes, and each cell is followed by a tab, the last one too. The short row is
    // padded: "2, n2" lacks its name, so it leaves 2 and an empty cell.
    EXPECT_EQ(TableDatabase::RemoveComment(text, true), "id\tname\t\r\n1\ta\t\r\n2\t\t\r\n");
    EXPECT_EQ(TableDatabase::RemoveComment(text, false), "id\tnote__s\tname\t\r\n1\tn1\ta\t\r\n2\tn2\t\t\r\n");
    // The short row is reported although it is kept; the numbers are its cells and the header's
    // columns.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "wrong line:2\tn2 2!=3"));
}

TEST(TableDatabase, GetSectionEqualOrLess) {
    // Builds a table by hand, without the loader, from keys in ascending order. The record's id is
    // set to its key so that a result can be recognised.
    auto make = [](std::initializer_list<int32_t> keys) {
        auto t = std::make_shared<Table>();
        for (int32_t k : keys) {
            auto rec = std::make_unique<LoaderItemDeploy>();
            rec->id = k;
            t->SetSection(k, std::move(rec));
        }
        return t;
    };
    // Stands -1 in for null, which works because no key used here is negative.
    auto idOf = [](Conditionable* c) { return c ? dynamic_cast<LoaderItemDeploy*>(c)->id : -1; };
    // The table is a temporary that lives to the end of the expression, so idOf has to read the id
    // within it. For 25 among 10, 20 and 30 the nearest key not above it is 20; with 30 and 40
    // there is none and the result is null. A text key such as "15" is compared as a number.
    EXPECT_EQ(idOf(make({10, 20, 30})->GetSectionEqualOrLess(25)), 20);
    EXPECT_EQ(idOf(make({10, 20, 30})->GetSectionEqualOrLess(20)), 20);
    EXPECT_EQ(idOf(make({30, 40})->GetSectionEqualOrLess(25)), -1);
    EXPECT_EQ(idOf(make({0, 30, 40})->GetSectionEqualOrLess(25)), 0);
    EXPECT_EQ(idOf(make({10, 20})->GetSectionEqualOrLess("15")), 10);
    engine::LogCapture log;
    EXPECT_EQ(make({1})->GetSection(TableKey()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetSection Id Obj = null"));
}

TEST_F(TableDatabaseTest, HotTablesOnlyInDevelopmentBuilds) {
    engine::LogCapture log;
    const std::string hot = "id\thp\r\n1\t77\r\n";
    // Outside a development build the override is refused when it is added, so the load below
    // still reads the fixture's 10.
    EXPECT_FALSE(TableDatabase::AddHotTable("tables_test_items.tab", hot, TableDatabase::HotTableSource::Local));
    EXPECT_EQ(TableDatabase::Load<LoaderItemDeploy>("test/items").GetSection(1)->hp, 10);
    // An unsigned download is refused even in a development build.
    Dbg::isDebugBuild = true;
    EXPECT_FALSE(TableDatabase::AddSignedHotTable("tables_test_items.tab", hot, "bad signature", "1.0"));
    // A refused table leaves nothing in the map.
    EXPECT_TRUE(TableDatabase::hotTableDownload().empty());

    EXPECT_TRUE(TableDatabase::AddHotTable("tables_test_items.tab", hot, TableDatabase::HotTableSource::Local));
    // test/items was loaded with hp 10 above and has not been unloaded since; the reload is what
    // lets the next Load give 77.
    TableDatabase::ReLoadFromMemory();
    EXPECT_TRUE(log.Contains("tables_test_items.tab Reload"));
    EXPECT_EQ(TableDatabase::Load<LoaderItemDeploy>("test/items").GetSection(1)->hp, 77);

    // Unloading forces a fresh load, and the log line then proves that the text came from the
    // override map and not from the fixture folder.
    TableDatabase::UnLoadAll();
    EXPECT_EQ(TableDatabase::Load<LoaderItemDeploy>("test/items").GetSection(1)->hp, 77);
    EXPECT_TRUE(log.Contains("got tab from hotTableDownload tables_test_items.tab"));
    // Outside development builds the overrides are not read.
    Dbg::isDebugBuild = false;
    // The override is still in the map with the flag off. Without this unload the cached table
    // with 77 could be returned and the check would say nothing about the flag.
    TableDatabase::UnLoadAll();
    EXPECT_EQ(TableDatabase::Load<LoaderItemDeploy>("test/items").GetSection(1)->hp, 10);
}

TEST_F(TableDatabaseTest, SignedHotTables) {
    // A fixed seed of 32 bytes gives the same key pair on each run. The public key derived from it
    // has to be set before a signed table is added.
    const engine::Bytes seed(32, 7);
    engine::PatchSigning::SetPublicKey(*engine::Ed25519PublicKeyOf(seed));
    Dbg::isDebugBuild = true;
    // A downloaded file: UTF-8 with its mark, a comment, CR LF.
    const std::string file = "\xEF\xBB\xBF# hot\r\nid\thp\r\n1\t55\r\n";
    // The signature covers the file's bytes together with the version, so changing either one, as
    // the two calls below do, makes it fail.
    const std::string signature = *engine::PatchSigning::SignDetached(engine::AsBytes(file), "1.0", seed);
    {
        engine::LogCapture log;
        EXPECT_FALSE(
            TableDatabase::AddSignedHotTable("tables_test_items.tab", file, signature, "2.0"));  // other version
        EXPECT_FALSE(TableDatabase::AddSignedHotTable("tables_test_items.tab", file + "x", signature, "1.0"));
    }
    EXPECT_TRUE(TableDatabase::hotTableDownload().empty());
    ASSERT_TRUE(TableDatabase::AddSignedHotTable("tables_test_items.tab", file, signature, "1.0"));
    // What is stored is the cleaned text, without mark or comment and with a tab after each cell.
    // The signature belongs to the downloaded bytes, so it has to be checked before this cleaning.
    EXPECT_EQ(TableDatabase::hotTableDownload().at("tables_test_items.tab"), "id\thp\t\r\n1\t55\t\r\n");
    EXPECT_EQ(TableDatabase::Load<LoaderItemDeploy>("test/items").GetSection(1)->hp, 55);
    // TearDown does not touch the public key, so the test restores it itself.
    engine::PatchSigning::ResetPublicKey();
}

}  // namespace
