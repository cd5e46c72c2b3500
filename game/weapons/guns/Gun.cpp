/*
 * Carries a gun from its binding to a creature, through the trigger and the timed fire loop, to
 * the bullet and its effects. Presses and releases are filtered by the human's state, OnUpdateFire
 * spaces the tries, and Shoot spends ammo and lets the fight triggers change the bullet.
 * CreateBullet then finishes the shot in a callback, once the bullet exists. Recoil builds up with
 * each shot of the local hero and is eased back in AlwaysUpdate. The helper managers are made on
 * first use, so code that only tears down tests their pointers instead of calling the accessors.
 */
#include "game/weapons/guns/Gun.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BulletDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/PhoneVibrate.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/CartridgeCaseFactroy.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunDisplayMgr.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/GunSlotBind.h"
#include "game/weapons/guns/GunSoundMgr.h"

ENGINE_REGISTER_COMPONENT(Gun) { r.Nested<Gun::Param>(); }
ENGINE_REGISTER(Gun::Param) {}
ENGINE_REGISTER_COMPONENT(GunSlotBind) {
    r.Field("Muzzle", &GunSlotBind::Muzzle);
    r.Field("CartridgeCase", &GunSlotBind::CartridgeCase);
    r.Field("AimLaser", &GunSlotBind::AimLaser);
    r.Field("Grip", &GunSlotBind::Grip);
    r.Field("Animator", &GunSlotBind::Animator);
}

namespace {

// Sniper guns play their own flash and vibrate harder; the class arrives with the gun kinds.
bool IsSniperGun(const Gun* gun) {
    // The lookup runs once, at the first call, and its result is kept even when null, so the
    // SnipeGun type has to be registered before then.
    static const engine::TypeInfo* sniper = Common::GetType("SnipeGun");
    return sniper && gun->GetType().IsA(*sniper);
}

void SetLayerTree(engine::Transform* t, int32_t layer) { GameObjectTools::SetLayer(t, layer); }

}  // namespace

Gun::Gun() = default;
Gun::~Gun() = default;

// ---- Managers ----

GunMuzzleMgr* Gun::MuzzleMgr() {
    HOTFIX(Gun, MuzzleMgr);
    if (!_muzzleMgr) _muzzleMgr = std::make_unique<GunMuzzleMgr>(this);
    return _muzzleMgr.get();
}

GunDisplayMgr* Gun::DisplayMgr() {
    HOTFIX(Gun, DisplayMgr);
    if (!_displayMgr) _displayMgr = std::make_unique<GunDisplayMgr>(this);
    return _displayMgr.get();
}

GunSoundMgr* Gun::SoundMgr() {
    HOTFIX(Gun, SoundMgr);
    if (!_soundMgr) _soundMgr = std::make_unique<GunSoundMgr>(this);
    return _soundMgr.get();
}

GunClipMgr* Gun::ClipMgr() {
    HOTFIX(Gun, ClipMgr);
    if (!_clipMgr) _clipMgr = std::make_unique<GunClipMgr>(this);
    return _clipMgr.get();
}

GunHitRateMgr* Gun::HitRateMgr() {
    HOTFIX(Gun, HitRateMgr);
    if (!_hitRateMgr) _hitRateMgr = std::make_unique<GunHitRateMgr>(this);
    return _hitRateMgr.get();
}

int32_t Gun::ClipCount() {
    HOTFIX(Gun, ClipCount);
    return ClipMgr()->ClipCount();
}

int32_t Gun::MaxClipCount() {
    HOTFIX(Gun, MaxClipCount);
    return ClipMgr()->MaxClipCount();
}

bool Gun::InReload() {
    HOTFIX(Gun, InReload);
    return ClipMgr()->InReloadState;
}

const std::vector<engine::Ref<engine::Renderer>>& Gun::Renderers() {
    HOTFIX(Gun, Renderers);
    // A flag marks the search as done rather than a filled list, so a gun without renderers is not
    // searched again at each call. Inactive children are included; renderers added to the model
    // later are not picked up.
    if (!_renderersCollected) {
        _renderersCollected = true;
        for (engine::Renderer* r : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true))
            _renderers.push_back(r);
    }
    return _renderers;
}

bool Gun::HumanIsSelf() {
    HOTFIX(Gun, HumanIsSelf);
    return Human && Human->CheckIsSelf();
}

