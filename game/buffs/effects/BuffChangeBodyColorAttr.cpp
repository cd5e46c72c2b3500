/*
 * Turns the carrier's lost hit points into a rim value on its body material. Each hit point change
 * recomputes the value from scratch, so healing moves it back as well and no earlier result is
 * needed. The row sets the size of a step and the change per step, and layers and equipment scale
 * that change.
 */
#include "game/buffs/effects/BuffChangeBodyColorAttr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffChangeBodyColorAttr) { r.Nested<BuffChangeBodyColorAttr::Param>(); }
ENGINE_REGISTER(BuffChangeBodyColorAttr::Param) {
    r.Field("Factor", &BuffChangeBodyColorAttr::Param::Factor);
    r.Field("HpPercent", &BuffChangeBodyColorAttr::Param::HpPercent);
}

float BuffChangeBodyColorAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   bool noEquip) {
    HOTFIX(BuffChangeBodyColorAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

std::string BuffChangeBodyColorAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeBodyColorAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffChangeBodyColorAttr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(BuffChangeBodyColorAttr, OnHpChange, master, currHp, fullHp);
    BuffAttr::OnHpChange(master, currHp, fullHp);
    Param* p = ParamsAs<Param>();
    Creature* carrier = GetMaster();
    // A full value of 0 or less is turned away because it is the divisor for the lost share below.
    if (!p || !carrier || fullHp <= 0) return;
    engine::SkinnedMeshRenderer* mesh = carrier->RootSkinMesh();
    std::shared_ptr<engine::Material> material = mesh ? mesh->GetMaterial() : nullptr;
    if (!material) {
        engine::Log::Warning("BuffChangeBodyColorAttr: the carrier has no body material");
        return;
    }
    _lostHpPercent = (fullHp - currHp) / fullHp;
    // A step of 0 or less has no steps: rows must give a positive one.
    const int64_t steps = p->HpPercent > 0 ? engine::TruncToI64(_lostHpPercent / p->HpPercent) : 0;
    const float factor = p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, carrier, Layers(), false);
    // Only whole steps count. With half the hit points lost and HpPercent 0.2, 2.5 is cut to 2
    // steps; a factor of 0.3 then gives 5 - 0.6 = 4.4.
    float power = 5.0f - factor * static_cast<float>(steps);
    // Replaces the stepped value when practically all is lost. The tolerance absorbs float
    // rounding and also takes in a tiny rest: 5 of 10000 hit points left is a loss of 0.9995 and
    // still gives 10.
    if (std::fabs(_lostHpPercent - 1.0f) < 0.001f) power = 10.0f;
    material->SetFloat(RimPower, power);
}
