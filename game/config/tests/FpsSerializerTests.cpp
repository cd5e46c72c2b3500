// The binary serializer: the stored layouts byte for byte, round trips of every
// kind, the 16-bit count limits, null values and peeking.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "game/config/BufferReader.h"
#include "game/config/BufferWriter.h"
#include "game/config/CheckAutoList.h"
#include "game/config/ReadWriteBuffer.h"

namespace {

// Shaped like the play-event file queue's two stored records.
struct QueueIndex {
    ENGINE_RECORD(QueueIndex)
public:
    std::vector<int32_t> data;
};
ENGINE_REGISTER(QueueIndex) { r.Field("data", &QueueIndex::data); }

struct QueueItem {
    ENGINE_RECORD(QueueItem)
public:
    std::vector<std::string> list;
};
ENGINE_REGISTER(QueueItem) { r.Field("list", &QueueItem::list); }

// A stored record with a date field: the date travels as its ticks.
struct SignInRecord {
    ENGINE_RECORD(SignInRecord)
public:
    // The kind of the date is not stored: DatesBuffersAndSizes reads one back as Unspecified, so
    // only the ticks can be relied on after a read.
    engine::DateTime last;
    int32_t days = 0;
};
ENGINE_REGISTER(SignInRecord) {
    r.Field("last", &SignInRecord::last);
    r.Field("days", &SignInRecord::days);
}

enum class ESlot : int32_t { None = 0, Head = 1, Hand = 2 };
ENGINE_ENUM(ESlot, None, Head, Hand)

struct Gear {
    ENGINE_RECORD(Gear)
public:
    int32_t id = 0;
    std::string name;
    // Lets the round trip compare whole Gear values, and vectors of them, with EXPECT_EQ.
    bool operator==(const Gear&) const = default;
};
ENGINE_REGISTER(Gear) {
    r.Field("id", &Gear::id);
    r.Field("name", &Gear::name);
}

struct Settings {
    ENGINE_RECORD(Settings)
public:
    int32_t volume = 0;
    std::vector<int32_t> keys;
};
ENGINE_REGISTER(Settings) {
    // Marks the type itself, so a Settings is stored as one JSON text wherever it stands. Gear has
    // no such mark and is stored field by field.
    r.JsonObject();
    r.Field("volume", &Settings::volume);
    r.Field("keys", &Settings::keys);
}

// Every kind a stored record can hold.
struct Everything {
    // A new kind needs four edits to be covered: the member, its registration, a value in
    // EveryKindRoundTrips and a comparison there. The value should differ from the default, or a
    // field that was never read would still compare equal.
    ENGINE_RECORD(Everything)
public:
    bool flag = false;
    uint8_t u8 = 0;
    int8_t i8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    ESlot slot = ESlot::None;
    std::string text;
    engine::Vector3 pos;
    std::vector<uint8_t> bytes;
    std::vector<Gear> parts;
    std::array<int16_t, 2> pair{};
    std::map<std::string, int32_t> counts;
    std::map<int32_t, std::string> names;
    // This and owned must hold a value before the record is written, since a null fails the write.
    std::optional<int32_t> maybe;
    std::unique_ptr<Gear> owned;
    nlohmann::json extra;
    CheckAutoList allowed;
    Gear asJson;
    Settings settings;
};
ENGINE_REGISTER(Everything) {
    r.Field("flag", &Everything::flag).Field("u8", &Everything::u8).Field("i8", &Everything::i8);
    r.Field("i16", &Everything::i16).Field("u16", &Everything::u16).Field("i32", &Everything::i32);
    r.Field("u32", &Everything::u32).Field("i64", &Everything::i64).Field("u64", &Everything::u64);
    r.Field("f", &Everything::f).Field("d", &Everything::d).Field("slot", &Everything::slot);
    r.Field("text", &Everything::text).Field("pos", &Everything::pos).Field("bytes", &Everything::bytes);
    r.Field("parts", &Everything::parts).Field("pair", &Everything::pair).Field("counts", &Everything::counts);
    r.Field("names", &Everything::names).Field("maybe", &Everything::maybe).Field("owned", &Everything::owned);
    r.Field("extra", &Everything::extra).Field("allowed", &Everything::allowed);
    // The mark belongs to this field and not to Gear: parts and owned use the same type without
    // it.
    r.Field("asJson", &Everything::asJson).JsonObjectField();
    r.Field("settings", &Everything::settings);
}

// A derived class with a private field named like its base's private field.
struct ShadowBase {
    ENGINE_RECORD(ShadowBase)
public:
    int32_t BaseValue() const { return value; }
    void SetBase(int32_t v) { value = v; }

private:
    int32_t value = 0;
};
ENGINE_REGISTER(ShadowBase) { r.Field("value", &ShadowBase::value).NonPublic(); }

// Inside this class value means the derived member. The base's member is a separate integer that
// is reached through SetBase and BaseValue, so a test can give the two different numbers.
struct ShadowDerived : ShadowBase {
    ENGINE_RECORD_BASE(ShadowDerived, ShadowBase)
public:
    int32_t OwnValue() const { return value; }
    void SetOwn(int32_t v) { value = v; }

private:
    int32_t value = 0;
};
ENGINE_REGISTER(ShadowDerived) { r.Field("value", &ShadowDerived::value).NonPublic(); }

struct WithNote {
    ENGINE_RECORD(WithNote)
public:
    int32_t id = 0;
    // Empty in a new WithNote, so the record cannot be written until note is set.
    // NullValuesFailTheWrite relies on this.
    std::optional<std::string> note;
};
ENGINE_REGISTER(WithNote) {
    r.Field("id", &WithNote::id);
    r.Field("note", &WithNote::note);
}

// Written by the run-time class, read by the declared one.
class Shape {
    ENGINE_ROOT_TYPE(Shape)
public:
    // Drawing holds a Circle through unique_ptr<Shape>; deleting it through the base pointer needs
    // a virtual destructor.
    virtual ~Shape() = default;
    int32_t sides = 0;
};
ENGINE_REGISTER(Shape) { r.Field("sides", &Shape::sides); }

class Circle : public Shape {
    ENGINE_TYPE(Circle, Shape)
public:
    float radius = 0;
};
ENGINE_REGISTER(Circle) { r.Field("radius", &Circle::radius); }

struct Drawing {
    ENGINE_RECORD(Drawing)
public:
    std::unique_ptr<Shape> shape;
};
ENGINE_REGISTER(Drawing) { r.Field("shape", &Drawing::shape); }

// Prints the content in logical order as hex pairs. GetBuffer returns the whole storage and fills
// frags with the ranges in use, so content that lies in more than one piece is still printed front
// to back.
std::string Hex(const FpsSerializer& w) {
    std::vector<Fragment> frags;
    engine::ByteView storage = w.GetBuffer(frags);
    std::string out;
    // Two digits, a blank and the terminating zero.
    char buf[4];
    for (const Fragment& f : frags)
        for (int32_t i = 0; i < f.length; ++i) {
            snprintf(buf, sizeof buf, "%02X ", storage[size_t(f.begin + i)]);
            out += buf;
        }
    // Drops the blank after the last pair; the check is needed because pop_back on an empty string
    // is undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

// Copies the first fragment only, and takes it from the start of the storage rather than from the
// fragment's begin. That holds for a writer that has written something and not been read; for a
// ring, walk the fragments as Hex does. The copy does not depend on w afterwards.
std::vector<uint8_t> Bytes(const BufferWriter& w) {
    std::vector<Fragment> frags;
    engine::ByteView storage = w.GetBuffer(frags);
    return std::vector<uint8_t>(storage.begin(), storage.begin() + frags[0].length);
}

// A new writer for each value, so the text shows the bytes of that value alone.
template <class T>
std::string HexOf(const T& value) {
    BufferWriter w;
    w.WriteObject(value);
    return Hex(w);
}

// Gives the message of an FpsSerializerError, or an empty text when f does not throw. Another
// exception type is not caught and fails the test, so comparing the result with "" also checks
// that the serializer's own error type was raised.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const FpsSerializerError& e) {
        return e.what();
    }
    return "";
}