FightTriggerMgr* Gun::HumanTrigger() {
    HOTFIX(Gun, HumanTrigger);
    // Null without a human or without a creature; callers take null to mean that no trigger
    // effects apply.
    Creature* creature = Human ? Human->GetCreature() : nullptr;
    return creature ? creature->Trigger() : nullptr;
}

// ---- Set-up ----

void Gun::FirstInit() {
    HOTFIX(Gun, FirstInit);
    InitSlot();
    // Must be noted before SetFpsMode first changes the scale, because leaving first person
    // restores this value.
    _defaultScale = TransForm()->LocalScale();
    Params = Deploy ? Deploy->GetParam() : nullptr;
    SoundMgr()->Init();
    ClipMgr()->Init();
}

void Gun::InitSlot() {
    HOTFIX(Gun, InitSlot);
    SlotBind = GetGameObject()->GetComponent<GunSlotBind>();
    if (!SlotBind)
        Dbg::LogError("GunSlotBind is missing on the gun model, gun id: " + std::to_string(Deploy ? Deploy->id : 0));
}

void Gun::BindGun(IHuman* human) {
    HOTFIX(Gun, BindGun, human);
    Human = human;
    Creature* creature = human ? human->GetCreature() : nullptr;
    if (!creature) {
        // With nobody to hold it, the gun is parked under the scene root and the set-up below is
        // skipped.
        TransForm()->SetParent(GameScene::Root());
        return;
    }
    Bind(creature->GetGunSlot(Deploy ? Deploy->GunType : ::GunType::None));
    // Runs at every bind, not once per gun, so an override has to cope with being set up again.
    OnInit();
    MuzzleMgr()->Init();
    SetLayerTree(TransForm(), creature->GetGameObject()->Layer());
}

void Gun::BindSecondGun(IHuman* human, Gun* masterGun) {
    HOTFIX(Gun, BindSecondGun, human, masterGun);
    Human = human;
    Creature* creature = human ? human->GetCreature() : nullptr;
    if (!creature || !masterGun) {
        TransForm()->SetParent(GameScene::Root());
        return;
    }
    GetGameObject()->SetName("SecondFpsGun");
    // The second gun shares the master's gun data object instead of copying it, while its clip
    // gets counts of its own that start at the master's current values.
    SetGunData(masterGun->GunData);
    ClipMgr()->OnInitSecondGun(masterGun->ClipCount(), masterGun->MaxClipCount(), masterGun->ClipMgr()->BulletCost);
    // Unlike BindGun, this does not use the creature's gun slot: the second gun waits under the
    // scene root and is hidden at the end of the set-up.
    Bind(GameScene::Root());
    OnInit();
    MuzzleMgr()->Init();
    SetLayerTree(TransForm(), creature->GetGameObject()->Layer());
    SetActiveSafe(false);
}

void Gun::InitGunProperty(std::shared_ptr<::GunData> gunData) {
    HOTFIX(Gun, InitGunProperty, gunData);
    SetGunData(gunData);
    // Tests the member, not the argument: when SetGunData refuses the new data, the earlier data
    // stays in place and is applied again.
    if (GunData) ClipMgr()->OnInitGunProperty(*GunData, true);
}

void Gun::SetGunData(std::shared_ptr<::GunData> gunData) {
    HOTFIX(Gun, SetGunData, gunData);
    if (!gunData || !gunData->GunDeploy) {
        Dbg::LogError("Gun SetGunData: the gun data carries no gun row");
        return;
    }
    GunData = std::move(gunData);
    // Read through the member, because the argument is empty after the move above.
    GunType = GunData->GunDeploy->GunType;
    // Turns shots per second into seconds per shot, so 8 becomes 0.125. FireRate() therefore
    // returns an interval, not a rate.
    _fireRate = 1.0f / GunData->FireRate;
}

void Gun::ReBindToTps() {
    HOTFIX(Gun, ReBindToTps);
    // Without a creature the gun stays where it is, but the line below still gives it back its
    // third-person look.
    if (Creature* creature = Human ? Human->GetCreature() : nullptr) Bind(creature->GetGunSlot(GunType));
    SetFpsMode(false);
}

