/*
 * Hands out bullets by id and takes them back, reusing waiting ones before it instantiates the
 * model again. All calls share one map of pools, and an entry appears there only when Warm runs or
 * a first load arrives. A request takes the oldest waiting bullet, else makes one from the pool's
 * model, else starts a load and answers when it arrives. New bullets start outside the queue and
 * join it only through DestroyBullet, which destroys them instead when their id has no pool or the
 * queue is full.
 */
#include "game/weapons/bullets/BulletFactory.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/BulletDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/weapons/bullets/BaseBullet.h"

void BulletFactory::CreateBullet(int32_t bulletId, IDamageSource* source, CreatedNotify callback) {
    HOTFIX_STATIC(BulletFactory, CreateBullet, bulletId, source, callback);
    BulletDeploy* row = TableMgr::GetDeploy<BulletDeploy>(bulletId);
    if (!row) {
        Dbg::LogError("bullet id : " + std::to_string(bulletId) + " not exist");
        if (callback) callback(nullptr);
        return;
    }
    auto it = _cachePool.find(bulletId);
    if (it == _cachePool.end()) {
        CreateNewBullet(bulletId, source, row, std::move(callback));
        return;
    }
    Holder* holder = it->second.get();
    if (holder->Queue.empty()) {
        CreateBulletDirect(holder->Resource, row, source, nullptr, std::move(callback));
        return;
    }
    BaseBullet* bullet = holder->Queue.front().Get();
    holder->Queue.pop_front();
    if (bullet) {
        // The waiting mark must come off before the bullet goes out: DestroyBullet refuses a
        // bullet that still carries it, so this one could not come back.
        bullet->SetInCache(false);
        // Leaving the pool root also matters to BackAllToPool, which takes any bullet under that
        // root for a waiting one.
        bullet->GetTransform()->SetParent(GameScene::Root(), false);
        bullet->ReInit(source);
    }
    // A waiting bullet destroyed meanwhile arrives as none.
    if (callback) callback(bullet);
}

void BulletFactory::Warm(int32_t bulletId, int32_t count) {
    HOTFIX_STATIC(BulletFactory, Warm, bulletId, count);
    BulletDeploy* row = bulletId > 0 ? TableMgr::GetDeploy<BulletDeploy>(bulletId) : nullptr;
    if (!row) return;
    // Only a new pool is filled: a pool in use keeps what its bullets in flight bring back.
    if (_cachePool.contains(bulletId)) return;
    engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(row->model);
    if (!asset) return;
    auto made = std::make_unique<Holder>();
    made->Deploy = row;
    made->Resource = std::move(asset);
    // The pool must be in the map before the loop, because DestroyBullet looks it up there to
    // queue each new bullet. The holder lives behind a unique_ptr, so this pointer stays valid
    // when the map changes elsewhere.
    Holder* holder = _cachePool.emplace(bulletId, std::move(made)).first->second.get();
    // A count of 100 gives 40; a count of -3 gives 0, which leaves an empty pool with its model
    // loaded.
    const size_t target = static_cast<size_t>(std::clamp(count, 0, OneCacheMax));
    while (holder->Queue.size() < target) {
        BaseBullet* bullet = nullptr;
        // Capturing the local by reference works because CreateBulletDirect runs its callback
        // before it returns or not at all.
        CreateBulletDirect(holder->Resource, row, nullptr, nullptr, [&bullet](BaseBullet* b) { bullet = b; });
        if (!engine::IsAlive(bullet)) return;
        // DestroyBullet may destroy the bullet rather than queue it, so the outcome is read
        // through a link. Each round has to add one waiting bullet, or the loop would not end.
        const engine::Ref<BaseBullet> ref = bullet;
        DestroyBullet(bullet, true);
        if (!ref.Get() || !ref.Get()->InCache) return;  // the pool would not take it
    }
}

void BulletFactory::CreateNewBullet(int32_t bulletId, IDamageSource* source, BulletDeploy* row,
                                    CreatedNotify callback) {
    HOTFIX_STATIC(BulletFactory, CreateNewBullet, bulletId, source, row, callback);
    // Each request for a model still loading starts its own load; the first to arrive
    // makes the holder.
    // The source is held as a link across the load: one destroyed meanwhile reads absent.
    const MasterLink link = BaseBullet::LinkOf(source);
    ResourcesDatabase::Load(row->model, [bulletId, link, row, callback = std::move(callback)](engine::AssetPtr asset) {
        // Two requests for one id can be loading at once. The second arrival finds the pool and
        // leaves it alone, so bullets queued there are kept; its own bullet is still made from the
        // asset it brought.
        if (asset && _cachePool.find(bulletId) == _cachePool.end()) {
            auto holder = std::make_unique<Holder>();
            holder->Deploy = row;
            holder->Resource = asset;
            _cachePool.emplace(bulletId, std::move(holder));
        }
        CreateBulletDirect(asset, row, BaseBullet::SourceOf(link), nullptr, callback);
    });
}

const engine::TypeInfo* BulletFactory::BulletClassOf(BulletDeploy* row) {
    HOTFIX_STATIC(BulletFactory, BulletClassOf, row);
    const engine::TypeInfo& base = BaseBullet::StaticType();
    // No row or an empty cell means the plain bullet and logs nothing.
    if (!row || row->propsClass.empty()) return &base;
    // The cell comes with downloadable tables: only the bullet classes may be attached.
    const engine::TypeInfo* type = Common::GetType(row->propsClass);
    if (!type || !type->IsA(base) || !type->CanCreate()) {
        Dbg::LogError("bullet class : " + row->propsClass + " not exist");
        return &base;
    }
    return type;
}

