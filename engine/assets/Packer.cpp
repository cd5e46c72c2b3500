/*
 * Packs a source tree of assets into named bundles, a manifest bundle and optional raw files.
 * PackBundles reads the tree into memory, runs the registered baking steps over it, sorts the
 * files into bundles by the caller's naming rule, and derives bundle dependencies from the asset
 * references found in JSON content. Output is written only after all of that has succeeded, and
 * the manifest follows the bundles because it records their dependencies and hashes. Sorted
 * containers keep the order of bundles, entries and dependencies stable between runs. The baker
 * table is the one piece of shared state, guarded by its mutex.
 */
#include "engine/assets/Packer.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include <zip.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/text/File.h"
#include "engine/text/Hash.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct BakerTable {
    std::mutex mutex;
    std::map<std::string, PackBaker, std::less<>> bakers;  // run in name order
};
// A function-local static is built on first use, so bakers can be registered from other static
// initialisers whatever their order.
BakerTable& Bakers() {
    static BakerTable t;
    return t;
}

// One file to pack, from the tree or from a baking step.
struct Source {
    std::string kind;
    Bytes bytes;
    // Set for baking output; such a file is searched for references only when it is a template or
    // a scene.
    bool baked = false;
};

// Bundle and raw file names become file names in the output: nothing that
// could climb out of the folder or name a sub-folder.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

// Every step between slashes must be a real name. The loop runs while start <= size so that a
// trailing slash is caught: "a/" has size 2, the second round starts at 2, finds an empty step and
// refuses the path.
bool IsPlainResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ExtensionOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: "v1.2/readme" has no extension, while
    // "camera/Rig.PREFAB" gives ".prefab".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string e = path.substr(dot);
    for (char& c : e)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return e;
}

// A fixed time stamp on every entry so the same tree packs to the same bytes.
constexpr time_t kEntryTime = 946684800;  // 2000-01-01 00:00 UTC

// The zip of named entries, built in memory; false with a reason.
bool BuildZip(const std::vector<std::pair<std::string, const Bytes*>>& entries, Bytes& out, std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!src) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    // The archive takes over one reference to the buffer and drops it when closed or discarded.
    // This extra one keeps the buffer alive so the finished zip can be read from it afterwards.
    zip_source_keep(src);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &ze);
    if (!za) {
        error = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        zip_source_free(src);
        return false;
    }
    zip_error_fini(&ze);
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 means libzip neither copies nor frees the bytes. They are read when
        // the archive is closed, so the caller's buffers must live until then.
        zip_source_t* data = zip_source_buffer(za, bytes->data(), bytes->size(), 0);
        zip_int64_t index = data ? zip_file_add(za, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes ownership of the data source only when it succeeds; after a
            // failure it still has to be freed here.
            if (data) zip_source_free(data);
            error = std::string("cannot add ") + name + ": " + zip_strerror(za);
            ok = false;
            break;
        }
        zip_file_set_mtime(za, zip_uint64_t(index), kEntryTime, 0);
    }
    if (!ok) {
        zip_discard(za);
        zip_source_free(src);
        return false;
    }
    // The compressed bytes are produced here, not while entries are added. A failed close leaves
    // the archive open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        error = std::string("cannot finish the zip: ") + zip_strerror(za);
        zip_discard(za);
        zip_source_free(src);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(src, &st) != 0 || zip_source_open(src) != 0) {
        error = "cannot read the finished zip back";
        zip_source_free(src);
        return false;
    }
    out.resize(size_t(st.size));
    zip_int64_t n = out.empty() ? 0 : zip_source_read(src, out.data(), out.size());
    zip_source_close(src);
    zip_source_free(src);
    // A short read or a read error (-1) both differ from the expected size and are refused.
    if (n != zip_int64_t(out.size())) {
        error = "cannot read the finished zip back";
        return false;
    }
    return true;
}

// Built up in two passes: resources while files are assigned, deps once every file's bundle is
// known. The set drops repeated dependencies and keeps them in name order.
struct BundlePlan {
    std::vector<std::string> resources;  // resource paths, sorted
    std::set<std::string> deps;
};

}  // namespace

// Registering a name again replaces its baker, and an empty baker removes it.
void RegisterPackBaker(std::string_view name, PackBaker baker) {
    BakerTable& t = Bakers();
    std::lock_guard lock(t.mutex);
    if (baker) t.bakers[std::string(name)] = std::move(baker);
    else t.bakers.erase(std::string(name));
}

