/*
 * Runs the guns one human carries: a map from slot to gun, and MasterGun, the one in hand. Guns
 * arrive from GunFactory through a callback, are bound and stored in their slot, and go back to
 * the factory when replaced or destroyed. LogicSwitchGun hides the held gun and lets ChangeMgr
 * draw the next; Update moves the draw, the reload and the firing on each frame. Throwing and
 * dying work on a copy of the model without its Gun component. The creation and draw callbacks
 * check a weak token taken from _alive, which Release replaces.
 */
#include "game/weapons/guns/GunMgr.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/config/CameraDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/platform/BattleLogMgr.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunFactory.h"

ENGINE_REGISTER(GunMgr) {}

GunMgr::GunMgr(IHuman* owner) : Human(owner) {
    GunList[EEquipSlot::Weapon1] = nullptr;
    GunList[EEquipSlot::Weapon2] = nullptr;
    GunList[EEquipSlot::WeaponTemporary] = nullptr;
}

// The owner pointer alone is not enough: its creature can be dead or destroyed while Human is
// still set.
bool GunMgr::HumanAlive() {
    HOTFIX(GunMgr, HumanAlive);
    return Human && engine::IsAlive(Human->GetCreature());
}

Gun* GunMgr::GetGunByIndex(EEquipSlot slot) {
    HOTFIX(GunMgr, GetGunByIndex, slot);
    // Uses find, since operator[] would insert an empty slot; an absent slot and a gun destroyed
    // elsewhere both come back as null.
    auto it = GunList.find(slot);
    return it == GunList.end() ? nullptr : it->second.Get();
}

EEquipSlot GunMgr::GetMasterGunSlot() {
    HOTFIX(GunMgr, GetMasterGunSlot);
    Gun* master = MasterGun.Get();
    // Weapon1 is also the answer when nothing is held or the held gun is in no slot, so it does
    // not prove that Weapon1 is in hand.
    if (!master) return EEquipSlot::Weapon1;
    for (auto& [slot, gun] : GunList)
        if (gun.Get() == master) return slot;
    return EEquipSlot::Weapon1;
}

int32_t GunMgr::GetCurBulletCount() {
    HOTFIX(GunMgr, GetCurBulletCount);
    Gun* gun = MasterGun.Get();
    // With no gun in hand the count is 0, the same as for an empty clip.
    return gun ? gun->ClipCount() : 0;
}

int32_t GunMgr::GetGunMaxClip() {
    HOTFIX(GunMgr, GetGunMaxClip);
    Gun* gun = MasterGun.Get();
    return gun ? gun->MaxClipCount() : 0;
}

bool GunMgr::MasterGunInReload() {
    HOTFIX(GunMgr, MasterGunInReload);
    Gun* gun = MasterGun.Get();
    return gun && gun->ClipMgr()->InReloadState;
}

bool GunMgr::InChangingGun() {
    HOTFIX(GunMgr, InChangingGun);
    // While this state is set, Update leaves the held gun's reload and fire alone.
    return Human && Human->StateMgr()->Has(EChrState::ChangingGun);
}

void GunMgr::UpdateGunProperty(std::shared_ptr<GunData> gunData, EEquipSlot slot) {
    HOTFIX(GunMgr, UpdateGunProperty, gunData, slot);
    if (Gun* gun = GetGunByIndex(slot)) gun->InitGunProperty(std::move(gunData));
}

// ---- Equipping ----

void GunMgr::InitGun(const std::map<EEquipSlot, std::shared_ptr<GunData>>& guns) {
    HOTFIX(GunMgr, InitGun, guns);
    if (!Human) return;
    // Entries without data or a row are skipped. As isPickUp is false, the first gun to arrive
    // while nothing is held becomes the held one, and the rest are stored hidden.
    for (const auto& [slot, data] : guns)
        if (data && data->GunDeploy) EquipGun(data->GunDeploy->id, slot, data, false, nullptr);
    if (Human->CheckIsSelf()) {
        auto it = guns.find(EEquipSlot::Weapon2);
        if (it != guns.end() && it->second) BattleLogMgr::OnSecondGunInit(it->second->ItemId);
    }
}

