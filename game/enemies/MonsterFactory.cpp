/*
 * Spawns and removes enemy units, keeping one pool per row id with the loaded model and a queue of
 * parked units. A spawn takes the cheapest route open to it: a parked unit, a new copy of the
 * pool's model, or a load followed by a copy. The result reaches the caller through the notify
 * callback, with nullptr on failure. Removal parks a unit when its row and the queue's limit allow
 * it and destroys it otherwise. The pools, the parking root and the name counter are shared by all
 * calls.
 */
#include "game/enemies/MonsterFactory.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"

namespace {
void Answer(const MonsterFactory::Notify& notify, MonsterBase* unit) {
    if (notify) notify(unit);
}

// Linear search of the queue, used to keep one unit from being queued twice.
bool Holds(const std::deque<engine::Ref<MonsterBase>>& queue, MonsterBase* unit) {
    return std::find(queue.begin(), queue.end(), engine::Ref<MonsterBase>(unit)) != queue.end();
}
}  // namespace

// A parked unit is answered before this returns, while a load may answer later, so callers must do
// their work in the callback and not after the call.
void MonsterFactory::CreateMonster(int32_t id, ::TeamType team, int32_t level, MonsterIntensity intensity,
                                   const engine::Vector3& position, Creature* creator, bool enableRigibody,
                                   Notify notify) {
    HOTFIX_STATIC(MonsterFactory, CreateMonster, id, team, level, intensity, position, creator, enableRigibody, notify);
    // The creator is reduced to its id and type at once, because it may be gone by the time a load
    // finishes. No living creator gives 0 and 0.
    const bool hasCreator = engine::IsAlive(creator);
    const uint64_t creatorUid = hasCreator ? creator->UniqueId : 0;
    const uint32_t creatorType = hasCreator ? static_cast<uint32_t>(creator->CreatureType) : 0;
    auto* deploy = TableMgr::GetDeploy<MonsterDeploy>(id);
    if (!deploy) {
        Dbg::LogError("monster id : " + std::to_string(id) + " not exist");
        Answer(notify, nullptr);
        return;
    }
    const bool canCache = deploy->CanCache();
    auto it = _cachePool.find(id);
    // A row that may not be cached skips the queue even if a pool exists for its id.
    if (!canCache || it == _cachePool.end()) {
        CreateNewMonster(deploy, team, level, intensity, position, canCache, std::move(notify), creatorUid, creatorType,
                         0, enableRigibody);
        return;
    }
    Holder* holder = it->second.get();
    // The pool is there but all its units are in use: copy the model it holds, with no load.
    if (holder->Queue.empty()) {
        CreateMonsterImpl(holder->Model, team, level, deploy, intensity, position, creatorUid, creatorType, 0,
                          enableRigibody, std::move(notify));
        return;
    }
    MonsterBase* unit = holder->Queue.front().Get();
    // The entry leaves the queue before it is checked, so a dead one is not met again by the next
    // spawn. This request is still answered with nullptr.
    holder->Queue.pop_front();
    if (!unit) {
        Dbg::LogError("invalidate monster from cache, " + std::to_string(id));
        Answer(notify, nullptr);
        return;
    }
    // A reused unit already has its row, name and class from its first spawn. FirstInit is not
    // repeated, only the per-spawn values below are renewed, starting with a new runtime id for
    // the 0 it got when parked.
    unit->ResetBoneTransform();
    unit->AutoSetRuntimeId();
    unit->SetCreator(creatorUid, creatorType);
    unit->SetInCache(false);
    // A reused unit fights for the side it is spawned for now.
    unit->SetTeamType(team);
    // Under the scene root it is active again: the registries see it before InitAlways.
    unit->GetTransform()->SetParent(GameScene::Root(), false);
    // Must follow the reparenting, which keeps the local placement and would otherwise carry the
    // old one into the scene.
    unit->GetTransform()->SetPosition(position);
    unit->SetIntensity(intensity);
    unit->SetLevel(level);
    // Runs after team, intensity and level are set, so that the initialisation can read this
    // spawn's values.
    unit->InitAlways(enableRigibody);
    Answer(notify, unit);
}

