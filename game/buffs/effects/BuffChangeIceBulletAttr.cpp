/*
 * Gives each shot a chance to use another bullet row and gives shotguns their own muzzle effect.
 * The bullet hook decides by a random draw against Prob; the muzzle hook decides by gun type and
 * takes no part in that draw. Dynamic values can replace the chance and the bullet row in the
 * params.
 */
#include "game/buffs/effects/BuffChangeIceBulletAttr.h"

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/weapons/guns/Gun.h"

ENGINE_REGISTER(BuffChangeIceBulletAttr) { r.Nested<BuffChangeIceBulletAttr::Param>(); }
ENGINE_REGISTER(BuffChangeIceBulletAttr::Param) {
    r.Field("BulletId", &BuffChangeIceBulletAttr::Param::BulletId);
    r.Field("Prob", &BuffChangeIceBulletAttr::Param::Prob);
}

std::string BuffChangeIceBulletAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeIceBulletAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

int32_t BuffChangeIceBulletAttr::OnCheckChangeBullet(Gun* gun, int32_t oldBulletId) {
    HOTFIX(BuffChangeIceBulletAttr, OnCheckChangeBullet, gun, oldBulletId);
    Param* p = ParamsAs<Param>();
    // Missing params or a BulletId below 1 answer 0, meaning no replacement, before any random
    // number is drawn.
    if (!p || p->BulletId < 1) return 0;
    // The comparison is strict, so a draw equal to Prob keeps the old bullet. Layers play no part:
    // stacking the buff does not raise the chance.
    return engine::Random::Value() < p->Prob ? p->BulletId : 0;
}

std::string BuffChangeIceBulletAttr::OnCheckChangeMuzzle(Gun* gun) {
    HOTFIX(BuffChangeIceBulletAttr, OnCheckChangeMuzzle, gun);
    // The Deploy row is tested before its GunType is read; a gun without one is treated like a
    // non-shotgun.
    if (!gun || !gun->Deploy || gun->Deploy->GunType != GunType::Shotgun) return std::string();
    return "effect/Muzzle/dandaoyan_sandan_bing.prefab";
}

void BuffChangeIceBulletAttr::SetExtraParam() {
    HOTFIX(BuffChangeIceBulletAttr, SetExtraParam);
    float prob = 0;
    if (ReadDynamicParam(EBuffAttrParam::Prob, prob)) EditParams<Param>().Prob = prob;
    int32_t bullet = 0;
    if (ReadDynamicParam(EBuffAttrParam::BulletId, bullet)) EditParams<Param>().BulletId = bullet;
}

void BuffChangeIceBulletAttr::BeforeStart() { HOTFIX(BuffChangeIceBulletAttr, BeforeStart); }
