/*
 * Loads the first-person arms for the local hero's gun, moves the gun between arms and body as the
 * view changes, and runs a second gun in double-gun mode. ChangeArms clears the old set, then
 * loads arms, shadow copy and second gun in turn; _canFps turns on only after the last step. Each
 * Reset raises _loadTicket, by which late callbacks see that they are stale. OnUpdate follows the
 * hero's state into and out of first person, while the fire and reload events pass the first gun's
 * trigger on to the second.
 */
#include "game/weapons/fps/FpsArmsMgr.h"

#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/GunDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/CommonObject.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/fps/FpsArmsBind.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunSoundMgr.h"
#include "game/weapons/guns/SnipeGun.h"

ENGINE_REGISTER_COMPONENT(FpsArmsBind) {
    r.Field("GunSlot", &FpsArmsBind::GunSlot);
    r.Field("GunSlot2", &FpsArmsBind::GunSlot2);
    r.Field("Animator", &FpsArmsBind::Animator);
}

namespace {

// The resource system's model extension.
constexpr const char* ModelExtension = ".prefab";

// The cast matches the exact type Gun*: an event holding a pointer to a derived gun class, or
// nothing, gives null.
Gun* GunOf(const EventArg& arg) {
    if (const auto* gun = std::any_cast<Gun*>(&arg)) return *gun;
    return nullptr;
}

void Show(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

}  // namespace

FpsArmsMgr::FpsArmsMgr(Character* master) : _master(master) {
    DoubleAk = std::string("characters/fps_animator/AK47_Double_Anim") + ModelExtension;
    DoublePistol = std::string("characters/fps_animator/FPS_Hand_Double_Pistol") + ModelExtension;
    // Every manager subscribes, whoever its hero is. The handlers rely on _canFps or a second gun,
    // and both come only from a load that ChangeArms starts for the local hero.
    GameEventCenter::AddListener("LocalCharacterShoot", GameEventCenter::EventListener(this, &FpsArmsMgr::OnShoot));
    GameEventCenter::AddListener("LocalCharacter_PressFireButton",
                                 GameEventCenter::EventListener(this, &FpsArmsMgr::OnPressFireButton));
    GameEventCenter::AddListener("LocalCharacter_ReleaseFireButton",
                                 GameEventCenter::EventListener(this, &FpsArmsMgr::OnReleaseFireButton));
    GameEventCenter::AddListener("LocalCharacterStartReload",
                                 GameEventCenter::EventListener(this, &FpsArmsMgr::OnStartReload));
}

FpsArmsMgr::~FpsArmsMgr() {
    // Nothing may call back into a manager that is gone.
    GameEventCenter::RemoveListener("LocalCharacterShoot", GameEventCenter::EventListener(this, &FpsArmsMgr::OnShoot));
    GameEventCenter::RemoveListener("LocalCharacter_PressFireButton",
                                    GameEventCenter::EventListener(this, &FpsArmsMgr::OnPressFireButton));
    GameEventCenter::RemoveListener("LocalCharacter_ReleaseFireButton",
                                    GameEventCenter::EventListener(this, &FpsArmsMgr::OnReleaseFireButton));
    GameEventCenter::RemoveListener("LocalCharacterStartReload",
                                    GameEventCenter::EventListener(this, &FpsArmsMgr::OnStartReload));
}

// ---- Loading ----

std::string FpsArmsMgr::GetArmModelUrl(Gun* gun) {
    HOTFIX(FpsArmsMgr, GetArmModelUrl, gun);
    // An empty result means there is no model to load; ChangeArms logs it and stays in third
    // person.
    if (!gun || !gun->Deploy) return {};
    if (!InDoubleGun) return gun->Deploy->ArmsModel;
    // A pair of guns ignores the row's own arms model and uses one of two shared ones: the pistol
    // pair's for pistols, the other for the rest.
    return gun->GunType == GunType::Pistol ? DoublePistol : DoubleAk;
}

void FpsArmsMgr::ChangeArms(Gun* gun, std::function<void()> finished) {
    HOTFIX(FpsArmsMgr, ChangeArms, gun, finished);
    // Leaving first person must come before Reset, which destroys the arms the gun is still bound
    // to. The flag asks for a return to first person once the new set is ready. It outlives a
    // second change made during the load, when InFps is already false.
    if (InFps) {
        ChangeToTps();
        _changeArmInFps = true;
    }
    Reset();
    // finished also runs when no arms are wanted or a load fails, so it tells the caller that the
    // change is over, not that first person is available.
    if (!_master || !_master->CheckIsSelf() || !XGameSetting::UseFps) {
        _canFps = false;
        if (finished) finished();
        return;
    }
    const std::string url = GetArmModelUrl(gun);
    if (url.empty()) {
        Dbg::LogError("GunList表未配置Fps所需要的ArmsModel,GunId:" +
                      std::to_string(gun && gun->Deploy ? gun->Deploy->id : 0));
        _canFps = false;
        if (finished) finished();
        return;
    }
    _canFps = false;
    // The weak pointer tells whether the manager still exists, the number whether its request is
    // still the latest. With ticket 4 taken here, another ChangeArms makes it 5, and this load's
    // callbacks find 5 instead of 4 and give up. It must be read after Reset, which raises it.
    std::weak_ptr<int32_t> life = _loadTicket;
    const int32_t ticket = *_loadTicket;
    engine::Ref<Gun> gunRef = gun;
    auto fresh = [life, ticket] {
        std::shared_ptr<int32_t> t = life.lock();
        return t && *t == ticket;
    };
    ResourcesDatabase::Load(url, [this, fresh, gunRef, url, finished = std::move(finished)](engine::AssetPtr asset) {
        // Nothing of this object may be touched before the check, since the manager may be gone by
        // now.
        if (!fresh()) {
            if (finished) finished();
            return;
        }
        if (!asset) {
            Dbg::LogError("fps arms model not loaded: " + url);
            if (finished) finished();
            return;
        }
        ResourcesDatabase::InstantiateX(asset, [this, fresh, gunRef, finished](engine::GameObject* arms) {
            if (!fresh()) {
                // A newer change or a reset came first: this load's model is not wanted.
                if (arms) engine::Object::DestroyNow(arms);
                if (finished) finished();
                return;
            }
            OnArmsLoaded(arms, gunRef.Get(), finished);
        });
    });
}

void FpsArmsMgr::OnArmsLoaded(engine::GameObject* arms, Gun* gun, std::function<void()> finished) {
    HOTFIX(FpsArmsMgr, OnArmsLoaded, arms, gun, finished);
    // The gun or the hero may have gone during the load; the new model then has no owner and is
    // destroyed here.
    if (!arms || !engine::IsAlive(gun) || !engine::IsAlive(_master)) {
        if (arms) engine::Object::DestroyNow(arms);
        if (finished) finished();
        return;
    }
    _armsObject = arms;
    // The arms stay hidden until ChangeToFps shows them.
    arms->SetActive(false);
    engine::Transform* armsT = arms->GetTransform();
    armsT->SetParent(_master->GetCommonSlot(CommonSlot::FpsArms), false);
    armsT->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion::Identity);
    _armsBind = arms->GetComponent<FpsArmsBind>();
    // A missing bind is only logged: the view can still change, but the gun is not moved to the
    // arms and OnShoot plays nothing.
    if (!_armsBind) Dbg::LogError("FpsArmsBind is missing on the arms model of gun " + std::to_string(gun->Deploy->id));
    _curGun = gun;

