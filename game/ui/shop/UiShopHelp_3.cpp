/*
 * Registers one shop help page, which identifies itself by button type Shop_Help_3.
 */
#include "game/ui/shop/UiShopHelp_3.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiShopHelp_3) {}

EButtonType UiShopHelp_3::GetButtonType() {
    HOTFIX(UiShopHelp_3, GetButtonType);
    return EButtonType::Shop_Help_3;
}
