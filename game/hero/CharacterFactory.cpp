/*
 * Spawns heroes and takes them back. A spawn finds the hero row, then uses a parked hero, the
 * model in the row's holder or a fresh load; a new instance gets its animator controller before
 * the creature class is attached and initialised. Results travel back through nested callbacks,
 * where the outer spawn methods add starting HP, facing and the active-hero step before the caller
 * hears of it. The static pool map, keyed by row id, joins the two directions: loads add holders,
 * hand-backs look them up, trimming and clearing remove them. Heroes in play are not tracked in
 * it.
 */
#include "game/hero/CharacterFactory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/storage/PlayerDataMgr.h"

engine::Transform* CharacterFactory::CacheRoot() {
    HOTFIX_STATIC(CharacterFactory, CacheRoot);
    return GameObjectTools::PoolRoot(_cacheRoot, "ChracterFactory");
}

// Gathers the profile's hero, worn equipment and attribute totals into fresh shared objects and
// leaves the spawning to SpawCharacter, with a callback of its own placed in front of the
// caller's.
void CharacterFactory::SpawnLocalCharacter(const engine::Vector3& bornPos, bool fixedLocation, float hpPercent,
                                           float eulerY, SpawnCharacterNotify notify) {
    HOTFIX_STATIC(CharacterFactory, SpawnLocalCharacter, bornPos, fixedLocation, hpPercent, eulerY, notify);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) {
        Dbg::LogError("SpawnLocalCharacter: no player profile");
        if (notify) notify(nullptr);
        return;
    }
    const uint64_t pid = static_cast<uint64_t>(GamePlayer::Pid());
    const int32_t heroId = profile->RoleId;
    const int32_t level = PlayerDataMgr::Level();
    // The battle loadout of the hero row from the equipment record's worn slots.
    const EquipsSourceData* record = EquipDataMgr::Data();
    // Without an equipment record the loadout is still built, from a null source, so the later
    // steps receive an object either way.
    auto loadout = std::make_shared<EquipsLoadedData>(heroId, record ? &record->EquipData : nullptr);
    const AttrData flat = HeroDataMgr::GetAttrData();
    auto attr = std::make_shared<AttrData>();
    // Only these three flat values are carried over; anything else in the new AttrData stays as
    // its constructor left it.
    attr->Atk = flat.Atk;
    attr->Hp = flat.Hp;
    attr->ReduceDmg = flat.ReduceDmg;
    auto percent = std::make_shared<AttrPercentData>(HeroDataMgr::GetAttrPercentData());
    // Without fixedLocation the angle goes in as 0, which SpawCharacter takes as no turn: an
    // eulerY of 90 arrives as 90 when the location is fixed and as 0 when it is not.
    SpawCharacter(pid, level, ::TeamType::Self, heroId, std::move(loadout), std::move(attr), std::move(percent),
                  bornPos, hpPercent, fixedLocation ? eulerY : 0.0f,
                  [notify = std::move(notify)](Character* character) {
                      // A failed spawn leaves the active hero as it was.
                      if (character) GamePlayer::SetActiveCharacter(character);
                      if (notify) notify(character);
                  });
}