void GunMgr::EquipGun(int32_t gunId, EEquipSlot slotIndex, std::shared_ptr<GunData> gunData, bool isPickUp,
                      std::function<void(Gun*)> loadFinished) {
    // The work happens in the callback, once the factory delivers the gun. The slot's old gun goes
    // back first, then one of three cases applies: another gun is in hand, the held gun itself was
    // replaced by a pick-up, or the hand is empty and the new gun is shown at once.
    HOTFIX(GunMgr, EquipGun, gunId, slotIndex, gunData, isPickUp, loadFinished);
    std::weak_ptr<bool> alive = _alive;
    const int32_t skin = gunData ? gunData->SkidTableId : 0;
    GunFactory::CreateGun(
        gunId, skin,
        [this, alive, gunId, slotIndex, gunData, isPickUp, loadFinished = std::move(loadFinished)](Gun* gun) {
            // The manager was released or destroyed while the gun was loading. No member may be
            // touched, and the gun goes back to the factory because nobody else owns it.
            if (alive.expired()) {
                if (gun) GunFactory::DestroyGun(gun);
                return;
            }
            // Checked before the slot is touched, so a failed creation leaves the old gun in
            // place.
            if (!gun) {
                Dbg::LogError("CreateGun Error GunObject is Null, GunId:" + std::to_string(gunId));
                return;
            }
            // A pick-up into the held slot still counts as changing a held gun: the new one
            // is drawn over its take-out time once the old one went back to the factory.
            bool heldThisSlot = false;
            if (Gun* old = GetGunByIndex(slotIndex)) {
                if (MasterGun.Get() == old) {
                    heldThisSlot = true;
                    // The reload is stopped and MasterGun cleared before the old gun is pooled, so
                    // the manager does not keep driving a gun that another owner may receive.
                    old->ClipMgr()->StopReload();
                    MasterGun = nullptr;
                }
                GunFactory::DestroyGun(old);
            }
            gun->BindGun(Human);
            // Hidden until the cases below decide whether it is the gun to show.
            gun->SetActiveSafe(false);
            gun->InitGunProperty(gunData);
            GunList[slotIndex] = gun;
            // Weapon2 starts with the row's sumClipCount as its bullet count; the other slots keep
            // what InitGunProperty gave them.
            if (slotIndex == EEquipSlot::Weapon2 && gun->Deploy)
                gun->ClipMgr()->SetBulletCount(gun->Deploy->sumClipCount);
            // Another slot's gun is in hand. With Weapon1 held, equipping Weapon2 without a
            // pick-up only stores it, hidden, while a pick-up hides Weapon1 and draws the new gun.
            // The held gun's reload stops in both cases.
            if (Gun* held = MasterGun.Get()) {
                held->ClipMgr()->StopReload();
                if (!isPickUp) {
                    Human->AddGunWords(slotIndex);
                    if (loadFinished) loadFinished(gun);
                    // The gun in hand did not change, so the first-person arms need no reload.
                    return;
                }
                held->SetActiveSafe(false);
                MasterGun = gun;
                ChangeMgr.TakeOut(gun, nullptr, gunData ? gunData->TakeOutTime : 0);
            } else if (heldThisSlot && isPickUp) {
                // MasterGun was cleared above, so heldThisSlot is the one remaining sign that this
                // slot was in hand.
                MasterGun = gun;
                ChangeMgr.TakeOut(gun, nullptr, gunData ? gunData->TakeOutTime : 0);
            } else {
                MasterGun = gun;
                gun->SetActiveSafe(true);
            }
            Human->AddGunWords(slotIndex);
            if (Human->CheckIsSelf()) {
                // The arms may finish loading later, so the gun is kept as a Ref and loadFinished
                // can receive null. The event goes out before loadFinished runs.
                engine::Ref<Gun> made = gun;
                LoadFpsArms([made, loadFinished] {
                    GameEventCenter::Send("LocalCharacterEquipGun");
                    if (loadFinished) loadFinished(made.Get());
                });
            } else if (loadFinished) {
                loadFinished(gun);
            }
        });
}