void MonsterFactory::CreateNewMonster(MonsterDeploy* deploy, ::TeamType team, int32_t level, MonsterIntensity intensity,
                                      const engine::Vector3& position, bool canCache, Notify notify,
                                      uint64_t creatorUid, uint32_t creatorType, uint64_t uniqueId,
                                      bool enableRigibody) {
    HOTFIX_STATIC(MonsterFactory, CreateNewMonster, deploy, team, level, intensity, position, canCache, notify,
                  creatorUid, creatorType, uniqueId, enableRigibody);
    // Reuses a model some pool already holds. Coming from CreateMonster, this is the case of a row
    // that may not be cached but whose id has a pool.
    if (auto it = _cachePool.find(deploy->id);
        it != _cachePool.end() && it->second->Model && it->second->Model->IsLoaded()) {
        CreateMonsterImpl(it->second->Model, team, level, deploy, intensity, position, creatorUid, creatorType,
                          uniqueId, enableRigibody, std::move(notify));
        return;
    }
    if (deploy->model.empty()) {
        Dbg::LogError("怪物模型为空？？？   Id:" + std::to_string(deploy->id));
        Answer(notify, nullptr);
        return;
    }
    // Everything is captured by value because the callback can run after this call has ended. The
    // row is captured as a bare pointer, so it must stay valid until the load is done.
    ResourcesDatabase::Load(deploy->model, [deploy, team, level, intensity, position, canCache, notify, creatorUid,
                                            creatorType, uniqueId, enableRigibody](engine::AssetPtr model) {
        if (!model) {
            Answer(notify, nullptr);
            return;
        }
        // Several spawns of a new row may be loading it: the first to finish makes the pool.
        if (canCache && !_cachePool.contains(deploy->id)) {
            auto holder = std::make_unique<Holder>();
            holder->Deploy = deploy;
            holder->Model = model;
            _cachePool.emplace(deploy->id, std::move(holder));
        }
        CreateMonsterImpl(model, team, level, deploy, intensity, position, creatorUid, creatorType, uniqueId,
                          enableRigibody, notify);
    });
}

// Picks the component class for a row: an empty cell means plain MonsterBase, and nullptr means
// the row cannot be spawned. For example "MonsterBullet" is refused, since it derives from
// Creature and not from MonsterBase.
const engine::TypeInfo* MonsterFactory::UnitClassOf(MonsterDeploy* deploy) {
    HOTFIX_STATIC(MonsterFactory, UnitClassOf, deploy);
    if (deploy->entityClass.empty()) return &MonsterBase::StaticType();
    // Only unit classes are added to a copy: a table cell cannot attach any other component.
    const engine::TypeInfo* type = Common::GetType(deploy->entityClass);
    if (!type || !type->IsA(MonsterBase::StaticType()) || !type->CanCreate()) {
        Dbg::LogError("monster class : " + deploy->entityClass + " is not a monster, id:" + std::to_string(deploy->id));
        return nullptr;
    }
    return type;
}

void MonsterFactory::CreateMonsterImpl(const engine::AssetPtr& model, ::TeamType team, int32_t level,
                                       MonsterDeploy* deploy, MonsterIntensity intensity,
                                       const engine::Vector3& position, uint64_t creatorUid, uint32_t creatorType,
                                       uint64_t uniqueId, bool enableRigibody, Notify notify) {
    HOTFIX_STATIC(MonsterFactory, CreateMonsterImpl, model, team, level, deploy, intensity, position, creatorUid,
                  creatorType, uniqueId, enableRigibody, notify);
    // Class and model are checked before the copy is made, so a bad row leaves no stray object in
    // the scene.
    const engine::TypeInfo* type = UnitClassOf(deploy);
    if (!type) {
        Answer(notify, nullptr);
        return;
    }
    if (!model || !model->IsLoaded()) {
        Dbg::LogError("CreateMonsterImpl monster Model is Null");
        Answer(notify, nullptr);
        return;
    }
    ResourcesDatabase::InstantiateX(model, [type, team, level, deploy, intensity, position, creatorUid, creatorType,
                                            uniqueId, enableRigibody, notify](engine::GameObject* go) {
        // Placed before the unit class is added, so anything the class runs on being added already
        // sees the spawn point.
        go->GetTransform()->SetPosition(position);
        auto* unit = dynamic_cast<MonsterBase*>(go->AddComponent(*type));
        if (!unit) {
            Dbg::LogError("monster class : " + deploy->entityClass +
                          " could not be added, id:" + std::to_string(deploy->id));
            // The copy has no unit to manage it, so it is removed here rather than left behind.
            engine::Object::DestroyNow(go);
            Answer(notify, nullptr);
            return;
        }
        unit->CacheBone();
        // A uniqueId of 0 asks for a fresh one; CreateMonster passes 0 on all its routes.
        if (uniqueId != 0) unit->SetUniqueId(uniqueId);
        else unit->AutoSetRuntimeId();
        unit->SetDeploy(deploy);
        // The counter keeps names distinct across rows: a row named Wolf with nameExt at 4 gives
        // Monster_Wolf4, and the next unit gets 5.
        go->SetName("Monster_" + deploy->name + std::to_string(nameExt));
        ++nameExt;
        unit->SetInCache(false);
        unit->SetCreator(creatorUid, creatorType);
        unit->SetTeamType(team);
        unit->SetIntensity(intensity);
        unit->SetLevel(level);
        // The once-per-object step comes before the per-spawn step, and both come after the row
        // and spawn values are set.
        unit->FirstInit(enableRigibody);
        unit->InitAlways(enableRigibody);
        Answer(notify, unit);
    });
}

