#pragma once
// Enemy units, as far as the scene flow uses them: the stand-in class lives with
// the other behaviour stand-ins until the enemies subsystem owns it.

#include "game/config/DeployBehaviours.h"
