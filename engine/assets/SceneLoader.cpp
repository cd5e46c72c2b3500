/*
 * Finds scenes by name in open bundles and mounted folders and reads them, either at once (Read,
 * also used by Source) or spread over frames (LoadAsync). LoadAsync queues a Job in the engine's
 * SceneJobs module; an update hook steps the front job through reading, asset loading and the
 * hand-over to Scenes::Activate, whose callback completes the operation. Unload requests wait in a
 * second list, which a cleanup hook empties. Each hook is added on the first request that needs
 * it, guarded by a flag beside its list.
 */
#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/AssetsInternal.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/text/File.h"

namespace engine {

namespace detail {
struct SceneLoadAccess {
    static void SetName(SceneLoadOperation& op, std::string name) { op.name_ = std::move(name); }
    // The result is stored before Complete, so whoever sees the operation done also sees its final
    // scene and failed flag.
    static void Finish(SceneLoadOperation& op, Scene* scene) {
        op.scene_ = scene;
        op.failed_ = scene == nullptr;
        op.Complete();
    }
};
}  // namespace detail

namespace {

// Where the loader's frame step runs: early in the update phase, after the
// main-thread queue.
constexpr int kLoaderPriority = HookPriority::MainThreadQueue + 100;

// The state of one load between frames. Until read is set only op and mode count; afterwards text
// holds the scene file and next walks assets, reaching its size when the scene can be built.
struct Job {
    std::shared_ptr<SceneLoadOperation> op;
    LoadMode mode = LoadMode::Single;
    bool read = false;
    std::string fullName;
    std::string text;
    std::vector<std::string> assets;  // referenced assets still to load
    size_t next = 0;
    std::vector<AssetPtr> held;  // kept until the scene has taken them
};

struct SceneJobs final : EngineModule {
    bool hooked = false;
    std::vector<std::shared_ptr<Job>> jobs;
    bool unloadHooked = false;
    std::vector<std::pair<Scene*, AsyncOperationPtr>> unloads;
};

class AssetSceneSource final : public SceneSource {
public:
    std::shared_ptr<const SceneDesc> ReadScene(std::string_view name) override { return SceneLoader::Read(name); }
};

// Completes the operation with a null scene. StepJob follows it with "return ..., true", which
// takes the failed job off the queue.
void Fail(Job& job, const std::string& why) {
    Log::Errorf("SceneLoader: cannot load the scene {}: {}", job.op->SceneName(), why);
    detail::SceneLoadAccess::Finish(*job.op, nullptr);
}

}  // namespace

// One frame of a load; true when the job is finished (handed over or failed).
namespace {
// The first call only reads the file, later calls load assets, and the call that reaches the end
// of the list also builds and hands over the scene. With 20 references, frame 1 reads (progress
// 0.1), frames 2 and 3 load 8 each (0.42, 0.74), and frame 4 loads the last 4 and activates (0.9).
bool StepJob(Job& job) {
    SceneLoadOperation& op = *job.op;
    if (!job.read) {
        job.read = true;
        job.fullName = SceneLoader::Locate(op.SceneName());
        if (job.fullName.empty()) return Fail(job, "no open bundle or mounted folder has it"), true;
        std::string kind;
        Bytes bytes;
        if (!Assets::ReadBytes(job.fullName, kind, bytes)) return Fail(job, "its file cannot be read"), true;
        if (kind != "scene") return Fail(job, job.fullName + " is a " + kind + ", not a scene"), true;
        job.text.assign(AsText(bytes));
        nlohmann::json doc;
        std::string error;
        if (!ParseJson(job.text, doc, &error)) return Fail(job, "broken JSON: " + error), true;
        // The parsed document serves only to collect the references; the kept text is read again
        // by ReadSceneText once the assets have been gone through.
        job.assets = TemplateReader::AssetReferences(doc);
        op.SetProgress(0.1f);
        return false;
    }
    // A skipped atlas still uses up one of the frame's places, because continue advances both
    // counters.
    for (int n = 0; n < SceneLoader::AssetsPerFrame && job.next < job.assets.size(); ++n, ++job.next) {
        const std::string& path = job.assets[job.next];
        // Sprites bind to their atlas later, through the atlas request.
        if (AssetKinds::KindOfPath(path) == "atlas") continue;
        // An asset that gives null is passed over and the scene loads without it.
        if (AssetPtr a = Assets::Load(path)) job.held.push_back(std::move(a));
    }
    if (job.next < job.assets.size()) {
        op.SetProgress(0.1f + 0.8f * float(job.next) / float(job.assets.size()));
        return false;
    }
    std::string error;
    std::shared_ptr<SceneAsset> scene = detail::ReadSceneText(job.text, job.fullName, error);
    if (!scene) return Fail(job, error), true;
    op.SetProgress(0.9f);
    // The callback holds the operation itself, not the job, which the hook drops from the queue as
    // soon as this returns true.
    std::shared_ptr<SceneLoadOperation> keep = job.op;
    Scenes::Activate(scene->Desc(), job.mode, [keep](Scene* s) { detail::SceneLoadAccess::Finish(*keep, s); });
    return true;
}
}  // namespace

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(std::string_view name, LoadMode mode) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Errorf("SceneLoader: cannot load the scene {}: no engine is running", name);
        return nullptr;
    }
    auto job = std::make_shared<Job>();
    job->op = std::make_shared<SceneLoadOperation>();
    detail::SceneLoadAccess::SetName(*job->op, std::string(name));
    job->mode = mode;
    SceneJobs& jobs = engine->Module<SceneJobs>();
    jobs.jobs.push_back(job);
    if (!jobs.hooked) {
        jobs.hooked = true;
        engine->AddHook(Phase::Update, kLoaderPriority, [engine] {
            SceneJobs& all = engine->Module<SceneJobs>();
            // Loads run one after another, each to its hand-over, in call order.
            while (!all.jobs.empty()) {
                // A copy rather than a reference: a LoadAsync call made during the step would
                // append to the vector and could move its elements.
                std::shared_ptr<Job> j = all.jobs.front();
                // An unfinished job ends the loop until the next update. A finished or failed one
                // lets the next job take its first step in the same frame.
                if (!StepJob(*j)) break;
                all.jobs.erase(all.jobs.begin());
            }
        });
    }
    return job->op;
}

