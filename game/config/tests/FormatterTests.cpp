#include <gtest/gtest.h>

#include <sstream>

#include "game/config/Formatter.h"
#include "game/kernel/Conditionable.h"

namespace {

enum class FmtKind : int32_t { None = 0, Abc = 1, Other = 2 };
ENGINE_ENUM(FmtKind, None, Abc, Other)

struct FmtPoint {
    ENGINE_RECORD(FmtPoint)
public:
    int32_t x = 0;
    std::vector<int32_t> y;
};

class FmtRecord : public Conditionable {
    ENGINE_TYPE(FmtRecord, Conditionable)
public:
    // The 3 here and the {9} in ints differ from zero and empty, so a test can tell a field that
    // was left alone from one that was cleared.
    int32_t i = 3;
    float f = 0;
    bool b = false;
    std::string s;
    FmtKind kind = FmtKind::None;
    std::vector<int32_t> ints = {9};
    std::vector<std::string> texts;
    std::vector<std::vector<int32_t>> pairs;
    FmtPoint point;
    std::map<int32_t, std::string> names;
};

}  // namespace

ENGINE_REGISTER(FmtPoint) {
    r.Field("x", &FmtPoint::x);
    r.Field("y", &FmtPoint::y);
}

ENGINE_REGISTER(FmtRecord) {
    r.Field("i", &FmtRecord::i);
    r.Field("f", &FmtRecord::f);
    r.Field("b", &FmtRecord::b);
    r.Field("s", &FmtRecord::s);
    r.Field("kind", &FmtRecord::kind);
    r.Field("ints", &FmtRecord::ints);
    r.Field("texts", &FmtRecord::texts);
    r.Field("pairs", &FmtRecord::pairs);
    r.Field("point", &FmtRecord::point);
    r.Field("names", &FmtRecord::names);
}