void Gun::SetFpsMode(bool fps) {
    HOTFIX(Gun, SetFpsMode, fps);
    engine::Transform* t = TransForm();
    if (!t) return;
    SetLayerTree(t, fps ? Layers::CharacterFps : Layers::Character);
    const float s = Deploy ? Deploy->FpsGunScale : 1.0f;
    // The first-person scale comes from the gun row and is the same on all three axes; the way
    // back uses the model's own scale noted in FirstInit.
    t->SetLocalScale(fps ? engine::Vector3(s, s, s) : _defaultScale);
    // In first person the shadow comes from the shadow-only copy on the body, so the gun in the
    // arms must not cast a second one.
    for (const engine::Ref<engine::Renderer>& r : Renderers())
        if (engine::Renderer* renderer = r.Get())
            renderer->shadowCastingMode = fps ? engine::ShadowCastingMode::Off : engine::ShadowCastingMode::On;
}

// ---- Trigger ----

void Gun::SetInFire(bool inFire) {
    HOTFIX(Gun, SetInFire, inFire);
    // Set before the check for a human, so that a gun without one can enter and leave the firing
    // state too.
    _inFire = inFire;
    if (!Human) return;
    Human->StateMgr()->Set(EChrState::InFire, inFire);
    if (ThirdPersonController* controller = Human->ActionController()) controller->ShootLoop(inFire);
}

void Gun::PressFireButton() {
    HOTFIX(Gun, PressFireButton);
    if (InReload()) return;
    // Refused before anything is changed, so a blocked press leaves no pressed mark behind, and a
    // later press still counts as the first.
    if (Human && Human->StateMgr()->Has(EChrState::ChangingGun | EChrState::ThrowGun)) return;
    PressFireButtonImpl();
    // This may be called repeatedly while the trigger is held: PressFireButtonImpl runs at every
    // accepted call, PressFireBtnOnce only at the first one until a release.
    if (!_inPressFireBtn) {
        _inPressFireBtn = true;
        PressFireBtnOnce();
    }
}

void Gun::ReleaseFireButton() {
    HOTFIX(Gun, ReleaseFireButton);
    // A release is let through during a reload or a throw, unlike a press; otherwise the firing
    // state would outlast the trigger.
    if (Human && Human->StateMgr()->Has(EChrState::ChangingGun)) return;
    ReleaseFireButtonImpl();
    if (_inPressFireBtn) {
        _inPressFireBtn = false;
        ReleaseFireBtnOnce();
    }
    // Runs even when no press was marked, so an unpaired release also stops the fire, its sound
    // and the recoil.
    ResetStatus();
}

void Gun::CancelShoot() {
    HOTFIX(Gun, CancelShoot);
    ResetStatus();
}

void Gun::PressFireBtnOnce() {
    HOTFIX(Gun, PressFireBtnOnce);
    FightTriggerMgr* triggers = HumanTrigger();
    if (!triggers) return;
    triggers->OnPressFireButton(this);
    if (HumanIsSelf()) GameEventCenter::Send("LocalCharacter_PressFireButton", this);
}

void Gun::ReleaseFireBtnOnce() {
    HOTFIX(Gun, ReleaseFireBtnOnce);
    FightTriggerMgr* triggers = HumanTrigger();
    if (!triggers) return;
    triggers->OnReleaseFireButton(this);
    if (HumanIsSelf()) GameEventCenter::Send("LocalCharacter_ReleaseFireButton", this);
}

float Gun::FireRate() {
    HOTFIX(Gun, FireRate);
    FightTriggerMgr* triggers = HumanTrigger();
    if (!triggers) return _fireRate;
    // The triggers give a speed bonus, which shortens the interval: 0.2 seconds with a bonus of
    // 0.25 becomes 0.2 / 1.25 = 0.16 seconds.
    return _fireRate / (1.0f + triggers->OnCalcFireSpeedFactor(GunType));
}

void Gun::OnUpdateFire() {
    HOTFIX(Gun, OnUpdateFire);
    const float now = engine::Time::GameTime();
    // Time beyond the interval is not carried over, so shots fall on whole frames: an interval of
    // 0.1 seconds with frames of 0.03 fires every 0.12.
    if (!_inFire || now - _timeLastShoot < FireRate()) return;
    TryGunShoot();
    // Stamped also for a refused shot, so that it too waits a full interval.
    _timeLastShoot = now;
}

void Gun::UpdateBackend() {
    HOTFIX(Gun, UpdateBackend);
    ClipMgr()->UpdateBackend();
}

