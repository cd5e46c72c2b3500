/*
 * Starts a gun's bullet trail and reload effect by asking EffectFactory for each and finishing the
 * set-up in a callback, which holds the bullet or gun through a Ref because either may be gone by
 * then.
 */
#include "game/weapons/guns/GunDisplayMgr.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/hero/IHuman.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletEffectAndSoundMgr.h"
#include "game/weapons/guns/Gun.h"

void GunDisplayMgr::PlayBallistic(BaseBullet* bullet, const std::string& ballistic, const std::string& ballisticClass) {
    HOTFIX(GunDisplayMgr, PlayBallistic, bullet, ballistic, ballisticClass);
    if (ballistic.empty() || ballisticClass.empty()) return;
    // The class is resolved before the request, so the callback does not need the name.
    const engine::TypeInfo* type = BulletEffectAndSoundMgr::TrailClassOf(ballisticClass);
    engine::Ref<BaseBullet> target = bullet;
    EffectFactory::CreateEffect(
        ballistic, [target, type](Effect* effect) { BulletEffectAndSoundMgr::StartTrail(effect, type, target.Get()); },
        false, std::nullopt, false);
}

void GunDisplayMgr::PlayReloadEffect() {
    HOTFIX(GunDisplayMgr, PlayReloadEffect);
    GunDeploy* row = _gun->Deploy;
    GunCartridgeDeploy* cartridge = row ? row->CartridgeDeploy() : nullptr;
    // A gun without a row, a cartridge row or an effect name plays nothing.
    if (!cartridge || cartridge->ReloadEffect.empty()) return;
    engine::Ref<Gun> gun = _gun;
    EffectFactory::CreateEffect(
        cartridge->ReloadEffect,
        [gun](Effect* effect) {
            Gun* g = gun.Get();
            if (!g || !engine::IsAlive(effect)) return;
            // A gun without a human counts as not the local player's and goes to the Default
            // layer.
            const bool self = g->Human && g->Human->CheckIsSelf();
            GameObjectTools::SetLayer(effect->GetGameObject()->GetTransform(),
                                      self ? Layers::CharacterFps : Layers::Default);
            // The position is copied once; nothing here makes the effect follow the human
            // afterwards.
            if (g->Human && g->Human->TransForm())
                effect->GetGameObject()->GetTransform()->SetPosition(g->Human->TransForm()->Position());
            effect->AutoDestory(true);
        },
        false, std::nullopt, false);
}
