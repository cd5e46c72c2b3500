#pragma once
// The packer: writes bundles and their manifest from a source tree
// "<source>/Assets/resourcex/...". The game decides which bundle a resource goes
// to (its naming rule); the packer reads the files, derives each bundle's
// dependencies from the {"asset":...} references of the assets in it, writes
// one container per bundle (bundle.json plus the entries) and the manifest
// bundle with every bundle's dependencies and SHA-256.
//
//   engine::PackOptions o;
//   o.sourceRoot = "content";  o.outputFolder = "build/streamingassets";
//   o.bundleOf = [](const std::string& resourcePath) { return GetAbName(resourcePath); };
//   engine::PackResult r = engine::PackBundles(o);
//   if (!r.ok) for (auto& e : r.errors) ...
//
// ".meta" files are never packed. A template or scene that is not valid JSON,
// a bundle name that is not a plain file name, or a write that fails is an
// error: nothing more is written and ok is false. A reference to a file the
// tree does not have is a warning.
//
// Baking steps (the navigation module registers one) run once per source file
// before anything is bundled; the files they produce are packed as if they were
// in the tree (a baked file replaces a source file of the same path).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Bytes.h"

namespace engine {

// One source file handed to a baking step.
struct BakeInput {
    std::string sourceRoot;    // as in PackOptions
    std::string resourcePath;  // "missions/Mission1.corvex"
    std::string kind;          // its asset kind ("scene")
    ByteView bytes;
};

// A file a baking step produced, packed under its resource path.
struct BakedFile {
    std::string resourcePath;
    Bytes bytes;
};

// False with `error` set fails the pack (nothing is written); true with `out`
// left empty means nothing to bake for this file.
using PackBaker = std::function<bool(const BakeInput& in, std::vector<BakedFile>& out, std::string& error)>;
// Adds or replaces the step of that name (an empty one removes it); safe from a
// static initialiser. Steps run in name order.
void RegisterPackBaker(std::string_view name, PackBaker baker);

struct PackOptions {
    std::string sourceRoot;    // holds Assets/resourcex/
    std::string outputFolder;  // bundles and the manifest bundle go here
    // The bundle of a resource path ("camera/CameraRig.prefab"); "" leaves it out.
    std::function<std::string(const std::string& resourcePath)> bundleOf;
    // Optional: raw files for the package. A resource left out of every bundle
    // whose flat name this gives is copied to packageFolder + "/assets/" + name.
    std::function<std::string(const std::string& resourcePath)> rawNameOf;
    std::string packageFolder;
    // Zip files (the shipped form) or folders with the same layout.
    bool zip = true;
    std::string manifestName = "streamingassets.assetbundle";
};

struct PackedBundle {
    std::string name;
    std::string file;                 // the written zip or folder
    std::vector<std::string> assets;  // full names
    std::vector<std::string> deps;    // direct dependencies, sorted
    std::string sha256;               // of the zip; empty for folders
};

struct PackResult {
    bool ok = false;
    std::vector<PackedBundle> bundles;  // sorted by name, the manifest bundle excluded
    std::vector<std::string> rawFiles;  // flat names written to the package
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

PackResult PackBundles(const PackOptions& options);

}  // namespace engine
