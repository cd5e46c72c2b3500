/*
 * Turns item ids into drop items in the scene and keeps returned ones for reuse. CreateDropItem
 * first looks in CachePool: a holder with an empty queue leads to CreateDropItemDirect and its
 * stored template, while an id without a holder goes through CreateNewDropItem, which loads the
 * template and stores the holder first. DestroyDropItem closes the circle by parking an item in
 * the holder found through its row's id. Once ReleasePool or ClearAll has removed a holder, items
 * of that id still in use are destroyed on return, unless a new load has made the holder again.
 */
#include "game/missions/drops/DropItemFactory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/CommonObject.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItem.h"
#include "game/missions/drops/DropItemChunkStreamer.h"

TableT<ItemDeploy> DropItemFactory::ItemTab() {
    HOTFIX_STATIC(DropItemFactory, ItemTab);
    return TableMgr::GetTable<ItemDeploy>();
}

void DropItemFactory::CreateDropItem(int32_t id, CreatedNotify notify) {
    HOTFIX_STATIC(DropItemFactory, CreateDropItem, id, notify);
    ItemDeploy* deploy = ItemTab().GetSection(id);
    if (!deploy) {
        engine::Log::Error("dropitem id : " + std::to_string(id) + " not exist");
        if (notify) notify(nullptr);
        return;
    }
    auto found = CachePool.find(id);
    if (found == CachePool.end()) {
        CreateNewDropItem(id, deploy, std::move(notify));
        return;
    }
    // The local pointer keeps the holder, and with it the Resource passed by reference below,
    // alive even if the pool is cleared during the call.
    std::shared_ptr<Holder> holder = found->second;
    // Items destroyed by other means while parked are dropped from the queue.
    while (!holder->Queue.empty()) {
        DropItem* item = holder->Queue.front().Get();
        holder->Queue.pop_front();
        if (!engine::IsAlive(item)) continue;
        // Cleared before notify runs, because DestroyDropItem does not park an item whose InCache
        // is set and the callback may give it straight back.
        item->InCache = false;
        item->GetTransform()->SetParent(GameScene::Root(), false);
        if (notify) notify(item);
        return;
    }
    CreateDropItemDirect(holder->Resource, deploy, std::move(notify));
}

void DropItemFactory::CreateNewDropItem(int32_t id, ItemDeploy* deploy, CreatedNotify notify) {
    HOTFIX_STATIC(DropItemFactory, CreateNewDropItem, id, deploy, notify);
    const std::string model = deploy ? deploy->model : std::string();
    ResourcesDatabase::Load(model, [id, deploy, model, notify = std::move(notify)](engine::AssetPtr asset) {
        if (!asset) {
            // No holder: the next creation of the id tries the load again.
            engine::Log::Error("dropitem id : " + std::to_string(id) + " model load failed: " + model);
            if (notify) notify(nullptr);
            return;
        }
        // Two creations of one id can both miss the pool and both load. operator[] then inserts a
        // null entry for the first callback to fill, and the second finds it filled and uses its
        // template.
        std::shared_ptr<Holder>& holder = CachePool[id];
        if (!holder) {
            // A request that loaded the id meanwhile keeps its holder and template.
            holder = std::make_shared<Holder>();
            holder->Deploy = deploy;
            holder->Resource = asset;
        }
        CreateDropItemDirect(holder->Resource, deploy, notify);
    });
}

void DropItemFactory::CreateDropItemDirect(const engine::AssetPtr& resource, ItemDeploy* deploy, CreatedNotify notify) {
    HOTFIX_STATIC(DropItemFactory, CreateDropItemDirect, resource, deploy, notify);
    const int32_t id = deploy ? deploy->id : 0;
    if (!resource || !deploy) {
        engine::Log::Error("dropitem id : " + std::to_string(id) + " has no template");
        if (notify) notify(nullptr);
        return;
    }
    ResourcesDatabase::InstantiateX(resource, [id, deploy, notify = std::move(notify)](engine::GameObject* go) {
        DropItem* item = nullptr;
        if (go) {
            item = go->GetComponent<DropItem>();
            if (!item) item = go->AddComponent<DropItem>();
        }
        if (!item) {
            engine::Log::Error("dropitem id : " + std::to_string(id) + " cannot make its item");
            if (go) engine::Object::DestroyNow(go);
            if (notify) notify(nullptr);
            return;
        }
        // The row has to be set before notify: DestroyDropItem ignores an item without one and
        // finds the holder by its id.
        item->Deploy = deploy;
        go->SetName("DropItem_" + deploy->name);
        // Only a template with no collider on itself or its children, inactive ones included, gets
        // a box, placed on the object of the renderer found. Without a renderer it stays without a
        // collider.
        if (!go->GetComponentInChildren<engine::Collider>(true)) {
            if (engine::Renderer* renderer = go->GetComponentInChildren<engine::Renderer>(true))
                renderer->GetGameObject()->AddComponent<engine::BoxCollider>();
        }
        go->SetLayer(Layers::DropItem);
        GameObjectTools::SetChildLayer(go->GetTransform(), Layers::DropItem);
        if (notify) notify(item);
    });
}

