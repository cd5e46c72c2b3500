#pragma once
// Where bullets come from and go back to: one pool per bullet id (at most 40 waiting),
// each bullet model loaded once, pooled bullets re-initialised for their next owner.
//
//   BulletFactory::CreateBullet(gunRow->BulletId, gun, [=](BaseBullet* b) {
//       if (!engine::IsAlive(b)) return;          // no row, or the bullet was destroyed
//       b->SetDamageCount(cost);
//       b->Shoot(muzzle, dir, factor);
//   });
//   BulletFactory::DestroyBullet(bullet, true);   // back to its pool (or destroyed when full)
//
// The callback runs at once when the model is loaded, else after the load. Waiting
// bullets sit under the inactive object "BulletFactory", kept across scenes. The player
// session's ClearAll forgets every pool when a scene is left.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

class BaseBullet;
class BulletDeploy;
class IDamageSource;

class BulletFactory {
public:
    static constexpr int32_t OneCacheMax = 40;

    // The bullet, or null when none could be made.
    using CreatedNotify = std::function<void(BaseBullet*)>;

    // The pool of one bullet id.
    class Holder {
    public:
        BulletDeploy* Deploy = nullptr;
        // The model as loaded, instantiated for every new bullet of this id.
        engine::AssetPtr Resource;
        // The waiting bullets, oldest first.
        std::deque<engine::Ref<BaseBullet>> Queue;
        // Real time since start-up when a bullet last came back; 0 before the first.
        float BackToPoolTime = 0;
    };

    static void CreateBullet(int32_t bulletId, IDamageSource* source, CreatedNotify callback);
    // Makes the pool of an id that has none yet, its model loaded now, with count waiting
    // bullets (at most OneCacheMax), so that a gun's first shots make no bullet and start no
    // load. An id with a pool, an unknown id or a model that does not load is left alone.
    static void Warm(int32_t bulletId, int32_t count);
    static void DestroyBullet(BaseBullet* bullet, bool cacheInPool);
    // Frees the pools of at most removeCount ids, longest unused first.
    static void ReleasePool(int32_t removeCount);
    // Every bullet in the scenes that is not waiting goes back (or is destroyed when full).
    static void BackAllToPool();
    // Destroys every waiting bullet and forgets every pool.
    static void ClearAll();

    // A new bullet of the row from the loaded model, as type (or the row's propsClass).
    static void CreateBulletDirect(const engine::AssetPtr& resource, BulletDeploy* row, IDamageSource* source,
                                   const engine::TypeInfo* type, CreatedNotify action);
    static void CreateNewBullet(int32_t bulletId, IDamageSource* source, BulletDeploy* row, CreatedNotify callback);
    // By BackToPoolTime, smaller first: -1, 0 or 1.
    static int32_t HolderComparison(const Holder* x, const Holder* y);

    // The parent of the waiting bullets, made on first use.
    static engine::Transform* CacheRoot();
    // The holders by bullet id.
    static const std::map<int32_t, std::unique_ptr<Holder>>& CachePool() { return _cachePool; }
    // The class a row's propsClass names: BaseBullet or one of its subclasses; BaseBullet
    // (and an error) for any other name.
    static const engine::TypeInfo* BulletClassOf(BulletDeploy* row);

private:
    static inline std::map<int32_t, std::unique_ptr<Holder>> _cachePool;
    static inline engine::Ref<engine::Transform> _cacheRoot;
    static inline std::vector<Holder*> HolderList;
};
