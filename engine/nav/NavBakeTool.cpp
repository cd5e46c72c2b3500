/*
 * Turns a scene's "navigation" request into baked mesh data, for the content build and for a
 * command line run. Both entry points parse the scene text, read the request from its "settings",
 * mount the source tree, read the scene and pass it to the same bake. That bake activates the
 * scene in an engine, gathers its colliders and runs the baker on them. The results part only at
 * the end: the pack step appends bytes to the packer's list, the command line writes a file.
 * Errors travel up as text, and the entry points put the scene's path in front.
 */
#include "engine/nav/NavBakeTool.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ResourcePathRules.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGeometry.h"
#include "engine/text/File.h"

namespace engine {

namespace {

// Mounts a source tree for the length of a bake unless it is mounted already.
class MountScope {
public:
    explicit MountScope(const std::string& root) {
        // root_ stays empty when the folder was mounted already, so the destructor leaves a mount
        // it did not make in place.
        const auto mounted = Assets::MountedFolders();
        if (root.empty() || std::find(mounted.begin(), mounted.end(), root) != mounted.end()) return;
        Assets::MountFolder(root);
        root_ = root;
    }
    ~MountScope() {
        if (!root_.empty()) Assets::UnmountFolder(root_);
    }
    // A copy would unmount the same folder a second time.
    MountScope(const MountScope&) = delete;
    MountScope& operator=(const MountScope&) = delete;

private:
    std::string root_;
};

// A resource path the packer and the asset database accept as a file's name (no drive
// or scheme either).
bool PlainResourcePath(const std::string& path) {
    return path.find(':') == std::string::npos && IsPlainResourcePath(path);
}

struct NavRequest {
    std::string output;
    NavSettings settings;
};

// The scene's "navigation" request; nullopt when it makes none, false with a
// reason when it makes a bad one.
bool ReadRequest(const std::string& settingsJson, std::optional<NavRequest>& out, std::string& error) {
    nlohmann::json settings;
    // True covers both "no request" and "good request", so a caller has to look at the optional as
    // well as at the result.
    if (!ParseJson(settingsJson, settings) || !settings.is_object()) return true;
    auto it = settings.find("navigation");
    if (it == settings.end()) return true;
    if (!it->is_object()) {
        error = "\"navigation\" is not an object";
        return false;
    }
    NavRequest r;
    auto output = it->find("output");
    // The string test stands before get, which throws on any other JSON type.
    if (output == it->end() || !output->is_string() || !PlainResourcePath(output->get<std::string>())) {
        error = "\"navigation\" needs an \"output\" resource path (relative, no \"..\")";
        return false;
    }
    r.output = output->get<std::string>();
    // The whole object goes in, "output" included: the settings reader looks up its own keys and
    // passes over others.
    if (!NavSettingsFromJson(it->dump(), r.settings, error)) return false;
    out = std::move(r);
    return true;
}

bool BakeScene(const SceneAsset& scene, const NavRequest& request, NavData& data, std::string& error) {
    if (!scene.Desc()) {
        error = "the scene has no content";
        return false;
    }
    return BakeSceneNavData(*scene.Desc(), request.settings, data, error);
}

}  // namespace

bool BakeSceneNavData(const SceneDesc& scene, const NavSettings& settings, NavData& out, std::string& error) {
    // Declared before the scene pointer and held to the end of the function, because the scene
    // lives in this engine when no other runs.
    std::unique_ptr<Engine> own;
    if (!Engine::Current()) own = std::make_unique<Engine>();
    // The live engine keeps its scenes: ours comes and goes beside them.
    Scene* s = Scenes::ActivateNow(scene, own ? LoadMode::Single : LoadMode::Additive);
    if (!s) {
        error = "the scene does not activate";
        return false;
    }
    const NavGeometry geometry = NavGeometry::FromColliders(settings.layerMask, nullptr, s);
    // The result is kept rather than returned at once, so a failed bake unloads the added scene
    // too.
    const bool ok = BakeNavData(geometry, settings, out, error);
    if (!own) Scenes::Unload(s);
    return ok;
}

bool BakeNavigationForPack(const BakeInput& in, std::vector<BakedFile>& out, std::string& error) {
    // True with nothing added to `out` means there is nothing to bake; false fails the step and
    // comes with a reason.
    if (in.kind != "scene") return true;
    // The scene's own "settings" say whether it wants a mesh; a scene that is
    // not JSON is the packer's to report.
    nlohmann::json doc;
    if (!ParseJson(AsText(in.bytes), doc) || !doc.is_object()) return true;
    auto settings = doc.find("settings");
    if (settings == doc.end()) return true;
    std::optional<NavRequest> request;
    if (!ReadRequest(settings->dump(), request, error)) {
        error = in.resourcePath + ": " + error;
        return false;
    }
    if (!request) return true;

    // Mounted before the scene is read and held until return, so that reading and activation both
    // run with the source tree in place.
    MountScope mount(in.sourceRoot);
    auto scene = TemplateReader::ReadScene(AsText(in.bytes), in.resourcePath);
    NavData data;
    if (!scene) {
        error = in.resourcePath + ": the scene does not read";
        return false;
    }
    if (!BakeScene(*scene, *request, data, error)) {
        error = in.resourcePath + ": " + error;
        return false;
    }
    Log::Infof("Navigation: baked {} into {} ({} tiles)", in.resourcePath, request->output, data.tiles.size());
    out.push_back({request->output, WriteNavData(data)});
    return true;
}

// Exit code 2 stands for bad arguments, 1 for a scene that cannot be read, baked or saved.
int RunNavBaker(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) {
        Log::Error("usage: nav-bake <source root> <scene resource path> [<output file>]");
        return 2;
    }
    const std::string& root = args[0];
    const std::string scenePath = Assets::ResourcePath(args[1]);
    if (!PlainResourcePath(scenePath)) {
        Log::Errorf("nav-bake: {} is not a resource path", args[1]);
        return 2;
    }
    // Joined only after the path check, so an absolute path or one with ".." is not appended to
    // the root.
    const std::filesystem::path sceneFile = std::filesystem::path(root) / "Assets/resourcex" / scenePath;
    IoResult<Bytes> bytes = File::ReadAllBytes(sceneFile.string());
    if (!bytes) {
        Log::Errorf("nav-bake: {}: {}", sceneFile.string(), bytes.error);
        return 1;
    }
    nlohmann::json doc;
    std::optional<NavRequest> request;
    std::string error;
    if (!ParseJson(AsText(bytes.value), doc) || !doc.is_object()) {
        Log::Errorf("nav-bake: {} is not JSON", scenePath);
        return 1;
    }
    if (auto settings = doc.find("settings"); settings != doc.end() && !ReadRequest(settings->dump(), request, error)) {
        Log::Errorf("nav-bake: {}: {}", scenePath, error);
        return 1;
    }
    // A scene without a request can still be baked when the caller names the output file.
    if (!request && args.size() < 3) {
        Log::Errorf("nav-bake: {} asks for no navigation mesh and no output file was given", scenePath);
        return 1;
    }
    // The default request has an empty output, which is not used: this line is reached without a
    // request only when args[2] gives the target.
    if (!request) request = NavRequest{};
    const std::string target = args.size() == 3
                                   ? args[2]
                                   : (std::filesystem::path(root) / "Assets/resourcex" / request->output).string();

    MountScope mount(root);
    auto scene = TemplateReader::ReadScene(AsText(bytes.value), scenePath);
    if (!scene) return 1;  // the reader logged why
    NavData data;
    if (!BakeScene(*scene, *request, data, error)) {
        Log::Errorf("nav-bake: {}: {}", scenePath, error);
        return 1;
    }
    if (std::filesystem::path(target).has_parent_path()) {
        // The error code keeps create_directories from throwing; if the folder is still missing,
        // the save below fails and logs it.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    }
    if (!SaveNavData(data, target)) return 1;
    Log::Infof("nav-bake: {} -> {} ({} tiles)", scenePath, target, data.tiles.size());
    return 0;
}

// The content build finds the step by this name.
static const bool navigationStepRegistered = (RegisterPackBaker("navigation", &BakeNavigationForPack), true);

}  // namespace engine