TEST(FpsSerializer, StoredLayoutsByteForByte) {
    QueueIndex index;
    index.data = {3, 5};
    QueueItem item;
    item.list = {"ab", ""};
    // The record adds no header of its own. The list starts with its count in 16 bits, low byte
    // first (02 00), then 3 and 5 take four bytes each.
    EXPECT_EQ(HexOf(index), "02 00 03 00 00 00 05 00 00 00");
    // Count 2, then each text with its own 16-bit length: 02 00 61 62 for "ab" and 00 00 for the
    // empty one.
    EXPECT_EQ(HexOf(item), "02 00 02 00 61 62 00 00");
    // 300 is 0x012C, stored low byte first.
    EXPECT_EQ(HexOf(int32_t(300)), "2C 01 00 00");
    EXPECT_EQ(HexOf(std::vector<std::string>{"a", "b"}), "02 00 01 00 61 01 00 62");
    EXPECT_EQ(HexOf(std::string("ab")), "02 00 61 62");
    EXPECT_EQ(HexOf(std::string()), "00 00");
    EXPECT_EQ(HexOf(std::vector<int32_t>()), "00 00");
    // Byte arrays carry a 32-bit count where other lists have 16 bits, so an empty one takes four
    // bytes instead of two.
    EXPECT_EQ(HexOf(std::vector<uint8_t>()), "00 00 00 00");
    EXPECT_EQ(HexOf(false), "00");
    EXPECT_EQ(HexOf(ESlot::Hand), "02 00 00 00");
    // 1.0f has the bit pattern 3F800000, which stored low byte first is 00 00 80 3F.
    EXPECT_EQ(HexOf(engine::Vector3(1, 0, 0)), "00 00 80 3F 00 00 00 00 00 00 00 00");

    // Each reads back with its type.
    auto back = [](const std::string& hex, auto read) {
        std::vector<uint8_t> bytes;
        // Each step of three covers two digits and the blank after them, which is the format Hex
        // produces.
        for (size_t i = 0; i < hex.size(); i += 3) bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
        BufferReader r(bytes);
        return read(r);
    };
    EXPECT_EQ(back(HexOf(index), [](BufferReader& r) { return r.Read<QueueIndex>().data; }), index.data);
    EXPECT_EQ(back(HexOf(item), [](BufferReader& r) { return r.Read<QueueItem>().list; }), item.list);
    EXPECT_EQ(back("2C 01 00 00", [](BufferReader& r) { return r.Read<int32_t>(); }), 300);
    EXPECT_EQ(back("02 00 01 00 61 01 00 62", [](BufferReader& r) { return r.Read<std::vector<std::string>>(); }),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(back("02 00 61 62", [](BufferReader& r) { return r.Read<std::string>(); }), "ab");
    EXPECT_TRUE(back("00 00 00 00", [](BufferReader& r) { return r.Read<std::vector<uint8_t>>(); }).empty());
    // A byte of 2 reads as true: the value need not be exactly 1.
    EXPECT_TRUE(back("02", [](BufferReader& r) { return r.Read<bool>(); }));
    EXPECT_EQ(back("07 00 00 00", [](BufferReader& r) { return r.Read<ESlot>(); }), ESlot(7));  // kept as it is
}

TEST(FpsSerializer, EveryKindRoundTrips) {
    Everything e;
    e.flag = true;
    // The unsigned values lie above the maximum of the signed type of the same width (200 over
    // 127, 54321 over 32767, and so on), and i64 needs more than 32 bits. A field stored too
    // narrow or read with the wrong sign would change its value.
    e.u8 = 200;
    e.i8 = -3;
    e.i16 = -1234;
    e.u16 = 54321;
    e.i32 = -7;
    e.u32 = 4000000000u;
    e.i64 = -5000000000;
    e.u64 = 18000000000000000000ull;
    e.f = 1.5f;
    e.d = -0.25;
    e.slot = ESlot::Head;
    // One character but three bytes in UTF-8, so a length counted in characters would cut it short
    // on reading.
    e.text = "枪";
    e.pos = engine::Vector3(1, 2, 3);
    e.bytes = {0, 255, 7};
    e.parts = {Gear{1, "a"}, Gear{2, "b"}};
    e.pair = {5, -5};
    e.counts = {{"x", 1}, {"y", 2}};
    e.names = {{3, "three"}};
    e.maybe = 9;
    e.owned = std::make_unique<Gear>(Gear{4, "own"});
    e.extra = nlohmann::json::parse(R"({"k":[1,2]})");
    // The first inner array holds single values, 5 and 9; the second holds ranges, here 10 to 20.
    e.allowed = CheckAutoList(nlohmann::json::parse("[[5, 9], [[10, 20]]]"));
    e.asJson = Gear{6, "j"};
    e.settings.volume = 80;
    e.settings.keys = {1, 2};

    BufferWriter w;
    w.WriteObject(e);
    const std::vector<uint8_t> rBytes = Bytes(w);
    BufferReader r(rBytes);
    Everything b = r.Read<Everything>();
    // Nothing may be left over: a read that takes fewer bytes than the write produced would shift
    // whatever follows the record.
    EXPECT_EQ(r.available(), 0);
    EXPECT_EQ(b.flag, e.flag);
    EXPECT_EQ(b.u8, e.u8);
    EXPECT_EQ(b.i8, e.i8);
    EXPECT_EQ(b.i16, e.i16);
    EXPECT_EQ(b.u16, e.u16);
    EXPECT_EQ(b.i32, e.i32);
    EXPECT_EQ(b.u32, e.u32);
    EXPECT_EQ(b.i64, e.i64);
    EXPECT_EQ(b.u64, e.u64);
    EXPECT_EQ(b.f, e.f);
    EXPECT_EQ(b.d, e.d);
    EXPECT_EQ(b.slot, e.slot);
    EXPECT_EQ(b.text, e.text);
    EXPECT_EQ(b.pos.z, 3.0f);
    EXPECT_EQ(b.bytes, e.bytes);
    EXPECT_EQ(b.parts, e.parts);
    EXPECT_EQ(b.pair, e.pair);
    EXPECT_EQ(b.counts, e.counts);
    EXPECT_EQ(b.names, e.names);
    EXPECT_EQ(b.maybe, e.maybe);
    ASSERT_TRUE(b.owned);
    EXPECT_EQ(*b.owned, *e.owned);
    EXPECT_EQ(b.extra, e.extra);
    EXPECT_TRUE(b.allowed.Check(15));
    EXPECT_TRUE(b.allowed.Check(9));
    // 6 lies between 5 and 9, so this fails if the two single values were taken for a range.
    EXPECT_FALSE(b.allowed.Check(6));
    EXPECT_EQ(b.asJson, e.asJson);
    EXPECT_EQ(b.settings.volume, 80);
    EXPECT_EQ(b.settings.keys, e.settings.keys);

    // The same through a ring buffer, which is read byte range by byte range: re-encoding what
    // each read gave must give the same bytes.
    ReadWriteBuffer ring;
    ring.WriteObject(e);
    Everything c = ring.Read<Everything>();
    EXPECT_EQ(ring.available(), 0);
    BufferWriter again;
    // Both copies go into one writer, the ring's first and then the reader's, so the expected
    // content is the original bytes twice. A field that either read got wrong shows up here even
    // if it has no comparison above.
    again.WriteObject(c);
    again.WriteObject(b);
    EXPECT_EQ(Bytes(again), [&] {
        std::vector<uint8_t> twice = rBytes;
        twice.insert(twice.end(), rBytes.begin(), rBytes.end());
        return twice;
    }());

    // JSON kinds are one text holding their JSON.
    Gear p{6, "j"};
    BufferWriter jw;
    jw.WriteObject(Settings{});
    const std::vector<uint8_t> jrBytes = Bytes(jw);
    BufferReader jr(jrBytes);
    // Compares parsed JSON and not texts, so key order and spacing in the stored text do not
    // matter.
    EXPECT_EQ(nlohmann::json::parse(jr.Read<std::string>()), nlohmann::json::parse(R"({"volume":0,"keys":[]})"));
    BufferWriter cw;
    cw.WriteObject(e.allowed);
    const std::vector<uint8_t> crBytes = Bytes(cw);
    BufferReader cr(crBytes);
    EXPECT_EQ(nlohmann::json::parse(cr.Read<std::string>()), nlohmann::json::parse("[[5,9],[[10,20]]]"));
}

TEST(FpsSerializer, BaseFieldsFirstAndShadowedFieldsBoth) {
    ShadowDerived d;
    d.SetBase(1);
    d.SetOwn(2);
    // The base's 1 comes before the derived class's 2. Swapping them would still give two valid
    // integers on reading, only in the wrong members.
    EXPECT_EQ(HexOf(d), "01 00 00 00 02 00 00 00");
    BufferWriter w;
    w.WriteObject(d);
    const std::vector<uint8_t> rBytes = Bytes(w);
    BufferReader r(rBytes);
    ShadowDerived back = r.Read<ShadowDerived>();
    EXPECT_EQ(back.BaseValue(), 1);
    EXPECT_EQ(back.OwnValue(), 2);

    const auto& fields = ShadowDerived::StaticType().Fields();
    ASSERT_EQ(fields.size(), 2u);
    FpsSerializer::FieldComparer same;
    // Both fields are called value, so a comparison by name alone would treat them as one and lose
    // a field.
    EXPECT_FALSE(same.Equals(fields[0], fields[1]));
    // The derived field must be equal to itself whether it is found in the full list or among the
    // class's own fields.
    EXPECT_TRUE(same.Equals(fields[1], ShadowDerived::StaticType().OwnFields()[0]));
    // Equal fields need equal hash codes, otherwise a hashed lookup would miss.
    EXPECT_EQ(same.GetHashCode(fields[1]), same.GetHashCode(ShadowDerived::StaticType().OwnFields()[0]));
}

TEST(FpsSerializer, RunTimeClassWritesDeclaredClassReads) {
    Drawing d;
    auto circle = std::make_unique<Circle>();
    circle->sides = 1;
    circle->radius = 2.0f;
    d.shape = std::move(circle);
    // The pointer is declared as Shape, yet the radius is written: 01 00 00 00 for sides, then
    // 2.0f, whose bit pattern is 40000000.
    EXPECT_EQ(HexOf(d), "01 00 00 00 00 00 00 40");
    // Here the static type passed to WriteObject is Shape, and the object's run-time class still
    // decides what is written.
    const Shape& asBase = *d.shape;
    EXPECT_EQ(HexOf(asBase), "01 00 00 00 00 00 00 40");

    BufferWriter w;
    w.WriteObject(d);
    const std::vector<uint8_t> bytes = Bytes(w);
    BufferReader r(bytes);
    Drawing back = r.Read<Drawing>();
    ASSERT_TRUE(back.shape);
    // The bytes name no class, so the reader can only build the declared one, a plain Shape.
    EXPECT_EQ(&back.shape->GetType(), &Shape::StaticType());
    EXPECT_EQ(back.shape->sides, 1);
    // The four bytes of radius stay unread. A value stored after such a record would therefore be
    // read from the wrong place.
    EXPECT_EQ(r.available(), 4);  // the derived field is surplus
}

TEST(FpsSerializer, TopLevelTextKeepsEveryByte) {
    // 70,000 is more than 16 bits can count. A text written on its own is accepted and its count
    // keeps the low 16 bits, while the same length inside a record, list or map is refused, as the
    // next test shows.
    const std::string text(70000, 'x');
    BufferWriter w;
    w.WriteObject(text);
    const std::vector<uint8_t> bytes = Bytes(w);
    ASSERT_EQ(bytes.size(), 70002u);
    EXPECT_EQ(bytes[0], 0x70);  // 70,000 modulo 65,536 = 4,464
    EXPECT_EQ(bytes[1], 0x11);

    // The storage layer drops the count and decodes the rest of the file.
    BufferReader r(bytes);
    r.ReadUShort();
    // The count has already been taken, so available() gives the 70,000 bytes of the text.
    const engine::Bytes rest = r.ReadBytes(r.available());
    EXPECT_EQ(std::string(rest.begin(), rest.end()), text);
}

// 65535 is the largest 16-bit count. One more, 65536, would be stored as 0 and the elements after
// it would be read as other data, so these writes must raise an error.
TEST(FpsSerializer, CountsOver65535RefuseTheWrite) {
    const std::string big(70000, 'y');
    struct Case {
        const char* what;
        std::function<void(FpsSerializer&)> write;
    };
    const Case cases[] = {
        {"text in a record",
         [&](FpsSerializer& s) {
             WithNote n;
             n.note = big;
             s.WriteObject(n);
         }},
        {"text in a list",
         [&](FpsSerializer& s) {
             s.WriteObject(std::vector<std::string>{"a", big});
         }},
        {"text as a map key",
         [&](FpsSerializer& s) {
             s.WriteObject(std::map<std::string, int32_t>{{big, 1}});
         }},
        {"list", [&](FpsSerializer& s) { s.WriteObject(std::vector<int32_t>(65536)); }},
        {"list in a record",
         [&](FpsSerializer& s) {
             QueueIndex q;
             q.data.resize(65536);
             s.WriteObject(q);
         }},
        {"dictionary",
         [&](FpsSerializer& s) {
             std::map<int32_t, bool> m;
             // The keys have to be distinct for the map to reach 65536 entries.
             for (int32_t i = 0; i < 65536; ++i) m[i] = true;
             s.WriteObject(m);
         }},
        {"JSON text", [&](FpsSerializer& s) { s.WriteObject(nlohmann::json(big)); }},
    };
    for (const Case& c : cases) {
        // Opened anew for each case, so that a message logged by an earlier case cannot satisfy
        // the check.
        engine::LogCapture log;
        BufferWriter w;
        const std::string error = ErrorOf([&] { c.write(w); });
        EXPECT_NE(error.find("at most 65535"), std::string::npos) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "at most 65535")) << c.what;
    }

    // The largest counts that fit still write.
    BufferWriter w;
    // The limit itself is allowed: 65535 is stored as FF FF.
    w.WriteObject(std::vector<std::string>{std::string(65535, 'z')});
    w.WriteObject(std::vector<uint8_t>(70000));  // byte arrays count in 32 bits
    QueueIndex q;
    q.data.resize(65535);
    w.WriteObject(q);
    const std::vector<uint8_t> rBytes = Bytes(w);
    BufferReader r(rBytes);
    EXPECT_EQ(r.Read<std::vector<std::string>>()[0].size(), 65535u);
    EXPECT_EQ(r.Read<std::vector<uint8_t>>().size(), 70000u);
    EXPECT_EQ(r.Read<QueueIndex>().data.size(), 65535u);
}

