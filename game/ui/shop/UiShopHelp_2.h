#pragma once
// Help page 2 of the shop panes, opened by a pane whose row names it.

#include "game/ui/shop/UiHelpBase.h"

class UiShopHelp_2 : public UiHelpBase {
    ENGINE_COMPONENT(UiShopHelp_2, UiHelpBase)
public:
    EButtonType GetButtonType() override;
};
