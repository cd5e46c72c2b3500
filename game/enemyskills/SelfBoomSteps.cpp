/*
 * Chase orders the walk towards the hero and HitHeroesAround deals the blast; both leave all state
 * to the caller. Distances for the chase ignore height.
 */
#include "game/enemyskills/SelfBoomSteps.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/hero/Character.h"
#include "game/kernel/GameUtility.h"

float SelfBoomSteps::FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    HOTFIX_STATIC(SelfBoomSteps, FlatDistance, a, b);
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    // An offset of 3 in x and 4 in z gives 5, whatever the difference in y.
    return std::sqrt(dx * dx + dz * dz);
}

void SelfBoomSteps::Chase(MonsterBase* unit, Creature* hero, float halfRange, engine::Vector3& lastHeroPos) {
    HOTFIX_STATIC(SelfBoomSteps, Chase, unit, hero, halfRange, lastHeroPos);
    if (!engine::IsAlive(unit) || !engine::IsAlive(hero)) return;
    const engine::Vector3 heroPos = hero->GetTransform()->Position();
    // The goal is on the line from the hero to the unit: hero at x 0, unit at x 10 and halfRange 2
    // give x 2.
    const engine::Vector3 goal = heroPos + (unit->GetTransform()->Position() - heroPos).Normalized() * halfRange;
    // A new order goes out only once the hero has moved far enough since the last one. The stored
    // position changes only with an order, so small steps add up.
    if (FlatDistance(heroPos, lastHeroPos) <= RerouteDistance) return;
    lastHeroPos = heroPos;
    unit->AutoMoveMgr()->StartAutoMove(goal, 0, nullptr);
}

int SelfBoomSteps::HitHeroesAround(MonsterSkill* skill, const engine::Vector3& point, float radius) {
    HOTFIX_STATIC(SelfBoomSteps, HitHeroesAround, skill, point, radius);
    MonsterBase* unit = skill ? skill->master.Get() : nullptr;
    // A dying unit deals no damage, so callers must strike before they kill it.
    if (!engine::IsAlive(unit) || unit->InDie()) return 0;
    int hits = 0;
    for (Character* hero : GameUtility::FindCircleDamage<Character>(point, radius, unit)) {
        hero->Hit(unit, skill->GetHitId(), point, skill->GetDamageParam(hero, false), EDamageType::SelfDie);
        ++hits;
    }
    return hits;
}