// ---- Shots ----

int64_t Gun::GetAtk() {
    HOTFIX(Gun, GetAtk);
    Creature* creature = Human ? Human->GetCreature() : nullptr;
    return creature ? creature->GetAtk() : 0;
}

float Gun::GetBulletDamageFactor() {
    HOTFIX(Gun, GetBulletDamageFactor);
    return GunData ? GunData->DamageFactor : 1.0f;
}

int32_t Gun::GetBulletId() {
    HOTFIX(Gun, GetBulletId);
    return Deploy ? Deploy->BulletId : 0;
}

void Gun::Shoot() {
    HOTFIX(Gun, Shoot);
    FightTriggerMgr* triggers = HumanTrigger();
    if (Human) {
        if (!Human->StateMgr()->CanShoot()) return;
        // Comes before the ammo check, so this trigger also runs for a try that the clip then
        // refuses; OnShoot below runs only once ammo has been spent.
        if (triggers) triggers->OnBeforeShoot(this);
    }
    if (!ClipMgr()->CostClipBullet()) return;
    int32_t bullet = GetBulletId();
    std::vector<int32_t> debuffIds;
    float debuffChance = 0;
    if (Human) {
        int32_t picked = 0;
        if (triggers) {
            std::optional<std::vector<int32_t>> candidates = triggers->OnCheckChangeBullet(this, bullet);
            if (candidates && !candidates->empty()) {
                // The upper bound is excluded, so the size itself is never drawn; the empty list
                // was ruled out above.
                picked = (*candidates)[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int32_t>(candidates->size())))];
                // A gun that bans swapping keeps its own bullet and takes over only the debuffs of
                // the picked one. Other guns fire the picked bullet itself, so its debuffs are not
                // passed along here.
                if (Deploy && Deploy->BanSwapBullet) {
                    if (BulletDeploy* row = TableMgr::GetDeploy<BulletDeploy>(picked)) {
                        debuffIds = row->debuffId;
                        debuffChance = row->debuffPossible;
                    }
                }
            }
        }
        if (ThirdPersonController* controller = Human->ActionController()) controller->ShootOnce();
        if (triggers) {
            triggers->OnCheckShootExtraBullet(this);
            triggers->OnShoot(this);
        }
        if (HumanIsSelf()) PlayFpsShootAni();
        // Picked is still 0 when no trigger offered a candidate, and then the gun's own bullet is
        // fired.
        if (picked > 0 && !(Deploy && Deploy->BanSwapBullet)) bullet = picked;
    }
    GunShootBase(bullet, 1, debuffIds, debuffChance, nullptr);
}

void Gun::GunShootBase(int32_t bulletId, float damageFactor, const std::vector<int32_t>& debuffIds, float debuffChance,
                       BulletAction action) {
    HOTFIX(Gun, GunShootBase, bulletId, damageFactor, debuffIds, debuffChance, action);
    BulletDeploy* row = TableMgr::GetDeploy<BulletDeploy>(bulletId);
    if (!row) {
        Dbg::LogError("没配子弹,子弹id:" + std::to_string(bulletId) +
                      " gun:" + std::to_string(Deploy ? Deploy->id : 0));
        return;
    }
    // Drawn once per shot and handed on as a plain flag. The strict compare makes a probability of
    // 0 never split.
    const bool split = engine::Random::Range(0.0f, 1.0f) < row->SplitsProbability;
    CreateBullet(bulletId, damageFactor, split, debuffIds, debuffChance, std::move(action));
    // Played at the request, without waiting for the bullet, whose model may still be loading.
    SoundMgr()->PlayFireSound();
}