AsyncOperationPtr SceneLoader::UnloadAsync(Scene* scene) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("SceneLoader: cannot unload a scene: no engine is running");
        return nullptr;
    }
    if (!scene || !scene->IsLoaded() || scene->IsPersistent()) {
        Log::Errorf("SceneLoader: cannot unload {}", !scene               ? std::string("a null scene")
                                                     : !scene->IsLoaded() ? "the unloaded scene " + scene->Name()
                                                                          : std::string("the persistent scene"));
        return nullptr;
    }
    SceneJobs& jobs = engine->Module<SceneJobs>();
    auto op = std::make_shared<AsyncOperation>();
    jobs.unloads.emplace_back(scene, op);
    if (!jobs.unloadHooked) {
        jobs.unloadHooked = true;
        // After this frame's scene activations, so a load and an unload asked in
        // the same frame happen in that order.
        engine->AddHook(Phase::Cleanup, HookPriority::SceneActivation + 1, [engine] {
            SceneJobs& all = engine->Module<SceneJobs>();
            // Taken out first, so a request made while scenes are being unloaded goes to the
            // emptied list and waits for the next run instead of changing the vector under the
            // loop.
            auto unloads = std::move(all.unloads);
            all.unloads.clear();
            for (auto& [s, o] : unloads) {
                // The loaded state is asked again because it may have changed since the request;
                // if the scene is no longer loaded, the operation just completes.
                if (s->IsLoaded() && !Scenes::Unload(s))
                    Log::Errorf("SceneLoader: {} is the last loaded scene; it stays", s->Name());
                o->Complete();
            }
        });
    }
    return op;
}

std::shared_ptr<const SceneDesc> SceneLoader::Read(std::string_view name) {
    const std::string full = Locate(name);
    if (full.empty()) {
        Log::Errorf("SceneLoader: no open bundle or mounted folder has the scene {}", name);
        return nullptr;
    }
    AssetPtr asset = Assets::ReadUncached(full);
    const SceneAsset* scene = asset ? asset->As<SceneAsset>() : nullptr;
    // A null asset returns without a message from here; only an asset of another kind is logged.
    if (!scene) {
        if (asset) Log::Errorf("SceneLoader: {} is not a scene", full);
        return nullptr;
    }
    return scene->Desc();
}

// A name with "/" or "." is taken as a path and only checked for existence; any other is compared
// with file names without extension. Bundles are searched before folders and the first match wins,
// so "launcher" in both gives the bundle's path.
std::string SceneLoader::Locate(std::string_view name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string_view::npos || name.find('.') != std::string_view::npos) {
        std::string full = Assets::FullName(name);
        return Assets::Exists(full) ? full : std::string();
    }
    for (const auto& b : AssetBundle::AllLoaded())
        for (const std::string& p : b->ScenePaths())
            if (detail::FileStem(p) == name) return p;
    for (const std::string& root : Assets::MountedFolders()) {
        const std::string base = root + "/Assets/resourcex";
        // Cutting the base and its slash leaves the resource path: under the root "content" the
        // first 25 characters go, and "launcher/launcher.corvex" remains.
        for (const std::string& file : File::ListFiles(base, ".corvex"))
            if (detail::FileStem(file) == name) return Assets::FullName(file.substr(base.size() + 1));
    }
    return {};
}

SceneSource& SceneLoader::Source() {
    static AssetSceneSource source;
    return source;
}

}  // namespace engine
