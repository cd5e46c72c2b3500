#pragma once
// Resource types by file extension, and the file helpers of the resource
// update: MD5 fingerprints, human-readable sizes, writing and deleting files.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/Bytes.h"

enum class ResourceType : int32_t {
    unknow = 0,
    first = 1,
    table = 1,
    config = 2,
    script = 3,
    folder = 4,
    scene = 5,
    prefab = 6,
    controller = 7,
    fbx = 8,
    audio = 9,
    material = 10,
    physicMaterial = 11,
    anim = 12,
    mask = 13,
    shader = 14,
    font = 15,
    mp4 = 16,
    texture = 17,
    bytes = 18,
    asset = 19,
    shadervariants = 20,
    speedTree = 21,
    terrainLayer = 22,
    flare = 23,
    sbsar = 24,
    spriteatlas = 25,
    last = 17,
};

// Thrown by the helpers whose failures reach the caller (missing files, bad writes).
class ResourceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourcesUtility {
public:
    // The kind of asset to ask the engine for.
    enum class AssetClass : uint8_t {
        Any,
        Template,  // scene-object template (prefab, fbx)
        AnimatorController,
        AudioClip,
        Material,
        PhysicMaterial,
        Shader,
        Font,
        ShaderVariantCollection,
        SpriteAtlas,
    };

    // By the extension of the last segment (lower-cased); unknow for null or an
    // unlisted extension; folder when the last segment has no dot.
    static ResourceType GetResourceTypeByPath(std::optional<std::string_view> path);
    static AssetClass TypeOfResource(ResourceType type);
    static AssetClass TypeOfResource(std::string_view path);

    // Last-write time (UTC file time) of the resource's file under the resource root.
    static int64_t GetResourceTimeStamp(std::string_view path);
    // MD5 of a file, 32 lower-case hex digits; throws when it cannot be read.
    static std::string ComputeHash(const std::string& fileName);
    // MD5 of a text's UTF-8 bytes, 32 lower-case hex digits.
    static std::string ComputeStrHash(std::string_view text);
    // The file's length; throws when it cannot be read.
    static int64_t GetResourceSize(const std::string& fileName);
    // Fingerprint of the resource file and its ".meta"; empty when either is missing.
    static std::string ComputeResourceHash(std::string_view path);
    // "2KB", "1MB", "1000B" (halves round to even).
    static std::string HumanReadableFilesize(double size);
    // Creates the folder, writes every byte; throws on failure.
    static void WriteFile(const std::string& path, engine::ByteView bytes);
    // Deletes the file; a failure is logged, never raised.
    static void SafeDel(const std::string& path);
};
