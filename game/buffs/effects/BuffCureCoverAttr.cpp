/*
 * Runs a timer that repairs the cover the hero is using at the moment of each pulse. OnUpdate owns
 * the timing and DoCureCover owns the lookup and the repair, so the cover is fetched afresh each
 * time and never stored. The amount handed over is a share, not hit points.
 */
#include "game/buffs/effects/BuffCureCoverAttr.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/missions/objects/SceneCover.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffCureCoverAttr) { r.Nested<BuffCureCoverAttr::Param>(); }
ENGINE_REGISTER(BuffCureCoverAttr::Param) {
    r.Field("CureFactor", &BuffCureCoverAttr::Param::CureFactor);
    r.Field("Interval", &BuffCureCoverAttr::Param::Interval);
}

float BuffCureCoverAttr::Param::GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              bool noEquip) {
    HOTFIX(BuffCureCoverAttr::Param, GetCureFactor, buffDeploy, master, layerCount, noEquip);
    // With CureFactor 0.03, 2 layers and 0.04 from Equip, one pulse repairs 0.1 of the cover.
    return Equip(buffDeploy, master, noEquip) + CureFactor * static_cast<float>(layerCount);
}

std::string BuffCureCoverAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffCureCoverAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {BuffEffectText::Number(Interval),
                   XUI_Utility::ToPercent(GetCureFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffCureCoverAttr::SetExtraParam() {
    HOTFIX(BuffCureCoverAttr, SetExtraParam);
    float v = 0;
    // Each value is replaced only if its own read succeeds, so Interval and CureFactor can be
    // overridden separately.
    if (ReadDynamicParam(EBuffAttrParam::Interval, v)) EditParams<Param>().Interval = v;
    if (ReadDynamicParam(EBuffAttrParam::CureFactor, v)) EditParams<Param>().CureFactor = v;
}

void BuffCureCoverAttr::BeforeStart() {
    HOTFIX(BuffCureCoverAttr, BeforeStart);
    Creature* master = GetMaster();
    // The message does not stop the buff. On a carrier that is no Character, DoCureCover simply
    // returns at every pulse.
    if (!master || !master->CheckIsSelf()) Dbg::LogError("BuffCureCoverAttr 只能给LocalCharacter使用");
}

void BuffCureCoverAttr::OnUpdate() {
    HOTFIX(BuffCureCoverAttr, OnUpdate);
    Param* p = ParamsAs<Param>();
    const float interval = p ? p->Interval : 0;
    const float now = engine::Time::GameTime();
    // Equality still waits: with Interval 5 and a last pulse at 20, an update at 25 does nothing
    // and one just after it repairs.
    if (now - _lastCureTime <= interval) return;
    DoCureCover();
    // The time moves on even when DoCureCover found no cover, so a hero who takes cover between
    // pulses waits for the next one.
    _lastCureTime = now;
}

void BuffCureCoverAttr::DoCureCover() {
    HOTFIX(BuffCureCoverAttr, DoCureCover);
    auto* hero = dynamic_cast<Character*>(GetMaster());
    Param* p = ParamsAs<Param>();
    if (!hero || !p) return;
    SceneCover* cover = hero->CurrCover();
    // Having no cover is a normal state during play, so it passes without a log entry.
    if (!cover) return;
    cover->Cure(p->GetCureFactor(MasterBuff ? MasterBuff->Deploy : nullptr, hero, Layers(), false));
}
