/*
 * Converts navigation meshes to and from their file form, and the bake settings to and from JSON.
 * A file holds a mark, a version, the settings as length-prefixed JSON, the mesh parameters and
 * then the tiles, each with its position and size. Writing and reading go through two small cursor
 * classes that fix the byte order, and both must keep the same field order. Reading checks every
 * count before it allocates or copies by it, then examines each tile's Detour data, and hands the
 * result over only when the whole input has passed.
 */
#include "engine/nav/NavData.h"

#include <cmath>
#include <cstring>

#include <DetourNavMesh.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/File.h"

namespace engine {

namespace {

constexpr char Magic[4] = {'N', 'A', 'V', '1'};
// Limits a file may not exceed: they bound what a bad file can make us allocate.
constexpr int32_t MaxTilesLimit = 1 << 16;
// Tested before the settings text is taken and parsed.
constexpr uint32_t MaxSettingsBytes = 1 << 20;

// Appends to a buffer it does not own, which must outlive it.
class Writer {
public:
    explicit Writer(Bytes& out) : out_(out) {}
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    void U32(uint32_t v) {
        // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Raw(b, 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t u;
        // memcpy carries the bit pattern over unchanged; reading a float through an integer
        // pointer would be undefined.
        std::memcpy(&u, &v, 4);
        U32(u);
    }

private:
    Bytes& out_;
};

// A cursor over bytes it does not own. A read that does not fit returns false and leaves the
// position where it was.
class Reader {
public:
    explicit Reader(ByteView in) : in_(in) {}
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n.
    bool Has(size_t n) const { return in_.size() - pos_ >= n; }
    bool U32(uint32_t& v) {
        if (!Has(4)) return false;
        const uint8_t* b = in_.data() + pos_;
        // Each byte is widened to unsigned before its shift; as a plain int, a high byte shifted
        // by 24 could run into the sign bit.
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        pos_ += 4;
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        uint32_t u;
        if (!U32(u)) return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
    // Hands out a view into the input, not a copy, so it is valid only as long as the input is.
    bool Take(size_t n, ByteView& out) {
        if (!Has(n)) return false;
        out = in_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == in_.size(); }

private:
    ByteView in_;
    size_t pos_ = 0;
};

// Rounds up to a multiple of four, as Detour pads each section of a tile: 5 gives 8, 8 stays 8.
int Align4(int n) { return (n + 3) & ~3; }

// Detour trusts a tile's counts and indices when it links the tile in, so a
// tile read from a file is checked against its own size and indices first.
bool CheckTile(const NavTile& tile, const NavMeshParams& params, std::string& error) {
    const Bytes& d = tile.data;
    if (d.size() < sizeof(dtMeshHeader)) {
        error = "tile shorter than its header";
        return false;
    }
    dtMeshHeader h;
    // Copied out instead of cast, so the code does not depend on the alignment of the byte buffer.
    std::memcpy(&h, d.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        error = "tile is not Detour mesh data of this version";
        return false;
    }
    // Detour places a tile by its header, so the position in our file has to say the same. The
    // layer is 0 because the baker writes no other.
    if (h.x != tile.x || h.y != tile.y || h.layer != 0) {
        error = "tile header does not match its place";
        return false;
    }
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // The upper limit also keeps the int products below from overflowing: 2^24 vertices of 12
    // bytes come to 201326592.
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) {
            error = "tile counts out of range";
            return false;
        }
    if (h.polyCount > params.maxPolys || h.offMeshBase > h.polyCount || h.offMeshBase < 0) {
        error = "tile has more polygons than the mesh allows";
        return false;
    }
    // Summed in 64 bits, since the sections together can exceed an int. They are listed in the
    // order in which Detour lays them out, which the pointer steps below follow.
    const int64_t size = int64_t(Align4(sizeof(dtMeshHeader))) + Align4(int(sizeof(float)) * 3 * h.vertCount) +
                         Align4(int(sizeof(dtPoly)) * h.polyCount) + Align4(int(sizeof(dtLink)) * h.maxLinkCount) +
                         Align4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                         Align4(int(sizeof(float)) * 3 * h.detailVertCount) + Align4(4 * h.detailTriCount) +
                         Align4(int(sizeof(dtBVNode)) * h.bvNodeCount) +
                         Align4(int(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    if (size > int64_t(d.size())) {
        error = "tile shorter than its counts say";
        return false;
    }
    // With no links, offMeshBase equals the polygon count, as every polygon comes before the first
    // link polygon.
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) {
        error = "tile has off-mesh links, which we never bake";
        return false;
    }
    // Polygons and detail meshes index the vertex arrays.
    const uint8_t* p = d.data() + Align4(sizeof(dtMeshHeader)) + Align4(int(sizeof(float)) * 3 * h.vertCount);
    std::vector<dtPoly> polys(h.polyCount);
    // The count is tested because an empty vector may give a null pointer, which memcpy must not
    // get even for zero bytes.
    if (h.polyCount) std::memcpy(polys.data(), p, sizeof(dtPoly) * h.polyCount);
    // Steps over the links too: Detour fills those in when it adds the tile to a mesh.
    p += Align4(int(sizeof(dtPoly)) * h.polyCount) + Align4(int(sizeof(dtLink)) * h.maxLinkCount);
    std::vector<dtPolyDetail> details(h.detailMeshCount);
    if (h.detailMeshCount) std::memcpy(details.data(), p, sizeof(dtPolyDetail) * h.detailMeshCount);
    p += Align4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) + Align4(int(sizeof(float)) * 3 * h.detailVertCount);
    const uint8_t* tris = p;
    // Detour reads a detail mesh for every polygon it touches.
    if (h.detailMeshCount != h.polyCount) {
        error = "tile detail meshes do not match its polygons";
        return false;
    }
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = polys[i];
        // Without off-mesh links every polygon is ground: Detour would look up a
        // link record for any other type.
        if (poly.getType() != DT_POLYTYPE_GROUND) {
            error = "tile polygon of an unknown type";
            return false;
        }
        // The upper bound also keeps the loops below inside the polygon's fixed-size vertex and
        // neighbour arrays.
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
            error = "tile polygon with a bad vertex count";
            return false;
        }
        for (int j = 0; j < poly.vertCount; ++j)
            if (poly.verts[j] >= h.vertCount) {
                error = "tile polygon names a missing vertex";
                return false;
            }
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned n = poly.neis[j];
            // Zero means no neighbour and the DT_EXT_LINK bit marks an edge on the tile's border.
            // Other values are a polygon index plus one, so a value equal to polyCount names the
            // last polygon.
            if (n != 0 && !(n & DT_EXT_LINK) && int(n) > h.polyCount) {
                error = "tile polygon names a missing neighbour";
                return false;
            }
        }
        const dtPolyDetail& pd = details[i];
        // Added in 64 bits so that a huge base cannot wrap round to a small sum.
        if (int64_t(pd.vertBase) + pd.vertCount > h.detailVertCount ||
            int64_t(pd.triBase) + pd.triCount > h.detailTriCount) {
            error = "tile detail mesh out of range";
            return false;
        }
        // Each detail triangle takes four bytes, three corners and a flag byte. Corners count the
        // polygon's own vertices first and its extra detail vertices after them, so 5 and 2 allow
        // 0 to 6.
        for (int t = 0; t < pd.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[(pd.triBase + t) * 4 + k] >= poly.vertCount + pd.vertCount) {
                    error = "tile detail triangle names a missing vertex";
                    return false;
                }
    }
    // The bounding-volume tree indexes polygons; only its leaves are followed.
    p = tris + Align4(4 * h.detailTriCount);
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, p + sizeof(dtBVNode) * i, sizeof node);
        // A leaf holds a polygon index. A negative value is the distance to skip ahead: node 2
        // with -5 goes on at 7, which in a tree of 7 nodes is the end and therefore allowed.
        if (node.i >= 0 ? node.i >= h.polyCount : i - node.i > h.bvNodeCount) {
            error = "tile tree names a missing polygon";
            return false;
        }
    }
    return true;
}