    // The real gun moves to the arms in first person, so a copy that casts a shadow but is not
    // drawn takes its place in the hero's hand.
    engine::GameObject* fake = engine::Instantiate(*gun->GetGameObject());
    if (fake) {
        // The copy must not act as a second weapon, so its gun logic is removed at once and just
        // the visible parts remain.
        if (Gun* copied = fake->GetComponent<Gun>()) engine::Object::DestroyNow(copied);
        fake->SetName(gun->GetGameObject()->Name() + "_shadow");
        engine::Transform* t = fake->GetTransform();
        t->SetParent(armsT, false);
        t->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion::Identity);
        GameObjectTools::SetLayer(t, Layers::Character);
        for (engine::Renderer* r : fake->GetComponentsInChildren<engine::Renderer>(true))
            r->shadowCastingMode = engine::ShadowCastingMode::ShadowsOnly;
        fake->SetActive(false);
        _fakeGunObject = fake;
    }

    std::weak_ptr<int32_t> life = _loadTicket;
    const int32_t ticket = *_loadTicket;
    // The second gun comes last, so that ChangeToFps finds it in place when _canFps turns on.
    LoadSecondGun([this, life, ticket, finished = std::move(finished)] {
        // The callback runs before the ticket check because it may itself change arms or destroy
        // this manager. After it, members are used only if the ticket still matches.
        if (finished) finished();
        std::shared_ptr<int32_t> t = life.lock();
        if (!t || *t != ticket) return;
        _canFps = true;
        // OnUpdate would not do this itself: _prevInFps is not updated during a load, so a hero
        // who stayed in first person shows no change of mode.
        if (_changeArmInFps) {
            _changeArmInFps = false;
            ChangeToFps();
        }
    });
}