// Adds starting HP and facing to the hero CreateCharacter delivers. Both steps sit in the callback
// because the hero may not exist until its loads have ended, and its full HP is asked for only
// after level, equipment and attributes have been set.
void CharacterFactory::SpawCharacter(uint64_t pid, int32_t level, ::TeamType teamType, int32_t heroId,
                                     std::shared_ptr<EquipsLoadedData> equipData, std::shared_ptr<AttrData> attrData,
                                     std::shared_ptr<AttrPercentData> percentData, const engine::Vector3& pos,
                                     float hpPercent, float eulerY, SpawnCharacterNotify notify) {
    HOTFIX_STATIC(CharacterFactory, SpawCharacter, pid, level, teamType, heroId, equipData, attrData, percentData, pos,
                  hpPercent, eulerY, notify);
    CreateCharacter(heroId, level, teamType, pid, std::move(equipData), std::move(attrData), std::move(percentData),
                    pos, [pid, heroId, hpPercent, eulerY, notify = std::move(notify)](Character* character) {
                        if (!character) {
                            Dbg::LogError("SpawCharacter 失败, character == null， heroId:" + std::to_string(heroId) +
                                          " pid:" + std::to_string(pid));
                            if (notify) notify(nullptr);
                            return;
                        }
                        CreatureAttrMgr* attr = character->AttrMgr();
                        // With hpPercent 0.5 and a full HP of 1001 the product is 500.5 and the
                        // hero starts with 500. hpPercent is a fraction, so 1 means full HP, and
                        // it is not clamped here.
                        attr->SetHp(engine::TruncToI64(hpPercent * static_cast<float>(attr->GetFullHp())));
                        // At 0 or below the hero keeps the rotation it arrived with.
                        if (eulerY > 0) character->GetTransform()->SetRotation(engine::Quaternion::Euler(0, eulerY, 0));
                        if (notify) notify(character);
                    });
}

// Chooses between three sources: no holder for the row means a model load, a holder with nobody
// parked means a new copy of its model, and a parked hero is woken and given the new spawn's data.
// While the cap is 0 nobody is parked, so a repeated spawn of a row takes the second way.
void CharacterFactory::CreateCharacter(int32_t heroId, int32_t level, ::TeamType teamType, uint64_t uniqueId,
                                       std::shared_ptr<EquipsLoadedData> equipData, std::shared_ptr<AttrData> attrData,
                                       std::shared_ptr<AttrPercentData> percentData, const engine::Vector3& position,
                                       SpawnCharacterNotify notify) {
    HOTFIX_STATIC(CharacterFactory, CreateCharacter, heroId, level, teamType, uniqueId, equipData, attrData,
                  percentData, position, notify);
    RoleDeploy* deploy = TableMgr::GetDeploy<RoleDeploy>(heroId);
    if (!deploy) {
        Dbg::LogError("character id : " + std::to_string(heroId) + " not exist");
        if (notify) notify(nullptr);
        return;
    }
    auto it = _cachePool.find(deploy->id);
    if (it == _cachePool.end()) {
        CreateNewCharacter(deploy, level, teamType, uniqueId, std::move(equipData), std::move(attrData),
                           std::move(percentData), position, std::move(notify));
        return;
    }
    Holder* holder = it->second.get();
    if (holder->Queue.empty()) {
        CreateCharacterImpl(holder->Model, deploy, level, teamType, uniqueId, std::move(equipData), std::move(attrData),
                            std::move(percentData), position, std::move(notify));
        return;
    }
    // The entry leaves the queue before it is checked, so a reference to a destroyed hero fails
    // this one spawn and cannot block the next.
    engine::Ref<Character> ref = holder->Queue.front();
    holder->Queue.pop_front();
    Character* character = ref.Get();
    if (!character) {
        Dbg::LogError("invalidate character from cache, fashionId:" + std::to_string(deploy->id));
        if (notify) notify(nullptr);
        return;
    }
    // A reused hero keeps its row, renderers and class from its first build, so only the per-spawn
    // values are replaced. Every value cleared or left stale by the hand-back must be set again
    // here.
    character->GetGameObject()->SetActive(true);
    character->SetInCache(false);
    character->GetTransform()->SetParent(GameScene::Root(), false);
    // Written after the change of parent, which could otherwise shift the hero away from the
    // requested spot.
    character->GetTransform()->SetPosition(position);
    character->SetUniqueId(uniqueId);
    character->SetTeamType(teamType);
    character->SetLevel(level);
    character->SetEquipData(std::move(equipData));
    character->SetChrAttrData(std::move(attrData), std::move(percentData));
    // Comes last so that it runs on the new identity, team, level and equipment. FirstInit belongs
    // to the building of a hero and is not repeated.
    character->InitAlways(true);
    if (notify) notify(character);
}

