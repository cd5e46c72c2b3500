/*
 * Heals the carrier at each start and then periodically from OnUpdate. Both paths go through
 * DoCure, which works out the layered factor, turns it into hit points with CureAmount, shows the
 * tip and applies the heal. _lastCureTime links the two paths, so the start heal also begins the
 * waiting time.
 */
#include "game/buffs/effects/BuffCureAttr.h"

#include <optional>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffCureAttr) { r.Nested<BuffCureAttr::Param>(); }
ENGINE_REGISTER(BuffCureAttr::Param) {
    r.Field("Interval", &BuffCureAttr::Param::Interval);
    r.Field("CureFactor", &BuffCureAttr::Param::CureFactor);
    r.Field("BanHurtNumber", &BuffCureAttr::Param::BanHurtNumber);
}

float BuffCureAttr::Param::GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip) {
    HOTFIX(BuffCureAttr::Param, GetCureFactor, buffDeploy, master, layerCount, noEquip);
    // CureFactor 0.02 at 3 layers with 0.01 from Equip gives 0.07 of the base maximum.
    return Equip(buffDeploy, master, noEquip) + CureFactor * static_cast<float>(layerCount);
}

std::string BuffCureAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                         int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffCureAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {engine::ToString(Interval),
                   XUI_Utility::ToPercent(GetCureFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

int64_t BuffCureAttr::CureAmount(float factor, Creature* master) {
    HOTFIX_STATIC(BuffCureAttr, CureAmount, factor, master);
    if (!master) return 0;
    // A factor of 0.25 on 1010 hit points gives 252.5, so 252 are healed. The float conversion
    // also rounds large maxima: 16777217 becomes 16777216.
    return engine::TruncToI64(factor * static_cast<float>(master->AttrMgr()->GetOriginMaxHp()));
}

void BuffCureAttr::CureTip(Creature* master, const char* key, int64_t amount) {
    HOTFIX_STATIC(BuffCureAttr, CureTip, master, key, amount);
    UiHurtNumberX::CreateBuffTips(master, Param::Format(G::R(key), {XUI_Utility::TransNumTo_K_M(amount)}),
                                  UiHurtNumberX::CureColor, 0, 0);
}

void BuffCureAttr::DoCure() {
    HOTFIX(BuffCureAttr, DoCure);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    const float f = p->GetCureFactor(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers(), false);
    const int64_t amount = CureAmount(f, master);
    // The flag hides only the tip; the heal below happens either way. The tip shows the calculated
    // amount, before CureHp has handled it.
    if (p->BanHurtNumber == 0) CureTip(master, "恢复+{0}", amount);
    master->AttrMgr()->CureHp(amount, GetAttacker(), false, true, 0, std::nullopt);
}

void BuffCureAttr::SetExtraParam() {
    HOTFIX(BuffCureAttr, SetExtraParam);
    float v = 0;
    // v is reused for both reads, which works because each value is taken only after its own read
    // succeeds.
    if (ReadDynamicParam(EBuffAttrParam::Interval, v)) EditParams<Param>().Interval = v;
    if (ReadDynamicParam(EBuffAttrParam::CureFactor, v)) EditParams<Param>().CureFactor = v;
}

void BuffCureAttr::BeforeStart() {
    HOTFIX(BuffCureAttr, BeforeStart);
    DoCure();
    // Stamped after the start heal so that the first periodic heal waits a full Interval instead
    // of following at once.
    _lastCureTime = engine::Time::GameTime();
}

void BuffCureAttr::OnUpdate() {
    HOTFIX(BuffCureAttr, OnUpdate);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p || master->InDie()) return;
    const float now = engine::Time::GameTime();
    // The comparison is strict, so exactly Interval seconds is not yet enough. An Interval of 0
    // heals on each update in which game time has moved on.
    if (now - _lastCureTime > p->Interval) {
        DoCure();
        // Taking now, not the old time plus Interval, means a long frame yields one heal and no
        // catch-up. With Interval 2 and a last heal at 10, an update at 12.5 heals and the next
        // heal comes after 14.5.
        _lastCureTime = now;
    }
}