void Gun::CreateBullet(int32_t bulletId, float damageFactor, bool split, const std::vector<int32_t>& debuffIds,
                       float debuffChance, BulletAction action) {
    HOTFIX(Gun, CreateBullet, bulletId, damageFactor, split, debuffIds, debuffChance, action);
    // The bullet may arrive after the gun is gone, so the callback holds a reference it can test.
    // The split, the debuffs and the shot's own factor are fixed at the request; owner, muzzle
    // position, direction and gun factor are read when the bullet arrives.
    engine::Ref<Gun> self = this;
    BulletFactory::CreateBullet(
        bulletId, this,
        [self, damageFactor, split, debuffIds, debuffChance, action = std::move(action)](BaseBullet* bullet) {
            Gun* gun = self.Get();
            if (!gun || !engine::IsAlive(bullet)) return;
            bullet->NeedSplit = split;
            bullet->SetDebuffInfo(debuffIds, debuffChance);
            bullet->SetDamageCount(gun->GunData ? gun->GunData->BulletCost : 1);
            // A gun without a human takes its owner from Master, so its bullets still get a team.
            Creature* owner = gun->Human ? gun->Human->GetCreature() : gun->Master.Get();
            if (engine::IsAlive(owner)) bullet->SetTeamType(owner->TeamType);
            engine::Vector3 direction = gun->MuzzleMgr()->SetShootToward();
            if (engine::IsAlive(owner) && owner->CreatureType == ::CreatureType::Character) {
                // The hit-rate manager adjusts a character's shot only in auto play, where the
                // nearest monster is passed along, or with a sniper gun. Any other shot of a
                // character keeps the muzzle's direction, while a monster's shot is always
                // adjusted.
                if (MissionAutoPlayMgr::IsAutoPlay())
                    direction = gun->HitRateMgr()->GetShootToward(direction,
                                                                  MissionAutoAttackMgr::nearestMonster.Get());
                else if (gun->GunType == ::GunType::Sniper)
                    direction = gun->HitRateMgr()->GetShootToward(direction, nullptr);
            } else if (engine::IsAlive(owner) && owner->CreatureType == ::CreatureType::Monster) {
                direction = gun->HitRateMgr()->GetShootToward(direction, nullptr);
            }
            float factor = gun->GetBulletDamageFactor();
            // A factor of 0 or less counts as not given. Otherwise the parts multiply: a gun
            // factor of 1.2, a shot factor of 0.5 and a trigger bonus of 0.25 give 1.2 * 0.5 *
            // 1.25 = 0.75.
            if (damageFactor > 0) factor *= damageFactor;
            if (FightTriggerMgr* triggers = gun->HumanTrigger()) factor *= 1.0f + triggers->GetGunBulletFactor(gun);
            bullet->Shoot(gun->MuzzleMgr()->MuzzlePos(), direction, factor);
            gun->PlayShootEffect(bullet);
            gun->OnSelfShoot();
            // Runs last, so the caller's action sees a bullet that has already been shot with its
            // final values.
            if (action) action(bullet);
        });
}

void Gun::PlayShootEffect(BaseBullet* bullet) {
    HOTFIX(Gun, PlayShootEffect, bullet);
    // A muzzle id of 0 turns off both the flash and the ballistic effect.
    if (!Deploy || Deploy->MuzzleId == 0) return;
    if (!IsSniperGun(this)) MuzzleMgr()->PlayMuzzle();
    GunMuzzleDeploy* row = Deploy->MuzzleDeploy();
    std::string ballistic = row ? row->Ballistic : std::string();
    std::string ballisticClass = row ? row->BallisticClass : std::string();
    if (HumanIsSelf() && engine::IsAlive(bullet) && FightTriggerMgr::CheckCanTrigger(bullet->GetDamageType())) {
        const bool hitCover = CheckSelfHitCover();
        const int32_t id = HumanTrigger()->OnCheckChangeGunBallistic(hitCover);
        // A positive id replaces both values together. If its row is missing, both become empty
        // instead of falling back to the gun's own effect.
        if (id > 0) {
            GunMuzzleDeploy* other = TableMgr::GetDeploy<GunMuzzleDeploy>(id);
            ballistic = other ? other->Ballistic : std::string();
            ballisticClass = other ? other->BallisticClass : std::string();
        }
    }
    DisplayMgr()->PlayBallistic(bullet, ballistic, ballisticClass);
}

bool Gun::CheckSelfHitCover() {
    HOTFIX(Gun, CheckSelfHitCover);
    if (!HumanIsSelf()) return false;
    // Without the touch input nothing is known to be under the crosshair.
    if (const MobileOperator* touch = MobileOperator::Instance(); touch && touch->TargetIsCreature) return false;
    engine::RaycastHit hit;
    // The mask holds the CoverMonster layer alone, so objects on other layers do not block the
    // ray.
    if (!engine::Physics::Raycast(MuzzleMgr()->MuzzlePos(), MuzzleMgr()->ShootToward().Normalized(), &hit, 1000,
                                  1 << Layers::CoverMonster, engine::QueryTriggers::Ignore))
        return false;
    return hit.collider && hit.collider->GetGameObject()->Layer() == Layers::CoverMonster;
}

