#pragma once
// The fire buff's bullet: a hit-scan shot like the plain one, under its own class name so
// that rows and the buff can tell it apart.

#include "game/weapons/bullets/FpsBullet.h"

class BuffFireBullet : public FpsBullet {
    ENGINE_COMPONENT(BuffFireBullet, FpsBullet)
public:
    void OnGetDamageParam(DamageParam* param) override;
};
