/*
 * Creates guns and takes them back for reuse, keyed by gun id and skin. A request is met from the
 * key's queue of waiting guns if it can be, else by a new instance of the loaded model, else by
 * loading the model first. New instances go through CreateGunDirect, which adds the gun component
 * and stamps the PoolKey that DestroyGun later uses to find the right queue. The pool is static,
 * so all callers share it, and the gun is handed over through notify, which may run after the call
 * has returned.
 */
#include "game/weapons/guns/GunFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"

// The separator keeps pairs apart: gun 1 with skin 23 gives 1_23, gun 12 with skin 3 gives 12_3.
std::string GunFactory::GetPoolKey(int32_t id, int32_t skinId) {
    HOTFIX_STATIC(GunFactory, GetPoolKey, id, skinId);
    return std::to_string(id) + "_" + std::to_string(skinId);
}

engine::Transform* GunFactory::CacheRoot() {
    HOTFIX_STATIC(GunFactory, CacheRoot);
    return GameObjectTools::PoolRoot(_cacheRoot, "GunFactory");
}

void GunFactory::CreateGun(int32_t id, int32_t skinTableId, CreatedNotify notify) {
    HOTFIX_STATIC(GunFactory, CreateGun, id, skinTableId, notify);
    GunDeploy* row = TableMgr::GetDeploy<GunDeploy>(id);
    if (!row) {
        Dbg::LogError("gun id : " + std::to_string(id) + " not exist");
        if (notify) notify(nullptr);
        return;
    }
    const std::string key = GetPoolKey(id, skinTableId);
    auto it = _cachePool.find(key);
    if (it == _cachePool.end()) {
        CreateNewGun(id, skinTableId, row, std::move(notify));
        return;
    }
    Holder* holder = it->second.get();
    // The model is loaded but no gun is waiting, so a new instance is made from it.
    if (holder->CacheQueue.empty()) {
        CreateGunDirect(holder->Resource, row, skinTableId, std::move(notify));
        return;
    }
    engine::Ref<Gun> ref = holder->CacheQueue.front();
    holder->CacheQueue.pop_front();
    // A waiting gun can have been destroyed meanwhile; the Ref then gives null, which is logged
    // and passed on to notify.
    Gun* gun = ref.Get();
    if (gun) {
        // Cleared on leaving the queue, otherwise DestroyGun would refuse the gun when it comes
        // back.
        gun->InCache = false;
        gun->GetGameObject()->SetActive(true);
        gun->TransForm()->SetParent(GameScene::Root(), false);
        gun->ReInit();
    } else {
        Dbg::LogError("从池子里取出的枪为空？？？:" + std::to_string(id));
    }
    if (notify) notify(gun);
}

void GunFactory::CreateNewGun(int32_t id, int32_t skinTableId, GunDeploy* deploy, CreatedNotify notify) {
    HOTFIX_STATIC(GunFactory, CreateNewGun, id, skinTableId, deploy, notify);
    std::string path = deploy->Model;
    // A skin id without a row falls back to the gun's own model, while the key still carries the
    // skin id.
    if (skinTableId > 0)
        if (ItemSkinDeploy* skin = TableMgr::GetDeploy<ItemSkinDeploy>(skinTableId)) path = skin->Model;
    const std::string key = GetPoolKey(id, skinTableId);
    ResourcesDatabase::Load(path, [key, deploy, skinTableId, notify = std::move(notify)](engine::AssetPtr asset) {
        if (!asset) {
            Dbg::LogError("gun model not loaded: " + key);
            if (notify) notify(nullptr);
            return;
        }
        // Two requests for one key can be loading together; the later one must not replace the
        // holder, whose queue may already have guns in it.
        if (!_cachePool.contains(key)) {
            auto holder = std::make_unique<Holder>();
            holder->Deploy = deploy;
            holder->Resource = asset;
            _cachePool[key] = std::move(holder);
        }
        CreateGunDirect(asset, deploy, skinTableId, notify);
    });
}

