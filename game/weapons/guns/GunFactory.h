#pragma once
// Where guns come from and go back to: each gun and skin model is loaded once, each new
// gun is a copy of it with the gun class its row names, and returned guns wait (at most
// five per gun and skin) under the inactive object "GunFactory", kept across scenes.
//
//   GunFactory::CreateGun(gunId, skinTableId, [](Gun* gun) { if (gun) ...; });
//   GunFactory::DestroyGun(gun);      // back to the pool it was made for, or destroyed
//   GunFactory::ClearAll();           // the player's factories recycle

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

class Gun;
class GunDeploy;

class GunFactory {
public:
    static constexpr int32_t OneCacheMax = 5;

    // The gun, or null when the request failed.
    using CreatedNotify = std::function<void(Gun*)>;

    class Holder {
    public:
        GunDeploy* Deploy = nullptr;
        engine::AssetPtr Resource;
        std::deque<engine::Ref<Gun>> CacheQueue;
        float BackToPoolTime = 0;
    };

    static std::string GetPoolKey(int32_t id, int32_t skinId);
    static void CreateGun(int32_t id, int32_t skinTableId, CreatedNotify notify);
    static void CreateNewGun(int32_t id, int32_t skinTableId, GunDeploy* deploy, CreatedNotify notify);
    static void CreateGunDirect(const engine::AssetPtr& asset, GunDeploy* deploy, int32_t skinTableId,
                                CreatedNotify notify);
    static void DestroyGun(Gun* gun);
    static void ClearAll();

    // The class a row's PropsClass names: Gun or one of its kinds; Gun (and an error for a
    // name that is not one) otherwise. The cell comes with downloadable tables.
    static const engine::TypeInfo* GunClassOf(GunDeploy* row);
    static engine::Transform* CacheRoot();
    static const std::map<std::string, std::unique_ptr<Holder>>& CachePool() { return _cachePool; }

private:
    static inline std::map<std::string, std::unique_ptr<Holder>> _cachePool;
    static inline engine::Ref<engine::Transform> _cacheRoot;
};
