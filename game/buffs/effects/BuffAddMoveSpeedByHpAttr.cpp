/*
 * Derives a move speed bonus from lost hit points and keeps it for OnCalcMonsterMoveSpeed to
 * return. OnHpChange refreshes the stored factor, using Steps for the count and GetAddFactor for
 * the value of one step; the description uses the same pair for a fully emptied bar. Rows with an
 * unusable step size give no bonus and are logged once each through a set shared by all buffs of
 * this kind.
 */
#include "game/buffs/effects/BuffAddMoveSpeedByHpAttr.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

namespace {

// The rows already warned about: one warning per row.
std::set<int32_t>& WarnedRows() {
    // The set is built on first use and lasts until the program ends, so a row already reported
    // stays quiet for later buffs too.
    static std::set<int32_t> rows;
    return rows;
}

}  // namespace

ENGINE_REGISTER(BuffAddMoveSpeedByHpAttr) { r.Nested<BuffAddMoveSpeedByHpAttr::Param>(); }
ENGINE_REGISTER(BuffAddMoveSpeedByHpAttr::Param) {
    r.Field("Factor", &BuffAddMoveSpeedByHpAttr::Param::Factor);
    r.Field("HpPercent", &BuffAddMoveSpeedByHpAttr::Param::HpPercent);
}

float BuffAddMoveSpeedByHpAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    bool noEquip) {
    HOTFIX(BuffAddMoveSpeedByHpAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

int64_t BuffAddMoveSpeedByHpAttr::Param::Steps(float lostShare) const {
    HOTFIX(BuffAddMoveSpeedByHpAttr::Param, Steps, lostShare);
    if (HpPercent <= 0) return 0;
    // A lost share of 0.7 with HpPercent 0.2 is 3.5, which counts as 3 steps.
    return engine::TruncToI64(lostShare / HpPercent);
}

std::string BuffAddMoveSpeedByHpAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddMoveSpeedByHpAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // A share of 1 stands for the whole bar, so this is the upper end of the bonus: 0.1 per step
    // with HpPercent 0.25 gives 0.4.
    const float most = GetAddFactor(buffDeploy, master, layerCount, noEquip) * static_cast<float>(Steps(1.0f));
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(most, 0)});
}

float BuffAddMoveSpeedByHpAttr::OnCalcMonsterMoveSpeed() {
    HOTFIX(BuffAddMoveSpeedByHpAttr, OnCalcMonsterMoveSpeed);
    return _moveSpeedFactor;
}

void BuffAddMoveSpeedByHpAttr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(BuffAddMoveSpeedByHpAttr, OnHpChange, master, currHp, fullHp);
    Param* p = ParamsAs<Param>();
    // Without parameters the stored values stay as they were, unlike in the case below, which
    // clears them.
    if (!p) return;
    // A step of 0 or less, or no full hit points, has no steps: rows must give positive values.
    if (p->HpPercent <= 0 || fullHp <= 0) {
        // Buffs without a row fall back to id 0 and therefore share a single warning.
        const int32_t rowId = MasterBuff && MasterBuff->Deploy ? MasterBuff->Deploy->id : 0;
        // The insert reports true only for an id not yet in the set, so one call both tests and
        // records. Hit point changes can come often, and without this each would log again.
        if (WarnedRows().insert(rowId).second)
            engine::Log::Warning("BuffAddMoveSpeedByHpAttr: HpPercent and full hit points must be above 0, buff " +
                                 std::to_string(rowId));
        _lostHpPercent = 0;
        _moveSpeedFactor = 0;
        return;
    }
    _lostHpPercent = (fullHp - currHp) / fullHp;
    // The whole sum is multiplied by the steps, equipment included: (0.1 + 0.05 x 2) x 3 = 0.6.
    _moveSpeedFactor = p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) *
                       static_cast<float>(p->Steps(_lostHpPercent));
}

void BuffAddMoveSpeedByHpAttr::SetExtraParam() {
    HOTFIX(BuffAddMoveSpeedByHpAttr, SetExtraParam);
    float v = 0;
    // The stored speed factor is not touched here; a new Factor takes part from the next
    // OnHpChange.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}
