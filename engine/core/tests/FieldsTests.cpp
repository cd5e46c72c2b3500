// Field lists (base first, declaration order), flags and marks, lookup, the text form
// of values (a table row filled by field names and written back), copying, enums.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"

namespace {

enum class EChrState { Idle, Run, Dead };
ENGINE_ENUM(EChrState, Idle, Run, Dead)

enum class EQuality : uint8_t { White = 1, Green = 2, Purple = 4 };
// This declares the enum; its names come from the ENGINE_REGISTER_ENUM block further down. The
// values skip 3, which lets the parse cases tell a number that merely fits uint8_t from one that
// has a name.
ENGINE_DECLARE_ENUM(EQuality)

struct UnitRow {
    ENGINE_RECORD(UnitRow)
public:
    int32_t id = 0;
    std::string name;
    float speed = 1.5f;
    int64_t gold = 0;
    bool boss = false;
    EChrState state = EChrState::Idle;
    // An empty cell clears an optional, while the same empty cell is refused for the plain int32_t
    // id.
    std::optional<int32_t> level;
    engine::Vector3 offset;
    static int32_t created;

private:
    // The registration takes this private member's address from outside the class, which compiles
    // because ENGINE_RECORD grants it access.
    int32_t cache_ = 7;
};
int32_t UnitRow::created = 0;

struct EliteRow : UnitRow {
    ENGINE_RECORD_BASE(EliteRow, UnitRow)
public:
    EQuality quality = EQuality::White;
    uint8_t stars = 0;
    char grade = 'C';
    std::vector<int32_t> drops;
    std::map<int32_t, std::string> notes;
};

struct Squad {
    // The int16_t base and the value -1 give the parse checks a signed range: -1 is Ally, while
    // 40000 exceeds 32767 and is refused.
    enum class Side : int16_t { Ally = -1, Enemy = 1 };
    ENGINE_NESTED_ENUM(Side, Ally, Enemy)
};

// A polymorphic class whose base has no virtual table: its base part does not start
// at the object's address.
struct PlainBase {
    ENGINE_RECORD(PlainBase)
public:
    int32_t a = 1;
};
struct Virtual : PlainBase {
    ENGINE_RECORD_BASE(Virtual, PlainBase)
public:
    virtual ~Virtual() = default;
    int32_t b = 2;
};

// In the enum's own namespace, like its declaration.
ENGINE_REGISTER_ENUM(EQuality) {
    e.Value(EQuality::White, "White").Value(EQuality::Green, "Green").Value(EQuality::Purple, "Purple");
}

}  // namespace

// JsonObject called on r marks the class, while JsonObjectField, NonPublic and Content change the
// field added just before them, so moving one along the chain marks a different field. The calls
// follow the order in which the first test expects Fields() to list the names.
ENGINE_REGISTER(UnitRow) {
    r.JsonObject();
    r.Field("id", &UnitRow::id)
        .Field("name", &UnitRow::name)
        .JsonObjectField()
        .Field("speed", &UnitRow::speed)
        .Field("gold", &UnitRow::gold)
        .Field("boss", &UnitRow::boss)
        .Field("state", &UnitRow::state)
        .Field("level", &UnitRow::level)
        .Field("offset", &UnitRow::offset)
        .Static("created", &UnitRow::created)
        .Field("cache_", &UnitRow::cache_)
        .NonPublic()
        .Content();
}
// Names just the fields EliteRow itself adds. Those of UnitRow come in through the base given to
// ENGINE_RECORD_BASE and must not be repeated here: Fields() is expected to list the ten base
// names followed by these five.
ENGINE_REGISTER(EliteRow) {
    r.Field("quality", &EliteRow::quality)
        .Field("stars", &EliteRow::stars)
        .Field("grade", &EliteRow::grade)
        .Field("drops", &EliteRow::drops)
        .Field("notes", &EliteRow::notes);
}
ENGINE_REGISTER(PlainBase) { r.Field("a", &PlainBase::a); }
ENGINE_REGISTER(Virtual) { r.Field("b", &Virtual::b); }

namespace {

using engine::FieldInfo;
using engine::FieldKind;

std::vector<std::string> Names(const std::vector<FieldInfo>& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.name);
    return out;
}

