/*
 * Serves effect requests from per-path pools and takes the instances back. A request passes
 * through CreateEffect to DoCreateEffect, which hands out a parked instance, instantiates the
 * holder's template or loads the path first. A return ends in DestroyEffectImpl, which parks the
 * instance under the inactive root or destroys it. The pools are static and shared by all callers;
 * the effect's CacheName leads it back to its holder, while InCache and HandOutCount guard against
 * double and outdated returns. Init has to run before anything can be parked.
 */
#include "game/presentation/EffectFactory.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/CameraDeploy.h"
#include "game/kernel/CameraMain.h"

ENGINE_REGISTER_COMPONENT(EffectFactory) {}
ENGINE_REGISTER(EffectFactory::LoadInfo) {}

void EffectFactory::LoadInfo::Notify(Effect* effect) {
    HOTFIX(EffectFactory::LoadInfo, Notify, effect);
    // Set for a failed request too, since OnUpdate starts no further request until this one is
    // done. The callback, however, runs only for a live effect.
    IsDone = true;
    if (engine::IsAlive(effect) && CallBack) CallBack(effect);
}

void EffectFactory::LoadInfo::Init() { HOTFIX(EffectFactory::LoadInfo, Init); }

void EffectFactory::LoadInfo::Reset() {
    HOTFIX(EffectFactory::LoadInfo, Reset);
    Url.clear();
    CallBack = nullptr;
    IsDone = false;
}

void EffectFactory::LoadInfo::Recycle() { HOTFIX(EffectFactory::LoadInfo, Recycle); }

void EffectFactory::LoadInfo::OnDestroy() { HOTFIX(EffectFactory::LoadInfo, OnDestroy); }

void EffectFactory::Init() {
    HOTFIX_STATIC(EffectFactory, Init);
    // The two objects are checked separately, so a repeated call creates only what is missing.
    if (!_instance.Get()) {
        engine::GameObject* go = engine::GameObject::Create("EffectFactory");
        if (!go) return;  // no engine running
        engine::Scenes::KeepAcrossScenes(go);
        _instance = go->AddComponent<EffectFactory>();
    }
    if (!_cacheRoot.Get()) {
        engine::GameObject* pool = engine::GameObject::Create("EffectPool");
        if (!pool) return;
        engine::Scenes::KeepAcrossScenes(pool);
        _cacheRoot = pool->GetTransform();
        // Whatever is parked below an inactive root is inactive as well, whatever its own active
        // flag says.
        pool->SetActive(false);
    }
}

void EffectFactory::CreateEffect(const std::string& effectName, CreatedNotify notify, bool bCheckDistance,
                                 std::optional<engine::Vector3> pos, bool isImport) {
    HOTFIX_STATIC(EffectFactory, CreateEffect, effectName, notify, bCheckDistance, pos, isImport);
    // Without a position or a main camera there is nothing to project, and the request goes on
    // unchecked.
    if (bCheckDistance && pos) {
        // Only x and y of the projected point count; the bounds are strict.
        if (engine::Camera* camera = CameraMain::MainCamera()) {
            if (!CameraMain::IsInScreen(camera->WorldToScreenPoint(*pos), -0.2f, 1.2f)) return;
        }
    }
    if (creator_) {
        if (!answerLater_) {
            creator_(effectName, std::move(notify));
            return;
        }
        engine::MainThreadQueue::Post([effectName, notify = std::move(notify)]() mutable {
            // Looked up again when the task runs: SetCreator may have removed the creator since
            // the request was posted.
            if (creator_) creator_(effectName, std::move(notify));
        });
        return;
    }
    DoCreateEffect(effectName, isImport, std::move(notify));
}

void EffectFactory::CreateEffect(int32_t type, CreatedNotify notify, bool bCheckDistance,
                                 std::optional<engine::Vector3> pos) {
    HOTFIX_STATIC(EffectFactory, CreateEffect, type, notify, bCheckDistance, pos);
    std::optional<std::string> path = BattleEffectDeploy::GetPath(type);
    // A type without a path becomes an empty name, which DoCreateEffect answers with null.
    CreateEffect(path.value_or(std::string()), std::move(notify), bCheckDistance, pos, false);
}

