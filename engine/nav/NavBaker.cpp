/*
 * Builds navigation tiles from triangle geometry, with Recast for the voxel and polygon work and
 * Detour for the packed form. A full bake checks the settings, lays a tile grid over the
 * geometry's bounds, enlarges the tiles until their ids fit, and then builds tile after tile into
 * a local result. A rebuild runs the same tile routine with the mesh parameters given, and the box
 * query tells which tiles a change can reach. All of this relies on one border width around each
 * tile, so the query and the tile build have to compute it alike.
 */
#include "engine/nav/NavBaker.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {

namespace {

// Recast's area 0 means "not walkable", so our area ids travel shifted by one
// through the voxels and are shifted back on the polygons.
constexpr unsigned char RecastArea(NavArea a) { return static_cast<unsigned char>(static_cast<int>(a) + 1); }
// Upper end for the clamp on polygon areas, which therefore land in 0..3.
constexpr int NavAreaCount = 4;
// Every baked polygon carries this flag, so Detour's default filter takes it.
constexpr unsigned short WalkableFlag = 1;

// Keeps Recast's last error text, which it only writes to its context's log.
class BakeContext final : public rcContext {
public:
    // True switches the context's logging on; without it Recast would not call doLog and lastError
    // would stay empty.
    BakeContext() : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A negative length would become a huge size_t, hence the max with 0.
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(0, len)));
    }
};