void FpsArmsMgr::LoadSecondGun(std::function<void()> finished) {
    HOTFIX(FpsArmsMgr, LoadSecondGun, finished);
    Gun* gun = _curGun.Get();
    bool hasWeapon1 = false;
    if (_master && _master->EquipsData) {
        const auto& equips = _master->EquipsData->LoadedEquips;
        const auto it = equips.find(EEquipSlot::Weapon1);
        // A slot that is listed but holds null counts as having no weapon.
        hasWeapon1 = it != equips.end() && it->second;
    }
    if (!InDoubleGun || !hasWeapon1 || !gun || !gun->Deploy) {
        if (finished) finished();
        return;
    }
    std::weak_ptr<int32_t> life = _loadTicket;
    const int32_t ticket = *_loadTicket;
    engine::Ref<Gun> master = gun;
    // The second gun is built from the first one's row and skin id, with 0 when the first has no
    // GunData.
    GunFactory::CreateGun(gun->Deploy->id, gun->GunData ? gun->GunData->SkidTableId : 0,
                          [this, life, ticket, master, finished = std::move(finished)](Gun* second) {
                              std::shared_ptr<int32_t> t = life.lock();
                              if (!t || *t != ticket || !master.Get()) {
                                  // Stale: the gun made for an older change is not kept.
                                  if (second) CommonObject::DestroyObj(second);
                                  if (finished) finished();
                                  return;
                              }
                              // If no gun was made, finished still runs and the load completes
                              // with the first gun alone.
                              if (second) {
                                  _secondGun = second;
                                  second->BindSecondGun(_master, master.Get());
                              }
                              if (finished) finished();
                          });
}

// ---- View ----

void FpsArmsMgr::ChangeToFps() {
    HOTFIX(FpsArmsMgr, ChangeToFps);
    Gun* gun = _curGun.Get();
    // The shadow copy goes to the body slot for this gun type, which the real gun leaves below.
    if (engine::GameObject* fake = _fakeGunObject.Get()) {
        fake->SetActive(true);
        if (gun) {
            engine::Transform* t = fake->GetTransform();
            t->SetParent(_master->GetGunSlot(gun->GunType), false);
            t->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion::Identity);
        }
    }
    Show(_armsObject.Get(), true);
    FpsArmsBind* bind = _armsBind.Get();
    // A gun marked InCache is left alone: it is neither bound nor switched to first person.
    if (gun && !gun->InCache) {
        if (bind && bind->GunSlot) gun->Bind(bind->GunSlot.Get());
        gun->SetFpsMode(true);
        gun->SoundMgr()->PlayToFps();
    }
    Gun* second = _secondGun.Get();
    if (second && gun && !gun->InCache) {
        second->SetActiveSafe(true);
        if (bind && bind->GunSlot2) second->Bind(bind->GunSlot2.Get());
        second->SetFpsMode(true);
    }
    _master->SetRendererFpsMode(true);
    CameraMain::ChangeToFps(true);
    InFps = true;
}

