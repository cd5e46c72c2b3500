/*
 * Gives each shot a chance to use another bullet row, and gives shotguns a different muzzle
 * effect. The two hooks are independent: the bullet hook draws a random number against Prob, while
 * the muzzle hook looks at the gun type alone. The description does not use Prob; it follows the
 * bullet row to its first debuff and expresses that debuff's damage relative to the carrier's
 * attack.
 */
#include "game/buffs/effects/BuffChangeFireBulletAttr.h"

#include <exception>
#include <set>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/BulletDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"

ENGINE_REGISTER(BuffChangeFireBulletAttr) { r.Nested<BuffChangeFireBulletAttr::Param>(); }
ENGINE_REGISTER(BuffChangeFireBulletAttr::Param) {
    r.Field("BulletId", &BuffChangeFireBulletAttr::Param::BulletId);
    r.Field("Prob", &BuffChangeFireBulletAttr::Param::Prob);
}

std::string BuffChangeFireBulletAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeFireBulletAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // The burn the fire bullet leaves: its damage as a share of the carrier's attack, and
    // how long it lasts.
    BulletDeploy* bullet = TableMgr::GetDeploy<BulletDeploy>(BulletId);
    // The emptiness test protects the debuffId[0] access below; only the first debuff is
    // described, even if the row lists more.
    if (!bullet || bullet->debuffId.empty()) {
        // insert reports true only the first time an id is seen, so a bad row is logged once per
        // run instead of on every redraw of the text.
        static std::set<int32_t> logged;
        if (logged.insert(BulletId).second)
            Dbg::LogError("BuffChangeFireBulletAttr: bullet row " + std::to_string(BulletId) + " names no debuff");
        return std::string();
    }
    BuffDeploy* burn = TableMgr::GetDeploy<BuffDeploy>(bullet->debuffId[0]);
    if (!burn) return std::string();
    int64_t damage = 0;
    try {
        // The damage is taken from the debuff's own description text, so that text has to begin
        // with the number. stoll reads leading digits and ignores what follows; text that does not
        // start with a number, or a value out of range, throws and counts as 0.
        damage = std::stoll(burn->GetDesc(layerCount, false));
    } catch (const std::exception&) {
        damage = 0;
    }
    const int64_t atk = master ? master->GetAtkSource() : 0;
    // Damage 120 against attack 400 gives 0.3. An attack of 0, which is also used when there is no
    // carrier, gives a share of 0 instead of a division by zero.
    const float share = atk != 0 ? static_cast<float>(static_cast<double>(damage) / static_cast<double>(atk)) : 0.0f;
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(share, 0), BuffEffectText::Number(burn->duration)});
}

int32_t BuffChangeFireBulletAttr::OnCheckChangeBullet(Gun* gun, int32_t oldBulletId) {
    HOTFIX(BuffChangeFireBulletAttr, OnCheckChangeBullet, gun, oldBulletId);
    Param* p = ParamsAs<Param>();
    // 0 is the answer for no replacement, so a BulletId below 1 can never be chosen and no random
    // number is drawn for it.
    if (!p || p->BulletId < 1) return 0;
    return engine::Random::Value() < p->Prob ? p->BulletId : 0;
}

std::string BuffChangeFireBulletAttr::OnCheckChangeMuzzle(Gun* gun) {
    HOTFIX(BuffChangeFireBulletAttr, OnCheckChangeMuzzle, gun);
    // Non-shotguns, and guns without a Deploy row, get an empty path. The params are not
    // consulted, so the answer does not depend on the draw in OnCheckChangeBullet.
    if (!gun || !gun->Deploy || gun->Deploy->GunType != GunType::Shotgun) return std::string();
    return "effect/Muzzle/dandaoyan_sandan_huo.prefab";
}

void BuffChangeFireBulletAttr::SetExtraParam() {
    HOTFIX(BuffChangeFireBulletAttr, SetExtraParam);
    float prob = 0;
    // Prob and BulletId are overridden separately; supplying one leaves the other as configured.
    if (ReadDynamicParam(EBuffAttrParam::Prob, prob)) EditParams<Param>().Prob = prob;
    int32_t bullet = 0;
    if (ReadDynamicParam(EBuffAttrParam::BulletId, bullet)) EditParams<Param>().BulletId = bullet;
}

// BuffAttr::BeforeStart is not called from this override.
void BuffChangeFireBulletAttr::BeforeStart() { HOTFIX(BuffChangeFireBulletAttr, BeforeStart); }