void Gun::OnSelfShoot() {
    HOTFIX(Gun, OnSelfShoot);
    if (!HumanIsSelf()) return;
    SoundMgr()->PlayBounceSound(0.3f);
    CartridgeCaseFactroy::OnShoot(this, SlotBind ? SlotBind->CartridgeCase.Get() : nullptr);
    CalcMainChrRecoilForce();
    // A bullet that arrives after the trigger was let go (its model was still loading) still
    // kicks the view, but nothing is held any more: the kick decays as after a release instead
    // of pushing the view away from its target for good.
    if (!_inFire) CameraMain::StopRecoilForce();
    if (Deploy && Deploy->ShakeSec > 0 && Deploy->ShakeRadius > 0)
        GameUtility::ShakeScreenRandomCircle(Deploy->ShakeSec, Deploy->ShakeRadius);
    // A target under the crosshair's head mark or a sniper gun gives the stronger vibration; other
    // shots give the light one.
    const bool medium = MobileOperator::TargetIsHead || IsSniperGun(this);
    PhoneVibrate::Vibrate(medium ? HapticTypes::MediumImpact : HapticTypes::LightImpact);
}

void Gun::CalcMainChrRecoilForce() {
    HOTFIX(Gun, CalcMainChrRecoilForce);
    GunRecoilDeploy* r = Deploy ? Deploy->RecoilDeploy() : nullptr;
    if (!r) return;
    const int32_t k = _shootedBulletCount;
    const int32_t n = k + 1;
    _shootedBulletCount = n;
    const auto fn = static_cast<float>(n);
    float up = r->up_base;
    float lateral = r->lateral_base;
    float spread = r->accuracy_base;
    // The first shot uses the base values; later ones add the modifier times the shot's number.
    // With up_base 1 and up_modifier 0.1, shots 1, 2 and 3 push up by 1, 1.2 and 1.3. For a pistol
    // only the spread grows this way.
    if (k > 0) {
        spread = r->accuracy_base + r->accuracy_modifier * fn;
        if (GunType != ::GunType::Pistol) {
            up = r->up_base + r->up_modifier * fn;
            lateral = r->lateral_base + r->lateral_modifier * fn;
        }
    }
    // The spread adds up from shot to shot until the row's maximum; AlwaysUpdate draws it back
    // towards zero.
    _accuracyRadius = std::min(_accuracyRadius + spread, r->accuracy_max);
    CameraMain::CalcRecoilForce(_accuracyRadius, up, lateral, r->up_max, r->lateral_max, _lateralLeft,
                                r->recover_smooth, r->stopshoot_smooth);
    // An empty draw range gives its minimum, so a direction_change of 2 or less flips every shot.
    if (engine::Random::Range(0, r->direction_change - 1) == 0) _lateralLeft = !_lateralLeft;
    // Not limited here: AlwaysUpdate clamps the radius before it reaches the camera.
    _aimRadius += r->aim_radius_add;
}

void Gun::ResetRecoilForce() {
    HOTFIX(Gun, ResetRecoilForce);
    // Another hero's gun resets through here as well and must not stop the recoil of the local
    // camera.
    if (Human && !HumanIsSelf()) return;
    // The next shot counts as the first again and kicks with the base values. The spread radius is
    // left alone and fades over the following frames.
    _shootedBulletCount = 0;
    // The draw is 0 or 1, so the sideways kick starts to either side with equal chance.
    _lateralLeft = engine::Random::Range(0, 2) == 0;
    CameraMain::StopRecoilForce();
}

