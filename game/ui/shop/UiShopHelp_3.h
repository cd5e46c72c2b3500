#pragma once
// Help page 3 of the shop panes, opened by a pane whose row names it.

#include "game/ui/shop/UiHelpBase.h"

class UiShopHelp_3 : public UiHelpBase {
    ENGINE_COMPONENT(UiShopHelp_3, UiHelpBase)
public:
    EButtonType GetButtonType() override;
};
