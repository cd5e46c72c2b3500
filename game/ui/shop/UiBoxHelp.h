#pragma once
// The help page of the shop's box strip.
//
//   XUI_Manager::Show<UiBoxHelp>(nullptr);

#include "game/ui/shop/UiHelpBase.h"

class UiBoxHelp : public UiHelpBase {
    ENGINE_COMPONENT(UiBoxHelp, UiHelpBase)
public:
    EButtonType GetButtonType() override;
};
