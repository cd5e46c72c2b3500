/*
 * Loads assets, makes scene copies of them and reads raw resource files. Immediate calls do their
 * work on the spot, while Load and InstantiateX only queue a request that OnUpdate serves later, a
 * little in each update, so InitInstance has to come first for the queues to drain. Copies made
 * ahead by Park wait under an inactive holder and are handed out in place of fresh ones. Raw files
 * are looked up in the update folder before the package, and the table reader installed here uses
 * the same path. Queues and parked copies are static, shared by whichever instance is current.
 */
#include "game/boot/ResourcesDatabase.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Encoding.h"
#include "engine/text/File.h"
#include "engine/text/Package.h"
#include "engine/text/Paths.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/FileUtility.h"
#include "game/boot/GameScene.h"
#include "game/boot/PathUtility.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/Yielders.h"

ENGINE_REGISTER_COMPONENT(ResourcesDatabase) {}
ENGINE_REGISTER(ResourcesDatabase::LoadInfo) {}
ENGINE_REGISTER(ResourcesDatabase::InstantiateInfo) {}

engine::Ref<ResourcesDatabase> ResourcesDatabase::_instance;
// The three queues own their entries as raw pointers from Pool::New. Whoever takes an entry out
// must give it to Pool::Free, and a LoadInfo is in just one of its two lists at a time.
std::deque<ResourcesDatabase::InstantiateInfo*> ResourcesDatabase::instantiateList;
std::deque<ResourcesDatabase::LoadInfo*> ResourcesDatabase::LoadingList;
std::deque<ResourcesDatabase::LoadInfo*> ResourcesDatabase::ToLoadList;
// Keyed by the asset's own Path(), not by the string a caller passed to Park.
std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> ResourcesDatabase::parkedCopies;

namespace {
// The inactive holder of the parked copies, under the scene root.
engine::Ref<engine::GameObject> parkedHolder;
}  // namespace

void ResourcesDatabase::LoadInfo::Init() { HOTFIX(LoadInfo, Init); }
void ResourcesDatabase::LoadInfo::Reset() {
    HOTFIX(LoadInfo, Reset);
    Resource.clear();
    Notify = nullptr;
    IsDone = false;
}
void ResourcesDatabase::LoadInfo::Recycle() { HOTFIX(LoadInfo, Recycle); }
void ResourcesDatabase::LoadInfo::OnDestroy() { HOTFIX(LoadInfo, OnDestroy); }

void ResourcesDatabase::InstantiateInfo::Init() { HOTFIX(InstantiateInfo, Init); }
void ResourcesDatabase::InstantiateInfo::Reset() { HOTFIX(InstantiateInfo, Reset); }
// The asset reference and the callback are let go here, whereas LoadInfo clears its fields in
// Reset.
void ResourcesDatabase::InstantiateInfo::Recycle() {
    HOTFIX(InstantiateInfo, Recycle);
    Source = nullptr;
    CallBack = nullptr;
}
void ResourcesDatabase::InstantiateInfo::OnDestroy() { HOTFIX(InstantiateInfo, OnDestroy); }

// Does nothing while an instance exists. The object is kept across scenes, so queued requests go
// on being served after a scene change.
void ResourcesDatabase::InitInstance() {
    HOTFIX_STATIC(ResourcesDatabase, InitInstance);
    if (_instance.Get()) return;
    engine::GameObject* go = engine::GameObject::Create("ResourcesDatabase");
    engine::Scenes::KeepAcrossScenes(go);
    _instance = go->AddComponent<ResourcesDatabase>();
    InstallTableSource();
}

void ResourcesDatabase::InstallTableSource() {
    HOTFIX_STATIC(ResourcesDatabase, InstallTableSource);
    // The reader returns a text in every case: a missing table or a failed read comes back as an
    // empty string, not as nullopt. Passing false for ignoreUpdate lets a table in the update
    // folder win over the packaged one.
    TableSource::SetReader([](const std::string& resourcePath) -> std::optional<std::string> {
        try {
            return GetResourceText(resourcePath, false);
        } catch (const std::exception& e) {
            Dbg::LogError("cannot read " + resourcePath + ": " + e.what());
            return std::string();
        }
    });
}

