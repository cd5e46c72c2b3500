#pragma once
// The only way enemy units come into a scene and leave it. A spawn turns a row of the
// monster table into an initialised unit: a parked unit of the row is reused at once,
// else the row's model is loaded and copied (frames later). Units taken out go to their
// row's pool (at most 5 each, under the inactive "MonsterFactory" root) or are destroyed.
//
//   MonsterFactory::CreateMonster(id, TeamType::Monster, level, MonsterIntensity::Normal, pos, creator, false,
//                                 [](MonsterBase* unit) { /* null: no such row, or no model */ });
//   MonsterFactory::DestroyMonster(unit);
//
// Every spawn answers its notify exactly once, with null on failure.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/entities/TeamType.h"
#include "game/config/MonsterDeploy.h"

class Creature;
class MonsterBase;

namespace engine {
class Transform;
class TypeInfo;
}  // namespace engine

class MonsterFactory {
public:
    using Notify = std::function<void(MonsterBase*)>;

    // The pool of one row.
    class Holder {
    public:
        MonsterDeploy* Deploy = nullptr;
        engine::AssetPtr Model;
        // Parked units, oldest first.
        std::deque<engine::Ref<MonsterBase>> Queue;
        // Game time at which a unit last went in; 0 until one does.
        float BackToPoolTime = 0;
        int32_t MaxCacheCount = 5;
    };

    // Pools kept when everything goes back to its pool.
    static constexpr int32_t RetainTypeCount = 20;

    static void CreateMonster(int32_t id, ::TeamType team, int32_t level, MonsterIntensity intensity,
                              const engine::Vector3& position, Creature* creator, bool enableRigibody, Notify notify);
    // Into its row's pool when it can go there, else destroyed at once.
    static void DestroyMonster(MonsterBase* monster);
    // Every unit of the scene not of team Self; the dying ones only.
    static void DestroyAllMonster();
    static void DestroyAllDeadMonster();
    // Every unit object not parked goes through DestroyMonster; then the pools are trimmed
    // to RetainTypeCount.
    static void BackAllToPool();
    // Destroys the least recently used pools, at most removeCount.
    static void ReleasePool(int32_t removeCount);
    // Destroys every parked unit and forgets every pool (units in the scene stay).
    static void ClearAll();
    // The pool root, made when missing.
    static engine::Transform* CacheRoot();
    // -1 when x went back to its pool earlier than y, 1 when later, 0 at the same time.
    static int32_t HolderComparison(const Holder* x, const Holder* y);

    static const std::map<int32_t, std::unique_ptr<Holder>>& CachePool() { return _cachePool; }

private:
    static void CreateNewMonster(MonsterDeploy* deploy, ::TeamType team, int32_t level, MonsterIntensity intensity,
                                 const engine::Vector3& position, bool canCache, Notify notify, uint64_t creatorUid,
                                 uint32_t creatorType, uint64_t uniqueId, bool enableRigibody);
    static void CreateMonsterImpl(const engine::AssetPtr& model, ::TeamType team, int32_t level, MonsterDeploy* deploy,
                                  MonsterIntensity intensity, const engine::Vector3& position, uint64_t creatorUid,
                                  uint32_t creatorType, uint64_t uniqueId, bool enableRigibody, Notify notify);
    // The unit class of the row (MonsterBase for an empty entityClass); null with an error
    // when the name is not a unit class.
    static const engine::TypeInfo* UnitClassOf(MonsterDeploy* deploy);

    static inline std::map<int32_t, std::unique_ptr<Holder>> _cachePool;
    static inline engine::Ref<engine::Transform> _cacheRoot;
    static inline int32_t nameExt = 0;
    static inline std::vector<Holder*> HolderList;
};