// A missing key is no error and leaves the default in `out`; a member that is not a number, or not
// finite as a float, fails.
bool ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return std::isfinite(out);
}

// Takes JSON integers only, so 64.0 is refused. The value is read as 64 bits first, so that
// 3000000000 fails instead of being cut down to 32 bits.
bool ReadInt(const nlohmann::json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

// The keys have to match those in NavSettingsFromJson, which ignores names it does not know and
// would quietly fall back to defaults.
std::string NavSettingsToJson(const NavSettings& s) {
    nlohmann::json j = {{"agentRadius", s.agentRadius},
                        {"agentHeight", s.agentHeight},
                        {"climb", s.climb},
                        {"slope", s.slope},
                        {"cell", s.cell},
                        {"cellHeight", s.cellHeight},
                        {"tileSize", s.tileSize},
                        {"minRegion", s.minRegion},
                        {"layerMask", s.layerMask},
                        {"areas", s.areas}};
    return j.dump();
}

// Checks types, not ranges; the baker tests those with CheckNavSettings before it uses the
// settings.
bool NavSettingsFromJson(std::string_view text, NavSettings& out, std::string& error) {
    // The false turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "settings are not a JSON object";
        return false;
    }
    NavSettings s;
    bool ok = ReadFloat(j, "agentRadius", s.agentRadius) && ReadFloat(j, "agentHeight", s.agentHeight) &&
              ReadFloat(j, "climb", s.climb) && ReadFloat(j, "slope", s.slope) && ReadFloat(j, "cell", s.cell) &&
              ReadFloat(j, "cellHeight", s.cellHeight) && ReadInt(j, "tileSize", s.tileSize) &&
              ReadInt(j, "minRegion", s.minRegion) && ReadInt(j, "layerMask", s.layerMask);
    if (ok) {
        auto it = j.find("areas");
        if (it != j.end()) {
            ok = it->is_array();
            if (ok) {
                // A given list replaces the default areas as a whole and is not merged with them;
                // without the key the defaults stay.
                s.areas.clear();
                for (const auto& a : *it) {
                    if (!a.is_string()) {
                        ok = false;
                        break;
                    }
                    s.areas.push_back(a.get<std::string>());
                }
            }
        }
    }
    if (!ok) {
        error = "settings member of the wrong type";
        return false;
    }
    // Assigned last, so a failed read leaves the caller's settings as they were.
    out = std::move(s);
    return true;
}