PackResult PackBundles(const PackOptions& options) {
    PackResult result;
    // Logs the reason, records it and returns a copy of the result so far, so a late failure still
    // lists the bundles finished before it.
    auto fail = [&](std::string text) {
        Log::Errorf("Packer: {}", text);
        result.errors.push_back(std::move(text));
        result.ok = false;
        return result;
    };
    if (!options.bundleOf) return fail("no bundle naming rule (bundleOf) was given");
    if (options.outputFolder.empty()) return fail("no output folder was given");
    if (!IsPlainFileName(options.manifestName))
        return fail("the manifest bundle name \"" + options.manifestName + "\" is not a plain file name");
    const std::string base = options.sourceRoot + "/Assets/resourcex";
    if (!File::FolderExists(base)) return fail("the source tree " + base + " does not exist");

    // 1. Read the tree.
    std::map<std::string, Source> sources;  // resource path -> file
    for (const std::string& file : File::ListFiles(base)) {
        // Cuts the base folder and the slash after it, leaving a resource path such as
        // "camera/CameraRig.prefab".
        std::string path = file.substr(base.size() + 1);
        if (ExtensionOf(path) == ".meta") continue;
        IoResult<Bytes> bytes = File::ReadAllBytes(file);
        if (!bytes.Ok()) return fail("cannot read " + file + ": " + bytes.error);
        sources[path] = Source{AssetKinds::KindOfPath(path), std::move(bytes.value), false};
    }

    // 2. Baking steps over the source files; their output replaces same-named files.
    std::vector<std::pair<std::string, PackBaker>> bakers;
    {
        // The table is copied so that bakers run without the lock held. A baker may then register
        // or remove bakers without a deadlock; the change counts from the next pack.
        BakerTable& t = Bakers();
        std::lock_guard lock(t.mutex);
        for (const auto& [name, baker] : t.bakers) bakers.emplace_back(name, baker);
    }
    // Output is collected apart from the sources, so each baker sees only files of the tree and
    // never another baker's result. When two bakers make the same path, the one later in name
    // order wins.
    std::map<std::string, Source> baked;
    for (const auto& [name, baker] : bakers) {
        for (const auto& [path, src] : sources) {
            std::vector<BakedFile> out;
            std::string error;
            bool ok = false;
            try {
                ok = baker(BakeInput{options.sourceRoot, path, src.kind, src.bytes}, out, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!ok) return fail("the baking step \"" + name + "\" failed on " + path + ": " + error);
            for (BakedFile& f : out) {
                if (!IsPlainResourcePath(f.resourcePath))
                    return fail("the baking step \"" + name + "\" made a file with the bad path \"" + f.resourcePath +
                                "\"");
                baked[f.resourcePath] = Source{AssetKinds::KindOfPath(f.resourcePath), std::move(f.bytes), true};
            }
        }
    }
    for (auto& [path, src] : baked) sources[path] = std::move(src);

    // 3. Assign bundles, check content, gather references.
    std::map<std::string, BundlePlan> plans;  // bundle name -> plan
    std::map<std::string, std::string> bundleOfPath;
    std::map<std::string, std::vector<std::string>> references;  // resource path -> referenced paths
    std::vector<std::pair<std::string, std::string>> raws;       // resource path, flat name
    for (const auto& [path, src] : sources) {
        // An empty bundle name keeps the file out of the bundles. It then becomes a raw file if
        // rawNameOf gives it a name, and is left out of the output otherwise.
        const std::string bundle = options.bundleOf(path);
        if (bundle.empty()) {
            std::string raw = options.rawNameOf ? options.rawNameOf(path) : std::string();
            if (raw.empty()) continue;
            if (!IsPlainFileName(raw))
                return fail("the raw file name \"" + raw + "\" of " + path + " is not a plain file name");
            if (options.packageFolder.empty()) return fail("raw files are named but no package folder was given");
            raws.emplace_back(path, raw);
            continue;
        }
        if (!IsPlainFileName(bundle))
            return fail("the bundle name \"" + bundle + "\" of " + path + " is not a plain file name");
        // The manifest bundle is written to the same output folder under this name, so an ordinary
        // bundle of that name would collide with it.
        if (bundle == options.manifestName) return fail(path + " would go into the manifest bundle " + bundle);
        plans[bundle].resources.push_back(path);
        bundleOfPath[path] = bundle;
        // Templates and scenes must parse, so broken ones stop the pack. Other kinds are only
        // tried as JSON, and a failed parse there means no references.
        const bool content = src.kind == "template" || src.kind == "scene";
        // Tables and raw text carry no references; baked output is binary.
        if (!content && (src.baked || src.kind == "text" || src.kind == "bytes")) continue;
        Json doc;
        std::string error;
        const bool json = ParseJson(AsText(src.bytes), doc, &error);
        if (!json) {
            if (content) return fail(path + " is not valid JSON: " + error);
            continue;  // a binary file: no references
        }
        references[path] = TemplateReader::AssetReferences(doc);
    }
    // A separate pass, because a file may refer to one that sorts after it, whose bundle was not
    // yet known in the loop above.
    for (const auto& [path, refs] : references) {
        const std::string& own = bundleOfPath[path];
        for (const std::string& ref : refs) {
            auto it = bundleOfPath.find(ref);
            // An unresolved reference is only a warning and the pack goes on. The text tells a
            // file that exists but was given no bundle from one the tree lacks.
            if (it == bundleOfPath.end()) {
                std::string text = path + " refers to " + ref + ", which " +
                                   (sources.count(ref) ? "is in no bundle" : "the tree does not have");
                Log::Warningf("Packer: {}", text);
                result.warnings.push_back(std::move(text));
                continue;
            }
            // References within one bundle add nothing, so a bundle never lists itself. If a file
            // in bundle "a" refers to files in "b" and "a", only "b" becomes a dependency.
            if (it->second != own) plans[own].deps.insert(it->second);
        }
    }

    // 4. Write the bundles, then the manifest bundle, then the raw files.
    if (IoStatus s = File::CreateFolder(options.outputFolder); !s.Ok()) return fail(s.error);
    BundleManifest manifest;
    for (const auto& [name, plan] : plans) {
        PackedBundle packed;
        packed.name = name;
        packed.file = options.outputFolder + "/" + name;
        packed.deps.assign(plan.deps.begin(), plan.deps.end());
        Json assets = Json::array();
        std::vector<std::pair<std::string, const Bytes*>> entries;
        int n = 0;
        for (const std::string& path : plan.resources) {
            // The entries below hold pointers into this map's values. They stay valid because map
            // nodes do not move and every path looked up here is already present.
            const Source& src = sources[path];
            // Entries are numbered from 1 within each bundle and keep only the lowercased
            // extension: the first resource, "camera/Rig.prefab", becomes "0001.prefab". Numbering
            // keeps files with equal names in different folders apart; bundle.json maps each entry
            // back to its full name.
            const std::string entry = fmt::format("{:04}{}", ++n, ExtensionOf(path));
            const std::string full = Assets::FullName(path);
            assets.push_back({{"path", full}, {"kind", src.kind}, {"entry", entry}});
            entries.emplace_back(entry, &src.bytes);
            packed.assets.push_back(full);
        }
        const std::string info = Json{{"name", name}, {"assets", assets}}.dump(1, '\t');
        // The entry list stores only the address of these bytes, so they must stay in scope until
        // the bundle is written.
        const Bytes infoBytes(info.begin(), info.end());
        entries.insert(entries.begin(), {"bundle.json", &infoBytes});
        if (options.zip) {
            Bytes zip;
            std::string error;
            if (!BuildZip(entries, zip, error)) return fail("cannot pack " + name + ": " + error);
            if (IoStatus s = File::WriteAllBytes(packed.file, zip); !s.Ok()) return fail(s.error);
            packed.sha256 = Sha256Hex(zip);
        } else {
            // An earlier unpacked bundle is removed first; otherwise entries it had beyond the new
            // count would stay behind. The hash is set only for zipped bundles.
            if (File::FolderExists(packed.file))
                if (IoStatus s = File::DeleteFolder(packed.file, true); !s.Ok()) return fail(s.error);
            for (const auto& [entry, bytes] : entries)
                if (IoStatus s = File::WriteAllBytes(packed.file + "/" + entry, *bytes); !s.Ok()) return fail(s.error);
        }
        // Must come before the move on the next line, which hands the dependencies and the hash
        // over to the result.
        manifest.Add({name, packed.deps, packed.sha256});
        result.bundles.push_back(std::move(packed));
    }
    {
        // The manifest bundle has the same layout as the others but an empty asset list, with the
        // manifest text beside it as manifest.json. It is not added to the result's bundles.
        const std::string manifestText = manifest.ToJson();
        const std::string info = Json{{"name", options.manifestName}, {"assets", Json::array()}}.dump(1, '\t');
        const Bytes infoBytes(info.begin(), info.end()), manifestBytes(manifestText.begin(), manifestText.end());
        const std::string file = options.outputFolder + "/" + options.manifestName;
        std::vector<std::pair<std::string, const Bytes*>> entries{{"bundle.json", &infoBytes},
                                                                  {"manifest.json", &manifestBytes}};
        if (options.zip) {
            Bytes zip;
            std::string error;
            if (!BuildZip(entries, zip, error)) return fail("cannot pack " + options.manifestName + ": " + error);
            if (IoStatus s = File::WriteAllBytes(file, zip); !s.Ok()) return fail(s.error);
        } else {
            for (const auto& [entry, bytes] : entries)
                if (IoStatus s = File::WriteAllBytes(file + "/" + entry, *bytes); !s.Ok()) return fail(s.error);
        }
    }
    // Raw files go out unzipped under their flat names in the package's assets folder. Baked files
    // can be among them, since the sources already include the baking output.
    for (const auto& [path, raw] : raws) {
        if (IoStatus s = File::WriteAllBytes(options.packageFolder + "/assets/" + raw, sources[path].bytes); !s.Ok())
            return fail(s.error);
        result.rawFiles.push_back(raw);
    }
    // Reached only when every write has succeeded; warnings do not change it.
    result.ok = true;
    return result;
}

}  // namespace engine