TEST(FpsSerializer, NullValuesFailTheWrite) {
    engine::LogCapture log;
    WithNote n;
    BufferWriter w;
    EXPECT_EQ(ErrorOf([&] { w.WriteObject(n); }), "FpsSerializer _object is null");
    // The log line adds the kind and the field name, while the exception carries only the short
    // text. Both forms are checked.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "FpsSerializer _object is null:nullable note"));

    std::vector<std::unique_ptr<Gear>> parts;
    parts.push_back(nullptr);
    // A null element in a list fails in the same way as an empty field in a record.
    EXPECT_EQ(ErrorOf([&] { w.WriteObject(parts); }), "FpsSerializer _object is null");
    EXPECT_EQ(ErrorOf([&] { w.Write(static_cast<const char*>(nullptr)); }), "FpsSerializer _object is null");
}

TEST(FpsSerializer, ReadFailures) {
    const std::vector<uint8_t> none;
    BufferReader empty(none);
    EXPECT_EQ(ErrorOf([&] { empty.Read<int32_t>(); }),
              "<<<!!!!! data buffer read exception accured! [index overflow] !!!!!>>>");

    // A record cut inside its second text: the first gives what is left, the next count fails.
    const std::vector<uint8_t> cut{2, 0, 2, 0, 0x61};
    BufferReader r0(cut);
    EXPECT_EQ(ErrorOf([&] { r0.Read<QueueItem>(); }),
              "<<<!!!!! data buffer read exception accured! [index overflow] !!!!!>>>");
    BufferReader partial(cut);
    // Skips the list count, so that the read starts at the text's own length.
    partial.readPosition(2);
    EXPECT_EQ(partial.Read<std::string>(), "a");
    // A text that runs out of bytes is returned shortened and without an error, so complete() is
    // what tells a caller that it was cut.
    EXPECT_FALSE(partial.complete());
    ReadWriteBuffer ringCut;
    ringCut.WriteBytes(cut);
    // Takes the list count. The next 16-bit value read is the text's length, also 2, and that is
    // the number the empty read below repeats.
    ringCut.ReadUShort();
    EXPECT_EQ(ringCut.Read<std::string>(), "a");
    // An empty ring reads nothing and raises nothing: the scratch keeps the last count.
    EXPECT_EQ(ringCut.Read<uint16_t>(), 2);

    // A count cut short is damage, not a count: a ring's short read would repeat the last
    // count (65535 here) and grow every nested list from nothing.
    ReadWriteBuffer ringCounts;
    // FF FF is the outer count, 65535, and the single byte 01 is half of the first inner count.
    ringCounts.WriteBytes(std::vector<uint8_t>{0xFF, 0xFF, 0x01});
    EXPECT_EQ(ErrorOf([&] { ringCounts.Read<std::vector<std::vector<int32_t>>>(); }),
              "<<<!!!!! data buffer read exception accured! [index overflow] !!!!!>>>");
    // The list claims one text, but only one byte is there for that text's two-byte length.
    const std::vector<uint8_t> oneByteCount{1, 0, 7};
    BufferReader cutCount(oneByteCount);
    EXPECT_NE(ErrorOf([&] { cutCount.Read<std::vector<std::string>>(); }), "");

    // A repeated key, an oversized byte array, a fixed array of another length.
    const std::vector<uint8_t> twice{2, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0};
    BufferReader r1(twice);
    EXPECT_NE(ErrorOf([&] { r1.Read<std::map<int32_t, int32_t>>(); }), "");
    // The 32-bit count reads as 2147483647 with one byte behind it.
    const std::vector<uint8_t> huge{0xFF, 0xFF, 0xFF, 0x7F, 1};
    BufferReader r2(huge);
    EXPECT_NE(ErrorOf([&] { r2.Read<std::vector<uint8_t>>(); }), "");
    // A fixed array stores its count too: three elements here, where the target has room for two.
    const std::vector<uint8_t> three{3, 0, 1, 0, 2, 0, 3, 0};
    BufferReader r3(three);
    EXPECT_NE(ErrorOf([&] { (r3.Read<std::array<int16_t, 2>>()); }), "");

    // Bad JSON inside a stored text.
    BufferWriter w;
    // The text itself is stored correctly with its length, so the error comes from parsing its
    // content.
    w.Write("{nope");
    const std::vector<uint8_t> r4Bytes = Bytes(w);
    BufferReader r4(r4Bytes);
    EXPECT_NE(ErrorOf([&] { r4.Read<nlohmann::json>(); }), "");
    const std::vector<uint8_t> r5Bytes = Bytes(w);
    BufferReader r5(r5Bytes);
    // ErrorOf catches FpsSerializerError alone, so a parse failure inside CheckAutoList has to
    // reach the caller as that type.
    EXPECT_NE(ErrorOf([&] { r5.Read<CheckAutoList>(); }), "");

    // The filling read checks its type.
    ShadowBase base;
    BufferReader r6(twice);
    // ShadowDerived has a second field for which a ShadowBase object has no room, so this pairing
    // of object and type must be refused.
    EXPECT_EQ(ErrorOf([&] { r6.Read(base, &ShadowDerived::StaticType()); }), "type error");
}