// ---- Switching ----

void GunMgr::LogicSwitchGun(EEquipSlot index, std::function<void()> finished, bool noTakeoutTime) {
    // Puts away the held gun, makes the slot's gun the master at once and finishes the change when
    // the draw ends. The slot may be the one already held: ThrowOutGun uses that to bring the
    // hidden gun back.
    HOTFIX(GunMgr, LogicSwitchGun, index, finished, noTakeoutTime);
    auto it = GunList.find(index);
    // A slot that holds no gun is refused like a missing key: the draw's completion would
    // read the clip of a gun that is not there.
    if (it == GunList.end() || !it->second) {
        // The refusal comes before any change, so the held gun stays in hand, and finished is not
        // called.
        Dbg::LogError("LogicSwitchGun ERROR, index = null:" + std::string(engine::EnumName(index)));
        return;
    }
    Gun* next = it->second.Get();
    if (Gun* held = MasterGun.Get()) {
        // The held gun is cleaned up while it is still MasterGun, so its reload or firing state
        // does not carry over to its next use.
        held->ClipMgr()->StopReload();
        held->OnSwitchOut();
        held->ResetStatus();
        held->SetActiveSafe(false);
    }
    Human->OnSwitchGun(index);
    MasterGun = next;
    // The draw takes no time on request or when the gun has no data to read a time from.
    const float time = noTakeoutTime || !next->GunData ? 0.0f : next->GunData->TakeOutTime;
    engine::Ref<Gun> ref = next;
    std::weak_ptr<bool> alive = _alive;
    ChangeMgr.TakeOut(
        next,
        [this, alive, ref, finished = std::move(finished)] {
            Gun* gun = ref.Get();
            // The draw ends some frames later, when the manager may be released or the gun
            // destroyed; finished is then dropped.
            if (alive.expired() || !gun) return;
            // A gun drawn with an empty clip starts reloading by itself, if it has bullets left.
            if (gun->ClipCount() < 1) ManuaReload(gun);
            gun->OnSwitchIn();
            // For the local player finished is handed on to the arms change; for others
            // LoadFpsArms runs it straight away.
            LoadFpsArms(finished);
        },
        time);
    if (Human->CheckIsSelf() && index == EEquipSlot::Weapon2) BattleLogMgr::OnSecondGunSwitch();
}

void GunMgr::OnEmptyBullet(Gun* gun) {
    HOTFIX(GunMgr, OnEmptyBullet, gun);
    if (!gun) return;
    // An empty Weapon2 gives way to Weapon1, and an empty temporary weapon is also destroyed. A
    // gun in another slot is left as it is.
    if (gun == GetGunByIndex(EEquipSlot::Weapon2)) LogicSwitchGun(EEquipSlot::Weapon1, nullptr, false);
    else if (gun == GetGunByIndex(EEquipSlot::WeaponTemporary)) DestroyTemporaryWeapon(false, EEquipSlot::Weapon1);
}

