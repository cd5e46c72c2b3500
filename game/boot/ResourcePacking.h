#pragma once
// The game's packing rules: which bundle a resource goes to (PathUtility::GetAbName)
// and which resources ship as raw files of the package instead (tables and
// configs, read through ResourcesDatabase::GetResourceText under their flat names).
//
//   engine::PackResult r = ResourcePacking::Pack("content", "build/package", true);
//
// The content folder is the resource root itself (content/tables/x.tab is
// "tables/x.tab"), or a tree holding Assets/resourcex/. The package folder gets
// assets/<flat name> raw files and streamingassets/ with the bundles and the
// manifest bundle, the layout engine::Paths expects for a data folder.
//
// Art sources (art/<atlas>/<sprite>.svg) are not shipped: the pack draws each
// atlas's texture (the "image" its "texture" names, unless the tree holds that file)
// from them, and refuses textures that together take more than TextureBudget bytes
// as RGBA.

#include <cstdint>
#include <string>

#include "engine/assets/Packer.h"

class ResourcePacking {
public:
    static constexpr int64_t TextureBudget = int64_t{32} << 20;  // a phone's budget for the atlases
    // "" for a resource that is a raw file of the package.
    static std::string BundleOf(const std::string& resourcePath);
    static std::string RawNameOf(const std::string& resourcePath);
    static engine::PackResult Pack(const std::string& contentRoot, const std::string& packageFolder, bool zip);
    // Whether a resource is an art source, drawn into its atlas and left out of the package.
    static bool IsArtSource(const std::string& resourcePath);
};