TEST(FpsSerializer, PeekAndFill) {
    QueueItem item;
    item.list = {"ab", "c"};
    BufferWriter w;
    w.WriteObject(item);
    w.Write(int32_t(42));
    const std::vector<uint8_t> rBytes = Bytes(w);
    BufferReader r(rBytes);
    int32_t after = 0;
    EXPECT_EQ(r.Peek<QueueItem>(after).list, item.list);
    // The offset behind the peeked value: 2 for the list count, 2 + 2 for "ab" and 2 + 1 for "c"
    // make 9.
    EXPECT_EQ(after, 9);
    EXPECT_EQ(r.readPosition(), 0);
    EXPECT_EQ(r.Peek<QueueItem>().list, item.list);

    QueueItem filled;
    // Three old entries against two stored ones: the read has to replace the list, neither
    // appending to it nor leaving the third entry.
    filled.list = {"old", "old", "old"};
    r.Read(filled);
    EXPECT_EQ(filled.list, item.list);
    // The integer starts at offset 9, so this also shows that the filling read moved past the
    // whole record.
    EXPECT_EQ(r.Read<int32_t>(), 42);

    // Peeking a full ring leaves it full.
    ReadWriteBuffer ring;
    ring.Write(int32_t(7));
    // -1 marks a full ring, and the four bytes just written fill this one. The peek has to put
    // that state back, or the four unread bytes would no longer be counted.
    EXPECT_EQ(ring.endPosition(), -1);
    EXPECT_EQ(ring.Peek<int32_t>(), 7);
    EXPECT_EQ(ring.available(), 4);
    EXPECT_EQ(ring.Read<int32_t>(), 7);

    BufferWriter writer;
    EXPECT_EQ(ErrorOf([&] { writer.Peek<int32_t>(); }), "writer can not do read");
}