// An empty path is logged and dropped, and notify is then not called. Otherwise notify runs later
// from UpdateLoad, not inside this call.
void ResourcesDatabase::Load(const std::string& resource, NotifyCallback notify) {
    HOTFIX_STATIC(ResourcesDatabase, Load, resource, notify);
    if (resource.empty()) {
        Dbg::LogError("resource path is null");
        return;
    }
    LoadInfo* info = Pool::New<LoadInfo>();
    info->Resource = resource;
    info->Notify = std::move(notify);
    ToLoadList.push_back(info);
}

// done runs as soon as the load has returned, also when it failed. UpdateLoad relies on this to
// mark a failed request as finished, since otherwise it would block the queue behind it.
engine::AssetPtr ResourcesDatabase::LoadImmediately(const std::string& resource, std::function<void()> done) {
    HOTFIX_STATIC(ResourcesDatabase, LoadImmediately, resource, done);
    engine::AssetPtr asset = LoadAsset(resource);
    if (done) done();
    if (!asset) Dbg::LogError("加载的资源失败 resource:" + resource);
    return asset;
}

engine::AssetPtr ResourcesDatabase::LoadAsset(const std::string& assetPath) {
    HOTFIX_STATIC(ResourcesDatabase, LoadAsset, assetPath);
    const std::string bundle = PathUtility::GetAbName(assetPath);
    // Shaders come from the bundle that AssetBundleManager already holds open, not through its
    // normal load. A shader that is not there returns null without a message from this method.
    if (bundle == PathUtility::ShaderBundleName) {
        const auto& shaders = AssetBundles::AssetBundleManager::ShadersBundle;
        if (!shaders || !shaders->IsOpen() || !shaders->Contains(assetPath)) return nullptr;
        return shaders->LoadAsset(assetPath);
    }
    engine::AssetPtr asset = AssetBundles::AssetBundleManager::LoadAsset(bundle, assetPath);
    if (!asset) {
        Dbg::LogError("LoadAsset request.asset Object == null, assetBundleName:" + bundle + " assetName:" + assetPath);
    }
    return asset;
}

// Makes a new copy under the scene root at once, without looking at the parked copies; only the
// queued path through UpdateInstantiate uses those.
engine::GameObject* ResourcesDatabase::Instantiate(const engine::AssetPtr& asset) {
    HOTFIX_STATIC(ResourcesDatabase, Instantiate, asset);
    if (!asset || !asset->IsLoaded()) return nullptr;
    engine::InstantiateOptions options;
    options.parent = GameScene::Root();
    return engine::InstantiateAsset(asset.get(), options);
}

engine::GameObject* ResourcesDatabase::Instantiate(engine::GameObject* original) {
    HOTFIX_STATIC(ResourcesDatabase, Instantiate, original);
    if (!engine::IsAlive(original)) return nullptr;
    engine::InstantiateOptions options;
    options.parent = GameScene::Root();
    return engine::Instantiate(*original, options);
}

// A missing or unloaded asset is refused here and callBack is not called. An accepted request
// holds a reference to the asset until it is served.
void ResourcesDatabase::InstantiateX(const engine::AssetPtr& asset, InstantiateCallback callBack) {
    HOTFIX_STATIC(ResourcesDatabase, InstantiateX, asset, callBack);
    if (!asset || !asset->IsLoaded()) {
        engine::Log::Error("Want InstantiateX SourceObject Is Null!");
        return;
    }
    InstantiateInfo* info = Pool::New<InstantiateInfo>();
    info->Source = asset;
    info->CallBack = std::move(callBack);
    instantiateList.push_back(info);
}

