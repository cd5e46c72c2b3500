/*
 * Drains the carrier's hit points at intervals once an endless wave has gone on too long. OnUpdate
 * checks the mode, the add-on row, the wave time and the interval in turn, and DoDecHp works out
 * and applies one loss. _lastCureTime, set by BeforeStart and after each attempt, spaces the
 * losses.
 */
#include "game/buffs/effects/BuffEndlessTimeoutAttr.h"

#include <optional>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffEndlessTimeoutAttr) { r.Nested<BuffEndlessTimeoutAttr::Param>(); }
ENGINE_REGISTER(BuffEndlessTimeoutAttr::Param) {
    r.Field("Interval", &BuffEndlessTimeoutAttr::Param::Interval);
    r.Field("Factor", &BuffEndlessTimeoutAttr::Param::Factor);
}

std::string BuffEndlessTimeoutAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffEndlessTimeoutAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? Format(buffDeploy->desc, {}) : std::string();
}

void BuffEndlessTimeoutAttr::BeforeStart() {
    HOTFIX(BuffEndlessTimeoutAttr, BeforeStart);
    // Without this the interval would be measured from game time 0, not from the start of the
    // buff.
    _lastCureTime = engine::Time::GameTime();
}

void BuffEndlessTimeoutAttr::OnUpdate() {
    HOTFIX(BuffEndlessTimeoutAttr, OnUpdate);
    BuffAttr::OnUpdate();
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p || master->InDie()) return;
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    if (!row || row->SceneType != ESceneType::Endless) return;
    const EndlessAddonDeploy* addon = EndlessMgr::GetAddonDeploy();
    // A delay below 1 switches the drain off for this add-on row.
    if (!addon || addon->delay < 1) return;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // The interval clock is not reset here. With a delay of 60 and an Interval of 5, a buff
    // started with the wave can take its first loss just after second 60, not 65.
    if (!waves || !waves->CurWave || waves->CurWave->CurrTimeSeconds <= addon->delay) return;
    const float now = engine::Time::GameTime();
    if (now - _lastCureTime <= p->Interval) return;
    DoDecHp();
    // Set to now rather than moved on by Interval, so a long frame causes one loss and no catching
    // up. It is also set when DoDecHp took nothing.
    _lastCureTime = now;
}

void BuffEndlessTimeoutAttr::DoDecHp() {
    HOTFIX(BuffEndlessTimeoutAttr, DoDecHp);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    CreatureAttrMgr* attr = master->AttrMgr();
    // The fraction is cut off: a Factor of 0.25 on 1990 base hit points gives 497.5, so 497.
    int64_t loss = engine::TruncToI64(p->Factor * static_cast<float>(attr->GetOriginMaxHp()));
    const int64_t hp = attr->GetCurHp();
    // Keeps one hit point: with 30 left and a loss of 50, 29 are taken. At 1 hit point the loss
    // becomes 0 and the next line returns before any tip is shown.
    if (hp <= loss) loss = hp - 1;
    if (loss < 1) return;
    UiHurtNumberX::CreateBuffTips(master, BuffAttr::Param::Format("{0}", {XUI_Utility::TransNumTo_K_M(-loss)}),
                                  UiHurtNumberX::LocalHurtColor, 0, 0);
    // The loss is passed as a negative cure, with the buff's attacker as its source.
    attr->CureHp(-loss, GetAttacker(), false, false, 0, std::nullopt);
}
