/*
 * Finds where a gun's muzzle is, turns that into a shot vector and runs the muzzle flash. Init
 * caches the muzzle transform and requests the row's flash, which arrives through a callback and
 * is kept hidden. PlayMuzzle then shows that same effect again for each shot, unless a trigger on
 * the carrier names another effect to play instead. The callbacks hold a reference to the gun and
 * reach this object through it, because the gun may be gone when an effect arrives.
 */
#include "game/weapons/guns/GunMuzzleMgr.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/GunDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunSlotBind.h"

namespace {

void PlaceAt(Effect* effect, engine::Transform* muzzle) {
    if (muzzle) effect->GetGameObject()->GetTransform()->SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
}

}  // namespace

// Can run again on the same gun: the old flash is dropped before a new one is requested. Without a
// row or a flash name no effect is held, and PlayMuzzle then shows only what a trigger names.
void GunMuzzleMgr::Init() {
    HOTFIX(GunMuzzleMgr, Init);
    engine::Transform* muzzle = _gun->SlotBind ? _gun->SlotBind->Muzzle.Get() : nullptr;
    _muzzle = muzzle ? muzzle : _gun->TransForm();
    DropFlash();
    GunMuzzleDeploy* row = _gun->Deploy ? _gun->Deploy->MuzzleDeploy() : nullptr;
    if (!row || row->MuzzleFlash.empty()) return;
    engine::Ref<Gun> gun = _gun;
    EffectFactory::CreateEffect(
        row->MuzzleFlash,
        [gun](Effect* effect) {
            Gun* g = gun.Get();
            if (!engine::IsAlive(effect)) return;
            if (!g) {
                // With the gun gone nothing else would own the new effect, so it is destroyed
                // here.
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            GunMuzzleMgr* mgr = g->MuzzleMgr();
            // Two Init calls in quick succession can both deliver an effect. Dropping the one
            // already held leaves a single flash, the last to arrive.
            mgr->DropFlash();
            mgr->_muzzleFlash = effect;
            GameObjectTools::SetActiveSafe(effect->GetGameObject(), false);
        },
        false, std::nullopt, false);
}

engine::Transform* GunMuzzleMgr::MuzzleTrans() {
    HOTFIX(GunMuzzleMgr, MuzzleTrans);
    if (engine::Transform* t = _muzzle.Get()) return t;
    return _gun->TransForm();
}

engine::Vector3 GunMuzzleMgr::MuzzlePos() {
    HOTFIX(GunMuzzleMgr, MuzzlePos);
    engine::Transform* t = MuzzleTrans();
    return t ? t->Position() : engine::Vector3();
}

// With the muzzle at (0, 1, 0) and the aim point at (0, 1, 10) the result is (0, 0, 10), so its
// length is the distance to the target. Code that needs a pure direction has to normalise it.
engine::Vector3 GunMuzzleMgr::ShootToward() {
    HOTFIX(GunMuzzleMgr, ShootToward);
    const engine::Vector3 from = MuzzlePos();
    IHuman* human = _gun->Human;
    if (!human) {
        if (MonsterBase* master = _gun->Master.Get(); engine::IsAlive(master)) {
            Creature* enemy = master->GetMaxhatredEnemy();
            if (!engine::IsAlive(enemy)) {
                engine::Transform* t = MuzzleTrans();
                return t ? t->Forward() : engine::Vector3::Forward;
            }
            engine::Transform* aim = enemy->GetCommSlotObj(CommonSlot::AutoAttackAim);
            const engine::Vector3 point = aim ? aim->Position() : enemy->Center();
            return point - from;
        }
        Creature* hero = GamePlayer::ActiveCharacter();
        // A gun with neither a human nor a living monster aims at the player's active character.
        // If that is not alive either, the result is the zero vector.
        return (engine::IsAlive(hero) ? hero->Center() : from) - from;
    }
    if (human->CheckIsSelf() && CameraMain::HasTarget()) return CameraMain::TargetHit() - from;
    return human->Target() - from;
}

engine::Vector3 GunMuzzleMgr::SetShootToward() {
    HOTFIX(GunMuzzleMgr, SetShootToward);
    if (useMainGunToward) {
        engine::Transform* t = _gun->TransForm();
        return t ? t->Forward() : engine::Vector3::Forward;
    }
    return ShootToward();
}

void GunMuzzleMgr::PlayMuzzle() {
    HOTFIX(GunMuzzleMgr, PlayMuzzle);
    const bool self = _gun->Human && _gun->Human->CheckIsSelf();
    const int32_t layer = self ? Layers::CharacterFps : Layers::Default;
    if (_gun->Human) {
        Creature* creature = _gun->Human->GetCreature();
        // A name from the trigger replaces the row's flash for this shot only. That effect is
        // created anew and set to destroy itself, while the cached flash stays untouched.
        const std::string name = creature ? creature->Trigger()->OnCheckChangeMuzzle(_gun) : std::string();
        if (!name.empty()) {
            engine::Ref<Gun> gun = _gun;
            EffectFactory::CreateEffect(
                name,
                [gun, layer](Effect* effect) {
                    if (!engine::IsAlive(effect)) return;
                    GameObjectTools::SetLayer(effect->GetGameObject()->GetTransform(), layer);
                    effect->Play(nullptr, true);
                    effect->AutoDestory(true);
                    if (Gun* g = gun.Get()) PlaceAt(effect, g->MuzzleMgr()->MuzzleTrans());
                },
                false, std::nullopt, false);
            return;
        }
    }
    Effect* flash = _muzzleFlash.Get();
    if (!flash) return;
    GameObjectTools::SetLayer(flash->GetGameObject()->GetTransform(), layer);
    // The flash rests inactive between shots, so it is activated before Play and hidden again by
    // the finish action.
    GameObjectTools::SetActiveSafe(flash->GetGameObject(), true);
    // One finish action for every gun: hide the flash again.
    flash->Play(
        [](Effect* f) {
            if (engine::IsAlive(f)) GameObjectTools::SetActiveSafe(f->GetGameObject(), false);
        },
        true);
    PlaceAt(flash, MuzzleTrans());
}

void GunMuzzleMgr::Reset() {
    HOTFIX(GunMuzzleMgr, Reset);
    DropFlash();
}

void GunMuzzleMgr::DropFlash() {
    HOTFIX(GunMuzzleMgr, DropFlash);
    if (Effect* flash = _muzzleFlash.Get()) EffectFactory::DestroyEffect(flash, 0);
    // Cleared even when the effect has already been destroyed elsewhere, so a repeated call finds
    // nothing to drop.
    _muzzleFlash = nullptr;
}
