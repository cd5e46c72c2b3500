#pragma once
// The season help page: the text lives in the template; opening it is logged as the
// season help click.

#include "game/ui/shop/UiHelpBase.h"

class UiSeasonHelp : public UiHelpBase {
    ENGINE_COMPONENT(UiSeasonHelp, UiHelpBase)
public:
    EButtonType GetButtonType() override;
};
