// JSON records: reading straight into described classes, writing in declaration order.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"

namespace {

// JSON holds these values in two forms: as a map key by name, so EndlessRecord writes "HEAD_HIT",
// and as a plain field by number, so Kind writes 4. Reading takes either form in both places.
// Renaming an enumerator therefore changes saved maps, and renumbering one changes saved fields.
enum class EEndlessEventType { ZHUANPAN = 1, SUCK_BLOOD = 2, INSTANT_KILL = 3, HEAD_HIT = 4, MAX_ZHUANPAN = 5 };
ENGINE_ENUM(EEndlessEventType, ZHUANPAN, SUCK_BLOOD, INSTANT_KILL, HEAD_HIT, MAX_ZHUANPAN)

struct ConsumeItem {
    ENGINE_RECORD(ConsumeItem)
public:
    int32_t ItemId = 0;
    // Must stay 64 bits wide: the golden record carries 8589934592, which is 2^33 and too large
    // for int32_t.
    int64_t ItemCount = 0;
};

// Shaped like the saved mission record: nullable texts, numbers, arrays and maps.
struct MissionRecord {
    ENGINE_RECORD(MissionRecord)
public:
    // The golden value 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold.
    // Had the reader or writer gone through double, it would come back as ...992.
    uint64_t Pid = 0;
    // The optional members keep null apart from an empty value: an unset one is written as null,
    // while the plain vector MasterList is written as [].
    std::optional<std::string> RoomID;
    std::optional<int64_t> TotalAddGold;
    std::optional<std::vector<float>> ItemGiveCount;
    int32_t LastWaveId = 0;
    int64_t Hp = 0;
    // Map keys become JSON strings but keep the map's numeric order, so 7 is written before 1001.
    // Sorted as text, "1001" would come first and the golden comparison would fail.
    std::optional<std::map<int32_t, int32_t>> BuffInfo;
    std::optional<std::vector<int32_t>> RoundList;
    std::optional<int64_t> EndlessScore;
    std::optional<std::map<EEndlessEventType, int32_t>> EndlessRecord;
    bool BEnterRandomStory = false;
    std::vector<int32_t> MasterList;
    std::optional<std::map<int32_t, std::vector<int32_t>>> NewMonster;
    std::optional<std::vector<ConsumeItem>> ConsumeData;
};

// Parameters with defaults, nested containers and a base.
struct ShotParam {
    ENGINE_ROOT_TYPE(ShotParam)
public:
    virtual ~ShotParam() = default;
    float Prob = 1;
    std::string Effect = "none";
};
// On writing, the base members Prob and Effect come first, then the members added here.
struct BurstParam : ShotParam {
    ENGINE_TYPE(BurstParam, ShotParam)
public:
    std::vector<std::vector<float>> Delays;  // list of float arrays
    std::vector<std::vector<int32_t>> Grid;  // arrays of arrays
    // A shorter JSON array is accepted and the remaining slots read 0, so [7, 8] gives {7, 8, 0}.
    // Four values do not fit and are an error.
    std::array<int32_t, 3> Slots{};
    ConsumeItem Cost;  // nested object
    EEndlessEventType Kind = EEndlessEventType::ZHUANPAN;
    engine::Vector3 Offset;
    // Written as one base64 string rather than an array of numbers. Text that is not base64 fails
    // the read.
    std::vector<uint8_t> Blob;
    // Holds free-form JSON. nlohmann::json sorts its object keys, so {"b":..., "a":...} is written
    // back with "a" first.
    nlohmann::json Extra;
    // Owned by this record. Reading an object makes a ShotParam that starts from its own defaults,
    // and null is accepted too, unlike for a plain number such as Prob.
    std::unique_ptr<ShotParam> Next;
    // Stored in JSON as a one-character string, "A", not as the character's number.
    char Grade = 'C';
    double Ratio = 0;
    // Reading checks the range: -128 fits, while 128 is refused instead of wrapping to -128.
    int8_t Small = 0;
    uint64_t Big = 0;
};

}  // namespace

