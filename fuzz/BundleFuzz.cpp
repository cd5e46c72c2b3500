// fuzz-libs: game_boot
// The package and bundle readers: zip entries of a package, a bundle file with its
// bundle.json and the assets it holds, the bundle manifest, templates and scenes. The
// first byte picks the reader. A damaged file is logged and refused; nothing crashes.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/text/File.h"
#include "engine/text/Package.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The input as a file, since packages are read from files; empty when it cannot be
// written (a full disk is no fault of the reader).
std::string AsFile(std::string_view bytes) {
    const std::string path = fuzz::Setup() + "/input.zip";
    return engine::File::WriteAllBytes(path, engine::AsBytes(bytes)).Ok() ? path : std::string();
}

void ReadPackage(std::string_view bytes) {
    const std::string path = AsFile(bytes);
    if (path.empty()) return;
    engine::IoStatus status;
    std::unique_ptr<engine::Package> package = engine::Package::Open(path, &status);
    if (!package) {
        FUZZ_CHECK(!status.Ok());
        return;
    }
    for (const std::string& entry : package->EntryNames()) {
        engine::IoResult<engine::Bytes> read = package->Read(entry);
        (void)read;
    }
    (void)package->Read("assets/none");
}

void ReadBundle(std::string_view bytes) {
    const std::string path = AsFile(bytes);
    if (path.empty()) return;
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::Open(path);
    if (!bundle) return;
    for (const std::string& name : bundle->AssetNames()) bundle->LoadAsset(name);
    if (const engine::BundleManifest* manifest = bundle->Manifest())
        for (const std::string& name : manifest->AllBundles()) manifest->AllDependencies(name);
    bundle->Unload(true);
    engine::Assets::ResetForTesting();
}

void ReadManifest(std::string_view text) {
    std::string error;
    std::unique_ptr<engine::BundleManifest> manifest = engine::BundleManifest::Parse(text, &error);
    if (!manifest) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    for (const std::string& name : manifest->AllBundles()) {
        for (const std::string& dep : manifest->AllDependencies(name)) FUZZ_CHECK(dep != name);
    }
    // What it writes reads back the same.
    const std::string json = manifest->ToJson();
    std::unique_ptr<engine::BundleManifest> again = engine::BundleManifest::Parse(json, &error);
    FUZZ_CHECK(again && again->ToJson() == json);
}

void ReadTemplate(std::string_view text, bool scene) {
    if (scene) engine::TemplateReader::ReadScene(text, "Assets/resourcex/fuzz/Fuzz.corvex");
    else engine::TemplateReader::ReadTemplate(text, "Assets/resourcex/fuzz/Fuzz.prefab");
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_discarded()) engine::TemplateReader::AssetReferences(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto [selector, bytes] = fuzz::Selector(fuzz::Text(data, size));
    switch (selector % 5) {
        case 0: ReadPackage(bytes); break;
        case 1: ReadBundle(bytes); break;
        case 2: ReadManifest(bytes); break;
        case 3: ReadTemplate(bytes, false); break;
        default: ReadTemplate(bytes, true); break;
    }
    return 0;
}