void EffectFactory::PlayAt(const std::string& effectName, const engine::Vector3& pos) {
    HOTFIX_STATIC(EffectFactory, PlayAt, effectName, pos);
    if (effectName.empty()) return;
    CreateEffect(
        effectName,
        [pos](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            effect->GetTransform()->SetPosition(pos);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, pos, false);
}

namespace {
// The instance goes to its caller: active again under the scene root, counted as a new
// hand-out.
void HandOut(Effect* effect) {
    NO_HOTFIX;  // a step of DoCreateEffect
    effect->InCache = false;
    // Outdates any delayed return still pending from the previous user.
    ++effect->HandOutCount;
    // Moved out from under the inactive pool root first; below it, activating the effect would not
    // show it.
    effect->GetTransform()->SetParent(GameScene::Root(), false);
    effect->SetActiveSafe(true);
}
}  // namespace

void EffectFactory::DoCreateEffect(const std::string& effectName, bool isImport, CreatedNotify notify) {
    HOTFIX_STATIC(EffectFactory, DoCreateEffect, effectName, isImport, notify);
    if (effectName.empty()) {
        if (notify) notify(nullptr);
        return;
    }
    auto found = CachePool.find(effectName);
    if (found == CachePool.end()) {
        CreateEffectLoad(effectName, isImport, std::move(notify));
        return;
    }
    // A copy of the pointer, not a reference into the map: a callback may clear the pools while
    // the holder is still needed here.
    std::shared_ptr<Holder> holder = found->second;
    // With no parked instance a new one is made from the template. After a failed load the
    // template is null, so the caller gets null at once and the path is not loaded again while
    // this holder exists.
    if (holder->Queue.empty()) {
        CreateEffectDirect(holder->Resource, isImport, Named(holder, std::move(notify)));
        return;
    }
    engine::Ref<Effect> parked = holder->Queue.front();
    // Removed before the check, so a dead entry costs one request its effect and does not block
    // the queue for the next.
    holder->Queue.pop_front();
    Effect* effect = parked.Get();
    if (!engine::IsAlive(effect)) {
        engine::Log::Error("invalidate effect from cache, " + effectName);
        if (notify) notify(nullptr);
        return;
    }
    HandOut(effect);
    if (notify) notify(effect);
}

void EffectFactory::CreateEffectLoad(const std::string& effectName, bool isImport, CreatedNotify notify) {
    HOTFIX_STATIC(EffectFactory, CreateEffectLoad, effectName, isImport, notify);
    // The load answers once: what it holds moves on into the instantiation.
    auto loaded = [effectName, isImport, notify = std::move(notify)](engine::AssetPtr asset) mutable {
        // Several requests can be loading the same path at once, because the holder appears only
        // when the first load answers.
        std::shared_ptr<Holder>& holder = CachePool[effectName];
        if (!holder) {
            // A request that loaded the path meanwhile keeps its holder and template.
            holder = std::make_shared<Holder>();
            holder->EffectName = effectName;
            // A null asset is stored as well, which is how a failed path is remembered.
            holder->Resource = std::move(asset);
        }
        CreateEffectDirect(holder->Resource, isImport, Named(holder, std::move(notify)));
    };
    ResourcesDatabase::Load(effectName, std::move(loaded));
}

EffectFactory::CreatedNotify EffectFactory::Named(std::shared_ptr<Holder> holder, CreatedNotify notify) {
    HOTFIX_STATIC(EffectFactory, Named, holder, notify);
    // The holder, not a copy of its path: the closure stays one allocation.
    return [holder = std::move(holder), notify = std::move(notify)](Effect* effect) {
        // The name has to be in place before notify runs, because the caller may return the effect
        // right there. An effect without a name finds no pool and is destroyed on its return.
        if (engine::IsAlive(effect)) effect->CacheName = holder->EffectName;
        if (notify) notify(engine::IsAlive(effect) ? effect : nullptr);
    };
}

void EffectFactory::CreateEffectDirect(const engine::AssetPtr& resource, bool isImport, CreatedNotify notify) {
    HOTFIX_STATIC(EffectFactory, CreateEffectDirect, resource, isImport, notify);
    if (!resource) {
        if (notify) notify(nullptr);
        return;
    }
    auto made = [notify = std::move(notify)](engine::GameObject* go) {
        if (!go) {
            if (notify) notify(nullptr);
            return;
        }
        // A template may bring its own Effect component; one is added only where it is missing.
        Effect* effect = go->GetComponent<Effect>();
        if (!effect) effect = go->AddComponent<Effect>();
        if (!effect) {
            if (notify) notify(nullptr);
            return;
        }
        // Records the original scale before the caller can change it.
        effect->Init();
        // A new instance does not pass through HandOut, so its first hand-out is counted here.
        ++effect->HandOutCount;
        if (notify) notify(effect);
    };
    // With isImport the instance is made and notify runs before this call returns; Warm depends on
    // that.
    if (isImport) {
        made(ResourcesDatabase::Instantiate(resource));
        return;
    }
    ResourcesDatabase::InstantiateX(resource, std::move(made));
}

void EffectFactory::Warm(const std::string& effectName, int32_t count) {
    HOTFIX_STATIC(EffectFactory, Warm, effectName, count);
    // Tests without templates, and a factory without its pool root, have nothing to park.
    if (effectName.empty() || creator_ || !_cacheRoot.Get()) return;
    // Only a new holder is filled: one in use keeps what its instances bring back.
    if (CachePool.contains(effectName)) return;
    engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(effectName);
    if (!asset) return;
    auto slot = std::make_shared<Holder>();
    slot->EffectName = effectName;
    slot->Resource = std::move(asset);
    // Registered before the loop, because DestroyEffectImpl finds the holder through CachePool and
    // would otherwise destroy each instance instead of parking it.
    CachePool.emplace(effectName, slot);
    // Keeps the queue readable in the loop below. Parking can trigger ReleasePool, which starts
    // with the lowest BackToPoolTime, and a new holder's is 0.
    const std::shared_ptr<Holder> holder = slot;
    // A count of 30 becomes 20, a negative one 0.
    const size_t target = static_cast<size_t>(std::clamp(count, 0, OneCacheMax));
    while (holder->Queue.size() < target) {
        Effect* made = nullptr;
        // The local variable can be captured by reference only because the import path answers
        // within the call.
        CreateEffectDirect(holder->Resource, true, [&made](Effect* e) { made = e; });
        if (!engine::IsAlive(made)) return;
        // The notify here is not wrapped by Named, so the pool name is set by hand.
        made->CacheName = effectName;
        const engine::Ref<Effect> ref = made;
        DestroyEffectImpl(made);
        // If the instance was not parked the queue has not grown, and the loop would not end.
        if (!ref.Get() || !ref.Get()->InCache) return;  // the pool would not take it
    }
}

void EffectFactory::DestroyEffect(Effect* effect, float delay) {
    HOTFIX_STATIC(EffectFactory, DestroyEffect, effect, delay);
    if (!engine::IsAlive(effect)) return;
    if (delay <= 0) {
        DestroyEffectImpl(effect);
        return;
    }
    // A return asked for during one hand-out does not act on a later one.
    engine::Ref<Effect> ref = effect;
    // Say the effect is at hand-out 3 when a return in 0.5 s is requested. If it is parked and
    // handed out again before then, the count is 4 and the late call does nothing.
    const int32_t handOut = effect->HandOutCount;
    engine::Tweens::DelayedCall(delay, [ref, handOut] {
        Effect* e = ref.Get();
        if (e && e->HandOutCount == handOut) DestroyEffectImpl(e);
    });
}

void EffectFactory::DestroyEffectImpl(Effect* effect) {
    HOTFIX_STATIC(EffectFactory, DestroyEffectImpl, effect);
    // Parking an instance twice would put it in the queue twice and later give it to two users.
    if (!engine::IsAlive(effect) || effect->InCache) return;
    // An instance going down with its parent's tree (returned from the parent's own destroy
    // step) cannot be parked: it would sit dead in the pool.
    if (effect->GetGameObject()->IsDestroying()) return;
    // Without the pool root (Init not run) nothing can be parked.
    auto found = effect->CacheName.empty() || !_cacheRoot.Get() ? CachePool.end() : CachePool.find(effect->CacheName);
    // A return to a full queue falls through to the destroy at the end.
    if (found != CachePool.end() && static_cast<int32_t>(found->second->Queue.size()) < OneCacheMax) {
        // The limit is checked on returns, not on loads: with 51 known paths, this return first
        // releases 5 and leaves 46.
        if (static_cast<int32_t>(CachePool.size()) > TypeMaxCount) {
            ReleasePool(OnceReleaseTypeCount);
            // The release may have taken this very holder: then the instance has no pool.
            found = CachePool.find(effect->CacheName);
            if (found == CachePool.end()) {
                CommonObject::DestroyObj(effect);
                return;
            }
        }
        std::shared_ptr<Holder> holder = found->second;
        // Set before the cleanup, so that a return requested from inside OnPreDestroy stops at the
        // check above.
        effect->InCache = true;
        // Called directly because parking destroys nothing, yet the sound and the scale still need
        // resetting.
        effect->OnPreDestroy();
        // Otherwise the next user would inherit the automatic return without having asked for it.
        effect->AutoDestory(false);
        effect->GetTransform()->SetParent(_cacheRoot.Get(), false);
        // ReleasePool sorts by this time, so paths returned to recently survive longest.
        holder->BackToPoolTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
        holder->Queue.emplace_back(effect);
        return;
    }
    CommonObject::DestroyObj(effect);
}

int32_t EffectFactory::HolderComparison(const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y) {
    HOTFIX_STATIC(EffectFactory, HolderComparison, x, y);
    if (x->BackToPoolTime < y->BackToPoolTime) return -1;
    if (x->BackToPoolTime > y->BackToPoolTime) return 1;
    return 0;
}

void EffectFactory::ReleasePool(int32_t removeCount) {
    HOTFIX_STATIC(EffectFactory, ReleasePool, removeCount);
    HolderList.clear();
    // The list shares ownership of the holders, which keeps each one valid below while it is
    // erased from CachePool.
    for (const auto& [name, holder] : CachePool) HolderList.push_back(holder);
    // Oldest return first: with times 0, 12 and 40 and a removeCount of 2, the holders at 0 and 12
    // go. One that has had no return yet still has 0 and so leads the order.
    std::sort(
        HolderList.begin(), HolderList.end(),
        [](const std::shared_ptr<Holder>& x, const std::shared_ptr<Holder>& y) { return HolderComparison(x, y) < 0; });
    const int32_t n = std::min(removeCount, static_cast<int32_t>(HolderList.size()));
    for (int32_t i = 0; i < n; ++i) {
        Holder& holder = *HolderList[static_cast<size_t>(i)];
        // Only parked instances are destroyed. Those in use live on, and on their return are
        // destroyed too, unless their path has a holder again by then.
        for (const engine::Ref<Effect>& parked : holder.Queue) CommonObject::DestroyObj(parked.Get());
        holder.Queue.clear();
        CachePool.erase(holder.EffectName);
    }
}

void EffectFactory::ClearAll() {
    HOTFIX_STATIC(EffectFactory, ClearAll);
    for (const auto& [name, holder] : CachePool) {
        for (const engine::Ref<Effect>& parked : holder->Queue) CommonObject::DestroyObj(parked.Get());
        holder->Queue.clear();
    }
    // A load still under way is not cancelled; its answer creates a new holder for the path.
    CachePool.clear();
}

void EffectFactory::BackAllToPool() {
    HOTFIX_STATIC(EffectFactory, BackAllToPool);
    engine::Transform* root = _cacheRoot.Get();
    // Gathered as references before any return, because returning one effect can destroy others;
    // those then read as null and are skipped.
    std::vector<engine::Ref<Effect>> inUse;
    for (Effect* effect : engine::GameObject::FindObjectsOfType<Effect>(true))
        if (effect->GetTransform()->Parent() != root) inUse.emplace_back(effect);
    for (const engine::Ref<Effect>& effect : inUse) DestroyEffect(effect.Get(), 0);
    const int32_t paths = static_cast<int32_t>(CachePool.size());
    // With 30 paths, 5 are released and 25 stay. This comes after the returns, so their fresh
    // times count in the order.
    if (paths > RetainTypeCount) ReleasePool(paths - RetainTypeCount);
}

int32_t EffectFactory::ParkedCount(const std::string& effectName) {
    HOTFIX_STATIC(EffectFactory, ParkedCount, effectName);
    auto found = CachePool.find(effectName);
    return found == CachePool.end() ? 0 : static_cast<int32_t>(found->second->Queue.size());
}

void EffectFactory::SetCreator(Creator creator) {
    HOTFIX_STATIC(EffectFactory, SetCreator, creator);
    // Setting an empty function switches back to loading and pooling.
    creator_ = std::move(creator);
}

void EffectFactory::SetAnswerLater(bool later) {
    HOTFIX_STATIC(EffectFactory, SetAnswerLater, later);
    answerLater_ = later;
}

void EffectFactory::OnUpdate() {
    HOTFIX(EffectFactory, OnUpdate);
    // Queued requests run one at a time: the next starts in an update after the finished one has
    // been removed.
    if (LoadingList.empty()) {
        if (ToLoadList.empty()) return;
        LoadInfo* info = ToLoadList.front();
        ToLoadList.pop_front();
        // Listed before the request is made, since the callback may run inside DoCreateEffect and
        // mark it done at once.
        LoadingList.push_back(info);
        DoCreateEffect(info->Url, info->IsImport, [info](Effect* effect) { info->Notify(effect); });
        return;
    }
    LoadInfo* first = LoadingList.front();
    // The callback holds a raw pointer to the entry, so it goes back to the pool only after Notify
    // has set IsDone.
    if (first->IsDone) {
        LoadingList.pop_front();
        Pool::Free(first);
    }
}