void DropItemFactory::DestroyDropItem(DropItem* dropItem, bool cacheInPool) {
    HOTFIX_STATIC(DropItemFactory, DestroyDropItem, dropItem, cacheInPool);
    if (!engine::IsAlive(dropItem) || !dropItem->Deploy) return;
    if (Mission* mission = Mission::ActiveMission()) {
        if (dropItem->Data()) mission->DropItemStreamer()->UnloadLoadingData(dropItem->Data()->Uid);
    }
    // A second return would put the item in the queue twice and later hand it to two callers.
    if (dropItem->InCache) return;
    auto found = CachePool.find(dropItem->Deploy->id);
    engine::Transform* root = cacheInPool && found != CachePool.end() ? CacheRoot() : nullptr;
    // With OneCacheMax at 5, a queue of 4 takes the item and a queue of 5 does not.
    if (root && static_cast<int32_t>(found->second->Queue.size()) < OneCacheMax) {
        // Parking does not destroy the object, so its pre-destroy step is called by hand.
        dropItem->OnPreDestroy();
        dropItem->InCache = true;
        dropItem->GetTransform()->SetParent(root, false);
        found->second->Queue.emplace_back(dropItem);
        found->second->BackToPoolTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
        return;
    }
    CommonObject::DestroyObj(dropItem);
}

engine::Transform* DropItemFactory::CacheRoot() {
    HOTFIX_STATIC(DropItemFactory, CacheRoot);
    if (!_cacheRoot.Get()) {
        engine::GameObject* go = engine::GameObject::Create("DropItemFactory");
        if (!go) return nullptr;  // no engine running
        engine::Scenes::KeepAcrossScenes(go);
        go->SetActive(false);
        _cacheRoot = go->GetTransform();
    }
    return _cacheRoot.Get();
}

// Orders holders by last return, oldest first. A holder that never got an item back still has 0
// and so sorts to the front.
int32_t DropItemFactory::HolderComparison(const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y) {
    HOTFIX_STATIC(DropItemFactory, HolderComparison, x, y);
    if (x->BackToPoolTime < y->BackToPoolTime) return -1;
    if (x->BackToPoolTime > y->BackToPoolTime) return 1;
    return 0;
}

// Works on a copy of the pool in HolderList, since entries are erased from CachePool on the way.
// Return times 40, 0, 12 and 5 with a removeCount of 2 release the holders with 0 and 5. Items in
// use are left alone.
void DropItemFactory::ReleasePool(int32_t removeCount) {
    HOTFIX_STATIC(DropItemFactory, ReleasePool, removeCount);
    HolderList.clear();
    for (const auto& [id, holder] : CachePool) HolderList.push_back(holder);
    std::stable_sort(
        HolderList.begin(), HolderList.end(),
        [](const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y) { return HolderComparison(x, y) < 0; });
    const int32_t n = std::min(removeCount, static_cast<int32_t>(HolderList.size()));
    for (int32_t i = 0; i < n; ++i) {
        Holder& holder = *HolderList[static_cast<size_t>(i)];
        for (const engine::Ref<DropItem>& parked : holder.Queue) CommonObject::DestroyObj(parked.Get());
        holder.Queue.clear();
        // HolderList still shares ownership of the holder, so the reference stays valid after the
        // erase.
        if (holder.Deploy) CachePool.erase(holder.Deploy->id);
    }
}

void DropItemFactory::BackAllToPool() {
    HOTFIX_STATIC(DropItemFactory, BackAllToPool);
    engine::Transform* root = _cacheRoot.Get();
    // Items are gathered first, since taking one back reparents or destroys it. A reference whose
    // item dies meanwhile turns null, and DestroyDropItem skips it.
    std::vector<engine::Ref<DropItem>> inUse;
    for (DropItem* item : engine::GameObject::FindObjectsOfType<DropItem>(true))
        if (item->GetTransform()->Parent() != root) inUse.emplace_back(item);
    for (const engine::Ref<DropItem>& item : inUse) DestroyDropItem(item.Get(), true);
}

void DropItemFactory::ClearAll() {
    HOTFIX_STATIC(DropItemFactory, ClearAll);
    for (const auto& [id, holder] : CachePool) {
        for (const engine::Ref<DropItem>& parked : holder->Queue) CommonObject::DestroyObj(parked.Get());
        holder->Queue.clear();
    }
    CachePool.clear();
}

// Counts queue entries, so an item destroyed while parked is still included until CreateDropItem
// pops it.
int32_t DropItemFactory::ParkedCount(int32_t id) {
    HOTFIX_STATIC(DropItemFactory, ParkedCount, id);
    auto found = CachePool.find(id);
    return found == CachePool.end() ? 0 : static_cast<int32_t>(found->second->Queue.size());
}
