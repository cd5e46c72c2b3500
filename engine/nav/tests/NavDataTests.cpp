/*
 * Bakes a tiny floor, turns it into bytes and JSON, and checks that both read back equal while
 * damaged input is refused. The tests start from SmallMesh, write it with WriteNavData, and hand
 * the reader an intact copy, a copy with one spoiled spot, or a prefix. Offsets into the bytes are
 * worked out by hand, so a change to the layout must be followed here too. The reader reports
 * through an error string, whereas the file helpers tested last report through the log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <DetourNavMesh.h>

#include "engine/core/Log.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavData.h"
#include "engine/nav/NavMesh.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"

namespace engine {
namespace {

// A 6 x 6 floor in tiles of 32 cells: four small tiles.
NavData SmallMesh() {
    NavGeometry g;
    g.AddShape(ShapeDesc::Box({}, {6, 1, 6}), {{0, -0.5f, 0}}, Vector3::One);
    NavSettings s;
    // With the default cell of 0.1 the floor is 60 cells wide, and 60 / 32 rounds up to 2 tiles on
    // each axis, hence the four tiles the tests count on.
    s.tileSize = 32;
    NavData data;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT can only return from a void function. A failed bake
    // therefore still returns data, and callers go on with it.
    EXPECT_TRUE(BakeNavData(g, s, data, error)) << error;
    return data;
}

// Lowest byte first whatever the host order: PutU32(b, 4, 2) writes 02 00 00 00 at bytes 4 to 7.
// The caller must make sure that four bytes exist at that offset.
void PutU32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

TEST(NavData, WritesTheDocumentedLayoutAndReadsItBack) {
    const NavData data = SmallMesh();
    ASSERT_EQ(data.tiles.size(), 4u);
    const Bytes bytes = WriteNavData(data);
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "NAV1");
    EXPECT_EQ(bytes[4], 1);  // version, little-endian
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted
    // by 24 would reach the sign bit of an int.
    const uint32_t jsonSize = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | uint32_t(bytes[11]) << 24;
    const std::string json(bytes.begin() + 12, bytes.begin() + 12 + jsonSize);
    for (const char* key : {"agentRadius", "agentHeight", "climb", "slope", "cell", "cellHeight", "tileSize",
                            "layerMask", "areas", "BasicGround", "OpenDoor", "CloseDoor", "Water"})
        EXPECT_NE(json.find(key), std::string::npos) << key;

    NavData back;
    std::string error;
    ASSERT_TRUE(ReadNavData(bytes, back, error)) << error;
    EXPECT_EQ(back, data);
    EXPECT_EQ(back.settings.layerMask, 3840);
}

// Each case spoils one spot in a fresh copy, so a refusal can be put down to that spot alone.
TEST(NavData, BadBytesAreRefusedAndLeaveTheTargetAlone) {
    const NavData data = SmallMesh();
    const Bytes good = WriteNavData(data);
    // Two bytes of the length are enough while the JSON stays under 65536 bytes; beyond that,
    // every offset below would be wrong.
    const size_t jsonSize = good[8] | good[9] << 8;
    const size_t paramsAt = 12 + jsonSize;
    const size_t firstTile = paramsAt + 28 + 4;  // params, tile count
    // Twelve bytes stand before each tile's data. The cases reach back into them: the size is at t
    // - 4 and the tile's place starts at t - 12.
    const size_t firstTileData = firstTile + 12;

    struct Case {
        const char* what;
        void (*spoil)(Bytes&, size_t paramsAt, size_t tileData);
    };
    const Case cases[] = {
        {"empty", [](Bytes& b, size_t, size_t) { b.clear(); }},
        {"wrong mark", [](Bytes& b, size_t, size_t) { b[3] = '2'; }},
        {"future version", [](Bytes& b, size_t, size_t) { PutU32(b, 4, 2); }},
        {"settings longer than the file", [](Bytes& b, size_t, size_t) { PutU32(b, 8, 0x7fffffff); }},
        {"settings not JSON", [](Bytes& b, size_t, size_t) { b[12] = '['; }},
        {"zero tile width", [](Bytes& b, size_t p, size_t) { PutU32(b, p + 12, 0); }},
        {"huge max tiles", [](Bytes& b, size_t p, size_t) { PutU32(b, p + 20, 1u << 30); }},
        {"more tiles than allowed", [](Bytes& b, size_t p, size_t) { PutU32(b, p + 28, 1u << 20); }},
        {"tile size past the end", [](Bytes& b, size_t, size_t t) { PutU32(b, t - 4, 0x7fffffff); }},
        {"tile not Detour data", [](Bytes& b, size_t, size_t t) { b[t] ^= 0xff; }},
        {"tile in the wrong place", [](Bytes& b, size_t, size_t t) { PutU32(b, t - 12, 7); }},
        {"polygon count past its bytes",
         [](Bytes& b, size_t, size_t t) { PutU32(b, t + offsetof(dtMeshHeader, polyCount), 100000); }},
        {"vertex count negative",
         [](Bytes& b, size_t, size_t t) { PutU32(b, t + offsetof(dtMeshHeader, vertCount), 0xffffffff); }},
        {"polygon names a missing vertex",
         [](Bytes& b, size_t, size_t t) {
             // Copied out rather than cast, because a position in a byte buffer need not be
             // aligned for the struct.
             dtMeshHeader h;
             std::memcpy(&h, &b[t], sizeof h);
             // Detour puts the vertices straight after the header and the polygons after them,
             // each block rounded up to 4 bytes. A vertex is three floats, so 4 vertices take 48
             // bytes.
             const size_t poly = t + ((sizeof(dtMeshHeader) + 3) & ~3u) + ((12 * h.vertCount + 3) & ~3u);
             // Both bytes of the first 16-bit vertex index are set, giving 65535, far more than
             // this small tile holds.
             b[poly + offsetof(dtPoly, verts)] = 0xff;
             b[poly + offsetof(dtPoly, verts) + 1] = 0xff;
         }},
        {"polygon of another type",
         [](Bytes& b, size_t, size_t t) {
             dtMeshHeader h;
             std::memcpy(&h, &b[t], sizeof h);
             const size_t poly = t + ((sizeof(dtMeshHeader) + 3) & ~3u) + ((12 * h.vertCount + 3) & ~3u);
             // Detour keeps the polygon type in the top two bits of this byte. Setting both gives
             // type 3, which is neither ground (0) nor off-mesh link (1).
             b[poly + offsetof(dtPoly, areaAndtype)] |= 0xc0;
         }},
        {"bytes after the last tile", [](Bytes& b, size_t, size_t) { b.push_back(0); }},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.spoil(bad, paramsAt, firstTileData);
        NavData out;
        out.settings.tileSize = 77;  // a marker that must survive
        std::string error;
        EXPECT_FALSE(ReadNavData(bad, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(out.settings.tileSize, 77) << c.what;
        EXPECT_TRUE(out.tiles.empty()) << c.what;
    }
    (void)firstTile;

    // Every cut short of the whole file is refused too.
    for (size_t n = 0; n < good.size(); n += 13) {
        // A step of 13 leaves remainder 1 when divided by 4, so the cuts fall at every position
        // within a four-byte field, not just between fields.
        NavData out;
        std::string error;
        EXPECT_FALSE(ReadNavData(ByteView(good.data(), n), out, error)) << n;
    }
}

TEST(NavData, TwoTilesInOnePlaceDoNotLoad) {
    NavData data = SmallMesh();
    // The copy brings its grid place with it, so the count stays at four while two tiles claim the
    // same spot. Only putting the tiles together in a mesh shows the clash.
    data.tiles.back() = data.tiles.front();
    const Bytes bytes = WriteNavData(data);
    NavData back;
    std::string error;
    ASSERT_TRUE(ReadNavData(bytes, back, error)) << error;  // each tile is sound on its own
    EXPECT_FALSE(NavMesh::Create(back, error));
    EXPECT_NE(error.find("occupied"), std::string::npos) << error;
}

TEST(NavData, SettingsJsonKeepsDefaultsForMissingMembersAndRefusesWrongTypes) {
    NavSettings s;
    std::string error;
    ASSERT_TRUE(NavSettingsFromJson(R"({"agentRadius":0.5,"tileSize":64})", s, error)) << error;
    EXPECT_FLOAT_EQ(s.agentRadius, 0.5f);
    EXPECT_EQ(s.tileSize, 64);
    EXPECT_FLOAT_EQ(s.cell, 0.1f);
    EXPECT_EQ(s.areas.size(), 4u);

    for (const char* bad : {R"([1])", R"({"cell":"small"})", R"({"tileSize":1.5})", R"({"areas":[1]})",
                            R"({"tileSize":9999999999})", "{"}) {
        NavSettings t;
        t.tileSize = 5;
        EXPECT_FALSE(NavSettingsFromJson(bad, t, error)) << bad;
        // One bad member refuses the whole text, and the old value stays. The cases cover a root
        // that is no object, a string for a number, a fraction, a wrong list element, a number
        // beyond 32 bits and cut-off text.
        EXPECT_EQ(t.tileSize, 5) << bad;
    }
    NavSettings round;
    // s holds two values that differ from the defaults, so a writer that dropped them would be
    // noticed.
    ASSERT_TRUE(NavSettingsFromJson(NavSettingsToJson(s), round, error));
    EXPECT_EQ(round, s);
}

TEST(NavData, FileHelpersLogAndFailOnMissingOrBadFiles) {
    LogCapture log;
    NavData out;
    const std::string missing = (testing::TempDir() / "none.bytes").string();
    EXPECT_FALSE(LoadNavData(missing, out));
    const std::string bad = (testing::TempDir() / "bad.bytes").string();
    // The text opens with the right mark, so the refusal has to come from what follows it.
    ASSERT_TRUE(File::WriteAllText(bad, "NAV1 but not really"));
    EXPECT_FALSE(LoadNavData(bad, out));
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(LogType::Error, "bad.bytes"));
}

}  // namespace
}  // namespace engine
