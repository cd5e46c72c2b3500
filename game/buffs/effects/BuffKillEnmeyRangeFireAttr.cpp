/*
 * Turns a kill into a delayed bomb at the place where the victim stood. AfterKilledEnemy fixes
 * position, damage and settings at the moment of the kill, then loads the model; the load callback
 * creates the object and passes those values to DeadBombModel, which carries on from there.
 * GetDamageFactor serves both the damage and the description.
 */
#include "game/buffs/effects/BuffKillEnmeyRangeFireAttr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/explosives/DeadBombModel.h"

ENGINE_REGISTER(BuffKillEnmeyRangeFireAttr) { r.Nested<BuffKillEnmeyRangeFireAttr::Param>(); }
ENGINE_REGISTER(BuffKillEnmeyRangeFireAttr::Param) {
    using P = BuffKillEnmeyRangeFireAttr::Param;
    r.Field("DamageFactor", &P::DamageFactor);
    r.Field("BuffId", &P::BuffId);
    r.Field("BuffDuration", &P::BuffDuration);
    r.Field("BuffInterval", &P::BuffInterval);
    r.Field("Effect", &P::Effect);
    r.Field("WaitSec", &P::WaitSec);
    r.Field("BombModel", &P::BombModel);
}

float BuffKillEnmeyRangeFireAttr::Param::GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                         bool noEquip) {
    HOTFIX(BuffKillEnmeyRangeFireAttr::Param, GetDamageFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

int64_t BuffKillEnmeyRangeFireAttr::Param::GetTotalDamage(BuffDeploy* buffDeploy, Creature* master,
                                                          int32_t layerCount) {
    HOTFIX(BuffKillEnmeyRangeFireAttr::Param, GetTotalDamage, buffDeploy, master, layerCount);
    if (!master) return 0;
    // DamageFactor 0.25 at 3 layers with no bonus and an attack of 200 gives 0.75 x 200 = 150; a
    // fraction is cut off. The product is a float, so above 16,777,216 not every whole number can
    // be represented.
    return engine::TruncToI64(GetDamageFactor(buffDeploy, master, layerCount, false) *
                              static_cast<float>(master->GetAtkSource()));
}

std::string BuffKillEnmeyRangeFireAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                       int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffKillEnmeyRangeFireAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(GetDamageFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffKillEnmeyRangeFireAttr::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                                  EDamageType damageType) {
    HOTFIX(BuffKillEnmeyRangeFireAttr, AfterKilledEnemy, killedCreature, damageParam, damageType);
    BuffAttr::AfterKilledEnemy(killedCreature, damageParam, damageType);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!engine::IsAlive(killedCreature) || !master || !p) return;
    // Asked after the other checks, so a kill that cannot leave a bomb does not touch the
    // interval.
    if (!_createInterval.NextTime()) return;
    // Taken now, as the killed creature may no longer exist when the model has loaded.
    const engine::Vector3 pos = killedCreature->Center();
    // Layers, bonus and attack count as they are at the kill; changes during loading or the wait
    // do not alter this bomb.
    const int64_t total = p->GetTotalDamage(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers());
    const engine::Ref<Creature> owner(master);
    const uint64_t uid = master->UniqueId;
    // A full copy, so the callback needs neither this effect nor its params, both of which may
    // have changed or gone by the time it runs.
    const Param bomb = *p;
    ResourcesDatabase::Load(p->BombModel, [owner, uid, pos, total, bomb](engine::AssetPtr asset) {
        Creature* m = owner.Get();
        // The id check keeps a master object reused for another creature from becoming the bomb's
        // owner; the bomb is then dropped silently.
        if (!m || m->UniqueId != uid) return;
        engine::GameObject* go = ResourcesDatabase::Instantiate(asset);
        if (!go) {
            Dbg::LogError("kill fire bomb not loaded: " + bomb.BombModel);
            return;
        }
        auto* model = go->AddComponent<DeadBombModel>();
        model->Init(m, bomb.Effect, pos, bomb.WaitSec, total, bomb.BuffId, bomb.BuffDuration, bomb.BuffInterval);
    });
}