void FpsArmsMgr::ChangeToTps() {
    HOTFIX(FpsArmsMgr, ChangeToTps);
    if (engine::GameObject* fake = _fakeGunObject.Get()) {
        fake->SetActive(false);
        // Taken off the hero's slot and parked under the hidden arms; ChangeToFps sets its place
        // again.
        if (engine::GameObject* arms = _armsObject.Get()) fake->GetTransform()->SetParent(arms->GetTransform(), false);
    }
    Show(_armsObject.Get(), false);
    Gun* gun = _curGun.Get();
    if (gun && !gun->InCache) {
        // Back to the body slot for its type, so the gun no longer depends on the arms and Reset
        // may destroy them.
        gun->Bind(_master->GetGunSlot(gun->GunType));
        gun->SetFpsMode(false);
        gun->SoundMgr()->PlayOutFps();
    }
    // The second gun is seen in first person only, so it is hidden here instead of being bound to
    // the body.
    if (Gun* second = _secondGun.Get()) {
        second->SetActiveSafe(false);
        second->SetFpsMode(false);
    }
    _master->SetRendererFpsMode(false);
    CameraMain::ChangeToFps(false);
    InFps = false;
}

void FpsArmsMgr::OnUpdate() {
    HOTFIX(FpsArmsMgr, OnUpdate);
    if (!_canFps) return;
    // Death forces third person; a dying hero already in third person still steps on.
    if (_master->InDie() && InFps) {
        // _prevInFps stays true on this return. If the state still reports first person on the
        // next frame, that is no change, so the dying hero is not switched back.
        ChangeToTps();
        return;
    }
    // The view changes only when the state's mode does: false then true enters first person, true
    // then true does nothing.
    const bool now = _master->StateMgr()->InFpsMode();
    if (now && !_prevInFps) ChangeToFps();
    else if (!now && _prevInFps) ChangeToTps();
    _prevInFps = now;
    if (Gun* second = _secondGun.Get()) {
        // Not in the gun manager's list: this is its only tick.
        second->AlwaysUpdate();
        // The fire step is skipped on a frame where UpdateReload returns true.
        if (!second->ClipMgr()->UpdateReload()) second->OnUpdateFire();
    }
    UpdateQuickdraw();
}

engine::Transform* FpsArmsMgr::GetArmsBind() {
    HOTFIX(FpsArmsMgr, GetArmsBind);
    FpsArmsBind* bind = _armsBind.Get();
    // Null until arms are loaded and again after Reset, so callers have to check.
    return bind ? bind->GetGameObject()->GetTransform() : nullptr;
}

// ---- Clean-up ----

void FpsArmsMgr::Reset() {
    HOTFIX(FpsArmsMgr, Reset);
    // Raised first, so loads under way count as stale from here on. _changeArmInFps is not
    // cleared, because ChangeArms sets it just before this call.
    ++*_loadTicket;
    // In first person the copy hangs on the hero's slot and would not go with the arms, so it is
    // destroyed by itself.
    if (engine::GameObject* fake = _fakeGunObject.Get()) engine::Object::DestroyNow(fake);
    _fakeGunObject = nullptr;
    // A second gun already in the cache is not handed back twice. This comes before the arms are
    // destroyed, as the gun may be bound to their second slot.
    if (Gun* second = _secondGun.Get(); second && !second->InCache) CommonObject::DestroyObj(second);
    _secondGun = nullptr;
    if (engine::GameObject* arms = _armsObject.Get()) engine::Object::DestroyNow(arms);
    _armsObject = nullptr;
    _armsBind = nullptr;
    _inPress = false;
}

void FpsArmsMgr::OnPreDestroy() {
    HOTFIX(FpsArmsMgr, OnPreDestroy);
    Reset();
    // Without this, a later load would go straight to first person because of a change made before
    // the clean-up.
    _changeArmInFps = false;
}

