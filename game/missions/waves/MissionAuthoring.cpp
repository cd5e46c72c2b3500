/*
 * Brings the script nodes of a scene up to date and writes the scene back as text. RunTool checks
 * the arguments and calls AuthorSceneFile, which mounts the content, provides tables and reads the
 * file; AuthorSceneText then builds the objects, lets Run update and name the nodes, and captures
 * the result. The mount, the table reader and the built objects last for one run and are undone on
 * the way out. The file is written only when its text has changed.
 */
#include "game/missions/waves/MissionAuthoring.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/ResourcePathRules.h"
#include "engine/assets/SceneWriter.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/File.h"
#include "game/config/TableDatabase.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/waves/MissionBaseCondition.h"
#include "game/missions/waves/MissionBaseEvent.h"
#include "game/missions/waves/MissonBaseEditor.h"

void MissionAuthoring::Run(const std::vector<engine::GameObject*>& roots) {
    HOTFIX_STATIC(MissionAuthoring, Run, roots);
    std::vector<MissonBaseEditor*> nodes;
    for (engine::GameObject* root : roots)
        if (root)
            for (MissonBaseEditor* n : root->GetComponentsInChildren<MissonBaseEditor>(true)) nodes.push_back(n);
    // All nodes refresh their data before any is named, since a name may quote another node.
    for (MissonBaseEditor* n : nodes) n->UpdateData();
    // Each breakable piece records where it sits in its object as authored: a reset puts
    // it back there, and one left unrecorded would collapse onto the object's origin.
    for (engine::GameObject* root : roots)
        if (root)
            for (FracturedChunk* chunk : root->GetComponentsInChildren<FracturedChunk>(true))
                chunk->OnCreateFromFracturedObject(chunk->FracturedObjectSource.Get(), chunk->SplitSubMeshIndex);
    const auto nameAll = [&nodes] {
        bool changed = false;
        for (MissonBaseEditor* n : nodes) {
            // Comparing names before and after shows whether the pass still moved anything,
            // whatever SetName did inside.
            const std::string before = n->Name();
            if (auto* c = n->As<MissionBaseCondition>()) c->SetName();
            else if (auto* e = n->As<MissionBaseEvent>()) e->SetName();
            changed = changed || n->Name() != before;
        }
        return changed;
    };
    // Quiet passes until the names settle, then one that reports unconfigured nodes
    // under their final names.
    MissonBaseEditor::QuietConfigErrors = true;
    bool settled = false;
    // If A quotes B and comes before it, pass one gives A the old name of B, pass two corrects A,
    // and pass three changes nothing and ends the loop.
    for (int pass = 0; pass < MaxNamingPasses && !settled; ++pass) settled = !nameAll();
    MissonBaseEditor::QuietConfigErrors = false;
    if (!settled)
        engine::Log::Error("MissionAuthoring: the node names still change after " + std::to_string(MaxNamingPasses) +
                           " passes (names that quote each other)");
    // This pass runs even when the names did not settle, so configuration errors are reported in
    // either case.
    nameAll();
}

namespace {

// Where a content root keeps its resource files.
std::string ResourceFolderOf(const std::string& root) {
    // For a source tree "work" this gives "work/Assets/resourcex"; a folder without that subfolder
    // is taken as the resource folder itself. ContentMount tells the two kinds apart by whether
    // the result equals the root.
    return engine::File::FolderExists(root + "/Assets/resourcex") ? root + "/Assets/resourcex" : root;
}

// Mounts a content root for the length of a run: a source tree as it is, a resource
// folder through a staged link (<stage>/Assets/resourcex -> the folder).
class ContentMount {
public:
    explicit ContentMount(const std::string& root) {
        namespace fs = std::filesystem;
        std::error_code ec;
        resources_ = ResourceFolderOf(root);
        if (resources_ != root) {
            mounted_ = root;
        } else {
            // The process id keeps two runs at the same time out of each other's stage.
            stage_ = (fs::temp_directory_path(ec) / ("mission-author-" + std::to_string(::getpid()))).string();
            // An earlier process with the same id may have left a stage behind, and the link could
            // not be created over it.
            fs::remove_all(stage_, ec);
            fs::create_directories(stage_ + "/Assets", ec);
            // The target must be absolute, because a relative link would be resolved from the
            // stage folder, not from the working directory.
            fs::create_directory_symlink(fs::absolute(root, ec), stage_ + "/Assets/resourcex", ec);
            // Each call resets the error code, so this sees the link's result; a missing Assets
            // folder shows up here too, as the link then cannot be made. mounted_ stays empty, so
            // the destructor unmounts nothing but still removes the stage.
            if (ec) {
                engine::Log::Errorf("mission-author: cannot stage {}: {}", root, ec.message());
                return;
            }
            mounted_ = stage_;
        }
        const auto folders = engine::Assets::MountedFolders();
        if (std::find(folders.begin(), folders.end(), mounted_) != folders.end()) {
            // The empty name also tells the destructor not to unmount a folder that somebody else
            // mounted.
            mounted_.clear();  // already mounted: leave it so
        } else {
            engine::Assets::MountFolder(mounted_);
        }
    }
    ~ContentMount() {
        if (!mounted_.empty()) engine::Assets::UnmountFolder(mounted_);
        std::error_code ec;
        // Removing the stage deletes the link, not the folder it points to, as remove_all does not
        // follow symbolic links.
        if (!stage_.empty()) std::filesystem::remove_all(stage_, ec);
    }
    // A copy would unmount the folder and remove the stage a second time.
    ContentMount(const ContentMount&) = delete;
    ContentMount& operator=(const ContentMount&) = delete;

