/*
 * Registers the ShotGun component; its firing code is Gun's own.
 */
#include "game/weapons/guns/ShotGun.h"

ENGINE_REGISTER_COMPONENT(ShotGun) {}
