/*
 * Requests one flame effect at each set-up and drives it every frame: shown at the muzzle while
 * firing, then shrunk away after a delay. The press, release and reset hooks only set a flag;
 * AlwaysUpdate combines it with the human's state and does the showing and hiding. ReleaseEffect
 * bumps the ticket, so a flame that arrives late is destroyed instead of attached.
 */
#include "game/weapons/guns/FireFlameGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/guns/GunMuzzleMgr.h"

ENGINE_REGISTER_COMPONENT(FireFlameGun) { r.Nested<FireFlameGun::Param>(); }
ENGINE_REGISTER(FireFlameGun::Param) { r.Field("Line", &FireFlameGun::Param::Line); }

void FireFlameGun::OnInit() {
    HOTFIX(FireFlameGun, OnInit);
    Gun::OnInit();
    // Must run before the ticket is copied below, since it bumps the ticket; it also drops the
    // flame of an earlier set-up.
    ReleaseEffect();
    engine::Ref<FireFlameGun> self = this;
    const int32_t ticket = _loadTicket;
    EffectFactory::CreateEffect(
        ParamsAs<Param>().Line,
        [self, ticket](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            FireFlameGun* gun = self.Get();
            if (!gun || gun->_loadTicket != ticket) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            gun->_lineEffect = effect;
            effect->GetGameObject()->SetActive(false);
            gun->_inited = true;
        },
        false, std::nullopt, false);
}

void FireFlameGun::PressFireButtonImpl() {
    HOTFIX(FireFlameGun, PressFireButtonImpl);
    Gun::PressFireButtonImpl();
    _inFire = true;
}

void FireFlameGun::ReleaseFireButtonImpl() {
    HOTFIX(FireFlameGun, ReleaseFireButtonImpl);
    Gun::ReleaseFireButtonImpl();
    _inFire = false;
}

void FireFlameGun::ResetStatus() {
    HOTFIX(FireFlameGun, ResetStatus);
    Gun::ResetStatus();
    _inFire = false;
}

void FireFlameGun::AlwaysUpdate() {
    HOTFIX(FireFlameGun, AlwaysUpdate);
    Gun::AlwaysUpdate();
    if (!_inited) return;
    Effect* flame = _lineEffect.Get();
    if (!flame) return;
    bool show = _inFire;
    // Changing guns or reloading hides the flame even with the flag set, and it returns by itself
    // if the flag is still set afterwards.
    if (Human) show = show && !Human->StateMgr()->Has(EChrState::ChangingGun) && !Human->StateMgr()->InReload();
    engine::Transform* t = flame->GetGameObject()->GetTransform();
    if (show) {
        flame->GetGameObject()->SetActive(true);
        KillTween();
        // A shrink that ended or was cut short leaves a smaller scale behind, so full size is set
        // again.
        t->SetLocalScale(engine::Vector3(1, 1, 1));
        const engine::Vector3 toward = MuzzleMgr()->ShootToward();
        if (toward.SqrMagnitude() > 0) t->SetRotation(engine::Quaternion::LookRotation(toward));
        t->SetPosition(GameUtility::TransFpsCameraPosToWorldCameraPos(Human ? Human->GetCreature() : nullptr,
                                                                      MuzzleMgr()->MuzzlePos()));
    } else if (_inShow) {
        // Reached only in the first frame after showing ended, because _inShow is updated below.
        // Restarting the delay every frame would keep the shrink from ever starting.
        KillTween();
        engine::Ref<FireFlameGun> self = this;
        engine::Ref<Effect> ref = flame;
        _tween2 = engine::Tweens::DelayedCall(HumanIsSelf() ? 0.1f : 0.4f, [self, ref] {
            FireFlameGun* gun = self.Get();
            Effect* effect = ref.Get();
            if (!gun || !effect) return;
            engine::Transform* ft = effect->GetGameObject()->GetTransform();
            // Kept in its own member so that KillTween can also stop a shrink that this delayed
            // call has already begun.
            gun->_tween3 = engine::Tweens::Scale(ft, 0.0f, 0.2f).SetLink(effect->GetGameObject()).OnComplete([ref] {
                if (Effect* e = ref.Get()) e->GetGameObject()->SetActive(false);
            });
        });
        _tween2.SetLink(flame->GetGameObject());
    }
    _inShow = show;
}

void FireFlameGun::KillTween() {
    HOTFIX(FireFlameGun, KillTween);
    // Completing the shrink here would run its callback and hide a flame that a new press is
    // showing.
    _tween2.Kill(false);
    _tween3.Kill(false);
}

void FireFlameGun::ReleaseEffect() {
    HOTFIX(FireFlameGun, ReleaseEffect);
    ++_loadTicket;
    _inited = false;
    KillTween();
    if (Effect* effect = _lineEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    _lineEffect = nullptr;
    _inShow = false;
}

void FireFlameGun::OnPreDestroy() {
    HOTFIX(FireFlameGun, OnPreDestroy);
    Gun::OnPreDestroy();
    ReleaseEffect();
}
