/*
 * Supplies the season help page's button type; all other behaviour comes from UiHelpBase.
 */
#include "game/ui/modes/UiSeasonHelp.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiSeasonHelp) {}

EButtonType UiSeasonHelp::GetButtonType() {
    HOTFIX(UiSeasonHelp, GetButtonType);
    return EButtonType::SeasonHelp;
}
