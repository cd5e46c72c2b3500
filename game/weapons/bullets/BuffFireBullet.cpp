/*
 * Registers the component in the bullet family and leaves damage records as FpsBullet fills them.
 */
#include "game/weapons/bullets/BuffFireBullet.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(BuffFireBullet) { r.Family("Bullet"); }

void BuffFireBullet::OnGetDamageParam(DamageParam* param) {
    HOTFIX(BuffFireBullet, OnGetDamageParam, param);
    FpsBullet::OnGetDamageParam(param);
}