// The strings are the JSON member names. The calls follow member order, which is also the order
// the expected texts need on writing.
ENGINE_REGISTER(ConsumeItem) { r.Field("ItemId", &ConsumeItem::ItemId).Field("ItemCount", &ConsumeItem::ItemCount); }
ENGINE_REGISTER(MissionRecord) {
    r.Field("Pid", &MissionRecord::Pid)
        .Field("RoomID", &MissionRecord::RoomID)
        .Field("TotalAddGold", &MissionRecord::TotalAddGold)
        .Field("ItemGiveCount", &MissionRecord::ItemGiveCount)
        .Field("LastWaveId", &MissionRecord::LastWaveId)
        .Field("Hp", &MissionRecord::Hp)
        .Field("BuffInfo", &MissionRecord::BuffInfo)
        .Field("RoundList", &MissionRecord::RoundList)
        .Field("EndlessScore", &MissionRecord::EndlessScore)
        .Field("EndlessRecord", &MissionRecord::EndlessRecord)
        .Field("BEnterRandomStory", &MissionRecord::BEnterRandomStory)
        .Field("MasterList", &MissionRecord::MasterList)
        .Field("NewMonster", &MissionRecord::NewMonster)
        .Field("ConsumeData", &MissionRecord::ConsumeData);
}
ENGINE_REGISTER(ShotParam) { r.Field("Prob", &ShotParam::Prob).Field("Effect", &ShotParam::Effect); }
// Only the members BurstParam adds are listed. Prob and Effect are found through the base named in
// ENGINE_TYPE, so listing them here again would be redundant.
ENGINE_REGISTER(BurstParam) {
    r.Field("Delays", &BurstParam::Delays)
        .Field("Grid", &BurstParam::Grid)
        .Field("Slots", &BurstParam::Slots)
        .Field("Cost", &BurstParam::Cost)
        .Field("Kind", &BurstParam::Kind)
        .Field("Offset", &BurstParam::Offset)
        .Field("Blob", &BurstParam::Blob)
        .Field("Extra", &BurstParam::Extra)
        .Field("Next", &BurstParam::Next)
        .Field("Grade", &BurstParam::Grade)
        .Field("Ratio", &BurstParam::Ratio)
        .Field("Small", &BurstParam::Small)
        .Field("Big", &BurstParam::Big);
}

