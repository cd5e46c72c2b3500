#pragma once
// An animal of the scene (a chicken): shot dead with a bullet it drops 3 to 5 coins and
// tells the hero so; when its wave ends it flies away instead of dying on the spot.

#include <string>

#include "game/enemies/Monster.h"

class MonsterAnimal : public Monster {
    ENGINE_COMPONENT(MonsterAnimal, Monster)
public:
    // The coins of a bullet death: gold drops at the animal, and the tip over the hero.
    void DropCoin();
    bool WaveEndDie() const { return _waveEndDie; }

    void OnPreDestroy() override;
    void InitAlways(bool enableRigibody) override;
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;
    void OnEnterDie(EDamageType type) override;
    void OnWaveEndDie() override;
    // False after a wave-end death: the flight has time to play.
    bool ImmediateDestroy() override;
    void InDead(EDamageType type) override;

private:
    bool _waveEndDie = false;
};