void CharacterFactory::CreateNewCharacter(RoleDeploy* deploy, int32_t level, ::TeamType teamType, uint64_t uniqueId,
                                          std::shared_ptr<EquipsLoadedData> equipData,
                                          std::shared_ptr<AttrData> attrData,
                                          std::shared_ptr<AttrPercentData> percentData, const engine::Vector3& position,
                                          SpawnCharacterNotify notify) {
    HOTFIX_STATIC(CharacterFactory, CreateNewCharacter, deploy, level, teamType, uniqueId, equipData, attrData,
                  percentData, position, notify);
    // CreateCharacter comes here only when the row has no holder, so this shortcut serves direct
    // callers: a model that is already loaded is not requested again.
    if (auto it = _cachePool.find(deploy->id);
        it != _cachePool.end() && it->second->Model && it->second->Model->IsLoaded()) {
        CreateCharacterImpl(it->second->Model, deploy, level, teamType, uniqueId, std::move(equipData),
                            std::move(attrData), std::move(percentData), position, std::move(notify));
        return;
    }
    // The load below gets no callback and is made for its log alone, so notify is called by hand
    // and the caller hears exactly once.
    if (deploy->FightModel.empty()) {
        ResourcesDatabase::Load(deploy->FightModel, nullptr);  // logs the empty path
        if (notify) notify(nullptr);
        return;
    }
    // The callback may run much later. It holds the row as a plain pointer, which must stay valid
    // until then, while equipment and attributes are kept alive by their shared pointers.
    ResourcesDatabase::Load(deploy->FightModel, [deploy, level, teamType, uniqueId, equipData = std::move(equipData),
                                                 attrData = std::move(attrData), percentData = std::move(percentData),
                                                 position, notify = std::move(notify)](engine::AssetPtr model) {
        if (!model) {  // the resource database has logged it
            if (notify) notify(nullptr);
            return;
        }
        // Two spawns of a new row may both load it: the first load makes the holder (a
        // holder whose model went takes the new one).
        auto& holder = _cachePool[deploy->id];
        // The map lookup has just added an empty slot if the row had none. That is also the case
        // when ClearAll ran during the load, so a late load puts its row back into the pool.
        if (!holder) {
            holder = std::make_unique<Holder>();
            // Must equal the map key, because ReleasePool erases holders by this id.
            holder->CacheId = deploy->id;
        }
        // A second load of the same row leaves the first model in the holder, yet builds its own
        // hero from the model it was given.
        if (!holder->Model || !holder->Model->IsLoaded()) holder->Model = model;
        CreateCharacterImpl(model, deploy, level, teamType, uniqueId, equipData, attrData, percentData, position,
                            notify);
    });
}

const engine::TypeInfo* CharacterFactory::CharacterClassOf(const RoleDeploy* deploy) {
    HOTFIX_STATIC(CharacterFactory, CharacterClassOf, deploy);
    const engine::TypeInfo* type = Common::GetType(deploy->entityClass);
    // Three separate refusals: the name is unknown, the type is not a Character, or it is a
    // Character kind that cannot be instantiated. The caller treats them alike.
    if (!type || !type->IsA(Character::StaticType()) || !type->CanCreate()) {
        Dbg::LogError("creature class : " + deploy->entityClass + " not exist");
        return nullptr;
    }
    return type;
}

