/*
 * Creates props by the shortest way open: restart a parked one, instantiate the model its pool
 * already holds, or load that model first. The first successful load of an id creates its Holder
 * in CachePool, and DestroyProp later parks props there. A prop without a holder, or whose holder
 * is full, is destroyed instead. Clean-up works on whole holders, dropping those with the oldest
 * return time first.
 */
#include "game/missions/units/PropFactory.h"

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
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/CommonObject.h"
#include "game/kernel/Dbg.h"
#include "game/missions/units/Prop.h"

namespace {
std::string PropName(const PropDeploy* deploy, uint64_t uid) {
    NO_HOTFIX;  // a step of the factory's naming
    // The id tells props of one row apart: the name "Mine" with id 42 gives "Mine_42".
    return (deploy ? deploy->Name : std::string()) + "_" + std::to_string(uid);
}
}  // namespace

void PropFactory::CreateProp(int32_t id, Creature* creator, const engine::Vector3& pos, const engine::Vector3& angles,
                             int32_t sourceAtk, float damageFac) {
    HOTFIX_STATIC(PropFactory, CreateProp, id, creator, pos, angles, sourceAtk, damageFac);
    if (auto it = CachePool.find(id); it != CachePool.end()) {
        // This shared copy keeps the holder alive for the whole call, even if its entry leaves
        // CachePool meanwhile.
        std::shared_ptr<Holder> holder = it->second;
        while (!holder->Queue.empty()) {
            Prop* prop = holder->Queue.front().Get();
            // The prop leaves the queue before it restarts, so a live prop is never handed out a
            // second time.
            holder->Queue.pop_front();
            if (!prop) {
                // Destroyed by other means while parked: the next one, or a new prop.
                Dbg::LogError("invalidate prop from cache" + std::to_string(id));
                continue;
            }
            prop->AutoSetRuntimeId();
            // The flag must be cleared before ReInit: DestroyProp refuses a prop marked as cached,
            // so one that ended during its own restart could not be returned.
            prop->SetInCache(false);
            prop->GetGameObject()->SetName(PropName(holder->Deploy, prop->UniqueId));
            prop->GetTransform()->SetParent(GameScene::Root(), false);
            prop->ReInit(creator, pos, angles, sourceAtk, damageFac);
            return;
        }
        // No usable parked prop is left, but the holder has the model, so the load is skipped.
        CreatePropImpl(holder->Model, holder->Deploy, creator, pos, angles, sourceAtk, damageFac);
        return;
    }
    PropDeploy* deploy = TableMgr::GetDeploy<PropDeploy>(id);
    if (!deploy) return;
    CreateNewProp(creator, pos, angles, deploy, sourceAtk, damageFac);
}

void PropFactory::CreateNewProp(Creature* creator, const engine::Vector3& pos, const engine::Vector3& angles,
                                PropDeploy* deploy, int32_t sourceAtk, float damageFac) {
    HOTFIX_STATIC(PropFactory, CreateNewProp, creator, pos, angles, deploy, sourceAtk, damageFac);
    // The creature may be destroyed while the model loads. The Ref then yields null, and the prop
    // is created without a master.
    ResourcesDatabase::Load(deploy->EntityModel, [master = engine::Ref<Creature>(creator), pos, angles, deploy,
                                                  sourceAtk, damageFac](engine::AssetPtr resource) {
        AfterCreatePropModel(resource, master.Get(), pos, angles, deploy, sourceAtk, damageFac);
    });
}

void PropFactory::AfterCreatePropModel(const engine::AssetPtr& resource, Creature* creator, const engine::Vector3& pos,
                                       const engine::Vector3& angles, PropDeploy* deploy, int32_t sourceAtk,
                                       float damageFac) {
    HOTFIX_STATIC(PropFactory, AfterCreatePropModel, resource, creator, pos, angles, deploy, sourceAtk, damageFac);
    if (!resource || !deploy) return;
    // Several loads of one id can be under way before the first completes. The first to arrive
    // makes the holder, and the later ones only create their props.
    if (!CachePool.contains(deploy->Id)) {
        auto holder = std::make_shared<Holder>();
        holder->Deploy = deploy;
        holder->Model = resource;
        CachePool.emplace(deploy->Id, holder);
    }
    CreatePropImpl(resource, deploy, creator, pos, angles, sourceAtk, damageFac);
}

void PropFactory::CreatePropImpl(const engine::AssetPtr& model, PropDeploy* deploy, Creature* creator,
                                 const engine::Vector3& pos, const engine::Vector3& angles, int32_t sourceAtk,
                                 float damageFac) {
    HOTFIX_STATIC(PropFactory, CreatePropImpl, model, deploy, creator, pos, angles, sourceAtk, damageFac);
    if (!deploy) return;
    // The cell names one of the game's own classes, and it must be a prop: checked before
    // anything is made.
    const engine::TypeInfo* type = deploy->ClassName.empty() ? &Prop::StaticType() : Common::GetType(deploy->ClassName);
    if (!type || !Common::IsType(&Prop::StaticType(), type)) {
        Dbg::LogError("create prop fail! " + std::to_string(deploy->Id));
        return;
    }
    // The type is settled by now, so the callback only has to add it. The master is again held
    // through a Ref because the instance may come later.
    ResourcesDatabase::InstantiateX(model, [type, deploy, master = engine::Ref<Creature>(creator), pos, angles,
                                            sourceAtk, damageFac](engine::GameObject* go) {
        if (!go) return;
        // The object is placed before the component is added, so code that runs on adding it
        // already sees the right position.
        go->GetTransform()->SetPosition(pos);
        auto* prop = dynamic_cast<Prop*>(go->AddComponent(*type));
        if (!prop) {
            engine::Object::DestroyNow(go);
            Dbg::LogError("create prop fail! " + std::to_string(deploy->Id));
            return;
        }
        // The runtime id comes first because the object's name contains it.
        prop->AutoSetRuntimeId();
        go->SetName(PropName(deploy, prop->UniqueId));
        prop->Init(master.Get(), deploy, pos, angles, sourceAtk, damageFac);
    });
}