    // Where the resource files lie.
    const std::string& Resources() const { return resources_; }

private:
    std::string resources_;
    std::string mounted_;
    std::string stage_;
};

}  // namespace

bool MissionAuthoring::AuthorSceneText(std::string_view text, std::string_view scenePath, std::string& out) {
    HOTFIX_STATIC(MissionAuthoring, AuthorSceneText, text, scenePath, out);
    auto scene = engine::TemplateReader::ReadScene(text, scenePath);
    if (!scene || !scene->Desc()) return false;  // the reader logged why
    if (!scene->KeptMembers().empty()) {
        // Members only a later reader takes ("rect") are not part of the tree: writing it
        // back would lose them.
        const engine::KeptMember& kept = scene->KeptMembers().front();
        engine::Log::Errorf("mission-author: {}: {} has a \"{}\" member the step cannot write back", scenePath,
                            kept.objectPath, kept.member);
        return false;
    }
    std::unique_ptr<engine::Engine> own;
    // An engine that is already running is used as it is; a temporary one lives until the function
    // returns, after the roots are destroyed.
    if (!engine::Engine::Current()) own = std::make_unique<engine::Engine>();
    // Each root is made hidden, so no component wakes up, and written with its own flag.
    std::vector<engine::GameObject*> roots;
    bool ok = true;
    for (const engine::ObjectDesc& root : scene->Desc()->roots) {
        // The change is made on a copy, because the authored active flag is needed again when the
        // scene is captured.
        engine::ObjectDesc hidden = root;
        hidden.active = false;
        engine::GameObject* made = engine::Instantiate(hidden);
        if (!made) {
            engine::Log::Errorf("mission-author: {}: the root {} cannot be made", scenePath, root.name);
            ok = false;
            // The roots made so far are still destroyed at the end of the function.
            break;
        }
        roots.push_back(made);
    }
    if (ok) {
        Run(roots);
        engine::SceneDesc captured{scene->Desc()->name, {}};
        for (size_t i = 0; i < roots.size(); ++i) {
            captured.roots.push_back(engine::Capture(*roots[i]));
            // The captured root carries the hidden flag, so the authored one is put back. Roots
            // were made in the order of the description, and none is missing here, so the indices
            // match.
            captured.roots.back().active = scene->Desc()->roots[i].active;
        }
        std::string error;
        ok = engine::SceneWriter::Write(captured, scene->SettingsJson(), out, error);
        if (!ok) engine::Log::Errorf("mission-author: {}: {}", scenePath, error);
    }
    for (engine::GameObject* root : roots) engine::Object::DestroyNow(root);
    return ok;
}

bool MissionAuthoring::AuthorSceneFile(const std::string& contentRoot, const std::string& scenePath,
                                       std::string& original, std::string& authored) {
    HOTFIX_STATIC(MissionAuthoring, AuthorSceneFile, contentRoot, scenePath, original, authored);
    const std::string path = engine::Assets::ResourcePath(scenePath);
    if (!engine::IsPlainResourcePath(path)) {
        engine::Log::Errorf("mission-author: {} is not a resource path", scenePath);
        return false;
    }
    ContentMount mount(contentRoot);
    // Node names quote table rows (an enemy's name): without a reader of its own the
    // caller's tables come from the same tree.
    const bool ownTables = !TableSource::HasReader();
    if (ownTables) TableSource::SetReader(TableSource::Folder(mount.Resources()));
    struct TablesBack {
        bool own;
        ~TablesBack() {
            // The guard covers each return below. It is declared after the mount and so runs
            // first, giving up the reader while the folder is still mounted.
            if (own) TableSource::ResetReader();
        }
    } tablesBack{ownTables};
    const std::string file = mount.Resources() + "/" + path;
    engine::IoResult<std::string> text = engine::File::ReadAllText(file);
    if (!text) {
        engine::Log::Errorf("mission-author: {}: {}", file, text.error);
        return false;
    }
    // The text as read goes back to the caller, which compares it with the authored text.
    original = std::move(text.value);
    return AuthorSceneText(original, path, authored);
}

int MissionAuthoring::RunTool(const std::vector<std::string>& args) {
    HOTFIX_STATIC(MissionAuthoring, RunTool, args);
    if (args.size() != 2) {
        engine::Log::Error("usage: mission-author <content root> <scene resource path>");
        // The exit code is 2 for wrong arguments, 1 for a failed run, and 0 for a scene written or
        // unchanged.
        return 2;
    }
    const std::string scenePath = engine::Assets::ResourcePath(args[1]);
    // The leading slash is looked for in the argument as given, the other rules are checked on the
    // converted path.
    if (args[1].starts_with("/") || !engine::IsPlainResourcePath(scenePath)) {
        engine::Log::Errorf("mission-author: {} is not a resource path", args[1]);
        return 2;
    }
    std::string original, authored;
    if (!AuthorSceneFile(args[0], scenePath, original, authored)) return 1;
    // Equal text means no write at all, so a second run over an up-to-date scene leaves the file
    // untouched.
    if (authored == original) {
        engine::Log::Infof("mission-author: {} unchanged", scenePath);
        return 0;
    }
    // The folder is found by the same rule as for reading, so the result replaces the very file
    // that was read.
    const std::string file = ResourceFolderOf(args[0]) + "/" + scenePath;
    if (engine::IoStatus s = engine::File::WriteAllText(file, authored); !s.Ok()) {
        engine::Log::Errorf("mission-author: {}: {}", file, s.error);
        return 1;
    }
    engine::Log::Infof("mission-author: {} written", scenePath);
    return 0;
}