TEST(Fields, BaseFirstInDeclarationOrderWithFlagsAndMarks) {
    const auto& t = EliteRow::StaticType();
    EXPECT_EQ(Names(t.Fields()),
              (std::vector<std::string>{"id", "name", "speed", "gold", "boss", "state", "level", "offset", "created",
                                        "cache_", "quality", "stars", "grade", "drops", "notes"}));
    EXPECT_EQ(Names(t.OwnFields()), (std::vector<std::string>{"quality", "stars", "grade", "drops", "notes"}));

    const FieldInfo* cache = t.FindField("cache_");
    ASSERT_NE(cache, nullptr);
    EXPECT_FALSE(cache->IsPublic());
    EXPECT_TRUE(cache->IsContent());
    // Looked up through EliteRow, the field still reports UnitRow, the class that registered it,
    // as its owner.
    EXPECT_EQ(cache->owner, &UnitRow::StaticType());
    const FieldInfo* created = t.FindField("created");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsStatic());
    EXPECT_EQ(t.FindField("Created"), nullptr);  // exact names
    EXPECT_EQ(t.FindField("nope"), nullptr);

    // The JSON-object mark: on the field and on the class, and not inherited.
    EXPECT_TRUE(t.FindField("name")->HasJsonObjectMark());
    EXPECT_FALSE(t.FindField("id")->HasJsonObjectMark());
    EXPECT_TRUE(UnitRow::StaticType().HasJsonObjectMark());
    EXPECT_FALSE(t.HasJsonObjectMark());

    struct KindCase {
        const char* field;
        FieldKind kind;
    };
    const KindCase kinds[] = {
        {"id", FieldKind::Int32},        {"name", FieldKind::String},    {"speed", FieldKind::Float},
        {"gold", FieldKind::Int64},      {"boss", FieldKind::Bool},      {"state", FieldKind::Enum},
        {"level", FieldKind::Nullable},  {"offset", FieldKind::Vector3}, {"quality", FieldKind::Enum},
        {"stars", FieldKind::UInt8},     {"grade", FieldKind::Char},     {"drops", FieldKind::List},
        {"notes", FieldKind::Dictionary}};
    for (const auto& k : kinds) EXPECT_EQ(t.FindField(k.field)->Kind(), k.kind) << k.field;
    // For a map, type->key describes the key type; for a vector, type->element describes what it
    // holds.
    EXPECT_EQ(t.FindField("notes")->type->key->kind, FieldKind::Int32);
    EXPECT_EQ(t.FindField("drops")->type->element->kind, FieldKind::Int32);
    EXPECT_EQ(t.FindField("quality")->type->enumInfo(), &engine::EnumInfoOf<EQuality>());
}

TEST(Fields, AccessThroughTheListingClass) {
    EliteRow row;
    row.gold = 9007199254740993;
    const auto& t = EliteRow::StaticType();
    EXPECT_EQ(t.FindField("gold")->As<int64_t>(&row), &row.gold);
    EXPECT_EQ(t.FindField("gold")->As<int32_t>(&row), nullptr);  // wrong type
    // A static field has no place inside row, so As has to return the address of the class-wide
    // variable.
    EXPECT_EQ(t.FindField("created")->As<int32_t>(&row), &UnitRow::created);

    // Base fields of a class whose base part sits after its virtual table pointer.
    Virtual v;
    const FieldInfo* a = Virtual::StaticType().FindField("a");
    ASSERT_NE(a, nullptr);
    // The registered member pointer is relative to PlainBase, so As must also account for where
    // that part sits inside Virtual; reading at the object's own address could land on the virtual
    // table pointer.
    EXPECT_EQ(a->As<int32_t>(&v), &v.a);
    EXPECT_EQ(Virtual::StaticType().FindField("b")->As<int32_t>(&v), &v.b);
}

TEST(Fields, RowOfTextsFilledByNameAndWrittenBack) {
    const std::vector<std::pair<std::string, std::string>> row = {
        {"id", "1002"},   {"name", "枪手 Bob"}, {"speed", "2.25"}, {"gold", "9007199254740993"},
        {"boss", "true"}, {"state", "dead"},    {"level", ""},     {"offset", "(1, 2.5, -3)"},
        {"quality", "4"}, {"stars", "200"},     {"grade", "S"},
    };
    EliteRow e;
    // Given a value first so that the empty level cell has something to clear.
    e.level = 5;
    const auto& t = EliteRow::StaticType();
    for (const auto& [column, text] : row) {
        std::string error;
        EXPECT_TRUE(engine::SetFieldFromText(t, &e, column, text, &error)) << column << ": " << error;
    }
    EXPECT_EQ(e.id, 1002);
    EXPECT_EQ(e.name, "枪手 Bob");
    EXPECT_FLOAT_EQ(e.speed, 2.25f);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a parse that went through double
    // would end in 992 and fail here.
    EXPECT_EQ(e.gold, 9007199254740993);
    EXPECT_TRUE(e.boss);
    EXPECT_EQ(e.state, EChrState::Dead);
    EXPECT_FALSE(e.level.has_value());
    EXPECT_FLOAT_EQ(e.offset.y, 2.5f);
    EXPECT_EQ(e.quality, EQuality::Purple);
    EXPECT_EQ(e.stars, 200);
    EXPECT_EQ(e.grade, 'S');

    // The written form is normalised and need not equal the input: true becomes True, dead becomes
    // Dead, the number 4 becomes Purple, and the vector loses its brackets and spaces.
    const std::vector<std::pair<std::string, std::string>> back = {
        {"id", "1002"},        {"name", "枪手 Bob"}, {"speed", "2.25"}, {"gold", "9007199254740993"},
        {"boss", "True"},      {"state", "Dead"},    {"level", ""},     {"offset", "1,2.5,-3"},
        {"quality", "Purple"}, {"stars", "200"},     {"grade", "S"},
    };
    for (const auto& [column, text] : back) EXPECT_EQ(engine::FieldToText(&e, *t.FindField(column)), text) << column;
    // A record's text form is its class name.
    EXPECT_EQ(engine::TypeNameOf(e), "EliteRow");
}

