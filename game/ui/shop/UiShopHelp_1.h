#pragma once
// Help page 1 of the shop panes, opened by a pane whose row names it.

#include "game/ui/shop/UiHelpBase.h"

class UiShopHelp_1 : public UiHelpBase {
    ENGINE_COMPONENT(UiShopHelp_1, UiHelpBase)
public:
    EButtonType GetButtonType() override;
};
