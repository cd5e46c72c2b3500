#pragma once
// A unit that puts one item on the ground where it stands: once, or every Interval
// seconds while its last drop is no longer shown (collected, or hidden out of range). It
// never moves, turns or fights, and bullets and bodies pass through it. A wave script
// places it like any enemy, from a monster row of entity class DropItemCreator whose
// extra_param gives the item id and the interval: {"id":1,"Interval":5}.

#include <cstdint>

#include "game/enemies/MonsterBase.h"

class DropItemCreator : public MonsterBase {
    ENGINE_COMPONENT(DropItemCreator, MonsterBase)
public:
    class Param : public MonsterBase::Param {
        ENGINE_TYPE(Param, MonsterBase::Param)
    public:
        // The item row to drop.
        int32_t id = 0;
        // Seconds between drops; 0 or less: one drop, then the unit removes itself.
        float Interval = -1;
    };

    // Game time of the last drop; 0 after the spawn, so the first drop comes at once.
    float _lastCreateTime = 0;
    // Unique id of the last drop's record; 0 before the first.
    int32_t _lastDropItemId = 0;

    // The unit's parameters as a drop creator's; null for another parameter class.
    Param* Params() const;

    // Replaces the unit's whole step: no AI, no skills.
    void OnUpdate() override;
    bool InMove() override;
    bool CanMove() override;
    bool CanTurn() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    void InitAlways(bool enableRigibody) override;
};
