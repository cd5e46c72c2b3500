/*
 * Ties the shared switch to auto-attack: TryShow stops unless the mission data allows it, and the
 * overrides read and set the mode in MissionAutoPlayMgr, which holds the only state, so other
 * changes show up too.
 */
#include "game/ui/battle/UiAutoAttackBtn.h"

#include "engine/script/Hotfix.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"

ENGINE_REGISTER_COMPONENT(UiAutoAttackBtn) {}

void UiAutoAttackBtn::TryShow() {
    HOTFIX_STATIC(UiAutoAttackBtn, TryShow);
    if (!MissionDataMgr::Data().AutoAttack) return;
    ShowTurnedOn<UiAutoAttackBtn>();
}

bool UiAutoAttackBtn::SwitchOn() const {
    HOTFIX(UiAutoAttackBtn, SwitchOn);
    return MissionAutoPlayMgr::AutoPlay;
}

void UiAutoAttackBtn::SetMode(bool on) {
    HOTFIX(UiAutoAttackBtn, SetMode, on);
    if (on) {
        MissionAutoPlayMgr::StartAutoPlay();
    } else {
        MissionAutoPlayMgr::StopAutoPlay();
    }
}
