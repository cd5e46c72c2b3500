#pragma once
// Where the heroes of a mission come from: each hero row's model is loaded once and kept
// by its holder, a new hero is a copy of it with the creature class its row names and the
// row's battle animator controller, and no handed-back hero is kept (OneCacheMax 0): it is
// destroyed. Parked heroes would wait under the inactive object "ChracterFactory", kept
// across scenes.
//
//   CharacterFactory::SpawnLocalCharacter({}, false, 1, 0, [](Character* hero) {
//       if (hero) ...;                    // the active hero now; null when the spawn failed
//   });
//   CharacterFactory::DestroyCharacter(hero);
//   CharacterFactory::ClearAll();         // the scene flow, when a scene is left or entered
//
// Loads are asynchronous: every spawn reports through its callback, once, with the hero
// or (after the failure's log) with null. Main thread only.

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
#include "engine/math/Vector3.h"
#include "game/combat/entities/TeamType.h"

class AttrData;
class AttrPercentData;
class Character;
class EquipsLoadedData;
class RoleDeploy;

class CharacterFactory {
public:
    // Handed-back heroes kept per hero row: none.
    static constexpr int32_t OneCacheMax = 0;

    // The hero, or null when the spawn failed.
    using SpawnCharacterNotify = std::function<void(Character*)>;

    // One per hero row: its loaded model and its parked heroes, oldest first.
    class Holder {
    public:
        int32_t CacheId = 0;
        engine::AssetPtr Model;
        std::deque<engine::Ref<Character>> Queue;
        // Real time since start-up at which the last hero was parked.
        float BackToPoolTime = 0;
    };

    // The local player's hero from the profile (active hero row, level, equipment and
    // attributes), team Self; it becomes the active hero before notify runs. The facing
    // eulerY counts only with fixedLocation.
    static void SpawnLocalCharacter(const engine::Vector3& bornPos, bool fixedLocation, float hpPercent, float eulerY,
                                    SpawnCharacterNotify notify);
    // A hero of a player id, starting at hpPercent of its full HP (single-precision
    // product, truncated) and turned eulerY degrees about the vertical when above 0.
    static void SpawCharacter(uint64_t pid, int32_t level, ::TeamType teamType, int32_t heroId,
                              std::shared_ptr<EquipsLoadedData> equipData, std::shared_ptr<AttrData> attrData,
                              std::shared_ptr<AttrPercentData> percentData, const engine::Vector3& pos, float hpPercent,
                              float eulerY, SpawnCharacterNotify notify);
    // A parked hero of the row, or a new one.
    static void CreateCharacter(int32_t heroId, int32_t level, ::TeamType teamType, uint64_t uniqueId,
                                std::shared_ptr<EquipsLoadedData> equipData, std::shared_ptr<AttrData> attrData,
                                std::shared_ptr<AttrPercentData> percentData, const engine::Vector3& position,
                                SpawnCharacterNotify notify);
    // Loads the row's model when no holder has it, then builds.
    static void CreateNewCharacter(RoleDeploy* deploy, int32_t level, ::TeamType teamType, uint64_t uniqueId,
                                   std::shared_ptr<EquipsLoadedData> equipData, std::shared_ptr<AttrData> attrData,
                                   std::shared_ptr<AttrPercentData> percentData, const engine::Vector3& position,
                                   SpawnCharacterNotify notify);
    // Instantiates the model, gives it the row's animator controller and the creature
    // class, and sets the hero up.
    static void CreateCharacterImpl(const engine::AssetPtr& model, RoleDeploy* deploy, int32_t level,
                                    ::TeamType teamType, uint64_t uniqueId, std::shared_ptr<EquipsLoadedData> equipData,
                                    std::shared_ptr<AttrData> attrData, std::shared_ptr<AttrPercentData> percentData,
                                    const engine::Vector3& position, SpawnCharacterNotify notify);
    // Hands a hero back: parked when its holder has room (never, with a cap of 0), else
    // destroyed at once.
    static void DestroyCharacter(Character* character);
    // Hands back every hero that is not parked.
    static void BackAllToPool();
    // Releases the removeCount holders that were handed a hero longest ago.
    static void ReleasePool(int32_t removeCount);
    // Smaller BackToPoolTime first.
    static bool HolderComparison(const Holder* x, const Holder* y);
    // Destroys every parked hero and forgets every holder (and so the cached models).
    static void ClearAll();
    // The parking parent, made on first use.
    static engine::Transform* CacheRoot();

    // The class a row's entityClass names, when it is Character or one of its kinds; null
    // (logged) otherwise. The cell comes with downloadable tables, so nothing else may be
    // attached from it.
    static const engine::TypeInfo* CharacterClassOf(const RoleDeploy* deploy);

    static const std::map<int32_t, std::unique_ptr<Holder>>& CachePool() { return _cachePool; }

private:
    static inline std::map<int32_t, std::unique_ptr<Holder>> _cachePool;
    static inline engine::Ref<engine::Transform> _cacheRoot;
    // Scratch list for sorting the holders when the pool is trimmed.
    static inline std::vector<Holder*> HolderList;
};