// count is the number that should be waiting afterwards, not the number to add: with three live
// copies parked, a count of 5 makes two more and a count of 2 makes none.
bool ResourcesDatabase::Park(const std::string& resource, int32_t count) {
    HOTFIX_STATIC(ResourcesDatabase, Park, resource, count);
    engine::AssetPtr asset = LoadImmediately(resource);
    if (!asset || !asset->IsLoaded() || !std::dynamic_pointer_cast<engine::TemplateAsset>(asset)) {
        Dbg::LogError("Park: no template " + resource);
        return false;
    }
    engine::Transform* root = GameScene::Root();
    engine::GameObject* holder = parkedHolder.Get();
    if (!holder || holder->GetTransform()->Parent() != root) {
        // A new scene: the copies parked in the last one went with it.
        parkedCopies.clear();
        holder = engine::GameObject::Create("ParkedCopies");
        // Switched off before copies are made under it, so that they stay inactive until
        // TakeParked moves them out.
        holder->SetActive(false);
        holder->GetTransform()->SetParent(root, false);
        parkedHolder = holder;
    }
    std::vector<engine::Ref<engine::GameObject>>& copies = parkedCopies[asset->Path()];
    // Copies destroyed in the meantime must go first, or they would count towards the target size.
    std::erase_if(copies, [](const engine::Ref<engine::GameObject>& c) { return !c; });
    engine::InstantiateOptions options;
    options.parent = holder->GetTransform();
    while (static_cast<int32_t>(copies.size()) < count) {
        engine::GameObject* copy = engine::InstantiateAsset(asset.get(), options);
        // Copies made before the failure stay parked and can still be taken.
        if (!copy) return false;
        copies.emplace_back(copy);
    }
    return true;
}

// Returns null when nothing usable is parked, and the caller then makes a fresh copy.
engine::GameObject* ResourcesDatabase::TakeParked(const std::string& assetPath) {
    HOTFIX_STATIC(ResourcesDatabase, TakeParked, assetPath);
    auto it = parkedCopies.find(assetPath);
    if (it == parkedCopies.end()) return nullptr;
    engine::Transform* root = GameScene::Root();
    while (!it->second.empty()) {
        engine::GameObject* copy = it->second.back().Get();
        // Removed before it is moved, so a copy cannot be handed out twice; dead ones are dropped
        // on the way to the next.
        it->second.pop_back();
        // Woken where a fresh copy is made: the last child of the scene root.
        if (copy && copy->GetTransform()->SetParent(root, false)) return copy;
    }
    // Reached only when the list has run out, so the empty entry is removed too.
    parkedCopies.erase(it);
    return nullptr;
}

engine::Routine ResourcesDatabase::LoadScene(const std::string& scenePath, std::function<void(float)> progress) {
    HOTFIX_STATIC(ResourcesDatabase, LoadScene, scenePath, progress);
    return AssetBundles::AssetBundleManager::LoadLevelAsync(scenePath, engine::LoadMode::Single, std::move(progress));
}

// An updated file decides the result once it exists: what reading it gives is returned, with no
// falling back to the package.
std::optional<engine::Bytes> ResourcesDatabase::GetResourceData(const std::string& resource, bool ignoreUpdate) {
    HOTFIX_STATIC(ResourcesDatabase, GetResourceData, resource, ignoreUpdate);
    const std::string name = PathUtility::GetUniquePath(resource);
    // UpdatePath and AssetsPath are read directly below, so they have to be filled in first.
    PathUtility::EnsureInit();
    if (!ignoreUpdate) {
        const std::string updated = PathUtility::UpdatePath + "/" + name;
        if (engine::File::Exists(updated)) return FileUtility::ReadAllBytes(updated);
    }
    engine::IoResult<engine::Bytes> entry = engine::Package::ReadAsset(PathUtility::AssetsPath, name);
    if (entry.Ok()) return std::move(entry.value);
    // An entry that is simply absent from an existing package returns nullopt quietly. The message
    // is for a failed read, or for an AssetsPath that is neither a file nor a folder.
    if (!entry.notFound ||
        (!engine::File::Exists(PathUtility::AssetsPath) && !engine::File::FolderExists(PathUtility::AssetsPath))) {
        engine::Log::Info("error!!!!!!!!!GetResourceData the resource is " + resource);
    }
    return std::nullopt;
}

// A missing resource gives an empty string; a caller that must tell the difference uses
// GetResourceData.
std::string ResourcesDatabase::GetResourceText(const std::string& resource, bool ignoreUpdate) {
    HOTFIX_STATIC(ResourcesDatabase, GetResourceText, resource, ignoreUpdate);
    std::optional<engine::Bytes> bytes = GetResourceData(resource, ignoreUpdate);
    if (!bytes) return {};
    engine::Bytes plain = FileUtility::CopyTo(*bytes);
    return engine::DecodeResourceText(plain);
}

// Only starts the clean-up, which runs as a routine on the instance. Without an instance nothing
// is unloaded.
void ResourcesDatabase::ManualGC(float seconds) {
    HOTFIX_STATIC(ResourcesDatabase, ManualGC, seconds);
    engine::Log::Info("## start ManualGC!");
    if (ResourcesDatabase* db = _instance.Get()) engine::Routines::Start(*db, db->DoGc(seconds));
}

