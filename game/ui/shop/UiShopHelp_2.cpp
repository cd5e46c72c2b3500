/*
 * Registers one shop help page, which identifies itself by button type Shop_Help_2.
 */
#include "game/ui/shop/UiShopHelp_2.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiShopHelp_2) {}

EButtonType UiShopHelp_2::GetButtonType() {
    HOTFIX(UiShopHelp_2, GetButtonType);
    return EButtonType::Shop_Help_2;
}
