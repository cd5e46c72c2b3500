#pragma once
// Visual effects by resource path or battle effect type, pooled per path.
//
//   EffectFactory::Init();                                  // once, by the launcher
//   EffectFactory::CreateEffect("effect/hit.prefab", [](Effect* e) { ... }, false, std::nullopt, false);
//   EffectFactory::DestroyEffect(effect, 0.5f);             // back to its pool later
//   EffectFactory::ClearAll();                              // every scene change
//
// A path gets a holder on its first load: the loaded template and a first-in first-out
// queue of parked instances (at most OneCacheMax). The callback runs inside the call for
// an empty path, a parked instance or a holder without template; otherwise in a later
// frame, once the template is loaded or the queued instance made. Callers check for null.
// Parked instances lie under the inactive "EffectPool" root, kept across scene loads.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kernel/Pool.h"
#include "game/presentation/Effect.h"

namespace engine {
class Transform;
}

class EffectFactory : public engine::Component {
    ENGINE_COMPONENT(EffectFactory, engine::Component)
public:
    using CreatedNotify = std::function<void(Effect*)>;

    static constexpr int32_t OneCacheMax = 20;
    static constexpr int32_t TypeMaxCount = 50;
    static constexpr int32_t OnceReleaseTypeCount = 5;
    static constexpr int32_t RetainTypeCount = 25;

    class Holder {
    public:
        std::string EffectName;
        engine::AssetPtr Resource;  // null when loading the path failed
        std::deque<engine::Ref<Effect>> Queue;
        float BackToPoolTime = 0;  // unscaled real time of the last return; 0 before
    };

    class LoadInfo : public IPool {
        ENGINE_TYPE(LoadInfo, IPool)
    public:
        std::string Url;
        CreatedNotify CallBack;
        bool IsDone = false;
        bool IsImport = false;

        void Notify(Effect* effect);
        void Init() override;
        void Reset() override;
        void Recycle() override;
        void OnDestroy() override;
    };

    static inline std::unordered_map<std::string, std::shared_ptr<Holder>> CachePool;
    static inline engine::Ref<engine::Transform> _cacheRoot;
    static inline engine::Ref<EffectFactory> _instance;
    static inline std::deque<LoadInfo*> LoadingList;
    static inline std::deque<LoadInfo*> ToLoadList;
    static inline std::vector<std::shared_ptr<Holder>> HolderList;

    // Creates the objects "EffectFactory" and the inactive "EffectPool", once per process.
    static void Init();
    // The main entry. With bCheckDistance and a position, a request whose point projects
    // outside the band -20 %..120 % of the screen is dropped (no callback).
    static void CreateEffect(const std::string& effectName, CreatedNotify notify, bool bCheckDistance = false,
                             std::optional<engine::Vector3> pos = std::nullopt, bool isImport = false);
    // The effect of a battle effect type (its path from the battle effect table).
    static void CreateEffect(int32_t type, CreatedNotify notify, bool bCheckDistance = false,
                             std::optional<engine::Vector3> pos = std::nullopt);
    // A one-shot effect at pos: placed, returned when finished and played with its sound.
    static void PlayAt(const std::string& effectName, const engine::Vector3& pos);
    // Makes the holder of a path that has none yet, its template loaded now, with count
    // parked instances (at most OneCacheMax), so that the first showings in a fight load and
    // instantiate nothing. A path with a holder, an empty one or one that does not load is left alone.
    static void Warm(const std::string& effectName, int32_t count);
    // Hands an instance back, now for a delay of 0 or less, else after delay seconds of
    // game time; a dead or parked instance is ignored.
    static void DestroyEffect(Effect* effect, float delay = 0);
    // Destroys every parked instance and forgets every pool.
    static void ClearAll();
    // Returns every instance in use and trims the pools to RetainTypeCount paths.
    static void BackAllToPool();
    // Releases the removeCount holders returned into least recently.
    static void ReleasePool(int32_t removeCount);
    static int32_t HolderComparison(const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y);

    static void DoCreateEffect(const std::string& effectName, bool isImport, CreatedNotify notify);
    static void CreateEffectLoad(const std::string& effectName, bool isImport, CreatedNotify notify);
    static void CreateEffectDirect(const engine::AssetPtr& resource, bool isImport, CreatedNotify notify);
    // notify, after the new instance is named after the holder's path.
    static CreatedNotify Named(std::shared_ptr<Holder> holder, CreatedNotify notify);
    static void DestroyEffectImpl(Effect* effect);

    // Parked instances of a path (0 without a holder).
    static int32_t ParkedCount(const std::string& effectName);

    // Tests that run without effect templates make their effects here instead: while a
    // creator is set, every request goes to it and nothing is pooled. SetAnswerLater
    // makes the creator answer in the next frame, as a first load does.
    using Creator = std::function<void(const std::string& effectName, CreatedNotify notify)>;
    static void SetCreator(Creator creator);
    static void SetAnswerLater(bool later);

    void OnUpdate() override;

private:
    static inline Creator creator_;
    static inline bool answerLater_ = false;
};
