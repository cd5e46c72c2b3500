#pragma once
// A box thrown through the air in the box-shooting mode. Shot, it scores (its row id tells
// the mode which box) and goes at once; landing on the ground, or falling below the hero,
// more than 0.5 s after it was thrown is a miss and it goes too (a cover or a wall it comes
// to rest on counts as the ground).

#include "game/enemies/Monster.h"

namespace engine {
struct ContactInfo;
}

class MonsterBox : public Monster {
    ENGINE_COMPONENT(MonsterBox, Monster)
public:
    // Seconds after the throw during which neither a landing nor the height counts.
    static constexpr float LandGuardSeconds = 0.5f;

    // A miss (unless the mode tests): the mode and the throw-box event are told, and the
    // box is handed to the factory.
    void OnBoxLand();
    float SpawnTime() const { return _spawnTime; }

    void OnEnable() override;
    void OnUpdate() override;
    void OnContactEnter(const engine::ContactInfo& contact) override;
    void OnEnterDie(EDamageType type) override;

private:
    // The row id for the mode and the logs (0 without a row).
    int32_t RowId() const;

    float _spawnTime = 0;
};