// Checks everything that can be checked before a copy of the model exists, so these failures leave
// no object behind. The rest happens in two steps: one when the instance is ready, one when its
// controller is.
void CharacterFactory::CreateCharacterImpl(const engine::AssetPtr& model, RoleDeploy* deploy, int32_t level,
                                           ::TeamType teamType, uint64_t uniqueId,
                                           std::shared_ptr<EquipsLoadedData> equipData,
                                           std::shared_ptr<AttrData> attrData,
                                           std::shared_ptr<AttrPercentData> percentData,
                                           const engine::Vector3& position, SpawnCharacterNotify notify) {
    HOTFIX_STATIC(CharacterFactory, CreateCharacterImpl, model, deploy, level, teamType, uniqueId, equipData, attrData,
                  percentData, position, notify);
    if (deploy->entityClass.empty()) {
        Dbg::LogError("creature role class : is null:" + std::to_string(deploy->id));
        if (notify) notify(nullptr);
        return;
    }
    const engine::TypeInfo* type = CharacterClassOf(deploy);
    if (!type) {
        if (notify) notify(nullptr);
        return;
    }
    // The cast gives null for a missing model as well as for another kind of asset, so IsLoaded is
    // asked only of a real template.
    if (!dynamic_cast<engine::TemplateAsset*>(model.get()) || !model->IsLoaded()) {
        Dbg::LogError("character model is not an object template: " + deploy->FightModel);
        if (notify) notify(nullptr);
        return;
    }
    auto build = [deploy, type, level, teamType, uniqueId, equipData = std::move(equipData),
                  attrData = std::move(attrData), percentData = std::move(percentData), position,
                  notify = std::move(notify)](engine::GameObject* instance) {
        // Collected before the controller load and held as Refs, not raw pointers, because parts
        // of the model may be destroyed during the wait. The true argument asks for inactive
        // children too.
        std::vector<engine::Ref<engine::SkinnedMeshRenderer>> renderers;
        for (engine::SkinnedMeshRenderer* r : instance->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
            renderers.emplace_back(r);
        engine::Ref<engine::GameObject> held = instance;
        auto withController = [held, deploy, type, renderers = std::move(renderers), level, teamType, uniqueId,
                               equipData, attrData, percentData, position, notify](engine::AssetPtr controller) {
            // The scene may have changed while the controller loaded, so the instance is looked up
            // again through its Ref before use.
            engine::GameObject* go = held.Get();
            if (!go) {
                Dbg::LogError("character model destroyed while loading: " + deploy->FightModel);
                if (notify) notify(nullptr);
                return;
            }
            // The cast turns a failed load or an asset of another kind into null, so the hero is
            // still built, just without a controller.
            if (auto* animator = go->GetComponentInChildren<engine::Animator>(true))
                animator->SetController(std::dynamic_pointer_cast<engine::RuntimeAnimatorController>(controller));
            go->GetTransform()->SetPosition(position);
            auto* character = dynamic_cast<Character*>(go->AddComponent(*type));
            // Without the creature class the copy is of no use and nobody else holds it, so it is
            // destroyed here before the failure is reported.
            if (!character) {
                engine::Object::DestroyNow(go);
                if (notify) notify(nullptr);
                return;
            }
            // The row, renderers, ids, team, level and equipment are all in place before the two
            // init calls, which therefore see a complete hero. A new per-hero value belongs above
            // them, and in CreateCharacter's reuse branch if it changes per spawn.
            character->SetDeploy(deploy);
            go->SetName("Character_" + deploy->name);
            character->SetMainRenderer(renderers);
            character->SetCacheId(deploy->id);
            character->SetInCache(false);
            character->SetUniqueId(uniqueId);
            character->SetTeamType(teamType);
            character->SetLevel(level);
            character->SetEquipData(equipData);
            character->SetChrAttrData(attrData, percentData);
            character->FirstInit(true);
            character->InitAlways(true);
            if (notify) notify(character);
        };
        // A row without a controller builds the hero without one.
        if (deploy->fightAnimator.empty()) withController(nullptr);
        else ResourcesDatabase::Load(deploy->fightAnimator, std::move(withController));
    };
    ResourcesDatabase::InstantiateX(model, std::move(build));
}

// Parks the hero or destroys it, depending on its holder.
void CharacterFactory::DestroyCharacter(Character* character) {
    HOTFIX_STATIC(CharacterFactory, DestroyCharacter, character);
    if (!engine::IsAlive(character)) return;
    // A second hand-back would queue the same hero twice, and two later spawns would then share
    // one object.
    if (character->InCache) {
        Dbg::LogWarning("invalidate to destroy character in cache, " + character->GetGameObject()->Name());
        return;
    }
    // The holder may be gone after ClearAll or ReleasePool; such a hero is destroyed even if the
    // cap would allow parking.
    auto it = _cachePool.find(character->CacheId);
    // With a cap of 0 an empty queue already fails, 0 < 0, and the hero is destroyed. With a cap
    // of 2 the first two would be parked and the third destroyed.
    if (it != _cachePool.end() && static_cast<int32_t>(it->second->Queue.size()) < OneCacheMax) {
        character->SetInCache(true);
        character->OnPreDestroy();
        character->SetUniqueId(0);
        character->GetTransform()->SetParent(CacheRoot(), false);
        it->second->Queue.push_back(character);
        // ReleasePool orders the holders by this stamp.
        it->second->BackToPoolTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
        return;
    }
    CommonObject::DestroyObj(character);
}

void CharacterFactory::BackAllToPool() {
    HOTFIX_STATIC(CharacterFactory, BackAllToPool);
    // Reads the reference directly instead of calling CacheRoot, so that no parking parent is
    // created just to compare with.
    engine::Transform* root = _cacheRoot.Get();
    for (Character* character : engine::GameObject::FindObjectsOfType<Character>(true)) {
        // The list was taken before the loop, and an earlier hand-back may have destroyed a hero
        // still in it.
        if (!engine::IsAlive(character)) continue;
        // Parked heroes are direct children of the root. Without a root nobody has been parked, so
        // every hero found is handed back.
        if (!root || character->GetTransform()->Parent() != root) DestroyCharacter(character);
    }
}

// The strict comparison gives false for equal times, as std::sort requires; holders with equal
// times end up in no fixed order.
bool CharacterFactory::HolderComparison(const Holder* x, const Holder* y) {
    HOTFIX_STATIC(CharacterFactory, HolderComparison, x, y);
    return x->BackToPoolTime < y->BackToPoolTime;
}

// Drops holders together with their parked heroes. Heroes of those rows still in play live on, and
// the next spawn of such a row loads its model again. A holder that never parked anyone still has
// time 0 and so is among the first to go.
void CharacterFactory::ReleasePool(int32_t removeCount) {
    HOTFIX_STATIC(CharacterFactory, ReleasePool, removeCount);
    HolderList.clear();
    for (auto& [id, holder] : _cachePool) HolderList.push_back(holder.get());
    std::sort(HolderList.begin(), HolderList.end(), HolderComparison);
    // A count of 5 with three holders gives 3, and -1 gives 0. The sign is tested before the cast,
    // since a negative number would become a huge unsigned one.
    const size_t count = removeCount > 0 ? std::min(static_cast<size_t>(removeCount), HolderList.size()) : 0;
    // The ids are copied out first because erasing a map entry deletes the holder the sorted list
    // points to.
    std::vector<int32_t> released;
    for (size_t i = 0; i < count; ++i) {
        Holder* holder = HolderList[i];
        for (engine::Ref<Character>& ref : holder->Queue)
            if (Character* character = ref.Get()) CommonObject::DestroyObj(character);
        holder->Queue.clear();
        released.push_back(holder->CacheId);
    }
    // Emptied before the erase, so the static list never keeps pointers to deleted holders.
    HolderList.clear();
    for (int32_t id : released) _cachePool.erase(id);
}

// Heroes in play and the parking parent are left alone; a hero handed back afterwards finds no
// holder and is destroyed.
void CharacterFactory::ClearAll() {
    HOTFIX_STATIC(CharacterFactory, ClearAll);
    for (auto& [id, holder] : _cachePool)
        for (engine::Ref<Character>& ref : holder->Queue)
            if (Character* character = ref.Get()) CommonObject::DestroyObj(character);
    _cachePool.clear();
    HolderList.clear();
}