TEST(FpsSerializer, DatesBuffersAndSizes) {
    const engine::DateTime utc = engine::DateTime::FromUnixSeconds(1'700'000'000);
    BufferWriter w;
    w.Write(utc);
    const std::vector<uint8_t> rBytes = Bytes(w);
    BufferReader r(rBytes);
    const engine::DateTime back = r.Read<engine::DateTime>();
    // The ticks survive while the kind comes back as Unspecified, so code that needs a UTC date
    // must set that again after reading.
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), engine::DateTimeKind::Unspecified);

    BufferWriter rw;
    rw.WriteObject(SignInRecord{engine::DateTime(2021, 1, 31, 16), 7});
    const std::vector<uint8_t> recordBytes = Bytes(rw);
    BufferReader rr(recordBytes);
    const SignInRecord record = rr.Read<SignInRecord>();
    EXPECT_EQ(record.last, engine::DateTime(2021, 1, 31, 16));
    EXPECT_EQ(record.days, 7);

    // Another buffer's content, fragment after fragment, with no count.
    ReadWriteBuffer ring;
    ring.WriteBytes(std::vector<uint8_t>{1, 2, 3});
    // Leaves only the 3. The 4 and 5 written next may wrap to the freed front, which is why the
    // content has to be copied by fragments.
    ring.ReadBytes(2);
    ring.WriteBytes(std::vector<uint8_t>{4, 5});
    BufferWriter out;
    out.Write(ring);
    EXPECT_EQ(Hex(out), "03 04 05");
    // Source and target are the same buffer. The content must double exactly once, so bytes
    // appended during the copy may not count as source.
    out.Write(out);
    EXPECT_EQ(Hex(out), "03 04 05 03 04 05");

    QueueItem item;
    item.list = {"ab"};
    // SizeOf does not give the stored length: "ab" takes 4 bytes when written, but 5 are reported
    // here. Do not use the result to find where a value ends.
    EXPECT_EQ(FpsSerializer::SizeOf(engine::ValueTypeOf<std::string>(), &item.list[0], engine::TextEncoding::Utf8), 5);
    EXPECT_EQ(FpsSerializer::SizeOf(engine::ValueTypeOf<QueueItem>(), &item), 2 + 4 + 3);
}