// ReadNavData takes the fields in exactly this order, so a change here needs the same change
// there, and a new NavDataVersion to have older files refused.
Bytes WriteNavData(const NavData& data) {
    Bytes out;
    Writer w(out);
    w.Raw(Magic, 4);
    w.U32(NavDataVersion);
    const std::string json = NavSettingsToJson(data.settings);
    w.U32(static_cast<uint32_t>(json.size()));
    w.Raw(json.data(), json.size());
    for (float f : data.params.origin) w.F32(f);
    w.F32(data.params.tileWidth);
    w.F32(data.params.tileDepth);
    w.I32(data.params.maxTiles);
    w.I32(data.params.maxPolys);
    w.U32(static_cast<uint32_t>(data.tiles.size()));
    for (const NavTile& t : data.tiles) {
        w.I32(t.x);
        w.I32(t.y);
        w.U32(static_cast<uint32_t>(t.data.size()));
        w.Raw(t.data.data(), t.data.size());
    }
    return out;
}

bool ReadNavData(ByteView bytes, NavData& out, std::string& error) {
    Reader r(bytes);
    ByteView magic;
    if (!r.Take(4, magic) || std::memcmp(magic.data(), Magic, 4) != 0) {
        error = "not a navigation file (no NAV1 mark)";
        return false;
    }
    uint32_t version = 0, jsonSize = 0;
    if (!r.U32(version) || version != NavDataVersion) {
        error = "unknown navigation file version";
        return false;
    }
    ByteView json;
    // The size limit is tested ahead of Take, and Take fails without moving when fewer bytes are
    // left.
    if (!r.U32(jsonSize) || jsonSize > MaxSettingsBytes || !r.Take(jsonSize, json)) {
        error = "navigation file ends inside its settings";
        return false;
    }
    NavData data;
    if (!NavSettingsFromJson(AsText(json), data.settings, error)) return false;
    NavMeshParams& p = data.params;
    // && evaluates from left to right, so the reads happen in file order and stop at the first
    // that fails.
    bool ok = r.F32(p.origin[0]) && r.F32(p.origin[1]) && r.F32(p.origin[2]) && r.F32(p.tileWidth) &&
              r.F32(p.tileDepth) && r.I32(p.maxTiles) && r.I32(p.maxPolys);
    if (!ok) {
        error = "navigation file ends inside its mesh parameters";
        return false;
    }
    for (float f : {p.origin[0], p.origin[1], p.origin[2], p.tileWidth, p.tileDepth}) ok = ok && std::isfinite(f);
    // Positive tile sizes matter because positions are divided by them to find a tile. The polygon
    // limit, 2^22, matches the 22 id bits that tiles and polygons share.
    if (!ok || p.tileWidth <= 0 || p.tileDepth <= 0 || p.maxTiles <= 0 || p.maxTiles > MaxTilesLimit ||
        p.maxPolys <= 0 || p.maxPolys > (1 << 22)) {
        error = "navigation mesh parameters out of range";
        return false;
    }
    uint32_t count = 0;
    // Bounded by maxTiles, itself at most 65536, before the resize below allocates by it.
    if (!r.U32(count) || count > uint32_t(p.maxTiles)) {
        error = "navigation file has a bad tile count";
        return false;
    }
    data.tiles.resize(count);
    for (NavTile& t : data.tiles) {
        uint32_t size = 0;
        ByteView body;
        // Take compares the size with the bytes that are left, so a false size fails here before
        // anything is allocated for it.
        if (!r.I32(t.x) || !r.I32(t.y) || !r.U32(size) || !r.Take(size, body)) {
            error = "navigation file ends inside a tile";
            return false;
        }
        // Copied, so the mesh does not depend on the input buffer after the read.
        t.data.assign(body.begin(), body.end());
        std::string why;
        if (!CheckTile(t, p, why)) {
            error = "navigation tile " + std::to_string(t.x) + "," + std::to_string(t.y) + ": " + why;
            return false;
        }
    }
    // Leftover bytes mean the counts and the content disagree, so the file is refused.
    if (!r.AtEnd()) {
        error = "navigation file has bytes after its last tile";
        return false;
    }
    out = std::move(data);
    return true;
}

bool SaveNavData(const NavData& data, const std::string& path) {
    const Bytes bytes = WriteNavData(data);
    IoStatus s = File::WriteAllBytes(path, bytes);
    if (!s) {
        Log::Errorf("Saving navigation data to {}: {}", path, s.error);
        return false;
    }
    return true;
}

// Logs the reason itself and returns only success or failure; on failure `out` keeps what it held,
// since ReadNavData fills it last.
bool LoadNavData(const std::string& path, NavData& out) {
    IoResult<Bytes> r = File::ReadAllBytes(path);
    if (!r) {
        Log::Errorf("Loading navigation data from {}: {}", path, r.error);
        return false;
    }
    std::string error;
    if (!ReadNavData(r.value, out, error)) {
        Log::Errorf("Loading navigation data from {}: {}", path, error);
        return false;
    }
    return true;
}

}  // namespace engine
