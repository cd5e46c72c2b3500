/*
 * Registers one shop help page, which identifies itself by button type Shop_Help_1.
 */
#include "game/ui/shop/UiShopHelp_1.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiShopHelp_1) {}

EButtonType UiShopHelp_1::GetButtonType() {
    HOTFIX(UiShopHelp_1, GetButtonType);
    return EButtonType::Shop_Help_1;
}
