#include "game/boot/PreLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/script/Hotfix.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/PathUtility.h"
#include "game/ui/framework/XUI_List.h"
#include "game/weapons/bullets/CartridgeCaseFactroy.h"

std::vector<engine::AssetPtr> PreLoader::held_;

void PreLoader::Preload() {
    HOTFIX_STATIC(PreLoader, Preload);
    CartridgeCaseFactroy::CacheOnce();
    WarmFightTemplates();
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
        const std::string bundle = PathUtility::GetAbName(path);
        if (!manifest->Has(bundle)) continue;
        if (engine::AssetPtr asset = AssetBundles::AssetBundleManager::LoadAsset(bundle, path))
            held.push_back(std::move(asset));
    }
    held_.swap(held);
}