void FpsArmsMgr::OnDestroy() {
    HOTFIX(FpsArmsMgr, OnDestroy);
    OnPreDestroy();
    GameEventCenter::RemoveListener("LocalCharacterShoot", GameEventCenter::EventListener(this, &FpsArmsMgr::OnShoot));
    GameEventCenter::RemoveListener("LocalCharacter_PressFireButton",
                                    GameEventCenter::EventListener(this, &FpsArmsMgr::OnPressFireButton));
    GameEventCenter::RemoveListener("LocalCharacter_ReleaseFireButton",
                                    GameEventCenter::EventListener(this, &FpsArmsMgr::OnReleaseFireButton));
    GameEventCenter::RemoveListener("LocalCharacterStartReload",
                                    GameEventCenter::EventListener(this, &FpsArmsMgr::OnStartReload));
}

// ---- Events ----

void FpsArmsMgr::OnShoot(const EventArg& arg) {
    HOTFIX(FpsArmsMgr, OnShoot, arg);
    FpsArmsBind* bind = _armsBind.Get();
    if (!_canFps || !InFps || !bind) return;
    Gun* shooter = GunOf(arg);
    Gun* second = _secondGun.Get();
    // The second gun's shot plays the left-hand state, any other sender the normal one. The start
    // time of 0 plays the state from its beginning, so quick shots each restart it.
    if (engine::Animator* animator = bind->Animator.Get())
        animator->Play(second && shooter == second ? "FireL" : "Fire", -1, 0.0f);
    if (Gun* gun = _curGun.Get()) gun->PlayShootAni();
    if (second) second->PlayShootAni();
}

void FpsArmsMgr::OnPressFireButton(const EventArg& arg) {
    HOTFIX(FpsArmsMgr, OnPressFireButton, arg);
    if (!_canFps) return;
    Gun* pressing = GunOf(arg);
    Gun* second = _secondGun.Get();
    // The second gun's own press is ignored, or it would schedule another press of itself.
    if (!second || pressing == second || !pressing) return;
    _inPress = true;
    // Waiting half the first gun's FireRate places the second gun's shots between the first one's:
    // a value of 0.2 gives a wait of 0.1 s.
    engine::Routines::Start(*_master, DelayPressSecondGun(pressing->FireRate() * 0.5f));
}

engine::Routine FpsArmsMgr::DelayPressSecondGun(float seconds) {
    HOTFIX_ROUTINE(FpsArmsMgr, DelayPressSecondGun, seconds);
    // The routine runs on the hero, which owns this manager: it stops with it.
    co_await engine::WaitSeconds(seconds);
    // A release, a reload, a Reset or leaving first person during the wait cancels the press. The
    // second gun is looked up only now, since it may have changed meanwhile.
    if (!_inPress || !InFps) co_return;
    if (Gun* second = _secondGun.Get()) second->PressFireButton();
}

void FpsArmsMgr::OnReleaseFireButton(const EventArg& arg) {
    HOTFIX(FpsArmsMgr, OnReleaseFireButton, arg);
    if (!_canFps) return;
    Gun* second = _secondGun.Get();
    // The second gun's own release is skipped, so the call below cannot lead back into this
    // handler's work.
    if (!second || GunOf(arg) == second) return;
    // Cancels a press still waiting in DelayPressSecondGun; without it, a short tap would leave
    // the second gun firing after the release.
    _inPress = false;
    second->ReleaseFireButton();
    // For a sniper gun, letting go of the trigger is followed by an explicit shot.
    if (auto* sniper = dynamic_cast<SnipeGun*>(second)) sniper->Shoot();
}

void FpsArmsMgr::OnStartReload(const EventArg& arg) {
    HOTFIX(FpsArmsMgr, OnStartReload, arg);
    Gun* second = _secondGun.Get();
    if (!second) return;
    // The sender is not checked, so a reload of either gun lets go of the second one's trigger and
    // drops a waiting press. It takes a new press of the first gun to fire it again.
    _inPress = false;
    second->ReleaseFireButton();
}
