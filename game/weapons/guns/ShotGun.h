#pragma once
// The plain gun under its own name: a shotgun's character comes from its row (bullet
// kind, fire rate, clip).

#include "game/weapons/guns/Gun.h"

class ShotGun : public Gun {
    ENGINE_COMPONENT(ShotGun, Gun)
};
