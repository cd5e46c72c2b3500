#pragma once
// What the enemy-creating events of the wave script share: the level of the current
// wave's enemies and the hand-over of a new unit to its spawn slot.

#include <cstdint>

#include "game/missions/waves/MonsterTriggerData.h"

class MonsterBase;
class MissionBaseRegion;

namespace engine {
class Transform;
}

namespace MonsterCreation {

// The level of the current wave's enemies: 1 without an active mission, a wave manager
// or a current wave (or without the wave's prop row); in an endless mission the stage
// (when endlessStage), else the level of the wave's prop row.
int32_t WaveLevel(bool endlessStage);

// Places a new unit: its extra born height and rotation, path-following stopped, the
// slot's born, fighting and out groups handed to its AI owner (when it has one) with its
// row, its born walk started.
void HandOver(MonsterBase* unit, const MissionBaseRegion* bornRegion, const engine::Transform* facing,
              const MonsterTriggerData& slot);

}  // namespace MonsterCreation