// Accepts null or an already destroyed unit and does nothing. A unit without a row has no pool and
// is destroyed.
void MonsterFactory::DestroyMonster(MonsterBase* monster) {
    HOTFIX_STATIC(MonsterFactory, DestroyMonster, monster);
    if (!engine::IsAlive(monster)) return;
    MonsterDeploy* deploy = monster->Deploy();
    auto it = deploy ? _cachePool.find(deploy->id) : _cachePool.end();
    if (monster->InCache) {
        Dbg::LogError("invalidate to destroy monster in cache, " + monster->GetGameObject()->Name());
        if (it == _cachePool.end()) return;
        if (Holds(it->second->Queue, monster)) {
            Dbg::LogError("monster in holder, fix inCache");
            // The flag is cleared first so that the second call goes on to the normal removal
            // below; left set, it would come back to this branch without end.
            monster->SetInCache(false);
            DestroyMonster(monster);
        } else {
            Dbg::LogError("monster not in holder, destroy it");
            CommonObject::DestroyObj(monster);
        }
        return;
    }
    // With a MaxCacheCount of 3, the third unit is still parked (2 < 3) and a fourth is destroyed
    // (3 < 3 fails).
    if (monster->CanCache() && it != _cachePool.end() &&
        static_cast<int32_t>(it->second->Queue.size()) < it->second->MaxCacheCount) {
        Holder* holder = it->second.get();
        const bool queued = Holds(holder->Queue, monster);
        if (queued) Dbg::LogError("monster池里有了,还想放里放?" + monster->GetGameObject()->Name());
        // Clean-up runs while the unit still has its unique id and its place in the scene; both
        // are taken away just after.
        monster->OnPreDestroy();
        monster->SetInCache(true);
        monster->SetUniqueId(0);
        // Local placement kept: the inactive root switches the unit off and out of the registries.
        monster->GetTransform()->SetParent(CacheRoot(), false);
        if (!queued) holder->Queue.emplace_back(monster);
        // Stamped on parking only, not on taking a unit out. ReleasePool uses it to find the pools
        // idle longest.
        holder->BackToPoolTime = engine::Time::GameTime();
        return;
    }
    CommonObject::DestroyObj(monster);
}

void MonsterFactory::DestroyAllMonster() {
    HOTFIX_STATIC(MonsterFactory, DestroyAllMonster);
    // Collected first: every removal changes the registry.
    std::vector<engine::Ref<MonsterBase>> units;
    MonsterBase::EntitySet.ForEach([&units](MonsterBase* m) {
        if (m->TeamType != ::TeamType::Self && !m->InCache) units.emplace_back(m);
    });
    // A unit that an earlier removal destroyed gives null here, which DestroyMonster ignores.
    for (const engine::Ref<MonsterBase>& ref : units) DestroyMonster(ref.Get());
}