engine::Routine ResourcesDatabase::DoGc(float seconds) {
    HOTFIX_ROUTINE(ResourcesDatabase, DoGc, seconds);
    co_await engine::WaitSeconds(seconds);
    engine::AsyncOperationPtr op = engine::Assets::UnloadUnused();
    while (op && !op->IsDone()) co_await Yielders::Frame;
    engine::Log::Info("## ManualGC Over!");
}

std::string ResourcesDatabase::GetDataDir() {
    HOTFIX_STATIC(ResourcesDatabase, GetDataDir);
    // The package is where the engine's data path says on this platform.
    return engine::Paths::DataPath();
}

// Copies come before loads, so a notify callback that calls InstantiateX gets its copy in the next
// update at the earliest.
void ResourcesDatabase::OnUpdate() {
    HOTFIX(ResourcesDatabase, OnUpdate);
    UpdateInstantiate();
    UpdateLoad();
}

// Serves one request per update, in the order they were queued.
void ResourcesDatabase::UpdateInstantiate() {
    HOTFIX_STATIC(ResourcesDatabase, UpdateInstantiate);
    if (instantiateList.empty()) return;
    InstantiateInfo* info = instantiateList.front();
    // Taken off the queue before the callback runs, so the callback may queue more copies, and a
    // DropPending inside it does not free this entry a second time.
    instantiateList.pop_front();
    // Checked again although InstantiateX did so, because the asset may have been unloaded while
    // the request waited. Such a request is freed without its callback.
    if (info->Source && info->Source->IsLoaded()) {
        engine::GameObject* copy = TakeParked(info->Source->Path());
        if (!copy) {
            engine::InstantiateOptions options;
            options.parent = GameScene::Root();
            copy = engine::InstantiateAsset(info->Source.get(), options);
        }
        if (!copy) {
            engine::Log::Error("InstantiateGameObjectError, Source:" + info->Source->Path());
        } else if (info->CallBack) {
            // An exception from the callback is logged here, so that the entry is still freed
            // below.
            try {
                info->CallBack(copy);
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            }
        }
    }
    Pool::Free(info);
}

// Each request takes two updates, one to load and notify, one to free its entry. Three queued
// requests are therefore notified in the first, third and fifth update.
void ResourcesDatabase::UpdateLoad() {
    HOTFIX_STATIC(ResourcesDatabase, UpdateLoad);
    if (LoadingList.empty()) {
        if (ToLoadList.empty()) return;
        LoadInfo* info = ToLoadList.front();
        ToLoadList.pop_front();
        LoadingList.push_back(info);
        engine::AssetPtr asset = LoadImmediately(info->Resource, [info] { info->IsDone = true; });
        // Also called after a failed load, with a null asset, so the callback has to check it.
        if (info->Notify) {
            try {
                info->Notify(asset);
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            }
        }
        return;
    }
    LoadInfo* first = LoadingList.front();
    if (first->IsDone) {
        LoadingList.pop_front();
        Pool::Free(first);
    }
}

// Frees waiting requests without calling their callbacks. The entries are freed before the lists
// are cleared because the lists hold the only pointers to them.
void ResourcesDatabase::DropPending() {
    HOTFIX_STATIC(ResourcesDatabase, DropPending);
    for (InstantiateInfo* i : instantiateList) Pool::Free(i);
    for (LoadInfo* i : LoadingList) Pool::Free(i);
    for (LoadInfo* i : ToLoadList) Pool::Free(i);
    instantiateList.clear();
    LoadingList.clear();
    ToLoadList.clear();
}

// Drops the references to the parked copies, their holder and the instance, but does not destroy
// those objects.
void ResourcesDatabase::ResetForTesting() {
    HOTFIX_STATIC(ResourcesDatabase, ResetForTesting);
    DropPending();
    parkedCopies.clear();
    parkedHolder = nullptr;
    _instance = nullptr;
}

void ResourcesDatabase::OnDestroyed() {
    HOTFIX(ResourcesDatabase, OnDestroyed);
    engine::Component::OnDestroyed();
    // The queues are shared, so an older component being destroyed must not throw away the
    // requests of the current one.
    if (_instance.Get() == this) DropPending();
}