void PropFactory::DestroyProp(Prop* prop) {
    HOTFIX_STATIC(PropFactory, DestroyProp, prop);
    if (!engine::IsAlive(prop)) return;
    // Parking a prop twice would put it in the queue twice, and two later creations would then
    // share one object.
    if (prop->InCache) {
        Dbg::LogError("invalidate to destroy prop in cache, " + (prop->Deploy ? prop->Deploy->Name : std::string()));
        return;
    }
    std::shared_ptr<Holder> holder;
    if (prop->Deploy) {
        if (auto it = CachePool.find(prop->Deploy->Id); it != CachePool.end()) holder = it->second;
    }
    if (holder) {
        // Parked props destroyed by other means take no room.
        std::erase_if(holder->Queue, [](const engine::Ref<Prop>& p) { return !p; });
        // With OneCacheMax at 2, a queue of one destroyed and one live prop shrinks to 1 above, so
        // this prop still fits; with two live ones it is destroyed below.
        if (static_cast<int32_t>(holder->Queue.size()) < OneCacheMax) {
            // This sets BornTime to 0, so the parked prop has no running life timer until ReInit
            // starts it again.
            prop->OnPreDestroy();
            prop->SetInCache(true);
            prop->GetTransform()->SetParent(CacheRoot(), false);
            holder->Queue.emplace_back(prop);
            holder->BackToPoolTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
            return;
        }
    }
    CommonObject::DestroyObj(prop);
}

int32_t PropFactory::HolderComparison(const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y) {
    HOTFIX_STATIC(PropFactory, HolderComparison, x, y);
    if (x->BackToPoolTime < y->BackToPoolTime) return -1;
    if (x->BackToPoolTime > y->BackToPoolTime) return 1;
    return 0;
}

void PropFactory::ReleasePool(int32_t removeCount) {
    HOTFIX_STATIC(PropFactory, ReleasePool, removeCount);
    HolderList.clear();
    for (const auto& [id, holder] : CachePool) HolderList.push_back(holder);
    // CachePool is ordered by id, and the stable sort keeps that order for equal times, so among
    // holders never returned into the lowest id goes first.
    std::stable_sort(HolderList.begin(), HolderList.end(),
                     [](const auto& x, const auto& y) { return HolderComparison(x, y) < 0; });
    // A count above the number of pools is capped. With return times 0, 12 and 7 and a count of 2,
    // the holders at 0 and 7 go.
    const int32_t n = std::min(removeCount, static_cast<int32_t>(HolderList.size()));
    for (int32_t i = 0; i < n; ++i) {
        const std::shared_ptr<Holder>& holder = HolderList[static_cast<size_t>(i)];
        for (const engine::Ref<Prop>& parked : holder->Queue) CommonObject::DestroyObj(parked.Get());
        holder->Queue.clear();
        // HolderList still owns the holder, so erasing the map entry does not free it in mid-loop.
        // Live props of this id find no holder when they end and are destroyed, unless a new load
        // has made one.
        if (holder->Deploy) CachePool.erase(holder->Deploy->Id);
    }
    HolderList.clear();
}

void PropFactory::BackAllToPool() {
    HOTFIX_STATIC(PropFactory, BackAllToPool);
    engine::Transform* root = CacheRoot();
    // The search includes inactive objects and so finds parked props too; the parent test leaves
    // those alone. The rest go straight to DestroyProp, without BeforeDestroy or a death effect.
    for (Prop* prop : engine::GameObject::FindObjectsOfType<Prop>(true)) {
        if (prop->GetTransform()->Parent() != root) DestroyProp(prop);
    }
    const auto count = static_cast<int32_t>(CachePool.size());
    // With 18 pools and RetainTypeCount at 15, three are released.
    if (count > RetainTypeCount) ReleasePool(count - RetainTypeCount);
}

void PropFactory::ClearAll() {
    HOTFIX_STATIC(PropFactory, ClearAll);
    for (const auto& [id, holder] : CachePool) {
        for (const engine::Ref<Prop>& parked : holder->Queue) CommonObject::DestroyObj(parked.Get());
        holder->Queue.clear();
    }
    // Props still in use are not touched here; when they end they find no holder and are
    // destroyed.
    CachePool.clear();
}

engine::Transform* PropFactory::CacheRoot() {
    HOTFIX_STATIC(PropFactory, CacheRoot);
    // The Ref reads null once the root has been destroyed, and a new root is then made.
    if (engine::Transform* root = _cacheRoot.Get()) return root;
    engine::GameObject* go = engine::GameObject::Create("PropFactory");
    engine::Scenes::KeepAcrossScenes(go);
    // Props parked below an inactive root are inactive themselves, so they are neither shown nor
    // updated.
    go->SetActive(false);
    _cacheRoot = go->GetTransform();
    return _cacheRoot.Get();
}