void GunMgr::DestroyTemporaryWeapon(bool throwGun, EEquipSlot targetSlot) {
    HOTFIX(GunMgr, DestroyTemporaryWeapon, throwGun, targetSlot);
    Gun* temp = GetGunByIndex(EEquipSlot::WeaponTemporary);
    if (!temp) return;
    engine::Ref<Gun> ref = temp;
    // The gun goes back only from the switch's completion. While it is MasterGun, LogicSwitchGun
    // still calls it to stop its reload and reset it, so it has to exist until then.
    auto release = [ref] {
        if (Gun* g = ref.Get()) GunFactory::DestroyGun(g);
    };
    std::weak_ptr<bool> alive = _alive;
    if (throwGun) {
        // The slot is emptied after the throw, not before: ThrowOutGun ends by asking
        // GetMasterGunSlot for the held gun's slot, and with the entry gone it would get Weapon1.
        ThrowGun(false, 1, 5, [this, alive, targetSlot, release] {
            if (alive.expired()) return;
            GunList[EEquipSlot::WeaponTemporary] = nullptr;
            LogicSwitchGun(targetSlot, release, false);
        });
        return;
    }
    GunList[EEquipSlot::WeaponTemporary] = nullptr;
    LogicSwitchGun(targetSlot, release, false);
}

// ---- Throwing and dropping ----

void GunMgr::ThrowGun(bool autoReload, float damageFac, float radius, std::function<void()> onFinished) {
    // Throws a copy and keeps the real gun, hidden, until ThrowOutGun draws it again. For anyone
    // but the living local player with a gun in hand nothing happens, and onFinished is not
    // called.
    HOTFIX(GunMgr, ThrowGun, autoReload, damageFac, radius, onFinished);
    Gun* held = MasterGun.Get();
    if (!held || !HumanAlive() || !Human->CheckIsSelf()) return;
    ThirdPersonController* controller = Human->ActionController();
    if (controller) controller->ThrowObject();
    engine::GameObject* copy = ResourcesDatabase::Instantiate(held->GetGameObject());
    if (!copy) return;
    // The copy is just a model to fly; its Gun component is removed at once so that it does not
    // act as a second gun.
    if (Gun* g = copy->GetComponent<Gun>()) engine::Object::DestroyNow(g);
    copy->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
    // Behind cover on the left, the copy starts from the Grenades slot instead of the MainGun
    // slot.
    const bool left = controller && controller->NearCover && controller->CoverInLeft;
    Creature* creature = Human->GetCreature();
    engine::Transform* hand = creature->GetCommSlotObj(left ? CommonSlot::Grenades : CommonSlot::MainGun);
    // Without that slot object the copy hangs on the creature itself.
    copy->GetTransform()->SetParent(hand ? hand : creature->TransForm(), false);
    copy->GetTransform()->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion::Identity);
    // Set here and cleared by ThrowOutGun when the copy leaves the hand.
    Human->StateMgr()->Set(EChrState::ThrowGun, true);
    engine::Routines::Start(*creature, ThrowOutGun(copy, autoReload, damageFac, radius, std::move(onFinished)));
    SetGunActive(false);
}