TEST(Fields, BadCellsAreRefusedAndLeaveTheField) {
    struct Case {
        const char* field;
        const char* text;
    };
    // Each cell breaks a rule of its field: 256 and -1 lie outside uint8_t, 99999999999 outside
    // int32_t, 300 outside the uint8_t under EQuality, Walk names no enumerator, AB is two
    // characters, "1,2" lacks the third component, and no field is called missing.
    const Case cases[] = {
        {"id", "12x"},     {"id", "99999999999"}, {"id", ""},        {"stars", "256"},   {"stars", "-1"},
        {"speed", "fast"}, {"boss", "yes"},       {"state", "Walk"}, {"state", "1.5"},   {"grade", "AB"},
        {"offset", "1,2"}, {"level", "x"},        {"missing", "1"},  {"quality", "300"},
    };
    EliteRow e;
    // Values other than the defaults, so that a refused cell that reset its field to 0 or to empty
    // would be noticed below.
    e.id = 5;
    e.level = 3;
    const auto& t = EliteRow::StaticType();
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::SetFieldFromText(t, &e, c.field, c.text, &error)) << c.field << "=" << c.text;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(e.id, 5);
    EXPECT_EQ(e.level, 3);
    EXPECT_EQ(e.state, EChrState::Idle);
}

TEST(Fields, CopyFieldsCopiesEveryInstanceField) {
    EliteRow a;
    a.id = 3;
    a.name = "x";
    a.drops = {1, 2};
    a.notes = {{4, "four"}};
    a.level = 9;
    EliteRow b;
    // The destination comes before the source; swapping them would overwrite a with b's defaults.
    EXPECT_EQ(engine::CopyFields(EliteRow::StaticType(), &b, &a), 0u);
    EXPECT_EQ(b.id, 3);
    EXPECT_EQ(b.name, "x");
    EXPECT_EQ(b.drops, a.drops);
    EXPECT_EQ(b.notes, a.notes);
    EXPECT_EQ(b.level, 9);
}

TEST(Enum, NamesBothWaysAndDeclarationOrder) {
    EXPECT_EQ(engine::EnumName(EChrState::Run), "Run");
    // For the unnamed value 9, EnumName gives an empty string, while ToText falls back to the
    // digits.
    EXPECT_EQ(engine::EnumName(static_cast<EChrState>(9)), "");
    EXPECT_EQ(engine::EnumInfoOf<EChrState>().ToText(9), "9");
    EXPECT_EQ(engine::EnumValues<EChrState>(),
              (std::vector<EChrState>{EChrState::Idle, EChrState::Run, EChrState::Dead}));
    EXPECT_EQ(engine::EnumInfoOf<EQuality>().Name(), "EQuality");
    EXPECT_EQ(engine::EnumName(Squad::Side::Ally), "Ally");
    EXPECT_EQ(engine::ParseEnum<Squad::Side>("-1"), Squad::Side::Ally);
    EXPECT_EQ(engine::ParseEnum<Squad::Side>("40000"), std::nullopt);  // beyond int16

    struct Case {
        const char* text;
        std::optional<EQuality> value;
    };
    // Names match without regard to case or surrounding spaces. Digits are accepted when they fit
    // the underlying uint8_t, named or not: 3 parses to a value without a name, while 256 and -1
    // are out of range. Empty text and unknown names give nullopt.
    const Case cases[] = {{"Green", EQuality::Green},      {"green", EQuality::Green},
                          {" PURPLE ", EQuality::Purple},  {"2", EQuality::Green},
                          {"3", static_cast<EQuality>(3)}, {"-1", std::nullopt},
                          {"256", std::nullopt},           {"", std::nullopt},
                          {"Gold", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(engine::ParseEnum<EQuality>(c.text), c.value) << c.text;
}

}  // namespace
