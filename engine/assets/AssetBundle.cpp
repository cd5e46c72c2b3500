/*
 * Opens asset bundles, reads their index and manifest, and keeps track of which are in use.
 * AssetBundle::Open checks a package completely before adding it to the shared open list;
 * LoadAsset then reads an entry and hands it to Assets, which caches it. Bundles sits on top:
 * Initialize must first open the manifest bundle, after which Open brings in a bundle with its
 * dependencies and counts the uses, and Release gives them back. All of it works on static state
 * without locks, so calls must not overlap.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/text/File.h"
#include "engine/text/Hash.h"
#include "engine/text/Package.h"
#include "engine/text/Paths.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Open bundles in the order they were opened.
std::vector<std::shared_ptr<AssetBundle>>& OpenList() {
    // The list shares ownership, so an open bundle lives on without a caller holding it until
    // Unload takes it out. Its order matters: lookups return the first match.
    static std::vector<std::shared_ptr<AssetBundle>> list;
    return list;
}

// Bundle names from a manifest become file names: nothing that climbs out of
// the bundle folders or names a sub-folder.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

// Changes ASCII letters only, whatever the locale. That is enough for hex digests, where "AB12"
// and "ab12" must compare equal.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

}  // namespace

// ---- BundleManifest ----

std::unique_ptr<BundleManifest> BundleManifest::Parse(std::string_view text, std::string* error) {
    std::string ignored;
    // Lets every failure below write a message whether or not the caller asked for one.
    std::string& err = error ? *error : ignored;
    Json doc;
    // The comma operator stores the message and then yields null. The parser's own text is joined
    // to the prefix before err is overwritten.
    if (!ParseJson(text, doc, &err)) return (err = "broken JSON: " + err, nullptr);
    // A document that is no object gets end() as well, so one check covers both a wrong root and a
    // missing key.
    auto bundles = doc.is_object() ? doc.find("bundles") : doc.end();
    if (bundles == doc.end() || !bundles->is_object()) return (err = "a manifest needs a \"bundles\" object", nullptr);
    auto m = std::make_unique<BundleManifest>();
    for (auto it = bundles->begin(); it != bundles->end(); ++it) {
        Entry e;
        e.name = it.key();
        const Json& v = it.value();
        if (!v.is_object()) return (err = "manifest entry " + e.name + " must be an object", nullptr);
        if (auto d = v.find("deps"); d != v.end()) {
            if (!d->is_array()) return (err = "manifest entry " + e.name + ": \"deps\" must be an array", nullptr);
            for (const Json& n : *d) {
                if (!n.is_string()) return (err = "manifest entry " + e.name + ": a dependency must be text", nullptr);
                e.deps.push_back(n.get<std::string>());
            }
        }
        if (auto s = v.find("sha256"); s != v.end()) {
            if (!s->is_string()) return (err = "manifest entry " + e.name + ": \"sha256\" must be text", nullptr);
            e.sha256 = Lower(s->get<std::string>());
        }
        m->Add(std::move(e));
    }
    return m;
}

std::string BundleManifest::ToJson() const {
    Json bundles = Json::object();
    // Both keys are written even when empty, and Parse reads them back to the same entry.
    for (const Entry& e : entries_) bundles[e.name] = {{"deps", e.deps}, {"sha256", e.sha256}};
    return Json{{"bundles", bundles}}.dump(1, '\t');
}

void BundleManifest::Add(Entry entry) {
    // Keeps entries_ sorted by name without duplicates, which the binary search in FindEntry
    // depends on: adding "b" to "a" and "c" puts it between them. An entry of the same name is
    // replaced.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), entry.name,
                               [](const Entry& a, const std::string& n) { return a.name < n; });
    if (it != entries_.end() && it->name == entry.name) *it = std::move(entry);
    else entries_.insert(it, std::move(entry));
}

const BundleManifest::Entry* BundleManifest::FindEntry(std::string_view bundle) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), bundle,
                               [](const Entry& a, std::string_view n) { return a.name < n; });
    // The pointer leads into entries_, so it must not be kept across an Add.
    return it != entries_.end() && it->name == bundle ? &*it : nullptr;
}

std::vector<std::string> BundleManifest::AllBundles() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

bool BundleManifest::Has(std::string_view bundle) const { return FindEntry(bundle) != nullptr; }

std::vector<std::string> BundleManifest::DirectDependencies(std::string_view bundle) const {
    const Entry* e = FindEntry(bundle);
    // An unknown bundle and one without dependencies look the same here; use Has to tell them
    // apart.
    return e ? e->deps : std::vector<std::string>{};
}

std::vector<std::string> BundleManifest::AllDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    // Starting with the bundle itself keeps it out of its own list and makes cycles end. With ui
    // needing base and font, base needing core, and core needing ui, the result is base, font,
    // core.
    std::unordered_set<std::string> seen{std::string(bundle)};
    for (const std::string& d : DirectDependencies(bundle))
        if (seen.insert(d).second) out.push_back(d);
    // Goes by index and asks for the size each time, because out grows during the loop and
    // iterators into it would not survive the push_back.
    for (size_t i = 0; i < out.size(); ++i)  // breadth first: nearest first
        for (const std::string& d : DirectDependencies(out[i]))
            if (seen.insert(d).second) out.push_back(d);
    return out;
}

std::string BundleManifest::Sha256(std::string_view bundle) const {
    const Entry* e = FindEntry(bundle);
    return e ? e->sha256 : std::string();
}

// ---- AssetBundle ----

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path, const OpenOptions& options) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        Log::Errorf("AssetBundle: cannot open {}: {}", path, why);
        return nullptr;
    };
    IoStatus status;
    std::unique_ptr<Package> package = Package::Open(path, &status);
    if (!package) return fail(status.error);
    // The digest is compared only when the caller gave one and File::Exists holds for the path.
    if (!options.sha256.empty() && File::Exists(path)) {
        IoResult<std::string> sha = Sha256FileHex(path);
        if (!sha.Ok()) return fail(sha.error);
        if (sha.value != Lower(options.sha256)) return fail("its SHA-256 does not match the manifest");
    }
    IoResult<Bytes> info = package->Read("bundle.json");
    if (!info.Ok()) return fail("no bundle.json: " + info.error);
    Json doc;
    std::string error;
    if (!ParseJson(AsText(info.value), doc, &error)) return fail("bundle.json is broken: " + error);
    auto name = doc.is_object() ? doc.find("name") : doc.end();
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty())
        return fail("bundle.json needs a \"name\"");
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->name_ = name->get<std::string>();
    b->filePath_ = path;
    if (auto assets = doc.find("assets"); assets != doc.end()) {
        if (!assets->is_array()) return fail("bundle.json: \"assets\" must be an array");
        for (const Json& a : *assets) {
            // A missing key, a value that is not text and an item that is no object all give an
            // empty string, so the checks below handle them alike.
            auto text = [&](const char* key) {
                auto it = a.is_object() ? a.find(key) : a.end();
                return it != a.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            Item item{Assets::FullName(text("path")), text("kind"), text("entry")};
            // Tests the path as written, since the one in item has already been turned into a full
            // name.
            if (text("path").empty() || item.entry.empty())
                return fail("bundle.json: every asset needs a \"path\" and an \"entry\"");
            // Checked now so that an incomplete bundle fails when it is opened and not at the
            // first load of that asset.
            if (!package->Contains(item.entry)) return fail("bundle.json names the missing entry " + item.entry);
            if (item.kind.empty()) item.kind = AssetKinds::KindOfPath(item.path);
            b->items_.push_back(std::move(item));
        }
    }
    // The manifest is optional. Without it manifest_ stays null, which Bundles::Initialize takes
    // as a failure.
    if (package->Contains("manifest.json")) {
        IoResult<Bytes> m = package->Read("manifest.json");
        if (!m.Ok()) return fail("manifest.json: " + m.error);
        b->manifest_ = BundleManifest::Parse(AsText(m.value), &error);
        if (!b->manifest_) return fail("manifest.json: " + error);
    }
    // Names must be unique among open bundles because FindLoaded identifies a bundle by its name
    // alone.
    if (FindLoaded(b->name_)) return fail("a bundle named " + b->name_ + " is already open");
    // A non-null package_ is what marks a bundle as open; Unload resets it.
    b->package_ = std::move(package);
    OpenList().push_back(b);
    return b;
}

AssetBundle::~AssetBundle() = default;

const AssetBundle::Item* AssetBundle::FindItem(std::string_view fullName) const {
    for (const Item& i : items_)
        if (i.path == fullName) return &i;
    return nullptr;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> out;
    for (const Item& i : items_) out.push_back(i.path);
    return out;
}

std::vector<std::string> AssetBundle::ScenePaths() const {
    std::vector<std::string> out;
    for (const Item& i : items_)
        if (i.kind == "scene") out.push_back(i.path);
    return out;
}

bool AssetBundle::Contains(std::string_view name) const {
    // Lends FullName storage that outlives the returned view, so scratch must stay in scope as
    // long as the view is used.
    std::string scratch;
    return FindItem(Assets::FullName(name, scratch)) != nullptr;
}

bool AssetBundle::ReadEntry(std::string_view name, std::string& kind, Bytes& bytes) const {
    const Item* item = FindItem(Assets::FullName(name));
    // An unknown name or a closed bundle returns false without a log line; a failed read is
    // logged. In either case kind and bytes are left untouched.
    if (!item || !package_) return false;
    IoResult<Bytes> r = package_->Read(item->entry);
    if (!r.Ok()) {
        Log::Errorf("AssetBundle {}: cannot read {}: {}", name_, item->path, r.error);
        return false;
    }
    kind = item->kind;
    bytes = std::move(r.value);
    return true;
}

AssetPtr AssetBundle::LoadAsset(std::string_view name) {
    std::string scratch;
    const std::string_view full = Assets::FullName(name, scratch);
    if (!package_) {
        Log::Errorf("AssetBundle {}: closed; cannot load {}", name_, full);
        return nullptr;
    }
    if (!FindItem(full)) {
        Log::Errorf("AssetBundle {}: no asset named {}", name_, full);
        return nullptr;
    }
    // An asset already in the database is shared and not added to loaded_, so unloading this
    // bundle leaves alone what it did not load itself.
    if (AssetPtr cached = Assets::Find(full)) return cached;
    std::string kind;
    Bytes bytes;
    if (!ReadEntry(full, kind, bytes)) return nullptr;
    AssetPtr a = Assets::Adopt(full, kind, bytes);
    // Records each path once, even when the asset was unloaded and loaded again in between.
    if (a && std::find(loaded_.begin(), loaded_.end(), full) == loaded_.end()) loaded_.emplace_back(full);
    return a;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // A second call does nothing. The caller must hold its own pointer to the bundle, since the
    // list's is dropped below and loaded_ is still used after that.
    if (!package_) return;
    package_.reset();
    std::erase_if(OpenList(), [this](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; });
    if (unloadAllLoadedObjects)
        for (const std::string& n : loaded_) Assets::Unload(Assets::Find(n));
    loaded_.clear();
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::AllLoaded() { return OpenList(); }

std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(std::string_view name) {
    for (const auto& b : OpenList())
        if (b->name_ == name) return b;
    return nullptr;
}

// When several open bundles hold the same path, the one opened first wins.
std::shared_ptr<AssetBundle> AssetBundle::FindHolder(std::string_view fullName) {
    for (const auto& b : OpenList())
        if (b->FindItem(fullName)) return b;
    return nullptr;
}

// ---- Bundles ----

namespace {

struct Managed {
    std::shared_ptr<AssetBundle> bundle;  // null when its file could not be opened
    // Counts the uses by direct opens and by bundles that depend on this one. An entry whose file
    // failed is counted too, so it is not tried again until it has been released.
    int refs = 0;
};

struct Manager {
    std::shared_ptr<AssetBundle> manifestBundle;
    std::map<std::string, Managed, std::less<>> open;
    std::map<std::string, std::vector<std::string>, std::less<>> dependencies;  // recorded per bundle
    int filesOpened = 0;
};

Manager& Mgr() {
    static Manager m;
    return m;
}

// Needs the manifest bundle, and a name that has no entry yet, because it overwrites the entry
// with a count of 1. A failed open is stored as null and does not raise filesOpened.
void OpenOne(Manager& m, const std::string& name) {
    AssetBundle::OpenOptions options;
    options.sha256 = m.manifestBundle->Manifest()->Sha256(name);
    std::shared_ptr<AssetBundle> b = AssetBundle::Open(Bundles::PathOf(name), options);
    if (b) {
        ++m.filesOpened;
        if (b->Name() != name) Log::Warningf("Bundles: the file of {} names itself {}", name, b->Name());
    }
    m.open[name] = Managed{std::move(b), 1};
}

void ReleaseOne(Manager& m, std::string_view name) {
    auto it = m.open.find(name);
    if (it == m.open.end()) return;
    // From 2 to 1 the bundle stays open; from 1 to 0 it is closed. Unload gets false, so assets
    // already loaded from it remain in use.
    if (--it->second.refs > 0) return;
    if (it->second.bundle) it->second.bundle->Unload(false);
    m.open.erase(it);
}

}  // namespace

bool Bundles::Initialize() {
    Manager& m = Mgr();
    // Later calls succeed at once and do not read the manifest again.
    if (m.manifestBundle) return true;
    const std::string path = PathOf(ManifestBundleName);
    std::shared_ptr<AssetBundle> b = AssetBundle::Open(path);
    if (!b) return false;
    ++m.filesOpened;
    if (!b->Manifest()) {
        Log::Errorf("Bundles: {} has no manifest.json", path);
        // Takes the bundle off the open list, so its name is free when Initialize is tried again.
        b->Unload(true);
        return false;
    }
    m.manifestBundle = std::move(b);
    m.open.clear();
    m.dependencies.clear();
    return true;
}

const BundleManifest* Bundles::Manifest() {
    Manager& m = Mgr();
    return m.manifestBundle ? m.manifestBundle->Manifest() : nullptr;
}

std::shared_ptr<AssetBundle> Bundles::Open(std::string_view name) {
    Manager& m = Mgr();
    if (!m.manifestBundle) {
        Log::Errorf("Bundles: cannot open {}: call Bundles::Initialize first to read the manifest", name);
        return nullptr;
    }
    // Has to come before PathOf, which joins the name to a folder as it is.
    if (!IsPlainFileName(name)) {
        Log::Errorf("Bundles: \"{}\" is not a bundle file name; not opened", name);
        return nullptr;
    }
    if (auto it = m.open.find(name); it != m.open.end()) {
        ++it->second.refs;
        return it->second.bundle;
    }
    const std::string key(name);
    OpenOne(m, key);
    // The list holds no repeats and not the bundle itself, so each dependency gains exactly one
    // use below.
    std::vector<std::string> deps = m.manifestBundle->Manifest()->AllDependencies(name);
    if (!deps.empty()) {
        // The filtered list is also the one recorded, so Release gives back only what was counted
        // here.
        std::erase_if(deps, [](const std::string& d) {
            if (IsPlainFileName(d)) return false;
            Log::Errorf("Bundles: the manifest names \"{}\", which is not a bundle file name; skipped", d);
            return true;
        });
        for (const std::string& d : deps) {
            if (auto it = m.open.find(d); it != m.open.end()) ++it->second.refs;
            else OpenOne(m, d);
        }
        m.dependencies[key] = std::move(deps);
    }
    // Null when the bundle's own file failed, even if its dependencies opened.
    return m.open[key].bundle;
}

// Changes no count, so the result is not paired with a Release.
std::shared_ptr<AssetBundle> Bundles::Get(std::string_view name) {
    Manager& m = Mgr();
    auto it = m.open.find(name);
    if (it == m.open.end()) return nullptr;
    if (auto d = m.dependencies.find(name); d != m.dependencies.end())
        for (const std::string& dep : d->second)
            if (!m.open.count(dep)) return nullptr;
    return it->second.bundle;
}

void Bundles::Release(std::string_view name, bool releaseDependencies) {
    Manager& m = Mgr();
    if (auto d = m.dependencies.find(name); d != m.dependencies.end()) {
        // Moved out first, because erasing the map node destroys the list that is walked next.
        std::vector<std::string> deps = std::move(d->second);
        m.dependencies.erase(d);
        if (releaseDependencies)
            for (const std::string& dep : deps) ReleaseOne(m, dep);
    }
    ReleaseOne(m, name);
}

int Bundles::RefCount(std::string_view name) {
    Manager& m = Mgr();
    auto it = m.open.find(name);
    return it == m.open.end() ? 0 : it->second.refs;
}

int Bundles::FilesOpened() { return Mgr().filesOpened; }

std::string Bundles::PathOf(std::string_view name) {
    // A file or folder in the update path takes precedence over the shipped one. The fallback is
    // returned without a check, and a missing file is reported when it is opened.
    const std::string update = Paths::UpdatePath() + "/" + std::string(name);
    if (File::Exists(update) || File::FolderExists(update)) return update;
    return Paths::StreamingAssetsPath() + "/" + std::string(name);
}

void Bundles::Shutdown() {
    Manager& m = Mgr();
    // Closes every bundle whatever its count. Replacing the manager afterwards also clears the
    // manifest and filesOpened, so Initialize starts afresh.
    for (auto& [name, e] : m.open)
        if (e.bundle) e.bundle->Unload(false);
    if (m.manifestBundle) m.manifestBundle->Unload(false);
    m = Manager();
}

}  // namespace engine