namespace {

// The field name must be registered: the null check only records a failure, and f is dereferenced
// on the next line either way.
bool Assign(FmtRecord& rec, const char* field, std::string_view text, std::string* reason = nullptr) {
    const engine::FieldInfo* f = FmtRecord::StaticType().FindField(field);
    EXPECT_NE(f, nullptr) << field;
    return Formatter::AssignObject(&rec, *f, text, nullptr, reason);
}

TEST(Formatter, ListsOfNumbersAndTexts) {
    FmtRecord r;
    EXPECT_TRUE(Assign(r, "ints", "[1, 2 ,3]"));
    EXPECT_EQ(r.ints, (std::vector<int32_t>{1, 2, 3}));

    // The comma inside the quotes does not split the list, so there are two elements, and the
    // second needs no quotes.
    EXPECT_TRUE(Assign(r, "texts", "[\"a,b\", c]"));
    EXPECT_EQ(r.texts, (std::vector<std::string>{"a,b", "c"}));

    // An inner [] counts as an element: two lists come out, the first of them empty.
    EXPECT_TRUE(Assign(r, "pairs", "[[],[1]]"));
    ASSERT_EQ(r.pairs.size(), 2u);
    EXPECT_TRUE(r.pairs[0].empty());
    EXPECT_EQ(r.pairs[1], (std::vector<int32_t>{1}));

    EXPECT_TRUE(Assign(r, "pairs", "[[101,5],[102,1]]"));
    EXPECT_EQ(r.pairs, (std::vector<std::vector<int32_t>>{{101, 5}, {102, 1}}));

    // An explicit [] empties the field, which still holds 1, 2, 3 from the first assignment. A
    // blank cell, by contrast, leaves the field as it was.
    EXPECT_TRUE(Assign(r, "ints", "[]"));
    EXPECT_TRUE(r.ints.empty());
}

TEST(Formatter, NoneLeavesTheFieldAndReportsSuccess) {
    FmtRecord r;
    // A bare word is not a list: none, the field keeps its value.
    EXPECT_TRUE(Assign(r, "ints", "1,2"));
    EXPECT_EQ(r.ints, (std::vector<int32_t>{9}));
    EXPECT_TRUE(Assign(r, "ints", "   "));
    EXPECT_EQ(r.ints, (std::vector<int32_t>{9}));
}

TEST(Formatter, RecordsFromMaps) {
    FmtRecord r;
    // FmtPoint has no field z; the extra key is passed over and the assignment still succeeds.
    EXPECT_TRUE(Assign(r, "point", "{x=1, y=[2,3], z=4}"));
    EXPECT_EQ(r.point.x, 1);
    EXPECT_EQ(r.point.y, (std::vector<int32_t>{2, 3}));

    EXPECT_TRUE(Assign(r, "names", "{1=one, 2=\"two\"}"));
    ASSERT_EQ(r.names.size(), 2u);
    EXPECT_EQ(r.names[1], "one");
    EXPECT_EQ(r.names[2], "two");

    std::string reason;
    // Keys are compared after conversion: 1 and 01 differ as texts but are the same int32_t key.
    EXPECT_FALSE(Assign(r, "names", "{1=a, 01=b}", &reason));
    EXPECT_NE(reason.find("duplicate"), std::string::npos) << reason;
}

TEST(Formatter, ScalarsEnumsAndFailures) {
    struct Case {
        const char* field;
        const char* text;
        bool ok;
    };
    // Names match in any letter case (TRUE, ABC) and an enum also takes its number as text.
    // 99999999999 is a well-formed number but lies above 2147483647, the int32_t maximum, so it
    // fails like a word does.
    const Case cases[] = {
        {"i", " -12 ", true},  {"i", "+7", true},   {"i", "abc", false},     {"i", "99999999999", false},
        {"f", "1.5e2", true},  {"f", "x", false},   {"b", "TRUE", true},     {"b", "yes", false},
        {"kind", "ABC", true}, {"kind", "2", true}, {"kind", "nope", false},
    };
    for (const Case& c : cases) {
        // A new record and reason for each case, so that a reason left by an earlier failure
        // cannot satisfy the check below.
        FmtRecord r;
        std::string reason;
        EXPECT_EQ(Assign(r, c.field, c.text, &reason), c.ok) << c.field << " <- " << c.text;
        if (!c.ok) {
            EXPECT_FALSE(reason.empty());
        }
    }
    FmtRecord r;
    EXPECT_FALSE(Assign(r, "i", "abc"));
    EXPECT_EQ(r.i, 3);  // unchanged
    EXPECT_TRUE(Assign(r, "kind", "ABC"));
    EXPECT_EQ(r.kind, FmtKind::Abc);
    EXPECT_TRUE(Assign(r, "f", "1.5e2"));
    EXPECT_FLOAT_EQ(r.f, 150.0f);
}

TEST(Formatter, TextsAndQuotes) {
    FmtRecord r;
    // A text field takes the cell exactly.
    EXPECT_TRUE(Assign(r, "s", "[\"q\" {x=1}]"));
    EXPECT_EQ(r.s, "[\"q\" {x=1}]");
    // Inside a quoted text only \" is an escape.
    EXPECT_TRUE(Assign(r, "texts", R"(["a\bc", "say \"hi\"", "end\)"));
    EXPECT_EQ(r.texts, (std::vector<std::string>{R"(a\bc)", R"(say "hi")", "end\\"}));
}

TEST(Formatter, ABadElementIsReported) {
    FmtRecord r;
    std::string reason;
    // The element that does not read is left at zero, and the cell is reported.
    EXPECT_FALSE(Assign(r, "ints", "[abc, 1]", &reason));
    EXPECT_EQ(r.ints, (std::vector<int32_t>{0, 1}));
    EXPECT_FALSE(reason.empty());
}

TEST(Formatter, TypedToObject) {
    bool success = false;
    EXPECT_EQ(Formatter::ToObject<int32_t>(" 12", success), 12);
    EXPECT_TRUE(success);
    EXPECT_EQ(Formatter::ToObject<std::vector<int32_t>>("[1, 2]", success), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Formatter::ToObject<FmtKind>("abc", success), FmtKind::Abc);
    auto point = Formatter::ToObject<FmtPoint>("{x=4, y=[5]}", success);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 4);
    EXPECT_EQ(point->y, (std::vector<int32_t>{5}));
    // None stays none, with success; a failed conversion reports it.
    EXPECT_FALSE(Formatter::ToObject<int32_t>("  ", success));
    EXPECT_TRUE(success);
    // A bare 7 is not a list, so no vector comes back, as with the unbracketed cell assigned to
    // ints above.
    EXPECT_FALSE(Formatter::ToObject<std::vector<int32_t>>("7", success));
    EXPECT_FALSE(Formatter::ToObject<int32_t>("x", success));
    EXPECT_FALSE(success);

    std::ostringstream out;
    Formatter::Serialize(out, &point.value());  // writes nothing
    EXPECT_TRUE(out.str().empty());
}

TEST(Formatter, ParsePositions) {
    int32_t end = 0;
    // The word stops at the comma at index 1, and end is set one past it, ready to be the next
    // start.
    auto node = Formatter::Format("a, [b]", 0, end);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->word, "a");
    EXPECT_EQ(end, 2);  // after the comma
    // Starting at 2 skips the blank, reads [b] from index 3 to 5 and ends at 6, the length of the
    // text.
    node = Formatter::Format("a, [b]", end, end);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->kind, FormatNode::Kind::List);
    EXPECT_EQ(end, 6);
    // Unbalanced input ends with what it has.
    node = Formatter::Format("[1, [2, 3");
    ASSERT_TRUE(node);
    ASSERT_EQ(node->items.size(), 2u);
    EXPECT_EQ(node->items[1]->items.size(), 2u);
    EXPECT_FALSE(Formatter::Format(" \t "));
    // The ideographic space is white space too.
    node = Formatter::Format("\xE3\x80\x80[1]");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->kind, FormatNode::Kind::List);
}

}  // namespace