const engine::TypeInfo* GunFactory::GunClassOf(GunDeploy* row) {
    HOTFIX_STATIC(GunFactory, GunClassOf, row);
    if (!row || row->PropsClass.empty()) return &Gun::StaticType();
    const engine::TypeInfo* type = Common::GetType(row->PropsClass);
    // The name is table data, so it has to prove to be a Gun kind that can be created before it
    // reaches AddComponent.
    if (!type || !type->IsA(Gun::StaticType()) || !type->CanCreate()) {
        Dbg::LogError("gun class : " + row->PropsClass + " not exist");
        return &Gun::StaticType();
    }
    return type;
}

void GunFactory::CreateGunDirect(const engine::AssetPtr& asset, GunDeploy* deploy, int32_t skinTableId,
                                 CreatedNotify notify) {
    HOTFIX_STATIC(GunFactory, CreateGunDirect, asset, deploy, skinTableId, notify);
    const engine::TypeInfo* type = GunClassOf(deploy);
    ResourcesDatabase::InstantiateX(
        asset, [deploy, skinTableId, type, notify = std::move(notify)](engine::GameObject* go) {
            if (!go) return;
            auto* gun = dynamic_cast<Gun*>(go->AddComponent(*type));
            if (gun) {
                const std::string key = GetPoolKey(deploy->id, skinTableId);
                // Deploy and PoolKey are set before FirstInit, so they are in place while it runs.
                gun->Deploy = deploy;
                gun->PoolKey = key;
                go->SetName(deploy->Name + "_" + key);
                engine::Transform* t = go->GetTransform();
                t->SetRotation(engine::Quaternion::Identity);
                t->SetPosition(engine::Vector3());
                t->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion::Identity);
                gun->FirstInit();
            } else {
                engine::Object::DestroyNow(go);
            }
            if (notify) notify(gun);
        });
}

void GunFactory::DestroyGun(Gun* gun) {
    HOTFIX_STATIC(GunFactory, DestroyGun, gun);
    if (!engine::IsAlive(gun)) return;
    // Queueing a gun twice would hand the same object to two owners.
    if (gun->InCache) {
        const GunDeploy* row = gun->GunData && gun->GunData->GunDeploy ? gun->GunData->GunDeploy : gun->Deploy;
        Dbg::LogError("invalidate to destroy gun in cache, " + (row ? row->Name : std::string()));
        return;
    }
    // Back to the key the gun was made for: a skin's model never waits under another key.
    std::string key = gun->PoolKey;
    if (key.empty()) {
        const GunDeploy* row = gun->GunData && gun->GunData->GunDeploy ? gun->GunData->GunDeploy : gun->Deploy;
        key = GetPoolKey(row ? row->id : 0, gun->GunData ? gun->GunData->SkidTableId : 0);
    }
    auto it = _cachePool.find(key);
    // With five guns already waiting under the key, the next one is destroyed, and so is a gun
    // whose holder ClearAll has removed.
    if (it != _cachePool.end() && static_cast<int32_t>(it->second->CacheQueue.size()) < OneCacheMax) {
        gun->OnPreDestroy();
        gun->InCache = true;
        gun->TransForm()->SetParent(CacheRoot(), false);
        it->second->CacheQueue.push_back(gun);
        it->second->BackToPoolTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
        return;
    }
    CommonObject::DestroyObj(gun);
}

void GunFactory::ClearAll() {
    HOTFIX_STATIC(GunFactory, ClearAll);
    // Guns in use are not in the queues, so this destroys the waiting ones and leaves the others
    // to their owners.
    for (auto& [key, holder] : _cachePool)
        for (engine::Ref<Gun>& ref : holder->CacheQueue)
            if (Gun* gun = ref.Get()) CommonObject::DestroyObj(gun);
    _cachePool.clear();
}