engine::Routine GunMgr::ThrowOutGun(engine::Ref<engine::GameObject> gunObj, bool autoReload, float damageFac,
                                    float radius, std::function<void()> onFinished) {
    HOTFIX_ROUTINE(GunMgr, ThrowOutGun, gunObj, autoReload, damageFac, radius, onFinished);
    // The routine runs on the owner's creature, so the manager lives as long as it runs.
    ThirdPersonController* controller = Human->ActionController();
    // The copy stays in the hand for the controller's throw time, or 0.3 seconds without a
    // controller.
    co_await engine::WaitSeconds(controller ? controller->GetThrowWaitTime() : 0.3f);
    engine::GameObject* copy = gunObj.Get();
    // Cleared even if the copy is gone, or the human would stay in the throwing state.
    Human->StateMgr()->Set(EChrState::ThrowGun, false);
    if (copy) {
        copy->GetTransform()->SetParent(nullptr);
        engine::Transform* near = CameraMain::Near();
        engine::Vector3 dir = near ? near->Forward()
                                   : (Human->TransForm() ? Human->TransForm()->Forward() : engine::Vector3::Forward);
        // A downward look is flattened and then lifted a little. A forward of (0, -0.6, 0.8)
        // becomes (0, 0.2, 0.8), and after normalising the push is about (0, 7.3, 29.1), of length
        // 30.
        if (dir.y < 0) dir.y = 0;
        dir.y += 0.2f;
        Physics_Mgr* body = Physics_GameObject::AddPhysicsMgr(copy);
        if (body) {
            body->drag(1);
            body->AddForce(dir.Normalized() * 30.0f, engine::ForceMode::Impulse);
        }
    }
    co_await engine::WaitSeconds(0.1f);
    // Fetched again because the copy can be destroyed during the wait. The collider is added only
    // now, when the push has had a tenth of a second to carry the copy away from the hand.
    if ((copy = gunObj.Get()) != nullptr) {
        copy->AddComponent<engine::BoxCollider>();
        if (Physics_Mgr* body = Physics_GameObject::GetPhysicsMgr(copy)) {
            IHuman* human = Human;
            body->onColliderEnter = [human, gunObj, damageFac, radius](const engine::ContactInfo& contact,
                                                                       Physics_Mgr*) {
                Creature* creature = human ? human->GetCreature() : nullptr;
                if (engine::IsAlive(creature)) {
                    const engine::Vector3 point = contact.contacts.empty() ? gunObj.Get()->GetTransform()->Position()
                                                                           : contact.contacts[0].point;
                    const std::string effect = BattleEffectDeploy::GetPath(6).value_or("");
                    // Attack times factor, with the fraction cut off: 125 at a factor of 1.5 gives
                    // 187.
                    const int64_t damage = engine::TruncToI64(static_cast<float>(creature->GetAtkSource()) * damageFac);
                    creature->DoExplosionDamage(point, radius, effect, damage, EDamageType::ThrowGunExplosion, nullptr);
                }
                // The copy goes at its first contact, even when the thrower is dead and no damage
                // is dealt.
                if (engine::GameObject* go = gunObj.Get()) engine::Object::Destroy(go);
            };
        }
    }
    if (Gun* held = MasterGun.Get(); held && autoReload) {
        GunClipMgr* clip = held->ClipMgr();
        // The clip gains what CostClip returns, not what was asked for: with 12 of 30 loaded it
        // asks for 18, and if 10 come back it adds 10.
        const int32_t taken = clip->CostClip(clip->MaxClipCount() - clip->ClipCount());
        clip->AddClipCount(taken, true);
        clip->IsHighDamageClip = false;
    }
    // Switching to the gun's own slot shows it again after ThrowGun hid it. onFinished follows
    // last, because it may empty that slot and switch elsewhere.
    LogicSwitchGun(GetMasterGunSlot(), nullptr, false);
    if (onFinished) onFinished();
}

engine::Routine GunMgr::DieDropGun(engine::Vector3 force) {
    // Drops a copy of the held gun where it is and hides the real one. After the wait the routine
    // uses just its own Ref to the copy and no member of the manager.
    HOTFIX_ROUTINE(GunMgr, DieDropGun, force);
    Gun* held = MasterGun.Get();
    if (!held) co_return;
    engine::GameObject* made = ResourcesDatabase::Instantiate(held->GetGameObject());
    if (!made) co_return;
    if (Gun* g = made->GetComponent<Gun>()) engine::Object::DestroyNow(g);
    engine::Transform* t = made->GetTransform();
    t->SetLocalScale(engine::Vector3(1, 1, 1));
    // The pose is taken from the held gun, so the copy appears exactly where the gun was.
    t->SetPositionAndRotation(held->TransForm()->Position(), held->TransForm()->Rotation());
    t->SetParent(GameScene::Root());
    GameObjectTools::SetLayer(t, Layers::Entity);
    held->SetActiveSafe(false);
    engine::Ref<engine::GameObject> copy = made;
    if (Physics_Mgr* body = Physics_GameObject::AddPhysicsMgr(made)) {
        body->mass(10);
        body->AddRelativeTorqueOnFly(engine::Vector3(engine::Random::Range(10.0f, 40.0f),
                                                     engine::Random::Range(40.0f, 80.0f),
                                                     engine::Random::Range(10.0f, 40.0f)));
        // Only the direction of force counts, as it is normalised; the strength is random, 30 to
        // 60 along it plus 30 to 40 upwards.
        body->AddForce(force.Normalized() * engine::Random::Range(30.0f, 60.0f) +
                           engine::Vector3::Up * engine::Random::Range(30.0f, 40.0f),
                       engine::ForceMode::Impulse);
    }
    co_await engine::WaitSeconds(0.1f);
    if (engine::GameObject* go = copy.Get()) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        // A fixed box, longest along z, is used for every gun model.
        box->SetSize(engine::Vector3(0.1f, 0.2f, 1.0f));
        box->SetCenter(engine::Vector3(0, 0, 0.2f));
    }
    // The dropped copy is removed after five seconds; the Ref makes this harmless if it has gone
    // earlier.
    engine::Tweens::DelayedCall(
        5.0f,
        [copy] {
            if (engine::GameObject* go = copy.Get()) engine::Object::Destroy(go);
        },
        true);
}