// One overload per Recast type, so each early return in the tile build frees whatever was
// allocated up to there.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Copies the highest set bit of v - 1 into all lower bits and adds one: 5 gives 4, then 7, then 8.
// The decrement first keeps exact powers as they are, so 8 stays 8.
unsigned NextPow2(unsigned v) {
    if (v == 0) return 1;
    --v;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

// Rounds down, so it is exact only for powers of two, which is what the caller passes: 256 gives
// 8.
int Log2(unsigned v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

int BorderCells(const NavSettings& s) { return static_cast<int>(std::ceil(s.agentRadius / s.cell)) + 3; }

// The heightfield's vertical range: the geometry's, on the cell-height grid
// of the mesh origin so neighbouring tiles quantise heights alike.
void VerticalRange(const NavGeometry& g, const NavSettings& s, float originY, float& lo, float& hi) {
    const Bounds b = g.GetBounds();
    const float gmin = b.Min().y, gmax = b.Max().y;
    lo = originY;
    // Steps down in whole cell heights: origin 0, lowest point -0.5 and cellHeight 0.2 give 3
    // steps, so lo is -0.6. Geometry that lies above the origin leaves lo at the origin.
    if (gmin < originY) lo = originY - std::ceil((originY - gmin) / s.cellHeight) * s.cellHeight;
    // One extra cell on top keeps the range from being empty for flat geometry.
    hi = std::max(gmax, lo) + s.cellHeight;
}

// Leaves `out` empty and returns true when the tile has nothing to walk on; false is kept for a
// step that failed, with `error` set.
bool BuildTile(const NavGeometry& g, const NavSettings& s, const NavMeshParams& params, int tx, int ty,
               const std::vector<float>& triBounds, Bytes& out, std::string& error) {
    out.clear();
    rcConfig cfg{};
    cfg.cs = s.cell;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.slope;
    // Height and radius round up and climb rounds down, so voxels never make the agent smaller or
    // more able than asked. With cellHeight 0.3, a height of 2.0 takes 7 cells and a climb of 0.5
    // only 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.climb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cell));
    // Twelve world units expressed in cells, 48 for a cell of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cell);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = s.minRegion;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = BorderCells(s);
    // The grid covers the tile and a border on each side: 64 cells with a border of 5 make 74.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = 6.0f * s.cell;
    cfg.detailSampleMaxError = s.cellHeight;

    const float tileW = params.tileWidth;
    // With origin 0, tile width 16 and a border of 1.25 units, tile 1 spans 14.75 to 33.25, which
    // is the 74 cells of 0.25 set above.
    cfg.bmin[0] = params.origin[0] + tx * tileW - cfg.borderSize * s.cell;
    cfg.bmin[2] = params.origin[2] + ty * tileW - cfg.borderSize * s.cell;
    cfg.bmax[0] = params.origin[0] + (tx + 1) * tileW + cfg.borderSize * s.cell;
    cfg.bmax[2] = params.origin[2] + (ty + 1) * tileW + cfg.borderSize * s.cell;
    VerticalRange(g, s, params.origin[1], cfg.bmin[1], cfg.bmax[1]);

    // The triangles that reach into the tile with its border.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const std::vector<int>& all = g.Triangles();
    for (int t = 0; t < g.TriangleCount(); ++t) {
        const float* tb = &triBounds[t * 4];  // min x, min z, max x, max z
        // Triangles that merely touch the edge are kept, since the comparisons are strict.
        if (tb[0] > cfg.bmax[0] || tb[2] < cfg.bmin[0] || tb[1] > cfg.bmax[2] || tb[3] < cfg.bmin[2]) continue;
        // The indices still refer to the geometry's full vertex array, so the calls below pass all
        // vertices. `areas` grows in step with `tris`, one entry per triangle.
        tris.insert(tris.end(), all.begin() + t * 3, all.begin() + t * 3 + 3);
        areas.push_back(RecastArea(g.Areas()[t]));
    }
    if (tris.empty()) return true;
    const int nt = static_cast<int>(areas.size());

    BakeContext ctx;
    // Holds ctx by reference, so it adds the error Recast had logged by the time of the failure.
    auto fail = [&](const char* step) {
        error = std::string(step) + " failed for tile " + std::to_string(tx) + "," + std::to_string(ty) +
                (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
        return false;
    };
    // Too steep to stand on: not walkable, still solid.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.Vertices().data(), g.VertexCount(), tris.data(), nt,
                               areas.data());

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, g.Vertices().data(), g.VertexCount(), tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return fail("rasterising");
    // This filter makes low obstacles walkable again, so it comes first; the next two can still
    // take back spans at ledges or under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting");
    // The compact field holds its own data, so the larger voxel field can go before the remaining
    // steps allocate.
    solid.reset();
    // Shrinks the walkable area by the agent's radius, so the mesh marks where its centre may be.
    // It has to precede the distance field, from which the regions are grown.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    if (cset->nconts == 0) return true;
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    if (pmesh->npolys == 0) return true;
    // Polygon indices run from 0 to maxPolys - 1, so a count equal to maxPolys still fits.
    if (pmesh->npolys > params.maxPolys) {
        error = "tile " + std::to_string(tx) + "," + std::to_string(ty) + " has " + std::to_string(pmesh->npolys) +
                " polygons, more than the " + std::to_string(params.maxPolys) + " its ids allow (lower tileSize)";
        return false;
    }
    // Vertex indices are 16 bits wide and 0xffff is the mark for an unused slot.
    if (pmesh->nverts >= 0xffff) return fail("polygons (too many vertices)");

    for (int i = 0; i < pmesh->npolys; ++i) {
        const int a = pmesh->areas[i];
        // Undoes the shift made for Recast, so area 1 becomes 0 again; the clamp keeps the result
        // a valid area id.
        pmesh->areas[i] = static_cast<unsigned char>(std::clamp(a - 1, 0, NavAreaCount - 1));
        pmesh->flags[i] = WalkableFlag;
    }

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.climb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    // The polygon mesh's bounds leave out the border, because Recast removes it when it builds
    // contours; cfg's bounds would still include it.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("packing the tile");
    // Copied into our own bytes because Detour allocated the block and it must go back through
    // dtFree.
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

// Per triangle: min x, min z, max x, max z.
std::vector<float> TriangleBounds(const NavGeometry& g) {
    // Worked out once per mesh, so each tile rejects a triangle with four comparisons. Height is
    // left out because the grid divides only x and z.
    std::vector<float> b(static_cast<size_t>(g.TriangleCount()) * 4);
    const std::vector<float>& v = g.Vertices();
    const std::vector<int>& t = g.Triangles();
    for (int i = 0; i < g.TriangleCount(); ++i) {
        float x0 = v[t[i * 3] * 3], z0 = v[t[i * 3] * 3 + 2], x1 = x0, z1 = z0;
        for (int k = 1; k < 3; ++k) {
            const float x = v[t[i * 3 + k] * 3], z = v[t[i * 3 + k] * 3 + 2];
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            z0 = std::min(z0, z);
            z1 = std::max(z1, z);
        }
        b[i * 4] = x0;
        b[i * 4 + 1] = z0;
        b[i * 4 + 2] = x1;
        b[i * 4 + 3] = z1;
    }
    return b;
}

}  // namespace

// The cell sizes are tested first because the last test divides by them. That test caps the agent
// in cells: a radius of 0.5 with a cell of 0.001 is 500 cells, above 256, and is refused.
bool CheckNavSettings(const NavSettings& s, std::string& error) {
    auto positive = [](float f) { return std::isfinite(f) && f > 0.0f; };
    if (!positive(s.cell) || !positive(s.cellHeight) || !positive(s.agentHeight))
        error = "cell, cellHeight and agentHeight must be positive";
    else if (!std::isfinite(s.agentRadius) || s.agentRadius < 0 || !std::isfinite(s.climb) || s.climb < 0)
        error = "agentRadius and climb must not be negative";
    else if (!std::isfinite(s.slope) || s.slope < 0 || s.slope >= 90) error = "slope must lie in [0, 90)";
    else if (s.tileSize < 16 || s.tileSize > 1024) error = "tileSize must lie in 16..1024 cells";
    else if (s.minRegion < 0) error = "minRegion must not be negative";
    else if (s.agentHeight / s.cellHeight > 4096 || s.agentRadius / s.cell > 256 || s.climb / s.cellHeight > 4096)
        error = "agent sizes are too large for the cells";
    else return true;
    return false;
}

bool BakeNavData(const NavGeometry& geometry, const NavSettings& settings, NavData& out, std::string& error) {
    if (!CheckNavSettings(settings, error)) return false;
    if (geometry.Empty()) {
        error = "no geometry to bake (no collider on the layers?)";
        return false;
    }
    const Bounds b = geometry.GetBounds();
    const float bmin[3] = {b.Min().x, b.Min().y, b.Min().z}, bmax[3] = {b.Max().x, b.Max().y, b.Max().z};
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, settings.cell, &gw, &gh);
    if (gw <= 0 || gh <= 0 || gw > (1 << 22) || gh > (1 << 22)) {
        error = "the geometry is too large for the cell size";
        return false;
    }

    // A copy, because the tile size may grow. The grown value is stored with the mesh, so a later
    // rebuild can use the size that was really baked.
    NavSettings s = settings;
    int tw = 0, th = 0, tileBits = 0;
    // Grow the tiles until the grid's ids fit their share of a polygon id.
    for (;;) {
        tw = (gw + s.tileSize - 1) / s.tileSize;
        th = (gh + s.tileSize - 1) / s.tileSize;
        // For 1000 by 600 cells and a tileSize of 64 the grid is 16 by 10. Its 160 tiles round up
        // to 256, which takes 8 bits.
        tileBits = Log2(NextPow2(static_cast<unsigned>(tw * th)));
        if (tileBits <= NavMaxTileBits) break;
        if (s.tileSize * 2 > 1024) {
            error = "the geometry needs more tiles than polygon ids can number";
            return false;
        }
        // Doubling cuts the tile count to about a quarter: 100 by 100 tiles need 14 bits, 50 by 50
        // need 12 and fit.
        s.tileSize *= 2;
    }
    // Polygons get what the tiles leave: 8 tile bits leave 14, so 16384 polygons per tile, while
    // 12 leave 10, so 1024.
    const int polyBits = NavIdBits - tileBits;
    assert(tileBits + polyBits <= NavIdBits);

    NavData data;
    data.settings = s;
    data.params.origin = {bmin[0], bmin[1], bmin[2]};
    data.params.tileWidth = data.params.tileDepth = s.tileSize * s.cell;
    data.params.maxTiles = 1 << tileBits;
    data.params.maxPolys = 1 << polyBits;

    const std::vector<float> triBounds = TriangleBounds(geometry);
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            Bytes tile;
            if (!BuildTile(geometry, s, data.params, tx, ty, triBounds, tile, error)) return false;
            // Each tile carries its grid position, so empty ones can be skipped without shifting
            // the others.
            if (!tile.empty()) data.tiles.push_back({tx, ty, std::move(tile)});
        }
    out = std::move(data);
    return true;
}

