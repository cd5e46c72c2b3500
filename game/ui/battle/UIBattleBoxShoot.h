#pragma once
// The box-shooting mode's battle HUD.
// A bare view until its owner builds it: the mission HUD opens it through the view
// manager, and it shows nothing of its own.

#include "game/ui/framework/XUI_Instance.h"

class UIBattleBoxShoot : public XUI_Instance {
    ENGINE_COMPONENT(UIBattleBoxShoot, XUI_Instance)
};
