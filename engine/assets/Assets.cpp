/*
 * Finds, reads and caches assets by name. A name is first brought to its full form, which is the
 * cache key; on a miss the bytes come from an open bundle or, failing that, from a mounted folder,
 * and AssetKinds turns them into an object that Adopt names and stores. The cache holds strong
 * references, so an asset stays loaded until it is unloaded or a sweep finds nobody else using it.
 * Cache, folder list and cycle guard are shared without a lock, so calls belong on one thread.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetsInternal.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/StringMap.h"
#include "engine/text/File.h"

namespace engine {
namespace {

constexpr std::string_view kPrefix = "Assets/resourcex/";

struct Database {
    StringMap<AssetPtr> cache;  // full name -> asset
    // Searched in mount order; the first folder that has the file wins.
    std::vector<std::string> folders;
    std::vector<std::string> reading;  // names being read, innermost last (cycle guard)
};

Database& Db() {
    static Database db;
    return db;
}

// Unload requests wait for the frame's clean-up step.
struct UnloadQueue final : EngineModule {
    // The module belongs to one engine, so the clean-up hook is added once for each engine.
    bool hooked = false;
    std::vector<AsyncOperationPtr> pending;
};

// A use count of 1 means that only the cache holds the asset. Say a template holds a material and
// the material is visited first: it has count 2 and stays, the template is erased, and the next
// pass finds the material at 1. The loop ends after a pass that erases nothing.
void DropUnused() {
    Database& db = Db();
    // Dropping one asset may leave another held only by the database.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = db.cache.begin(); it != db.cache.end();) {
            if (it->second.use_count() == 1) {
                it = db.cache.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
}

// Names come from tables and content: one that climbs out of the resource
// folder ("..") or is absolute never reaches the file system.
bool IsSafeName(const std::string& full) {
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        std::string_view step(full.data() + start, end - start);
        // Whole steps are compared: "Assets/resourcex/../x" is refused at its third step, while
        // "a..b" is an ordinary name.
        if (step == "..") return false;
        start = end + 1;
    }
    // A colon could start a Windows drive or stream name, and a NUL would cut the path short in C
    // file calls.
    return full.find(':') == std::string::npos && full.find('\0') == std::string::npos;
}

}  // namespace

namespace detail {
// Only the last extension goes: "Assets/x/hero.idle.anim" gives "hero.idle".
std::string FileStem(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = last.find_last_of('.');
    return std::string(dot == std::string_view::npos ? last : last.substr(0, dot));
}
}  // namespace detail

// Gives "Assets/resourcex/camera/CameraRig.prefab" for "camera\CameraRig.prefab". A name that
// already starts with "Assets/" keeps its folder, so applying this twice changes nothing, and
// callers can pass full names on freely.
std::string Assets::FullName(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.rfind("Assets/", 0) == 0) return p;
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return std::string(kPrefix) + p;
}

// Avoids building a string when the name is already full. The view returned points into either
// path or scratch, so both must outlive it.
std::string_view Assets::FullName(std::string_view path, std::string& scratch) {
    if (path.rfind("Assets/", 0) == 0 && path.find('\\') == std::string_view::npos) return path;
    scratch = FullName(path);
    return scratch;
}

// A name under "Assets/" but outside the resource folder has no short form and comes back whole.
std::string Assets::ResourcePath(std::string_view name) {
    std::string full = FullName(name);
    return full.rfind(kPrefix, 0) == 0 ? full.substr(kPrefix.size()) : full;
}

bool Assets::ReadBytes(std::string_view name, std::string& kind, Bytes& bytes) {
    std::string full = FullName(name);
    if (!IsSafeName(full)) {
        Log::Errorf("Assets: the name {} leaves the resource folder; not read", full);
        return false;
    }
    // A bundle that lists the name decides the outcome: if its entry cannot be read, the folders
    // are not tried.
    if (auto holder = AssetBundle::FindHolder(full)) return holder->ReadEntry(full, kind, bytes);
    for (const std::string& root : Db().folders) {
        std::string file = root + "/" + full;
        if (!File::Exists(file)) continue;
        IoResult<Bytes> r = File::ReadAllBytes(file);
        // An unreadable file ends the search, so a copy in a later folder does not silently take
        // its place.
        if (!r.Ok()) {
            Log::Errorf("Assets: cannot read {}: {}", file, r.error);
            return false;
        }
        bytes = std::move(r.value);
        kind = AssetKinds::KindOfPath(full);
        return true;
    }
    return false;
}

// The cached object wins over the bytes passed in, so a name stands for one object however often
// it is adopted.
AssetPtr Assets::Adopt(std::string_view name, std::string_view kind, ByteView bytes) {
    Database& db = Db();
    std::string full = FullName(name);
    if (auto it = db.cache.find(full); it != db.cache.end()) return it->second;
    // A reader may load what its asset refers to. If A needs B and B needs A, the second request
    // for A finds it on this list and gets null instead of recursing without end.
    if (std::find(db.reading.begin(), db.reading.end(), full) != db.reading.end()) {
        Log::Errorf("Assets: {} refers to itself through its references; the reference is left empty", full);
        return nullptr;
    }
    db.reading.push_back(full);
    std::string error;
    AssetPtr asset = AssetKinds::Read(AssetData{full, std::string(kind), bytes}, error);
    db.reading.pop_back();
    if (!asset) {
        Log::Errorf("Assets: cannot read {}: {}", full, error);
        return nullptr;
    }
    // The identity is set before the asset is cached or registered, since Unload later uses its
    // path to find the cache entry and its name to forget the atlas.
    asset->SetIdentity(full, detail::FileStem(full), std::string(kind));
    db.cache[full] = asset;
    if (auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(asset)) SpriteAtlases::Register(atlas);
    return asset;
}

AssetPtr Assets::Load(std::string_view name) {
    if (name.empty()) {
        Log::Error("Assets::Load: the asset name is empty");
        return nullptr;
    }
    std::string full = FullName(name);
    if (AssetPtr found = Find(full)) return found;
    // Through the bundle, so that it knows what was loaded from it (Unload(true)).
    if (IsSafeName(full))
        if (auto holder = AssetBundle::FindHolder(full)) return holder->LoadAsset(full);
    std::string kind;
    Bytes bytes;
    if (!ReadBytes(full, kind, bytes)) {
        Log::Errorf("Assets::Load: no open bundle or mounted folder has {}", full);
        return nullptr;
    }
    return Adopt(full, kind, bytes);
}

AssetPtr Assets::Find(std::string_view name) {
    Database& db = Db();
    std::string scratch;
    auto it = db.cache.find(FullName(name, scratch));
    return it == db.cache.end() ? nullptr : it->second;
}

size_t Assets::LoadedCount() { return Db().cache.size(); }

// Returns the cached object if there is one; otherwise each call reads a new object that is
// neither cached nor registered as an atlas, and the caller holds the only reference.
AssetPtr Assets::ReadUncached(std::string_view name) {
    std::string full = FullName(name);
    if (AssetPtr found = Find(full)) return found;
    std::string kind;
    Bytes bytes;
    if (!ReadBytes(full, kind, bytes)) {
        Log::Errorf("Assets: no open bundle or mounted folder has {}", full);
        return nullptr;
    }
    std::string error;
    AssetPtr asset = AssetKinds::Read(AssetData{full, kind, bytes}, error);
    if (!asset) {
        Log::Errorf("Assets: cannot read {}: {}", full, error);
        return nullptr;
    }
    asset->SetIdentity(full, detail::FileStem(full), kind);
    return asset;
}

// Searches where ReadBytes does but reads no content, so true does not promise that the asset will
// load.
bool Assets::Exists(std::string_view name) {
    std::string full = FullName(name);
    if (!IsSafeName(full)) return false;
    if (AssetBundle::FindHolder(full)) return true;
    for (const std::string& root : Db().folders)
        if (File::Exists(root + "/" + full)) return true;
    return false;
}

std::vector<std::string> Assets::MountedFolders() { return Db().folders; }

void Assets::MountFolder(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    auto& folders = Db().folders;
    if (std::find(folders.begin(), folders.end(), root) == folders.end()) folders.push_back(std::move(root));
}

void Assets::UnmountFolder(std::string_view root) {
    auto& folders = Db().folders;
    std::erase_if(folders, [&](const std::string& f) { return f == root; });
}

void Assets::Unload(const AssetPtr& asset) {
    if (!asset) return;
    Database& db = Db();
    // The pointer is compared too: an uncached copy, or an old object whose name has since been
    // loaded again, must not evict the current one.
    if (auto it = db.cache.find(asset->Path()); it != db.cache.end() && it->second == asset) db.cache.erase(it);
    // Others may still hold the object, so its content is released once and a repeated call stops
    // here.
    if (!asset->loaded_) return;
    asset->loaded_ = false;
    asset->ReleaseContent();
    if (asset->As<SpriteAtlas>()) SpriteAtlases::Forget(asset->Name());
}

AsyncOperationPtr Assets::UnloadUnused() {
    auto op = std::make_shared<AsyncOperation>();
    Engine* engine = Engine::Current();
    // Without an engine no frame will come to run the hook, so the sweep happens now and the
    // operation returns already complete.
    if (!engine) {
        DropUnused();
        op->Complete();
        return op;
    }
    UnloadQueue& q = engine->Module<UnloadQueue>();
    q.pending.push_back(op);
    if (!q.hooked) {
        q.hooked = true;
        engine->AddHook(Phase::Cleanup, HookPriority::Reclaim - 1, [engine] {
            UnloadQueue& queue = engine->Module<UnloadQueue>();
            if (queue.pending.empty()) return;
            // One sweep serves all requests waiting. The list is emptied first, so a request added
            // while these complete is kept for a later run and does not disturb the loop.
            std::vector<AsyncOperationPtr> done = std::move(queue.pending);
            queue.pending.clear();
            DropUnused();
            for (auto& o : done) o->Complete();
        });
    }
    return op;
}

void Assets::ResetForTesting() {
    Database& db = Db();
    db.cache.clear();
    db.folders.clear();
    db.reading.clear();
}

void Assets::LogWrongKind(const Asset& asset, const TypeInfo& wanted) {
    Log::Errorf("Assets::Load: {} is a {}, not a {}", asset.Path(), asset.GetType().FullName(), wanted.FullName());
}

GameObject* InstantiateAsset(const Asset* asset, const InstantiateOptions& options) {
    const TemplateAsset* t = asset ? asset->As<TemplateAsset>() : nullptr;
    // An unloaded template can still be referenced, but its content has been released, so there is
    // nothing to copy.
    if (!t || !t->IsLoaded()) return nullptr;
    return Instantiate(t->Root(), options);
}

GameObject* InstantiateAsset(const Asset* asset) { return InstantiateAsset(asset, InstantiateOptions{}); }

}  // namespace engine
