#pragma once
// The steps the walking bombs share (the humanoid bomber and the zombie bomb): the chase
// towards the hero and the blast on the heroes around a point.

#include "engine/math/Vector3.h"

class Creature;
class MonsterBase;
class MonsterSkill;

class SelfBoomSteps {
public:
    // Horizontal (x, z) distance.
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);
    // Sends the unit to the point halfRange short of the hero on the line from the hero to
    // the unit, unless the hero is within 1.0 (horizontally) of lastHeroPos, which then
    // becomes the hero's position.
    static void Chase(MonsterBase* unit, Creature* hero, float halfRange, engine::Vector3& lastHeroPos);
    // Every hero within radius (at least 0.5) of point damageable by the unit is hit once
    // by it with the skill's hit id and a fresh damage record, damage type SelfDie. Nothing
    // from a dying unit. Returns the number hit.
    static int HitHeroesAround(MonsterSkill* skill, const engine::Vector3& point, float radius);

    static constexpr float RerouteDistance = 1.0f;
};