void MonsterFactory::DestroyAllDeadMonster() {
    HOTFIX_STATIC(MonsterFactory, DestroyAllDeadMonster);
    std::vector<engine::Ref<MonsterBase>> units;
    for (MonsterBase* m : MonsterBase::EntitySet.ToArray()) units.emplace_back(m);
    for (const engine::Ref<MonsterBase>& ref : units) {
        MonsterBase* m = ref.Get();
        // Tested here rather than while collecting, because removing one unit can change the state
        // of those after it.
        if (m && m->TeamType != ::TeamType::Self && m->InDie() && !m->InCache) DestroyMonster(m);
    }
}

// Unlike DestroyAllMonster, it searches the objects themselves instead of the registry and has no
// team filter, so units of the Self team go too. Units already under the parking root are left
// out.
void MonsterFactory::BackAllToPool() {
    HOTFIX_STATIC(MonsterFactory, BackAllToPool);
    engine::Transform* root = CacheRoot();
    std::vector<engine::Ref<MonsterBase>> units;
    for (MonsterBase* m : engine::GameObject::FindObjectsOfType<MonsterBase>(true))
        if (m->GetTransform()->Parent() != root) units.emplace_back(m);
    for (const engine::Ref<MonsterBase>& ref : units) DestroyMonster(ref.Get());
    const auto count = static_cast<int32_t>(_cachePool.size());
    // Trims the surplus: with RetainTypeCount at 10 and 13 pools, the 3 with the oldest parking
    // time are released.
    if (count > RetainTypeCount) ReleasePool(count - RetainTypeCount);
}

int32_t MonsterFactory::HolderComparison(const Holder* x, const Holder* y) {
    HOTFIX_STATIC(MonsterFactory, HolderComparison, x, y);
    if (x->BackToPoolTime < y->BackToPoolTime) return -1;
    if (x->BackToPoolTime > y->BackToPoolTime) return 1;
    return 0;
}

void MonsterFactory::ReleasePool(int32_t removeCount) {
    HOTFIX_STATIC(MonsterFactory, ReleasePool, removeCount);
    HolderList.clear();
    for (auto& [id, holder] : _cachePool) HolderList.push_back(holder.get());
    // Oldest parking time first; pools with equal times keep the order of the map.
    std::stable_sort(HolderList.begin(), HolderList.end(),
                     [](const Holder* x, const Holder* y) { return HolderComparison(x, y) < 0; });
    // Asking for 5 with 3 pools releases 3; a count of 0 or less releases nothing.
    const int32_t n = std::min(removeCount, static_cast<int32_t>(HolderList.size()));
    if (n < 1) return;
    std::vector<int32_t> removed;
    for (int32_t i = 0; i < n; ++i) {
        Holder* holder = HolderList[static_cast<size_t>(i)];
        for (const engine::Ref<MonsterBase>& ref : holder->Queue) CommonObject::DestroyObj(ref.Get());
        holder->Queue.clear();
        // Ids are only noted here and erased after the loop, because erasing frees the holder
        // still in use.
        for (const auto& [id, h] : _cachePool)
            if (h.get() == holder) removed.push_back(id);
    }
    // The list holds bare pointers to the holders, so it is emptied before they are freed.
    HolderList.clear();
    for (int32_t id : removed) _cachePool.erase(id);
}

// Drops all pools with their parked units and models. Units in the scene are untouched, but when
// removed later they find no pool and are destroyed, unless a new spawn of their row has made one
// again.
void MonsterFactory::ClearAll() {
    HOTFIX_STATIC(MonsterFactory, ClearAll);
    for (auto& [id, holder] : _cachePool) {
        for (const engine::Ref<MonsterBase>& ref : holder->Queue) CommonObject::DestroyObj(ref.Get());
        holder->Queue.clear();
    }
    _cachePool.clear();
}

engine::Transform* MonsterFactory::CacheRoot() {
    HOTFIX_STATIC(MonsterFactory, CacheRoot);
    // The reference yields null once the root has been destroyed, and a new one is then made.
    if (engine::Transform* root = _cacheRoot.Get()) return root;
    engine::GameObject* go = engine::GameObject::Create("MonsterFactory");
    // Parked units hang under this object, so it has to outlive the scene for them to be reused in
    // the next.
    engine::Scenes::KeepAcrossScenes(go);
    go->SetActive(false);
    _cacheRoot = go->GetTransform();
    return _cacheRoot.Get();
}