// Works within the call and leaves the pools alone. A type passed in wins if it is a bullet class;
// null or a foreign class falls back to the one the row names.
void BulletFactory::CreateBulletDirect(const engine::AssetPtr& resource, BulletDeploy* row, IDamageSource* source,
                                       const engine::TypeInfo* type, CreatedNotify action) {
    HOTFIX_STATIC(BulletFactory, CreateBulletDirect, resource, row, source, type, action);
    if (!type || !type->IsA(BaseBullet::StaticType())) type = BulletClassOf(row);
    engine::GameObject* go = ResourcesDatabase::Instantiate(resource);
    if (!go) {
        Dbg::LogError("CreateBulletDirect, Object is null~~");
        return;
    }
    auto* bullet = dynamic_cast<BaseBullet*>(go->AddComponent(*type));
    if (!bullet) {
        Dbg::LogError("CreateBulletDirect, Object is null 222");
        engine::Object::DestroyNow(go);
        if (action) action(nullptr);
        return;
    }
    // The row goes in before Init and the callback comes last, so the receiver gets a bullet that
    // already has its row and source.
    bullet->SetDeploy(row);
    go->SetName("bullet_" + std::to_string(row ? row->id : 0));
    bullet->Init(source);
    if (action) action(bullet);
}

void BulletFactory::DestroyBullet(BaseBullet* bullet, bool cacheInPool) {
    HOTFIX_STATIC(BulletFactory, DestroyBullet, bullet, cacheInPool);
    if (!engine::IsAlive(bullet) || !engine::IsAlive(bullet->GetGameObject())) return;
    // A second return has to stop here: queued twice, one bullet would be handed to two owners.
    if (bullet->InCache) {
        Dbg::LogError("invalidate to destroy bullet in cache, " +
                      std::to_string(bullet->Deploy() ? bullet->Deploy()->id : 0));
        return;
    }
    if (cacheInPool && bullet->Deploy()) {
        auto it = _cachePool.find(bullet->Deploy()->id);
        // With 39 waiting, this bullet becomes the fortieth; with 40 it falls through and is
        // destroyed.
        if (it != _cachePool.end() && it->second->Queue.size() < static_cast<size_t>(OneCacheMax)) {
            Holder* holder = it->second.get();
            // Subclasses drop their flight state here, as BulletTrackMissile does with its target,
            // so it runs before the bullet is queued for another owner.
            bullet->OnPreDestroy();
            bullet->SetInCache(true);
            bullet->GetTransform()->SetParent(CacheRoot(), false);
            holder->Queue.emplace_back(bullet);
            // ReleasePool sorts by this time, so a return, not a handout, marks a pool as recently
            // used.
            holder->BackToPoolTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
            return;
        }
    }
    CommonObject::DestroyObj(bullet);
}

int32_t BulletFactory::HolderComparison(const Holder* x, const Holder* y) {
    HOTFIX_STATIC(BulletFactory, HolderComparison, x, y);
    if (x->BackToPoolTime < y->BackToPoolTime) return -1;
    return x->BackToPoolTime > y->BackToPoolTime ? 1 : 0;
}

void BulletFactory::ReleasePool(int32_t removeCount) {
    HOTFIX_STATIC(BulletFactory, ReleasePool, removeCount);
    HolderList.clear();
    for (auto& [id, holder] : _cachePool) HolderList.push_back(holder.get());
    // Pools last used at 0, 12.5 and 3 sort to 0, 3, 12.5, so a removeCount of 2 frees the first
    // two. Equal times keep the map's order, lower id first.
    std::stable_sort(HolderList.begin(), HolderList.end(),
                     [](const Holder* x, const Holder* y) { return HolderComparison(x, y) < 0; });
    const int32_t n = std::min(removeCount, static_cast<int32_t>(HolderList.size()));
    if (n < 1) {
        HolderList.clear();
        return;
    }
    std::vector<int32_t> released;
    for (int32_t i = 0; i < n; ++i) {
        Holder* holder = HolderList[static_cast<size_t>(i)];
        for (engine::Ref<BaseBullet>& waiting : holder->Queue) CommonObject::DestroyObj(waiting.Get());
        holder->Queue.clear();
        released.push_back(holder->Deploy ? holder->Deploy->id : 0);
    }
    // The raw pointers go before the erase below frees the holders they point to.
    HolderList.clear();
    for (int32_t id : released) _cachePool.erase(id);
}

void BulletFactory::BackAllToPool() {
    HOTFIX_STATIC(BulletFactory, BackAllToPool);
    engine::Transform* root = CacheRoot();
    for (BaseBullet* bullet : engine::GameObject::FindObjectsOfType<BaseBullet>(true)) {
        // A bullet already waiting is skipped, since DestroyBullet would only log an error for it.
        if (engine::IsAlive(bullet) && bullet->GetTransform()->Parent() != root) DestroyBullet(bullet, true);
    }
}

// Bullets in flight survive this. One that returns later is destroyed, unless a new pool for its
// id exists by then and has room.
void BulletFactory::ClearAll() {
    HOTFIX_STATIC(BulletFactory, ClearAll);
    for (auto& [id, holder] : _cachePool) {
        for (engine::Ref<BaseBullet>& waiting : holder->Queue) CommonObject::DestroyObj(waiting.Get());
        holder->Queue.clear();
    }
    _cachePool.clear();
}

engine::Transform* BulletFactory::CacheRoot() {
    HOTFIX_STATIC(BulletFactory, CacheRoot);
    return GameObjectTools::PoolRoot(_cacheRoot, "BulletFactory");
}
