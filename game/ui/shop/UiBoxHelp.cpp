/*
 * Supplies the button type that UiHelpBase records at each opening.
 */
#include "game/ui/shop/UiBoxHelp.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiBoxHelp) {}

EButtonType UiBoxHelp::GetButtonType() {
    HOTFIX(UiBoxHelp, GetButtonType);
    return EButtonType::Shop_Help_Box;
}
