#pragma once
// A bandit carrying a hostage: always aiming, walks with its own gait, and makes the
// human units it carries walk in step (its input floats every frame).

#include "game/enemies/MonsterHuman.h"

class MonsterBandit : public MonsterHuman {
    ENGINE_COMPONENT(MonsterBandit, MonsterHuman)
public:
    void InitAlways(bool enableRigibody) override;
    void OnEnterDie(EDamageType type) override;
    // A living bandit that loses its hostage stops aiming and takes the gait of its gun;
    // the hostage stays in the scene.
    void UnBindSonMonster(MonsterBase* son) override;
    void OnUpdate() override;
};
