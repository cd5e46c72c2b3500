/*
 * Switches on automatic attack and target choice in the shared mission record, then asks both HUD
 * buttons to show, so they run with the flags already set.
 */
#include "game/hero/ConsumeItem_AutoAtk.h"

#include "engine/script/Hotfix.h"
#include "game/missions/MissionDataMgr.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"

ENGINE_REGISTER(ConsumeItem_AutoAtk) { r.Family("ConsumeItem"); }

void ConsumeItem_AutoAtk::OnInit() {
    HOTFIX(ConsumeItem_AutoAtk, OnInit);
    MissionDataMgr::Data().AutoAttack = true;
    MissionDataMgr::Data().AutoChoose = true;
    UiAutoAttackBtn::TryShow();
    UiAutoSelectBtn::TryShow();
}
