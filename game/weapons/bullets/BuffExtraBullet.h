#pragma once
// The extra bullet of a buff: a hit-scan shot whose hits count as extra-bullet damage
// (type ExtraBullet) and show their numbers in the extra-bullet colour.

#include "game/weapons/bullets/FpsBullet.h"

class BuffExtraBullet : public FpsBullet {
    ENGINE_COMPONENT(BuffExtraBullet, FpsBullet)
public:
    void OnGetDamageParam(DamageParam* param) override;
    EDamageType GetDamageType() override;
};
