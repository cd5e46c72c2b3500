/*
 * Adds a layered share to a gun's maximum clip count and, on start, puts the matching number of
 * rounds into the held gun's clip. GetAddFactor is the single source of the share: the max-clip
 * hook, the start-up top-up and the description all go through it. The top-up calls the hook
 * itself, so the added rounds follow the same factor as the enlarged clip. A dynamic value, when
 * there is one, replaces the configured factor in the params.
 */
#include "game/buffs/effects/BuffChangeClipCountAttr.h"

#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/IHuman.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER(BuffChangeClipCountAttr) { r.Nested<BuffChangeClipCountAttr::Param>(); }
ENGINE_REGISTER(BuffChangeClipCountAttr::Param) {
    r.Field("ChangeFactor", &BuffChangeClipCountAttr::Param::ChangeFactor);
}

float BuffChangeClipCountAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   bool noEquip) {
    HOTFIX(BuffChangeClipCountAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // The equipment part is added once and does not scale with layers: a ChangeFactor of 0.25 at 2
    // layers gives 0.5 plus the equipment bonus.
    return Equip(buffDeploy, master, noEquip) + ChangeFactor * static_cast<float>(layerCount);
}

std::string BuffChangeClipCountAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeClipCountAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    // The share shown includes equipment even when noEquip is set; the flag itself only reaches
    // the text as the second argument.
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, false), 0),
                                     noEquip ? "True" : "False"});
}

float BuffChangeClipCountAttr::OnCalcGunMaxClipCount() {
    HOTFIX(BuffChangeClipCountAttr, OnCalcGunMaxClipCount);
    Param* p = ParamsAs<Param>();
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

void BuffChangeClipCountAttr::AfterStart() {
    HOTFIX(BuffChangeClipCountAttr, AfterStart);
    auto* human = dynamic_cast<IHuman*>(GetMaster());
    if (!human || !human->GunMgr()) return;
    Gun* gun = human->GunMgr()->GetMasterGun();
    // The top-up needs a held gun with GunData, since the count is taken from its ClipCount. The
    // temporary weapon is recognised by comparing pointers with the gun in its slot.
    if (!gun || gun == human->GunMgr()->GetGunByIndex(EEquipSlot::WeaponTemporary) || !gun->GunData) return;
    // The share covers the current layers together, not just the newest one. Flooring drops
    // partial rounds: 0.25 of a 30-round clip is 7.5, so 7 are added.
    const int32_t n = engine::TruncToI32(
        std::floor(OnCalcGunMaxClipCount() * static_cast<float>(gun->GunData->ClipCount)));
    gun->ClipMgr()->AddClipCount(n, true);
}

void BuffChangeClipCountAttr::SetExtraParam() {
    HOTFIX(BuffChangeClipCountAttr, SetExtraParam);
    float v = 0;
    // The param is written only when the read succeeds, so the 0 in v never overwrites the
    // configured factor.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().ChangeFactor = v;
}
