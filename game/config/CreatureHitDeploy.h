#pragma once
// Hit and break effect records: how a creature reacts to a hit and dies, the effect
// names per surface for hits, deaths and bullets striking scenery, and the break effects
// and forces of destructible objects. Effect columns hold effect resource names.
//
//   CreatureHitDeploy* hit = TableMgr::GetDeploy<CreatureHitDeploy>(gun->HitId);
//   const std::vector<std::string>* names =
//       CreatureHitEffectDeploy::GetMeterialEffect(material, hit->HitEffectDeploy());

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/DeployLink.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/Conditionable.h"

class CreatureHitEffectDeploy;

// A hit reaction. Table "battle/hit/creaturehit".
class CreatureHitDeploy : public Conditionable {
    ENGINE_TYPE(CreatureHitDeploy, Conditionable)
public:
    int32_t id = 0;
    bool HitHead = false;
    int32_t hitEffectId = 0;
    int32_t dieActionType = 0;
    int32_t dieEffectId = 0;
    int32_t wallBloodId = 0;
    float dieForceMin = 0;
    float dieForceMax = 0;
    float dieForceOffsetY = 0;

    // The rows of hitEffectId and dieEffectId in the hit and death effect tables; null
    // when missing (looked up again on the next use).
    CreatureHitEffectDeploy* HitEffectDeploy();
    CreatureHitEffectDeploy* DieEffectDeploy();

private:
    DeployLink<CreatureHitEffectDeploy> _hitEffectDeploy;
    DeployLink<CreatureHitEffectDeploy> _dieEffectDeploy;
};

// Effect names per surface. Not registered: three tables of this layout,
// "battle/hit/creaturehit_effect" (hits), "battle/hit/creaturedie_effect" (deaths) and
// "battle/hit/bulletHitObstacleEffect" (bullets striking scenery).
class CreatureHitEffectDeploy : public Conditionable {
    ENGINE_TYPE(CreatureHitEffectDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<std::string> Default;
    std::vector<std::string> Armor;
    std::vector<std::string> Flesh;
    std::vector<std::string> Concrete;
    std::vector<std::string> Dirt;
    std::vector<std::string> Glass;
    std::vector<std::string> Gravel;
    std::vector<std::string> Metal;
    std::vector<std::string> Sand;
    std::vector<std::string> Water;
    std::vector<std::string> Wood;

    static constexpr const char* HitEffectTable = "battle/hit/creaturehit_effect";
    static constexpr const char* DieEffectTable = "battle/hit/creaturedie_effect";
    static constexpr const char* BulletHitObstacleTable = "battle/hit/bulletHitObstacleEffect";

    // The row of id in each table; null for id < 1 (no load), a table that cannot be
    // loaded or a missing row.
    static CreatureHitEffectDeploy* GetHitDeploy(int32_t id);
    static CreatureHitEffectDeploy* GetDieEffect(int32_t id);
    static CreatureHitEffectDeploy* GetBulletHitObstacleEffect(int32_t id);
    // The effect names of the row for a surface: the material's column, Default when that
    // is empty or the material has none; null for a null row. Points into the row.
    static const std::vector<std::string>* GetMeterialEffect(::EntityMaterial material,
                                                             const CreatureHitEffectDeploy* row);
};

// The break effect of a kind of chunk. Table "battle/physics_break/physics_break_effect".
class FracturedHitEffectDeploy : public Conditionable {
    ENGINE_TYPE(FracturedHitEffectDeploy, Conditionable)
public:
    ::FracturedChunk::EFrancturedChunkType id{};
    std::string path;
};

// A break-apart effect by name. Table "battle/physics_break/physics_break_die".
class FracturedDieEffectDeploy : public Conditionable {
    ENGINE_TYPE(FracturedDieEffectDeploy, Conditionable)
public:
    std::string id;
    std::string path;
};

// The forces that throw broken pieces. Table "battle/physics_break/physics_break_force".
class FracturedForceDeploy : public Conditionable {
    ENGINE_TYPE(FracturedForceDeploy, Conditionable)
public:
    int32_t id = 0;
    float Force = 0;
    float Radius = 0;
    float CharacterOffset = 0;
    float UpModify = 0;
};