namespace {

// The golden text: member order, 64-bit values, int- and enum-keyed maps, nulls.
const char* const kMission = R"({"Pid":9007199254740993,"RoomID":"9F2C04D1AB7E4C3D8E1F0A2B","TotalAddGold":null,)"
                             R"("ItemGiveCount":[1.0,0.5,2.25],"LastWaveId":3,"Hp":-9223372036854775808,)"
                             R"("BuffInfo":{"7":2,"1001":1},"RoundList":null,"EndlessScore":4611686018427387905,)"
                             R"("EndlessRecord":{"ZHUANPAN":3,"HEAD_HIT":1},"BEnterRandomStory":true,"MasterList":[],)"
                             R"("NewMonster":{"12":[5,6]},"ConsumeData":[{"ItemId":4,"ItemCount":8589934592}]})";

// Reads the golden text, spot-checks the values that are easy to damage, then writes the record
// and compares the whole string. The comparison is exact, so spacing, member order and number
// format (1.0, not 1) are all pinned.
TEST(JsonBinding, MissionRecordRoundTripIsGolden) {
    MissionRecord m;
    std::string error;
    ASSERT_TRUE(engine::JsonRead(kMission, m, &error)) << error;
    EXPECT_EQ(m.Pid, 9007199254740993u);
    EXPECT_FALSE(m.TotalAddGold.has_value());
    EXPECT_EQ(m.Hp, INT64_MIN);
    // 2^62 + 1, a signed value that a double would round to 2^62.
    EXPECT_EQ(m.EndlessScore, 4611686018427387905);
    EXPECT_EQ(m.BuffInfo->at(1001), 1);
    EXPECT_EQ(m.EndlessRecord->at(EEndlessEventType::HEAD_HIT), 1);
    EXPECT_FALSE(m.RoundList.has_value());
    EXPECT_EQ(m.NewMonster->at(12), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(m.ConsumeData->at(0).ItemCount, 8589934592);
    EXPECT_EQ(engine::JsonWrite(m), kMission);

    // A fresh record writes its nulls.
    EXPECT_EQ(engine::JsonWrite(MissionRecord{}),
              R"({"Pid":0,"RoomID":null,"TotalAddGold":null,"ItemGiveCount":null,"LastWaveId":0,"Hp":0,)"
              R"("BuffInfo":null,"RoundList":null,"EndlessScore":null,"EndlessRecord":null,)"
              R"("BEnterRandomStory":false,"MasterList":[],"NewMonster":null,"ConsumeData":null})");
}

// Feeds one loosely written text through the reader: unknown members at two levels, a missing base
// member, a lower-case name, a short array and whole numbers for floats. The write at the end
// shows the normalised form of the same data.
TEST(JsonBinding, NestedContainersDefaultsAndUnknownMembers) {
    const char* text = R"({
        "Unknown": {"deep": [1, {"x": [2]}], "n": null},
        "Delays": [[0.1, 0.2], [], [3]],
        "Grid": [[1, 2], [3]],
        "Slots": [7, 8],
        "Cost": {"ItemId": 5, "ItemCount": 9007199254740993, "Other": true},
        "kind": "head_hit",
        "Offset": {"x": 1, "y": 2.5, "z": -3},
        "Blob": "AAEC/w==",
        "Extra": {"b": 1, "a": [true, null, "s"]},
        "Next": {"Prob": 0.25},
        "Grade": "A",
        "Ratio": 0.1,
        "Small": -128,
        "Big": 18446744073709551615
    })";
    BurstParam p;
    std::string error;
    ASSERT_TRUE(engine::JsonRead(text, p, &error)) << error;
    EXPECT_FLOAT_EQ(p.Prob, 1);  // missing: keeps its default
    EXPECT_EQ(p.Effect, "none");
    ASSERT_EQ(p.Delays.size(), 3u);
    EXPECT_FLOAT_EQ(p.Delays[0][1], 0.2f);
    EXPECT_TRUE(p.Delays[1].empty());
    EXPECT_EQ(p.Grid, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    EXPECT_EQ(p.Slots, (std::array<int32_t, 3>{7, 8, 0}));
    EXPECT_EQ(p.Cost.ItemCount, 9007199254740993);
    EXPECT_EQ(p.Kind, EEndlessEventType::HEAD_HIT);  // member and value names in any case
    EXPECT_FLOAT_EQ(p.Offset.y, 2.5f);
    EXPECT_EQ(p.Blob, (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(p.Extra["a"][2], "s");
    // An ASSERT, because the next checks dereference the pointer and must not run if it is null.
    ASSERT_NE(p.Next, nullptr);
    EXPECT_FLOAT_EQ(p.Next->Prob, 0.25f);
    EXPECT_EQ(p.Next->Effect, "none");
    EXPECT_EQ(p.Grade, 'A');
    EXPECT_EQ(p.Small, -128);
    EXPECT_EQ(p.Big, UINT64_MAX);

    // The output is normalised: "Unknown" and "Other" are gone, "kind": "head_hit" has become
    // "Kind":4, Slots has its third value and 3 is written as 3.0. Floats use their short form, so
    // 0.1f comes out as 0.1 and not as the longer digits of its double value.
    EXPECT_EQ(engine::JsonWrite(p),
              R"({"Prob":1.0,"Effect":"none","Delays":[[0.1,0.2],[],[3.0]],"Grid":[[1,2],[3]],"Slots":[7,8,0],)"
              R"("Cost":{"ItemId":5,"ItemCount":9007199254740993},"Kind":4,"Offset":{"x":1.0,"y":2.5,"z":-3.0},)"
              R"("Blob":"AAEC/w==","Extra":{"a":[true,null,"s"],"b":1},"Next":{"Prob":0.25,"Effect":"none"},)"
              R"("Grade":"A","Ratio":0.1,"Small":-128,"Big":18446744073709551615})");
}

// The template argument sets the returned pointer's type and the second argument sets the class
// that is made. Here a BurstParam comes back behind a ShotParam pointer.
TEST(JsonBinding, ParamCreatedByTypeAndWrittenThroughItsOwnType) {
    std::string error;
    auto p = engine::JsonCreate<ShotParam>(R"({"Prob":0.5,"Kind":2,"Next":null})", BurstParam::StaticType(), &error);
    ASSERT_NE(p, nullptr) << error;
    // Types are compared by address, so this holds only for exactly BurstParam, not for a class
    // derived from it. The static_cast below relies on it.
    EXPECT_EQ(&p->GetType(), &BurstParam::StaticType());
    EXPECT_FLOAT_EQ(p->Prob, 0.5f);
    EXPECT_EQ(static_cast<BurstParam*>(p.get())->Kind, EEndlessEventType::SUCK_BLOOD);

    // Written through the object's own type, not the static one.
    const std::string text = engine::JsonWrite(*p);
    EXPECT_NE(text.find(R"("Kind":2)"), std::string::npos) << text;

    // A Param of another tree is not a ShotParam: nothing made.
    EXPECT_EQ(engine::JsonCreate<ShotParam>("{}", ConsumeItem::StaticType(), &error), nullptr);
}

TEST(JsonBinding, StringsAreEscapedAndUtf8Kept) {
    ShotParam s;
    // Covers a quote, a backslash, two named control characters, the unnamed control 0x01, U+2028
    // as raw UTF-8, and 0xFF, a byte that cannot occur in UTF-8. The space after \xA8 matters: an
    // "e" right behind it would be taken as another hex digit.
    s.Effect = "引号\"\\\n\t\x01 \xE2\x80\xA8 end\xFF";
    const std::string text = engine::JsonWrite(s);
    EXPECT_EQ(text, "{\"Prob\":1.0,\"Effect\":\"引号\\\"\\\\\\n\\t\\u0001 \\u2028 end\xEF\xBF\xBD\"}");
    ShotParam back;
    ASSERT_TRUE(engine::JsonRead(text, back));
    // Not equal to the starting string: the replaced byte cannot be recovered, so U+FFFD is what
    // comes back.
    EXPECT_EQ(back.Effect, "引号\"\\\n\t\x01 \xE2\x80\xA8 end\xEF\xBF\xBD");
}

TEST(JsonBinding, ErrorsAreReportedNotThrownAndLeaveTheRecord) {
    struct Case {
        const char* text;
        const char* mentions;  // part of the error text
    };
    // The expected fragments show how errors name a place: members joined by dots and array
    // positions counted from 0, so the 2.5 in [[1], [2.5]] is Grid[1][0]. The path starts at the
    // class being read, hence BurstParam.Prob although Prob belongs to the base. Text left over
    // after a complete object is a parse error too.
    const Case cases[] = {
        {R"({"Prob": 1,)", "parse error"},
        {R"({"Prob": "fast"})", "Prob"},
        {R"({"Prob": null})", "BurstParam.Prob"},
        {R"({"Effect": [1]})", "Effect"},
        {R"({"Small": 128})", "Small"},
        {R"({"Slots": [1, 2, 3, 4]})", "Slots"},
        {R"({"Grid": [[1], [2.5]]})", "Grid[1][0]"},
        {R"({"Cost": {"ItemId": 1.5}})", "Cost.ItemId"},
        {R"({"Blob": "not base64!"})", "base64"},
        {R"({"Kind": "Nope"})", "Kind"},
        {R"({} {})", "parse error"},
        {R"([1])", "expected a JSON object"},
        {"null", "expected a JSON object"},
        {"", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BurstParam p;
        // Values that differ from the defaults, so that both a partial read and a reset would
        // show. In the four-slot case three values would fit, yet Slots[0] must still be 9.
        p.Prob = 3;
        p.Slots = {9, 9, 9};
        std::string error;
        EXPECT_FALSE(engine::JsonRead(c.text, p, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_FLOAT_EQ(p.Prob, 3);  // all or nothing
        EXPECT_EQ(p.Slots[0], 9);
        // The creating call gets the same bad texts and must return null, not a partly filled
        // object.
        EXPECT_EQ(engine::JsonCreate<ShotParam>(c.text, BurstParam::StaticType(), &error), nullptr);
    }
}

TEST(JsonBinding, ValuesAndSmallOrderedTrees) {
    std::map<EEndlessEventType, std::vector<float>> byKind;
    // Reads a bare container with no record around it. The target is passed as a plain address, so
    // the value type must be taken from the same variable. The key "5" is accepted as a number and
    // is written back below by its name, MAX_ZHUANPAN.
    ASSERT_TRUE(
        engine::JsonReadValue(R"({"SUCK_BLOOD":[0.5],"5":[]})", engine::ValueTypeOf<decltype(byKind)>(), &byKind));
    EXPECT_EQ(byKind.size(), 2u);
    EXPECT_EQ(engine::JsonWriteValue(engine::ValueTypeOf<decltype(byKind)>(), &byKind),
              R"({"SUCK_BLOOD":[0.5],"MAX_ZHUANPAN":[]})");

    // Unlike nlohmann::json, ordered_json keeps members in the order they were inserted, so "z"
    // stays ahead of "a".
    nlohmann::ordered_json tree;
    ASSERT_TRUE(engine::ParseOrderedJson(R"({"z":1,"a":{"y":2,"b":3}})", tree));
    EXPECT_EQ(tree.dump(), R"({"z":1,"a":{"y":2,"b":3}})");
    std::string error;
    EXPECT_FALSE(engine::ParseOrderedJson("{\"z\":", tree, &error));
    EXPECT_FALSE(error.empty());

    // Indented output for files people read.
    ConsumeItem c;
    c.ItemId = 1;
    EXPECT_EQ(engine::JsonWrite(c, {.indent = 2}), "{\n  \"ItemId\": 1,\n  \"ItemCount\": 0\n}");
}

}  // namespace
