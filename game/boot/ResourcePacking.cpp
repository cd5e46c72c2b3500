/*
 * Turns a content folder into a package by giving the engine's packer the game's rules for bundle
 * names and raw file names, plus a baker that draws atlas textures. Pack first settles the source
 * tree, staging a link if need be, then empties the output folder and lends the packer a table
 * reader and the baker for the length of one run. The baker adds up texture sizes as the atlases
 * pass through it, and Pack holds that sum against the budget once the packer has returned.
 */
#include "game/boot/ResourcePacking.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AtlasArt.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/File.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcesUtility.h"
#include "game/config/TableDatabase.h"

namespace {

// Draws the texture of every atlas that names one from its art sources; sums what
// the atlases' textures take as RGBA.
struct AtlasArtBaker {
    // Running sums over one pack run. They are 64-bit because width * height * 4 over many atlases
    // can outgrow an int; a 1024 x 1024 texture alone adds 4194304 bytes.
    int64_t rgbaBytes = 0;
    int atlases = 0;

    // Returning true means "nothing wrong", also when no file was added to out; false stops with
    // the reason in error. Resources of another kind pass straight through.
    bool operator()(const engine::BakeInput& in, std::vector<engine::BakedFile>& out, std::string& error) {
        if (in.kind != "atlas") return true;
        auto atlas = engine::SpriteAtlas::Read(engine::AsText(in.bytes), in.resourcePath, error);
        if (!atlas) return false;
        int width = 0, height = 0;
        // Counted before the early returns below, so a texture that is already in the tree weighs
        // on the budget just like one drawn here.
        if (engine::AtlasTextureSize(*atlas, width, height)) {
            rgbaBytes += int64_t{width} * height * 4;
            ++atlases;
        }
        const std::string& image = atlas->TexturePath();
        const std::string tree = in.sourceRoot + "/Assets/resourcex/";
        if (image.empty() || engine::File::Exists(tree + image)) return true;  // none, or one drawn already
        const std::string art = tree + "art/" + atlas->Name();
        if (!engine::File::FolderExists(art)) {  // packed without pixels; the content check refuses it
            engine::Log::Warningf("packer: the texture {} of {} is neither in the tree nor drawn by art/{}/", image,
                                  atlas->Name(), atlas->Name());
            return true;
        }
        // The drawn file takes the path the atlas itself names as its texture, so the atlas finds
        // it without being changed.
        engine::BakedFile png{image, {}};
        std::vector<std::string> missing;
        if (!engine::DrawAtlasArt(*atlas, art, png.bytes, missing, error)) return false;
        // A sprite without art is only warned about; the texture is still added to the output.
        for (const std::string& name : missing)
            engine::Log::Warningf("packer: the sprite {} of {} has no art (art/{}/{}.svg)", name, atlas->Name(),
                                  atlas->Name(), name);
        out.push_back(std::move(png));
        return true;
    }
};

}  // namespace

// The path is relative to the resource root, and the slash belongs to the test: "art/hud/a.svg"
// matches, "artwork/a.png" does not.
bool ResourcePacking::IsArtSource(const std::string& resourcePath) {
    HOTFIX_STATIC(ResourcePacking, IsArtSource, resourcePath);
    return resourcePath.starts_with("art/");
}

// An empty name means "in no bundle". That covers tables and configs, which RawNameOf names
// instead, and art sources, for which both functions return an empty name.
std::string ResourcePacking::BundleOf(const std::string& resourcePath) {
    HOTFIX_STATIC(ResourcePacking, BundleOf, resourcePath);
    if (IsArtSource(resourcePath)) return "";
    const ResourceType type = ResourcesUtility::GetResourceTypeByPath(resourcePath);
    if (type == ResourceType::table || type == ResourceType::config) return "";
    return PathUtility::GetAbName(resourcePath);
}

// This must stay the same naming that ResourcesDatabase::GetResourceData uses to look a raw file
// up, or packed tables and configs are not found at run time.
std::string ResourcePacking::RawNameOf(const std::string& resourcePath) {
    HOTFIX_STATIC(ResourcePacking, RawNameOf, resourcePath);
    if (IsArtSource(resourcePath)) return "";
    return PathUtility::GetUniquePath(resourcePath);
}

// Deletes whatever packageFolder held before. The table reader and the baker are process-wide
// registrations, so they are put back before returning.
engine::PackResult ResourcePacking::Pack(const std::string& contentRoot, const std::string& packageFolder, bool zip) {
    HOTFIX_STATIC(ResourcePacking, Pack, contentRoot, packageFolder, zip);
    namespace fs = std::filesystem;
    engine::PackOptions options;
    std::string stage;
    if (engine::File::FolderExists(contentRoot + "/Assets/resourcex")) {
        options.sourceRoot = contentRoot;
    } else {
        // The packer reads <root>/Assets/resourcex: stage a link to the content folder.
        stage = packageFolder + ".stage";
        std::error_code ec;
        fs::remove_all(stage, ec);
        fs::create_directories(stage + "/Assets", ec);
        fs::create_directory_symlink(fs::absolute(contentRoot, ec), stage + "/Assets/resourcex", ec);
        if (ec) {
            engine::PackResult failed;
            failed.errors.push_back("cannot stage " + contentRoot + ": " + ec.message());
            return failed;
        }
        options.sourceRoot = stage;
    }
    std::error_code ec;
    fs::remove_all(packageFolder, ec);
    options.outputFolder = packageFolder + "/streamingassets";
    options.packageFolder = packageFolder;
    options.bundleOf = &BundleOf;
    options.rawNameOf = &RawNameOf;
    options.zip = zip;
    // The baking steps instantiate scenes, whose wave-script nodes read the game's tables:
    // without a reader of the caller's they come from the tree being packed, and are
    // dropped again afterwards so that no caller sees them cached.
    const bool ownTables = !TableSource::HasReader();
    if (ownTables) TableSource::SetReader(TableSource::Folder(options.sourceRoot + "/Assets/resourcex"));
    // Shared, because the registered function keeps its own copy of the lambda while Pack still
    // needs the sums after the run.
    auto art = std::make_shared<AtlasArtBaker>();
    engine::RegisterPackBaker("atlasArt", [art](const engine::BakeInput& in, std::vector<engine::BakedFile>& out,
                                                std::string& error) { return (*art)(in, out, error); });
    engine::PackResult result = engine::PackBundles(options);
    engine::RegisterPackBaker("atlasArt", nullptr);
    if (art->atlases > 0) {
        const std::string sum = fmt::format("the {} atlases' textures take {:.1f} MB as RGBA (budget {} MB)",
                                            art->atlases, static_cast<double>(art->rgbaBytes) / (1 << 20),
                                            TextureBudget >> 20);
        // Exactly the budget still passes: eight 1024 x 1024 textures make 32 MB and are accepted,
        // one more atlas fails the pack. The check comes after packing, when the sum is complete.
        if (art->rgbaBytes > TextureBudget) {
            result.ok = false;
            result.errors.push_back(sum);
        } else {
            engine::Log::Infof("packer: {}", sum);
        }
    }
    if (ownTables) {
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    // remove_all deletes the link itself and does not follow it, so the content folder stays
    // untouched.
    if (!stage.empty()) fs::remove_all(stage, ec);
    return result;
}
