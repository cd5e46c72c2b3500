#include "game/boot/ResourcePacking.h"

#include <filesystem>
#include <system_error>

#include "engine/script/Hotfix.h"
#include "engine/text/File.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcesUtility.h"
#include "game/config/TableDatabase.h"

std::string ResourcePacking::BundleOf(const std::string& resourcePath) {
    HOTFIX_STATIC(ResourcePacking, BundleOf, resourcePath);
    const ResourceType type = ResourcesUtility::GetResourceTypeByPath(resourcePath);
    if (type == ResourceType::table || type == ResourceType::config) return "";
    return PathUtility::GetAbName(resourcePath);
}

std::string ResourcePacking::RawNameOf(const std::string& resourcePath) {
    HOTFIX_STATIC(ResourcePacking, RawNameOf, resourcePath);
    return PathUtility::GetUniquePath(resourcePath);
}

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
    engine::PackResult result = engine::PackBundles(options);
    if (ownTables) {
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    if (!stage.empty()) fs::remove_all(stage, ec);
    return result;
}
