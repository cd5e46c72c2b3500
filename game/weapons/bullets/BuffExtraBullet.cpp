/*
 * Runs the hit-scan parent's damage hook first and then sets the number colour, so the colour set
 * here wins; a null record passes through without being written.
 */
#include "game/weapons/bullets/BuffExtraBullet.h"

#include "engine/script/Hotfix.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER_COMPONENT(BuffExtraBullet) { r.Family("Bullet"); }

void BuffExtraBullet::OnGetDamageParam(DamageParam* param) {
    HOTFIX(BuffExtraBullet, OnGetDamageParam, param);
    FpsBullet::OnGetDamageParam(param);
    if (param) param->HurtNumberColor = UiHurtNumberX::ExtraBulletColor;
}

EDamageType BuffExtraBullet::GetDamageType() {
    HOTFIX(BuffExtraBullet, GetDamageType);
    return EDamageType::ExtraBullet;
}