TEST(CheckAutoList, RangesThenValues) {
    CheckAutoList list(nlohmann::json::parse("[[5, 9], [[10, 20]]]"));
    // 5 and 9 are single values, and both ends of the range, 10 and 20, belong to it.
    for (uint32_t yes : {5u, 9u, 10u, 15u, 20u}) EXPECT_TRUE(list.Check(yes)) << yes;
    for (uint32_t no : {6u, 21u}) EXPECT_FALSE(list.Check(no)) << no;
    // An empty array allows nothing, not even 0.
    EXPECT_FALSE(CheckAutoList(nlohmann::json::array()).Check(0));

    // Numbers may come as texts, with blanks and a plus sign. The new data replaces the old, so
    // the range from 10 to 20 is gone afterwards.
    list.SetData(nlohmann::json::parse(R"([["7", " +8 "]])"));
    EXPECT_EQ(list.listValue, (std::vector<uint32_t>{7, 8}));
    EXPECT_TRUE(list.listSegment.empty());
    // 4294967296 is one above the uint32_t maximum, and [[2]] is a range with only one end. Each
    // bad input has to throw instead of giving a shortened list.
    for (const char* bad : {R"([["x"]])", "[[-1]]", "[[4294967296]]", "[[1.5]]", "[[1], [[2]]]", "{}"})
        EXPECT_THROW(CheckAutoList(nlohmann::json::parse(bad)), std::invalid_argument) << bad;

    engine::LogCapture log;
    CheckAutoList(nlohmann::json::parse("[[3], [[1, 2]]]")).Dump();
    EXPECT_TRUE(log.Contains("Segment: 1->2"));
    EXPECT_TRUE(log.Contains("listValue s: 3"));
}

}  // namespace
