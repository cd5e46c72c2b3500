/*
 * Grants cover rebuilds against a quota that grows with the layers. The used count lives in the
 * buff's ValidCount: OnCheckCanRebuildCover compares it with Limit and spends one, while
 * GetDisabled makes the same comparison without changing it.
 */
#include "game/buffs/effects/BuffRebuildCoverAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/missions/objects/SceneCover.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER(BuffRebuildCoverAttr) { r.Nested<BuffRebuildCoverAttr::Param>(); }
ENGINE_REGISTER(BuffRebuildCoverAttr::Param) { r.Field("WaveUseCount", &BuffRebuildCoverAttr::Param::WaveUseCount); }

std::string BuffRebuildCoverAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffRebuildCoverAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {std::to_string(GetWaveUseCount(layerCount))});
}

int32_t BuffRebuildCoverAttr::Limit() const {
    HOTFIX(BuffRebuildCoverAttr, Limit);
    Param* p = ParamsAs<Param>();
    // Worked out anew on each call, so a change of layers counts at once: WaveUseCount 2 allows 2
    // rebuilds at one layer and 4 at two.
    return p ? p->GetWaveUseCount(Layers()) : 0;
}

bool BuffRebuildCoverAttr::OnCheckCanRebuildCover(SceneCover* cover) {
    HOTFIX(BuffRebuildCoverAttr, OnCheckCanRebuildCover, cover);
    if (!MasterBuff || MasterBuff->ValidCount >= Limit()) return false;
    if (cover && cover->GetGameObject()) {
        UiHurtNumberX::CreateBuffTips(cover->GetTransform(), MasterBuff->Deploy ? MasterBuff->Deploy->name : "",
                                      UiHurtNumberX::CureColor, 32, 0, 0);
    }
    // A yes spends a rebuild, so this is no free query. With a limit of 2, counts 0 and 1 pass and
    // 2 is refused. A null cover skips the tip but still costs one.
    ++MasterBuff->ValidCount;
    return true;
}

void BuffRebuildCoverAttr::OnWaveEnd() {
    HOTFIX(BuffRebuildCoverAttr, OnWaveEnd);
    // The rebuilds hold for the buff's whole life: a wave's end resets nothing.
}

void BuffRebuildCoverAttr::BeforeStart() {
    HOTFIX(BuffRebuildCoverAttr, BeforeStart);
    Creature* master = GetMaster();
    // A wrong carrier is only logged; nothing here removes the effect or switches it off.
    if (!master || !master->CheckIsSelf()) Dbg::LogError("BuffRebuildCoverAttr 只能给LocalCharacter使用");
}

bool BuffRebuildCoverAttr::GetDisabled() {
    HOTFIX(BuffRebuildCoverAttr, GetDisabled);
    return MasterBuff && MasterBuff->ValidCount >= Limit();
}
