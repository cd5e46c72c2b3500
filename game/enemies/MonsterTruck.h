#pragma once
// A vehicle enemy: it keeps its heading at the end of a path and leaves a wreck model
// (the row's "dieModel") where it dies, removed 2 s later. It counts the squads it called
// in this life (callTimes).

#include <cstdint>
#include <string>

#include "game/enemies/Monster.h"

class MonsterTruck : public Monster {
    ENGINE_COMPONENT(MonsterTruck, Monster)
public:
    class Param : public Monster::Param {
        ENGINE_TYPE(Param, Monster::Param)
    public:
        // Resource path of the wreck; empty: none.
        std::string dieModel;
    };

    // Seconds the wreck stays.
    static constexpr float WreckLifeTime = 2;

    // The unit's parameter object when it is of this class, else null.
    Param* Params() const;

    void InitAlways(bool enableRigibody) override;
    // Squads called since the spawn; back to 0 at the spawn and at death.
    int32_t callTimes = 0;

    void OnEnterDie(EDamageType type) override;

private:
    // Loads the wreck and places it where the truck died.
    void ShowDieModel();
};
