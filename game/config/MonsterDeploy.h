#pragma once
// Enemy records: the enemy itself, its codex entry, intensity, attribute rows (normal and endless), skills and AI
// action lists.
//
//   MonsterDeploy* m = TableMgr::GetDeploy<MonsterDeploy>(monsterId);
//   MonsterPropDeploy* prop = MonsterPropDeploy::GetDeploy(level);   // clamped to the table
//   const std::vector<MonsterAIDeploy*>& ai = MonsterAIDeploy::GetTab(monsterId);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/TypeInfo.h"
#include "game/config/CreatureDeploy.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/JsonParamCache.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/Conditionable.h"

enum class MonsterIntensity : int32_t { Normal = 1, WeakElite = 2, PowerElite = 3, Boss = 4 };
ENGINE_ENUM(MonsterIntensity, Normal, WeakElite, PowerElite, Boss)

// An enemy. Table "battle/monster/monster" (with the entity and creature columns).
class MonsterDeploy : public CreatureDeploy {
    ENGINE_TYPE(MonsterDeploy, CreatureDeploy)
public:
    MonsterDeploy() {
        name = "";
        showHurtNum = true;
        entityClass = "Monster";
    }
    int32_t GroupDataType = 0;
    std::string hudIcon;
    bool elite = false;
    bool ImmediateDestroy = false;
    bool HitFlash = false;
    int32_t calcWaveCount = 0;
    bool bCenterHitRateControl = false;
    bool bAutoHitRate = false;
    std::string aicontrollerClass;
    std::vector<int32_t> sonMonster;
    int32_t moveCondition = 0;
    float moveConditionValue = 0;
    int32_t moveMode = 0;
    std::vector<int32_t> bornAiGroup;
    std::vector<int32_t> bornSpecialAiGroup;
    float bornSpeed = 0;
    std::vector<int32_t> specialAiGroup;
    float specialCd = 0;
    std::vector<int32_t> normalAiGroup;
    bool IsWeakPoint = false;
    float WeakPointScale = 0;
    std::vector<int32_t> bornBuffs;
    bool BanPool = false;
    float HP = 1;
    float ATK = 1;
    float Armor = 0;
    bool showHpHud = false;
    std::string extra_param;
    float DoodadContTime = 0;
    int32_t DoodadHitId = 0;

    // Whether the enemy may go back to its pool.
    bool CanCache() const { return !BanPool; }
    // extra_param parsed into the parameter class of the enemy's own class; the first
    // caller's class decides it for every later caller. An empty or bad text gives the
    // defaults of that class (a bad text is reported once).
    MonsterBase::Param* GetMonsterExtraParam(MonsterBase* monster);

private:
    JsonParamCache<MonsterBase::Param> _paramCache;
    std::unique_ptr<MonsterBase::Param> _defaultParam;
};

// An enemy's codex entry. Table "battle/monster/monster_info".
class MonsterInfoDeploy : public Conditionable {
    ENGINE_TYPE(MonsterInfoDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::string monster_type;
    std::string icon_head;
    std::string icon_body;
    std::string des;
    std::string intelligence;
};

// Shading and attribute factors of an intensity. Table "battle/monster/monster_intensity",
// keyed by MonsterIntensity values.
class MonsterIntensityDeploy : public Conditionable {
    ENGINE_TYPE(MonsterIntensityDeploy, Conditionable)
public:
    ::MonsterIntensity id{};
    std::string Name;
    int32_t EliteShader = 0;
    std::vector<float> ShaderHsv;
    float ShaderRimStrange = 0;
    float ShaderRimRange = 0;
    float HpFactor = 0;
    float AtkFactor = 0;
    float ArmorFactor = 0;

    // The Name of that intensity's row; none when there is no such row.
    static std::optional<std::string> GetName(::MonsterIntensity id);
};

// Enemy attributes by level, rows numbered 1..n. Table "battle/monster/monster_prop".
class MonsterPropDeploy : public Conditionable {
    ENGINE_TYPE(MonsterPropDeploy, Conditionable)
public:
    int32_t id = 0;
    int64_t HP = 0;
    int64_t ATK = 0;

    // The row min(n, id) of the endless table in an endless mission, else of the normal
    // table (so an id past the end gives the last row).
    static MonsterPropDeploy* GetDeploy(int32_t id);
};

// The same layout for the endless mode. Table "battle/monster/monster_prop_endless".
class MonsterPropEndlessDeploy : public MonsterPropDeploy {
    ENGINE_TYPE(MonsterPropEndlessDeploy, MonsterPropDeploy)
};

// An enemy skill. Table "battle/monster_ai/monster_skill".
class MonsterSkillDeploy : public Conditionable {
    ENGINE_TYPE(MonsterSkillDeploy, Conditionable)
public:
    int32_t Id = 0;
    std::string SkillClass;
    std::string SkillAnimation;
    float DamageFactor = 0;
    int32_t belongId = 0;
    int32_t skillIndex = 0;
    float DistanceFrom = 0;
    float Distance = 0;
    float Cd = 0;
    int32_t HitId = 0;
    std::string Params;

    // Params parsed into the parameter class of the skill object's own class.
    MonsterSkill::Param* GetMonsterSkillParam(MonsterSkill* monsterSkill);

private:
    JsonParamCache<MonsterSkill::Param> _paramCache;
};

// One AI action list of an enemy. Table "battle/monster_ai/monster_ai".
class MonsterAIDeploy : public Conditionable {
    ENGINE_TYPE(MonsterAIDeploy, Conditionable)
public:
    int32_t Id = 0;
    std::string name;
    int32_t CoverCast = 0;
    int32_t MovingCast = 0;
    int32_t IndexId = 0;
    int32_t belongId = 0;
    int32_t IdleTime = 0;
    std::vector<int32_t> Actions;
    int32_t NextAction = 0;

    // The row of the enemy's group whose IndexId is id, or null.
    static MonsterAIDeploy* GetDeploy(int32_t monsterId, int32_t id);
    // The enemy's rows in table order (built on first use and kept for the run; an enemy
    // without rows has an empty list).
    static const std::vector<MonsterAIDeploy*>& GetTab(int32_t monsterId);
};
