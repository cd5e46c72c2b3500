#pragma once
// The steps the enemy rocket skills share: asking the bullet factory for a rocket on the
// skill's behalf, and making the rocket a small creature the hero can shoot down.

#include <cstdint>
#include <functional>

class BaseBullet;
class MonsterBase;
class MonsterBullet;
class MonsterSkill;

class RocketSteps {
public:
    // Gets the skill, its unit and the bullet (null when the factory made none).
    using Arrived = std::function<void(MonsterSkill* skill, MonsterBase* unit, BaseBullet* bullet)>;

    // Asks the factory for bullet row bulletId with the skill as damage source. arrived runs
    // only while the skill and its unit (the same spawn) are still there; a rocket arriving
    // after either went back is returned to its pool unshot.
    static void Request(MonsterSkill* skill, int32_t bulletId, Arrived arrived);
    // No split, the unit's team, and a MonsterBullet body (added when missing) of creature
    // row 99999 at the unit's level whose attributes inherit the unit's with share hpPer,
    // its hit state reset. Returns the body.
    static MonsterBullet* Arm(BaseBullet* bullet, MonsterBase* unit, float hpPer);
    // The bullet's object and all its children on that layer.
    static void SetLayer(BaseBullet* bullet, int32_t layer);
};