// ---- Aiming, trigger, reloads ----

void GunMgr::StartAiming() {
    HOTFIX(GunMgr, StartAiming);
    // A repeated call does nothing, so the gun gets one StartAiming for each time the state is
    // entered.
    if (!Human || Human->StateMgr()->Has(EChrState::Aiming)) return;
    if (Gun* gun = MasterGun.Get()) gun->StartAiming();
    if (Creature* creature = Human->GetCreature())
        creature->TurnToTargetImmediate(GameUtility::GetTargetForward(Human->Target(), Human));
    Human->StateMgr()->Set(EChrState::Aiming, true);
}

void GunMgr::EndAiming() {
    HOTFIX(GunMgr, EndAiming);
    if (!Human || !Human->StateMgr()->Has(EChrState::Aiming)) return;
    // The state is cleared before the gun is told, so code reached from the gun's EndAiming
    // already sees the human as not aiming.
    Human->StateMgr()->Set(EChrState::Aiming, false);
    if (Gun* gun = MasterGun.Get()) gun->EndAiming();
}

void GunMgr::StartFire() {
    HOTFIX(GunMgr, StartFire);
    Gun* gun = MasterGun.Get();
    if (!gun || !Human) return;
    ::StateMgr* state = Human->StateMgr();
    if (!state->CanShoot()) return;
    // A human other than the local player must have ActionInAiming. The local player fires at once
    // with a gun that does not use aim time; with one that does, ActionInAiming or being out of
    // cover is needed.
    bool allowed;
    if (!Human->CheckIsSelf()) {
        allowed = state->Has(EChrState::ActionInAiming);
    } else if (!gun->Deploy || !gun->Deploy->bUseAimTime) {
        allowed = true;
    } else {
        ThirdPersonController* controller = Human->ActionController();
        allowed = state->Has(EChrState::ActionInAiming) || (controller && controller->IsOutCover());
    }
    if (allowed) gun->PressFireButton();
}

void GunMgr::StopFire() {
    HOTFIX(GunMgr, StopFire);
    // There is no state check here, unlike in StartFire, so the trigger can be let go even after
    // shooting has become forbidden.
    if (Gun* gun = MasterGun.Get()) gun->ReleaseFireButton();
}

void GunMgr::CancelShoot() {
    HOTFIX(GunMgr, CancelShoot);
    if (Gun* gun = MasterGun.Get()) gun->CancelShoot();
}

void GunMgr::ManuaReload(Gun* gun) {
    HOTFIX(GunMgr, ManuaReload, gun);
    // Begins a reload that UpdateMasterGun then carries on frame by frame, whereas AutoReload
    // moves the bullets at once.
    if (gun && gun->ClipMgr()->GetRemainBullet() > 0) gun->ClipMgr()->StartReload(true, true);
}

