#pragma once
// A rocket-pack flyer: moved by code (not by animation) and without gravity, so its
// horizontal moves keep its height.

#include "game/enemies/MonsterHuman.h"

class MonsterHumanFlyRocket : public MonsterHuman {
    ENGINE_COMPONENT(MonsterHumanFlyRocket, MonsterHuman)
public:
    class Param : public MonsterHuman::Param {
        ENGINE_TYPE(Param, MonsterHuman::Param)
    };

    // The unit's parameter object as a flyer's; null for none or another class.
    Param* Params() const;

    void InitAlways(bool enableRigibody) override;
    void OnLateUpdate() override;
};
