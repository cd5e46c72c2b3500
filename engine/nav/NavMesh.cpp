/*
 * Wraps a Detour mesh and its query: builds them from baked data, answers nearest-point and path
 * queries, and swaps in rebuilt tiles. data_ mirrors the tiles held by Detour, and SwapIn compares
 * new bytes against it. A background rebuild bakes on a worker thread from copies, but its tiles
 * enter the mesh only in Settle, on the caller's thread. Queries and rebuilds begin with
 * Settle(true), so they may block on a bake under way, run its callback and then see its result.
 * At most one rebuild is pending per mesh.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <future>
#include <limits>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/core/WorkerThread.h"
#include "engine/nav/NavBaker.h"

namespace engine {

// The file format and the id split (NavIdBits) assume 32-bit polygon ids.
static_assert(std::is_same_v<dtPolyRef, uint32_t>, "Detour built with 64-bit polygon ids");

namespace {

// Detour's default filter: every flag but none excluded, every area at cost 1.
const dtQueryFilter& DefaultFilter() {
    static const dtQueryFilter filter;
    return filter;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Each text starts with a space, so several bits join into one line and substr(1) drops the
// leading one. A status with none of these bits reads as "failure".
std::string StatusText(dtStatus s) {
    std::string t;
    if (s & DT_WRONG_MAGIC) t += " wrong magic";
    if (s & DT_WRONG_VERSION) t += " wrong version";
    if (s & DT_OUT_OF_MEMORY) t += " out of memory";
    if (s & DT_INVALID_PARAM) t += " invalid parameter";
    if (s & DT_BUFFER_TOO_SMALL) t += " buffer too small";
    if (s & DT_OUT_OF_NODES) t += " out of search nodes";
    if (s & DT_PARTIAL_RESULT) t += " partial result";
    if (s & DT_ALREADY_OCCUPIED) t += " tile place already occupied";
    return t.empty() ? std::string("failure") : t.substr(1);
}

}  // namespace

namespace {

// Background rebuilds bake here, one after another. A mesh's creation starts it, so that
// the first rebuild in a fight does not pay for a new thread.
WorkerThread& Baker() {
    static WorkerThread baker("navBake");
    return baker;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Create(const NavData& data, std::string& error) {
    Baker();
    std::unique_ptr<NavMesh> m(new NavMesh());
    // On each early return below, the unique_ptr destroys the half-built mesh, and the destructor
    // frees whatever Detour objects exist by then.
    m->mesh_ = dtAllocNavMesh();
    m->query_ = dtAllocNavMeshQuery();
    if (!m->mesh_ || !m->query_) {
        error = "out of memory";
        return nullptr;
    }
    dtNavMeshParams p{};
    std::memcpy(p.orig, data.params.origin.data(), sizeof p.orig);
    p.tileWidth = data.params.tileWidth;
    p.tileHeight = data.params.tileDepth;
    p.maxTiles = data.params.maxTiles;
    p.maxPolys = data.params.maxPolys;
    // Detour refuses grids whose ids leave fewer than 10 salt bits.
    if (dtStatus s = m->mesh_->init(&p); dtStatusFailed(s)) {
        error = "Detour refused the mesh parameters: " + StatusText(s);
        return nullptr;
    }
    for (const NavTile& t : data.tiles)
        if (!m->AddTile(t, error)) return nullptr;
    if (dtStatus s = m->query_->init(m->mesh_, MaxSearchNodes); dtStatusFailed(s)) {
        error = "Detour query: " + StatusText(s);
        return nullptr;
    }
    // Kept for later rebuilds, which need the settings, the grid and the old tile bytes. The
    // buffers are sized once so that path queries need not allocate them; a corner takes three
    // floats.
    m->data_ = data;
    m->polyBuffer_.resize(MaxPathPolys);
    m->cornerBuffer_.resize(static_cast<size_t>(MaxPathPolys) * 3);
    return m;
}

// A background rebuild: its box, the bake under way and what to tell when it is in.
struct NavMesh::Rebuild {
    struct Baked {
        std::vector<NavTile> tiles;
        std::string error;  // empty when every tile baked
    };
    // Comes from a packaged_task, so unlike a future from std::async its destructor does not wait
    // for the bake.
    std::future<Baked> bake;
    // Gets the number of changed tiles, or -1 on failure; dropped uncalled if the mesh is
    // destroyed first.
    std::function<void(int)> done;
};

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    // A bake under way works on its own copies: its result is dropped when it ends.
    rebuild_.reset();
    dtFreeNavMeshQuery(query_);
    // Frees the tiles too: they were added with DT_TILE_FREE_DATA.
    dtFreeNavMesh(mesh_);
}

bool NavMesh::AddTile(const NavTile& tile, std::string& error) {
    // No surface, nothing to add: SwapIn relies on this success when a rebuilt tile has become
    // empty.
    if (tile.data.empty()) return true;
    // Detour releases tile data with dtFree, so the copy has to come from dtAlloc, not from new or
    // a vector.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory";
        return false;
    }
    std::memcpy(copy, tile.data.data(), tile.data.size());
    // From here Detour owns the copy and frees it with the tile.
    const dtStatus s = mesh_->addTile(copy, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(s)) {
        dtFree(copy);  // a refused tile stays ours
        error = "tile " + std::to_string(tile.x) + "," + std::to_string(tile.y) + ": " + StatusText(s);
        return false;
    }
    return true;
}

bool NavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& out) {
    Settle(true);
    if (!Finite(point) || !Finite(halfExtents)) return false;
    const float c[3] = {point.x, point.y, point.z};
    const float e[3] = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can report success without finding a polygon; only the zero reference tells. `out` is
    // left alone then.
    if (dtStatusFailed(query_->findNearestPoly(c, e, &DefaultFilter(), &ref, nearest)) || ref == 0) return false;
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
}

float NavMesh::DistanceToMesh(const Vector3& point, const Vector3& halfExtents) {
    Vector3 p;
    if (!FindNearest(point, halfExtents, p)) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(point, p);
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then turns it into
// points: the turning points of a straightened route when `smooth`, otherwise one point per inner
// polygon. On failure `corners` is empty, as it is cleared first and filled only after the last
// check.
bool NavMesh::FindPath(const Vector3& start, const Vector3& end, bool smooth, std::vector<Vector3>& corners,
                       std::string& error) {
    Settle(true);
    corners.clear();
    if (!Finite(start) || !Finite(end)) {
        error = "a path end is not a finite point";
        return false;
    }
    const dtQueryFilter& filter = DefaultFilter();
    const float ext[3] = {PathEndExtents.x, PathEndExtents.y, PathEndExtents.z};
    const float sp[3] = {start.x, start.y, start.z}, ep[3] = {end.x, end.y, end.z};
    dtPolyRef startRef = 0, endRef = 0;
    float s[3], e[3];
    query_->findNearestPoly(sp, ext, &filter, &startRef, s);
    query_->findNearestPoly(ep, ext, &filter, &endRef, e);
    if (!startRef || !endRef) {
        error = !startRef ? "the start is off the navigation mesh" : "the end is off the navigation mesh";
        return false;
    }

    std::vector<dtPolyRef>& polys = polyBuffer_;
    int count = 0;
    // A chain longer than MaxPathPolys comes back cut off; its last polygon is then not endRef,
    // and the check below refuses it.
    const dtStatus st = query_->findPath(startRef, endRef, s, e, &filter, polys.data(), &count, MaxPathPolys);
    if (dtStatusFailed(st) || count == 0) {
        error = "no path: " + StatusText(st);
        return false;
    }
    // Detour answers an unreachable goal with the path to the nearest polygon
    // it could reach: that is no path for us.
    if (dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != endRef) {
        error = "the goal cannot be reached";
        return false;
    }

    if (smooth) {
        std::vector<float>& pts = cornerBuffer_;
        int n = 0;
        const dtStatus ss = query_->findStraightPath(s, e, polys.data(), count, pts.data(), nullptr, nullptr, &n,
                                                     MaxPathPolys, 0);
        // A cut-off corner list would stop short of the goal.
        if (dtStatusFailed(ss) || n == 0 || dtStatusDetail(ss, DT_BUFFER_TOO_SMALL)) {
            error = "no straight path: " + StatusText(ss);
            return false;
        }
        corners.reserve(n);
        for (int i = 0; i < n; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
        return true;
    }

    // The snapped ends stand in for the first and last polygon: four polygons give start, two
    // centres, end. A single polygon still gives two points, hence count + 1.
    corners.reserve(count + 1);
    corners.push_back({s[0], s[1], s[2]});
    for (int i = 1; i + 1 < count; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh_->getTileAndPolyByRefUnsafe(polys[i], &tile, &poly);
        float c[3] = {0, 0, 0};
        for (int j = 0; j < poly->vertCount; ++j)
            for (int k = 0; k < 3; ++k) c[k] += tile->verts[poly->verts[j] * 3 + k];
        for (float& v : c) v /= poly->vertCount;
        float h;
        // The average of the corners lies inside the convex polygon, but its height may be off the
        // detailed surface. If no height is found, the average stays.
        if (dtStatusSucceed(query_->getPolyHeight(polys[i], c, &h))) c[1] = h;
        corners.push_back({c[0], c[1], c[2]});
    }
    corners.push_back({e[0], e[1], e[2]});
    return true;
}

namespace {

// Bakes every place from the geometry, in order; false with the reason at the first failure.
bool BakePlaces(const std::vector<std::pair<int, int>>& places, const NavGeometry& geometry,
                const NavSettings& settings, const NavMeshParams& params, std::vector<NavTile>& out,
                std::string& error) {
    for (const auto& [x, y] : places) {
        NavTile t{x, y, {}};
        if (!BakeNavTile(geometry, settings, params, x, y, t.data, error)) return false;
        out.push_back(std::move(t));
    }
    return true;
}

void LogBakeFailure(const std::string& error) {
    Log::Errorf("Navigation: rebuilding the tiles inside the box failed: {}", error);
}

}  // namespace

// A tile with old surface but no geometry left must be baked again to be emptied. Tiles reached by
// geometry are clipped to the box: box x 2 to 5 and geometry x 4 to 9 add only 4 and 5. The set
// merges places found both ways.
std::vector<std::pair<int, int>> NavMesh::PlacesToBake(const Bounds& box, const NavGeometry& geometry) const {
    const NavSettings& s = data_.settings;
    int x0, y0, x1, y1;
    if (!NavTilesTouching(data_.params, s, box, x0, y0, x1, y1)) return {};
    // Only tiles that had surface or that the geometry now reaches can change.
    std::set<std::pair<int, int>> places;
    for (const NavTile& t : data_.tiles)
        if (t.x >= x0 && t.x <= x1 && t.y >= y0 && t.y <= y1) places.insert({t.x, t.y});
    int gx0, gy0, gx1, gy1;
    if (!geometry.Empty() && NavTilesTouching(data_.params, s, geometry.GetBounds(), gx0, gy0, gx1, gy1))
        for (int y = std::max(y0, gy0); y <= std::min(y1, gy1); ++y)
            for (int x = std::max(x0, gx0); x <= std::min(x1, gx1); ++x) places.insert({x, y});
    return {places.begin(), places.end()};
}

// Each touched tile is baked whole from `geometry` alone, so that must cover the tiles' full
// extent and not just the box; ground left out of it vanishes from the mesh. Returns the number of
// changed tiles, or -1.
int NavMesh::RebuildTiles(const Bounds& box, const NavGeometry& geometry) {
    Settle(true);
    const std::vector<std::pair<int, int>> places = PlacesToBake(box, geometry);
    // Bake everything first, so a failure leaves the mesh as it was.
    std::vector<NavTile> rebuilt;
    std::string error;
    if (!BakePlaces(places, geometry, data_.settings, data_.params, rebuilt, error)) {
        LogBakeFailure(error);
        return -1;
    }
    return SwapIn(rebuilt);
}

void NavMesh::RebuildTilesInBackground(const Bounds& box, NavGeometry geometry, std::function<void(int)> done) {
    // Lets an earlier rebuild land first, so the places are picked from current tiles and rebuild_
    // is free for the new job.
    Settle(true);
    std::vector<std::pair<int, int>> places = PlacesToBake(box, geometry);
    if (places.empty()) {
        if (done) done(0);
        return;
    }
    rebuild_ = std::make_unique<Rebuild>();
    rebuild_->done = std::move(done);
    // The bake reads only its copies, never the mesh or the engine.
    auto bake = std::make_shared<std::packaged_task<Rebuild::Baked()>>(
        [places = std::move(places), geometry = std::move(geometry), settings = data_.settings, params = data_.params] {
            Rebuild::Baked baked;
            try {
                // Settle tells success by an empty error, so a failure without a reason must be
                // given one.
                if (!BakePlaces(places, geometry, settings, params, baked.tiles, baked.error) && baked.error.empty())
                    baked.error = "a tile failed";
            } catch (const std::exception& e) {
                baked.error = e.what();
            }
            return baked;
        });
    rebuild_->bake = bake->get_future();
    Baker().Post([bake] { (*bake)(); });
}

// With `wait` false this only looks in: it returns false while the bake still runs or when there
// is none. True means a rebuild was finished, even a failed one.
bool NavMesh::Settle(bool wait) {
    if (!rebuild_) return false;
    if (!wait && rebuild_->bake.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // Moved out before the callback runs, so `done` may query the mesh or start another rebuild
    // without coming back to this job.
    const std::unique_ptr<Rebuild> job = std::move(rebuild_);
    Rebuild::Baked baked = job->bake.get();
    int changed = -1;
    if (!baked.error.empty()) LogBakeFailure(baked.error);
    else changed = SwapIn(baked.tiles);
    if (job->done) job->done(changed);
    return true;
}

int NavMesh::SwapIn(std::vector<NavTile>& rebuilt) {
    int changed = 0;
    for (NavTile& t : rebuilt) {
        // Searched afresh for each tile, as erase and push_back below invalidate iterators.
        auto old = std::find_if(data_.tiles.begin(), data_.tiles.end(),
                                [&](const NavTile& d) { return d.x == t.x && d.y == t.y; });
        if (old == data_.tiles.end() && t.data.empty()) continue;
        // Equal bytes keep the old tile: removing it would make polygon references into it stale.
        if (old != data_.tiles.end() && old->data == t.data) continue;
        // Detour refuses a tile for an occupied place, so the old one goes first.
        if (dtTileRef ref = mesh_->getTileRefAt(t.x, t.y, 0)) {
            // Detour frees the tile's data itself (DT_TILE_FREE_DATA).
            mesh_->removeTile(ref, nullptr, nullptr);
        }
        std::string error;
        if (!AddTile(t, error)) {
            Log::Errorf("Navigation: a rebuilt tile was refused: {}", error);
            if (old != data_.tiles.end()) data_.tiles.erase(old);
            return -1;
        }
        if (t.data.empty()) data_.tiles.erase(old);
        else if (old != data_.tiles.end()) old->data = std::move(t.data);
        else data_.tiles.push_back(std::move(t));
        ++changed;
    }
    // Files list tiles row by row.
    std::sort(data_.tiles.begin(), data_.tiles.end(),
              [](const NavTile& a, const NavTile& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return changed;
}

// Straight line to the next corner plus the legs after it. Corners (0, 0, 0), (3, 0, 0), (3, 0, 4)
// with next = 1 and position (1, 0, 0) give 2 + 4 = 6. A `next` past the end, or an empty list,
// gives 0.
float RemainingDistance(const std::vector<Vector3>& corners, int next, const Vector3& position) {
    if (next < 0) next = 0;
    if (next >= static_cast<int>(corners.size())) return 0.0f;
    float d = Vector3::Distance(position, corners[next]);
    for (size_t i = next; i + 1 < corners.size(); ++i) d += Vector3::Distance(corners[i], corners[i + 1]);
    return d;
}

}  // namespace engine