void GunMgr::AutoReload(Gun* gun) {
    HOTFIX(GunMgr, AutoReload, gun);
    if (!gun) return;
    GunClipMgr* clip = gun->ClipMgr();
    const int32_t max = clip->MaxClipCount();
    // Nothing to load or no room in the clip: return before the high-damage mark is cleared.
    if (clip->GetRemainBullet() < 1 || clip->ClipCount() >= max) return;
    clip->IsHighDamageClip = false;
    // The smaller of what is left and what fits: with 12 bullets left and 10 of 30 loaded, the
    // cost is 12; with 50 left it is 20.
    const int32_t cost = std::min(clip->GetRemainBullet(), max - clip->ClipCount());
    clip->CostClip(cost);
    clip->AddClipCount(cost, true);
}

// ---- Per frame ----

void GunMgr::Update() {
    HOTFIX(GunMgr, Update);
    // Hidden guns are updated here too; the fire and reload step below is for the held one.
    for (auto& [slot, ref] : GunList)
        if (Gun* gun = ref.Get()) gun->UpdateBackend();
    // Runs before the state is read, so a change of state it makes counts in the same frame.
    ChangeMgr.Update(Human);
    if (!InChangingGun()) UpdateMasterGun(MasterGun.Get());
}

void GunMgr::UpdateMasterGun(Gun* gun) {
    HOTFIX(GunMgr, UpdateMasterGun, gun);
    if (!gun) return;
    gun->AlwaysUpdate();
    // A reload in progress takes the frame, so the gun does not fire during it.
    if (!gun->ClipMgr()->UpdateReload()) gun->OnUpdateFire();
}

void GunMgr::LoadFpsArms(std::function<void()> finished) {
    HOTFIX(GunMgr, LoadFpsArms, finished);
    auto* hero = Human && Human->CheckIsSelf() ? dynamic_cast<Character*>(Human->GetCreature()) : nullptr;
    // Humans without first-person arms have nothing to load, so finished still runs, but
    // immediately.
    if (!hero) {
        if (finished) finished();
        return;
    }
    // Every carried gun is bound back to the third-person body before the arms change to the held
    // one.
    for (auto& [slot, ref] : GunList)
        if (Gun* gun = ref.Get()) gun->ReBindToTps();
    hero->FpsArmsMgr()->ChangeArms(MasterGun.Get(), std::move(finished));
}

void GunMgr::SetGunActive(bool active) {
    HOTFIX(GunMgr, SetGunActive, active);
    if (Gun* gun = MasterGun.Get()) gun->SetActiveSafe(active);
}

// ---- Reset and clean-up ----

void GunMgr::ResetAllState() {
    HOTFIX(GunMgr, ResetAllState);
    // Aiming ends first, while the held gun can still be told; then each gun is reset, whether in
    // hand or not.
    EndAiming();
    for (auto& [slot, ref] : GunList)
        if (Gun* gun = ref.Get()) gun->ResetStatus();
}

void GunMgr::DestroyGuns() {
    HOTFIX(GunMgr, DestroyGuns);
    // The guns are reset before they go back, so that they do not enter the pool aiming or firing.
    ResetAllState();
    for (auto& [slot, ref] : GunList)
        if (Gun* gun = ref.Get()) GunFactory::DestroyGun(gun);
    // The slots themselves go too; lookups then give null, and EquipGun adds a slot again when it
    // stores a gun.
    GunList.clear();
    MasterGun = nullptr;
}

void GunMgr::Release() {
    HOTFIX(GunMgr, Release);
    Human = nullptr;
    MasterGun = nullptr;
    // The new token expires the weak pointers taken from the old one, so creations and draws still
    // under way do nothing to this manager, while later ones work. Guns are not handed back here;
    // DestroyGuns does that.
    _alive = std::make_shared<bool>(true);
}
