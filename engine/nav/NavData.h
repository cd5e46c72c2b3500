#pragma once
// Baked navigation data: the bake settings, the mesh parameters and the tiles,
// exactly as stored in a navigation data file.
//
//   engine::NavData data;
//   std::string error;
//   if (engine::BakeNavData(engine::NavGeometry::FromColliders(mask), settings, data, error))
//       engine::SaveNavData(data, "content/Assets/resourcex/astar_data/Mission1.bytes");
//   auto bytes = engine::WriteNavData(data);
//   engine::NavData again;
//   engine::ReadNavData(bytes, again, error);   // false with a reason on bad bytes
//
// File layout (little-endian): "NAV1", u32 version, u32 length + UTF-8 JSON of
// the settings ({agentRadius, agentHeight, climb, slope, cell, cellHeight,
// tileSize, minRegion, layerMask, areas}), the mesh parameters (f32 origin
// x y z, f32 tile width, f32 tile depth, i32 max tiles, i32 max polygons per
// tile), u32 tile count, then per tile i32 x, i32 y, u32 size and the tile's
// bytes as Detour builds them. Tiles are checked against their own counts and
// indices before Detour sees them.
//
// Area ids are Detour's: BasicGround 0, OpenDoor 1, CloseDoor 2, Water 3.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/text/Bytes.h"

namespace engine {

// The area tags of baked polygons (Detour area ids).
enum class NavArea : uint8_t { BasicGround = 0, OpenDoor = 1, CloseDoor = 2, Water = 3 };

// How a mesh is baked: the scene tool's settings by default.
struct NavSettings {
    float agentRadius = 0.35f;
    float agentHeight = 2.0f;  // walkable height
    float climb = 0.5f;        // highest step
    float slope = 50.0f;       // steepest walkable slope, degrees
    float cell = 0.1f;         // voxel size across
    float cellHeight = 0.05f;  // voxel size up
    int32_t tileSize = 128;    // cells per tile side (grown at bake time when the ids need it)
    int32_t minRegion = 30;    // smallest island kept, in cells
    int32_t layerMask = Layers::ObstacleGroundCovers;
    std::vector<std::string> areas{"BasicGround", "OpenDoor", "CloseDoor", "Water"};

    bool operator==(const NavSettings&) const = default;
};

// Detour's dtNavMeshParams, field for field.
struct NavMeshParams {
    std::array<float, 3> origin{};
    float tileWidth = 0.0f;  // along x
    float tileDepth = 0.0f;  // along z
    int32_t maxTiles = 0;
    int32_t maxPolys = 0;  // per tile

    bool operator==(const NavMeshParams&) const = default;
};

struct NavTile {
    int32_t x = 0;
    int32_t y = 0;  // tile column along z
    Bytes data;     // as dtCreateNavMeshData made it

    bool operator==(const NavTile&) const = default;
};

struct NavData {
    NavSettings settings;
    NavMeshParams params;
    std::vector<NavTile> tiles;

    bool operator==(const NavData&) const = default;
};

inline constexpr uint32_t NavDataVersion = 1;

Bytes WriteNavData(const NavData& data);
// False, with a reason, for bytes that are not a whole, sound navigation file;
// `out` is then left as it was.
bool ReadNavData(ByteView bytes, NavData& out, std::string& error);

// Whole-file helpers (atomic write); false, logged, on failure.
bool SaveNavData(const NavData& data, const std::string& path);
bool LoadNavData(const std::string& path, NavData& out);

// The settings as their JSON text, and back (missing members keep defaults;
// false on text that is not an object of the right member types).
std::string NavSettingsToJson(const NavSettings& settings);
bool NavSettingsFromJson(std::string_view json, NavSettings& out, std::string& error);

}  // namespace engine