// Needs the settings stored with the mesh: the voxel grid's size comes from tileSize and cell, its
// placement from params.tileWidth, and the two must agree. The tile size does not grow here.
bool BakeNavTile(const NavGeometry& geometry, const NavSettings& settings, const NavMeshParams& params, int tileX,
                 int tileY, Bytes& out, std::string& error) {
    if (!CheckNavSettings(settings, error)) return false;
    // Cleared before the empty test, so geometry that has vanished gives empty bytes and true.
    out.clear();
    if (geometry.Empty()) return true;
    return BuildTile(geometry, settings, params, tileX, tileY, TriangleBounds(geometry), out, error);
}

bool NavTilesTouching(const NavMeshParams& params, const NavSettings& settings, const Bounds& box, int& minX, int& minY,
                      int& maxX, int& maxY) {
    // Written as negations so that NaN is refused as well.
    if (!(params.tileWidth > 0) || !(params.tileDepth > 0)) return false;
    // Geometry just outside a tile still shapes it. With a border of 1.25 and tiles 16 wide, a box
    // from 15 to 15.5 widens to 13.75..16.75 and touches tiles 0 and 1.
    const float border = BorderCells(settings) * settings.cell;
    const Vector3 lo = box.Min(), hi = box.Max();
    auto index = [](float v, float origin, float size) {
        // Floor sends -0.5 to -1 and not to tile 0. The index stays a double until it is checked
        // and clamped, as casting a value beyond int's range is undefined.
        return static_cast<double>(std::floor((static_cast<double>(v) - origin) / size));
    };
    const double x0 = index(lo.x - border, params.origin[0], params.tileWidth);
    const double x1 = index(hi.x + border, params.origin[0], params.tileWidth);
    const double y0 = index(lo.z - border, params.origin[2], params.tileDepth);
    const double y1 = index(hi.z + border, params.origin[2], params.tileDepth);
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
    // The grid starts at the mesh origin and has at most 2^NavMaxTileBits tiles.
    constexpr double Limit = 1 << NavMaxTileBits;
    if (x1 < 0 || y1 < 0 || x0 >= Limit || y0 >= Limit) return false;
    minX = static_cast<int>(std::max(0.0, x0));
    minY = static_cast<int>(std::max(0.0, y0));
    // The limit holds for each axis alone, since a grid may be one long row. The range can
    // therefore reach past the tiles the mesh really has.
    maxX = static_cast<int>(std::min(Limit - 1, x1));
    maxY = static_cast<int>(std::min(Limit - 1, y1));
    return true;
}

}  // namespace engine
