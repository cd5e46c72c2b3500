#include "game/boot/PreLoader.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TemplateReader.h"
#include "engine/script/Hotfix.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/PathUtility.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_List.h"
#include "game/weapons/bullets/CartridgeCaseFactroy.h"

std::vector<engine::AssetPtr> PreLoader::held_;

void PreLoader::Preload() {
    HOTFIX_STATIC(PreLoader, Preload);
    CartridgeCaseFactroy::CacheOnce();
    WarmFightTemplates();
    WarmFightTables();
}

void PreLoader::WarmFightTables() {
    HOTFIX_STATIC(PreLoader, WarmFightTables);
    constexpr std::string_view kTables[] = {
        "RougeLikePoolDeploy",  "RougeLikeMissionPoolDeploy", "BuffMasterDeploy",
        "LuckyEventDeploy",     "LuckyEventPoolDeploy",       "LuckyEventAttributeDeploy",
        "LuckyTryWeaponDeploy", "LuckyZhuanPanDeploy",        "FracturedHitEffectDeploy",
        "LuckyAdDeploy",        "LuckyAdProbDeploy",          "AutoGunHitRateDeploy"};
    // A table this build does not register is left to whoever asks for it.
    for (std::string_view name : kTables)
        if (TableMgr::PathOf(name)) TableMgr::GetTableByName(name);
}

void PreLoader::WarmFightTemplates() {
    HOTFIX_STATIC(PreLoader, WarmFightTemplates);
    // Without bundles (tests on mounted folders) templates load on first use as before.
    const engine::BundleManifest* manifest = AssetBundles::AssetBundleManager::_assetBundleManifest;
    if (!manifest) return;
    // A template the package lacks is skipped quietly here and logged, as ever, by whoever
    // asks for it. The last mission's templates go once this one's are held.
    std::vector<engine::AssetPtr> held;
    for (const std::string& path : XUI_List::FightTemplates()) {
        const std::string& bundle = PathUtility::GetAbName(path);
        if (!manifest->Has(bundle)) continue;
        if (engine::AssetPtr asset = AssetBundles::AssetBundleManager::LoadAsset(bundle, path))
            held.push_back(std::move(asset));
    }
    WarmFightAtlases(held);
    WarmFightAssets(held);
    held_.swap(held);
}

void PreLoader::WarmFightAtlases(const std::vector<engine::AssetPtr>& templates) {
    HOTFIX_STATIC(PreLoader, WarmFightAtlases, templates);
    const engine::BundleManifest* manifest = AssetBundles::AssetBundleManager::_assetBundleManifest;
    if (!manifest) return;
    // The atlas manager keeps them until the mission's scene is left; one the package lacks
    // is left to the view that asks for it, which logs it as ever.
    for (const engine::AssetPtr& asset : templates) {
        const auto* view = asset ? asset->As<engine::TemplateAsset>() : nullptr;
        if (!view) continue;
        for (const std::string& atlas : view->AtlasNames()) {
            if (SpriteAtlasMgr::SpriteCache.contains(atlas)) continue;
            if (!manifest->Has(PathUtility::GetAbName(SpriteAtlasMgr::AtlasPath(atlas)))) continue;
            SpriteAtlasMgr::LoadSprite(atlas, nullptr);
        }
    }
}

void PreLoader::WarmFightAssets(std::vector<engine::AssetPtr>& held) {
    HOTFIX_STATIC(PreLoader, WarmFightAssets, held);
    const engine::BundleManifest* manifest = AssetBundles::AssetBundleManager::_assetBundleManifest;
    if (!manifest) return;
    // Made from table names on first use during the fight, with the views a fight opens
    // outside the view list (the guide's, a season task's tips, item icons, the loading view
    // of the way out); atlases and clips of animation are left to their own loads.
    constexpr std::string_view kFolders[] = {"effect",
                                             "bullet_",
                                             "sound_",
                                             "drop_",
                                             "camera",
                                             "monster_",
                                             "gun_",
                                             "ui_prefabsx_guide_",
                                             "ui_prefabsx_season_",
                                             "ui_prefabsx_item_",
                                             "ui_prefabsx_loading_"};
    constexpr std::string_view kKinds[] = {".prefab", ".wav", ".mat"};
    constexpr std::string_view kRoot = "Assets/resourcex/";
    for (const std::string& bundle : manifest->AllBundles()) {
        if (std::none_of(std::begin(kFolders), std::end(kFolders),
                         [&](std::string_view f) { return bundle.starts_with(f); }))
            continue;
        AssetBundles::AssetBundleManager::LoadAssetBundle(bundle);
        const AssetBundles::LoadedAssetBundle* entry = AssetBundles::AssetBundleManager::GetLoadedAssetBundle(bundle);
        if (!entry || !entry->m_AssetBundle || !entry->m_AssetBundle->IsOpen()) continue;
        for (const std::string& name : entry->m_AssetBundle->AssetNames()) {
            if (std::none_of(std::begin(kKinds), std::end(kKinds),
                             [&](std::string_view k) { return name.ends_with(k); }))
                continue;
            if (engine::AssetPtr asset = entry->m_AssetBundle->LoadAsset(name)) held.push_back(std::move(asset));
            // The names a request for it works out, kept now rather than on the first request.
            if (name.starts_with(kRoot)) {
                const std::string_view resource = std::string_view(name).substr(kRoot.size());
                PathUtility::GetAbName(resource);
                PathUtility::GetAssetNamePath(resource);
            }
        }
    }
}
