#pragma once
// Makes props from the prop table and pools them per prop id: at most OneCacheMax parked
// props per id under the inactive "PropFactory" root (kept across scene loads); a new
// prop loads the row's model (frames later, one instantiation per frame), a parked one
// starts within the call. The row's ClassName must name a class deriving from Prop.
//
//   PropFactory::CreateProp(900, master, pos, master->GetTransform()->Forward(), atk, 1.0f);
//   PropFactory::DestroyProp(prop);    // parked, or destroyed when its queue is full
//   PropFactory::ClearAll();           // every scene change

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Creature;
class Prop;
class PropDeploy;

namespace engine {
class Transform;
}

class PropFactory {
public:
    // The pool of one prop id.
    class Holder {
    public:
        PropDeploy* Deploy = nullptr;
        // The loaded template of the row's EntityModel.
        engine::AssetPtr Model;
        // Parked props, oldest first.
        std::deque<engine::Ref<Prop>> Queue;
        // Unscaled real time of the last return into this holder; 0 before the first.
        float BackToPoolTime = 0;
    };

    static constexpr int32_t OneCacheMax = 2;
    // Prop ids kept by BackAllToPool.
    static constexpr int32_t RetainTypeCount = 15;

    static inline std::map<int32_t, std::shared_ptr<Holder>> CachePool;
    static inline engine::Ref<engine::Transform> _cacheRoot;
    // Scratch list of ReleasePool.
    static inline std::vector<std::shared_ptr<Holder>> HolderList;

    // A parked prop of the id restarts at once; else a new one is made (an unknown id
    // makes nothing).
    static void CreateProp(int32_t id, Creature* creator, const engine::Vector3& pos, const engine::Vector3& angles,
                           int32_t sourceAtk, float damageFac);
    static void CreateNewProp(Creature* creator, const engine::Vector3& pos, const engine::Vector3& angles,
                              PropDeploy* deploy, int32_t sourceAtk, float damageFac);
    static void AfterCreatePropModel(const engine::AssetPtr& resource, Creature* creator, const engine::Vector3& pos,
                                     const engine::Vector3& angles, PropDeploy* deploy, int32_t sourceAtk,
                                     float damageFac);
    static void CreatePropImpl(const engine::AssetPtr& model, PropDeploy* deploy, Creature* creator,
                               const engine::Vector3& pos, const engine::Vector3& angles, int32_t sourceAtk,
                               float damageFac);
    // Parked when its holder has room, else destroyed at once.
    static void DestroyProp(Prop* prop);
    // Destroys the removeCount holders returned into least recently (never-returned first).
    static void ReleasePool(int32_t removeCount);
    // -1 when x was returned into earlier than y, 1 when later, 0 at the same time.
    static int32_t HolderComparison(const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y);
    // Takes back every prop outside the pool, then keeps the RetainTypeCount most recently
    // used ids.
    static void BackAllToPool();
    // Destroys every parked prop and forgets every pool.
    static void ClearAll();
    // The pool root, made when missing.
    static engine::Transform* CacheRoot();
};
