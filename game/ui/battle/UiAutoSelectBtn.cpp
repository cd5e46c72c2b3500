/*
 * Ties the shared switch to auto-select: TryShow stops unless the mission data sets AutoChoose,
 * and the overrides go straight to MissionAutoPlayMgr, so the base class notices when something
 * else starts or stops the mode.
 */
#include "game/ui/battle/UiAutoSelectBtn.h"

#include "engine/script/Hotfix.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"

ENGINE_REGISTER_COMPONENT(UiAutoSelectBtn) {}

void UiAutoSelectBtn::TryShow() {
    HOTFIX_STATIC(UiAutoSelectBtn, TryShow);
    if (!MissionDataMgr::Data().AutoChoose) return;
    ShowTurnedOn<UiAutoSelectBtn>();
}

bool UiAutoSelectBtn::SwitchOn() const {
    HOTFIX(UiAutoSelectBtn, SwitchOn);
    return MissionAutoPlayMgr::AutoSelect;
}

void UiAutoSelectBtn::SetMode(bool on) {
    HOTFIX(UiAutoSelectBtn, SetMode, on);
    if (on) {
        MissionAutoPlayMgr::StartAutoSelect();
    } else {
        MissionAutoPlayMgr::StopAutoSelect();
    }
}
