#pragma once
// The baker: Recast voxelises the geometry tile by tile and Detour packs each
// tile's polygons. Used offline (the content build, the scene tool) and for
// tile rebuilds at play time.
//
//   engine::NavData data;
//   std::string error;
//   if (!engine::BakeNavData(engine::NavGeometry::FromColliders(mask), engine::NavSettings{}, data, error))
//       engine::Log::Errorf("bake failed: {}", error);
//
// Polygon ids are 32 bits (this Detour has no 64-bit refs): tile and polygon
// bits share 22 of them, the rest is the salt. The baker grows the tile size
// until the grid fits, and fails a tile whose polygons do not fit its share.

#include <string>

#include "engine/math/Bounds.h"
#include "engine/nav/NavData.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

// Bits of a polygon id that tile and polygon indices may use together.
inline constexpr int NavIdBits = 22;
// The grid may take at most this many; the rest numbers polygons in a tile.
inline constexpr int NavMaxTileBits = 12;

// False, with a reason, for settings the baker cannot use (non-positive cells,
// a slope outside 0..90, a tile size outside 16..1024 ...).
bool CheckNavSettings(const NavSettings& settings, std::string& error);

// The whole mesh over the geometry's bounds. Tiles without walkable surface are
// left out. `out` is replaced only on success.
bool BakeNavData(const NavGeometry& geometry, const NavSettings& settings, NavData& out, std::string& error);

// One tile of a mesh whose parameters are fixed (a rebuild): its Detour data,
// or empty bytes when the tile has no walkable surface left.
bool BakeNavTile(const NavGeometry& geometry, const NavSettings& settings, const NavMeshParams& params, int tileX,
                 int tileY, Bytes& out, std::string& error);

// The tiles of the grid whose area (with the border the baker rasterises
// around each tile) touches the box, as inclusive ranges; false when none does.
bool NavTilesTouching(const NavMeshParams& params, const NavSettings& settings, const Bounds& box, int& minX, int& minY,
                      int& maxX, int& maxY);

}  // namespace engine
