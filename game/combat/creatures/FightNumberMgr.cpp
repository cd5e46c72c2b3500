/*
 * Adds hero and equipment attributes, applies the hero's percentages and weighs the totals into
 * one score kept in static fields. Init is the entry point, and the hero events lead to it through
 * OnPropsChannged. CalcFightNumber also rewrites the totals, CurrDef and HurtToHpFactor, so
 * calling it is not a pure query.
 */
#include "game/combat/creatures/FightNumberMgr.h"

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/config/AttrConstDeploy.h"
#include "game/kernel/ABMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"

using engine::TruncToI64;

namespace {

// Registered at start-up, so a hero change before the first scene load is heard too (the
// bus builds its map on first use, whatever the order of static initialisation).
const bool listening = [] {
    GameEventCenter::AddListener("OnSwitchHero", &FightNumberMgr::OnPropsChannged);
    GameEventCenter::AddListener("OnHeroLevelUp", &FightNumberMgr::OnPropsChannged);
    return true;
}();

}  // namespace

void FightNumberMgr::Init() {
    HOTFIX_STATIC(FightNumberMgr, Init);
    // Stored before the event goes out, so listeners read the new number.
    CurrFightNumber = CalcFightNumber();
    GameEventCenter::Send("OnFightNumberChange");
}

void FightNumberMgr::OnPropsChannged(const EventArg& arg) {
    HOTFIX_STATIC(FightNumberMgr, OnPropsChannged, arg);
    Init();
}

AttrData FightNumberMgr::GetTotalAttr() {
    HOTFIX_STATIC(FightNumberMgr, GetTotalAttr);
    const AttrData h = HeroDataMgr::GetAttrData();
    const AttrData e = EquipDataMgr::GetAttrData();
    const AttrPercentData p = HeroDataMgr::GetAttrPercentData();
    AttrData t;
    // The percentage covers hero and equipment together: (100 + 50) with AtkPercent 0.5 gives 225.
    t.Atk = TruncToI64((1.0f + p.AtkPercent) * static_cast<float>(h.Atk + e.Atk));
    t.Hp = TruncToI64((1.0f + p.HpPercent) * static_cast<float>(h.Hp + e.Hp));
    t.ReduceDmg = TruncToI64((1.0f + p.ReducePercent) * static_cast<float>(h.ReduceDmg + e.ReduceDmg));
    return t;
}

int64_t FightNumberMgr::CalcFightNumber() {
    HOTFIX_STATIC(FightNumberMgr, CalcFightNumber);
    const AttrData t = GetTotalAttr();
    const FightNumberDeploy* row = FightNumberDeploy::Deploy();
    const FightNumberDeploy none;
    // Without a row, the default values of FightNumberDeploy are used.
    if (!row) row = &none;
    TotalAtk = t.Atk;
    TotalHp = t.Hp;
    TotalReduce = t.ReduceDmg;
    HurtToHpFactor = static_cast<float>(t.Hp) / row->NormalHpDivAtk / static_cast<float>(t.Atk);
    // Group B replaces the computed ratio with a fixed 1.
    if (ABMgr::GetAB() == ABTest_AB::B) HurtToHpFactor = 1.0f;
    // Each part is truncated by itself, so the attack part plus CurrDef equals the returned total
    // exactly; parts of 10.6 and 10.6 give 20, not 21.
    const int64_t a = TruncToI64(row->AtkScore * static_cast<float>(t.Atk));
    const int64_t h = TruncToI64(row->HpScore * static_cast<float>(t.Hp));
    const int64_t r = TruncToI64(row->ReduceScore * static_cast<float>(t.ReduceDmg));
    CurrDef = h + r;
    return a + h + r;
}