void Gun::AlwaysUpdate() {
    HOTFIX(Gun, AlwaysUpdate);
    if (!HumanIsSelf()) return;
    GunRecoilDeploy* r = Deploy ? Deploy->RecoilDeploy() : nullptr;
    if (!r) return;
    const float dt = engine::Time::DeltaTime();
    // The share of the remaining distance covered in this frame. A speed of 5 at 0.02 seconds
    // removes a tenth of the radius; a 0.5 second frame would give 2.5, and the clamp to 1 makes
    // it land on the target instead of shooting past it.
    const float a = std::clamp(dt * r->accuracy_reocvery_speed, 0.0f, 1.0f);
    _accuracyRadius = _accuracyRadius + (0.0f - _accuracyRadius) * a;
    const float b = std::clamp(dt * r->aim_radius_speed, 0.0f, 1.0f);
    _aimRadius = _aimRadius + (r->aim_radius_base - _aimRadius) * b;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires, even when a row's maximum is less than its base.
    _aimRadius = std::clamp(_aimRadius, r->aim_radius_base, std::max(r->aim_radius_base, r->aim_radius_max));
    CameraMain::SetAimRadius(_aimRadius);
}

float Gun::GetHeadDamageFactor() {
    HOTFIX(Gun, GetHeadDamageFactor);
    float f = Deploy ? Deploy->headDamageFac : 0.0f;
    // The trigger bonus is added, not multiplied: a row factor of 2 with a bonus of 0.5 gives 2.5.
    if (FightTriggerMgr* triggers = HumanTrigger()) f += triggers->OnCalcGunHeadDamageFactor(this);
    return f;
}

void Gun::HeadKillShake() {
    HOTFIX(Gun, HeadKillShake);
    if (Deploy && Deploy->HeadKillShakeSec > 0 && Deploy->HeadKillShakeRadius > 0)
        GameUtility::ShakeScreenRandomCircle(Deploy->HeadKillShakeSec, Deploy->HeadKillShakeRadius);
}

void Gun::PlayFpsShootAni() {
    HOTFIX(Gun, PlayFpsShootAni);
    // Only announced as an event, so a kind that overrides this with an empty body, as
    // FireFlameGun does, sends nothing to the listeners.
    GameEventCenter::Send("LocalCharacterShoot", this);
}

void Gun::PlayShootAni() {
    HOTFIX(Gun, PlayShootAni);
    if (SlotBind && SlotBind->Animator) SlotBind->Animator->Play("Shoot");
}

void Gun::OnStartReload(bool manual) {
    HOTFIX(Gun, OnStartReload, manual);
    if (FightTriggerMgr* triggers = HumanTrigger()) triggers->BeforeGunReload(Human, this, manual);
}

void Gun::OnReloadFinish() {
    HOTFIX(Gun, OnReloadFinish);
    FightTriggerMgr* triggers = HumanTrigger();
    if (!triggers) return;
    triggers->OnReloadFinish(this);
    // Human needs no check of its own, since a trigger manager is found only through him. If he is
    // still in the aiming state after the reload, aiming is started again.
    if (Human->StateMgr()->Has(EChrState::Aiming)) StartAiming();
}

void Gun::ResetStatus() {
    HOTFIX(Gun, ResetStatus);
    // This is reached from releases, cancelled shots and tear-down alike, so each step, and each
    // override, has to accept a gun that is not firing.
    SetInFire(false);
    SoundMgr()->DoStopFire();
    ResetRecoilForce();
}

// ---- Life cycle ----

void Gun::OnCreate() {
    HOTFIX(Gun, OnCreate);
    CommonObject::OnCreate();
    DisplayMgr()->OnCreate();
}

void Gun::OnPreDestroy() {
    HOTFIX(Gun, OnPreDestroy);
    // Done first, while the human is still set, so that the firing state is also taken off him and
    // his controller.
    ResetStatus();
    // Puts back the layer, scale and shadows, so that a gun used again does not start out with its
    // first-person look.
    SetFpsMode(false);
    // The pointers are tested directly because the accessors would create a manager just to reset
    // it.
    if (_clipMgr) _clipMgr->Reset();
    if (_muzzleMgr) _muzzleMgr->Reset();
    CommonObject::OnPreDestroy();
}

void Gun::OnDestroyed() {
    HOTFIX(Gun, OnDestroyed);
    // These managers are all told to release before the first of them is freed, so one that
    // reaches for another through the gun still finds it. After the resets below, an accessor call
    // would build a new manager.
    if (_muzzleMgr) _muzzleMgr->OnRelease();
    if (_soundMgr) _soundMgr->OnRelease();
    if (_displayMgr) _displayMgr->OnRelease();
    if (_clipMgr) _clipMgr->OnRelease();
    _muzzleMgr.reset();
    _soundMgr.reset();
    _displayMgr.reset();
    _clipMgr.reset();
    CommonObject::OnDestroyed();
}
