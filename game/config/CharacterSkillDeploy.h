#pragma once
// Hero skill records: active skills, passives (with their texts and attribute bonuses),
// the per-hero attribute rows and the street abilities that grant passives.
//
//   CharacterSkillDeploy* s = TableMgr::GetDeploy<CharacterSkillDeploy>(skillId);
//   for (auto& [passive, level] : PassivitySkillDeploy::GetDeploysByHeroId(heroId)) ...
//   TableT<CharacterPropDeploy> props = TableDatabase::Load<CharacterPropDeploy>("battle/character/chr_prop_" + id);

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/TypeInfo.h"
#include "game/combat/passives/PassivitySkill.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/JsonParamCache.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/kernel/Conditionable.h"

enum class EPassivityType : int32_t { MainCity = 0, Battle = 1 };
ENGINE_ENUM(EPassivityType, MainCity, Battle)

// A hero's active skill. Table "battle/character/CharacterSkill".
class CharacterSkillDeploy : public Conditionable {
    ENGINE_TYPE(CharacterSkillDeploy, Conditionable)
public:
    enum class ECdType : int32_t { Cast = 1, Over = 2 };
    ENGINE_NESTED_ENUM(ECdType, Cast, Over)

    int32_t id = 0;
    std::string Name;
    std::string Class;
    float Cd = 0;
    ::CharacterSkillDeploy::ECdType CdType{};
    int32_t CanCast = 0;
    int32_t ContTime = 0;
    int32_t HitId = 0;
    std::vector<int32_t> ReleaseSound;
    std::vector<int32_t> EndSound;
    std::vector<int32_t> LoopSound;
    float DamageFactor = 0;
    float HitHeadSubCd = 0;
    std::string Params;

    // Params parsed into the parameter class of the class named in Class; a class with
    // parameters of its own gets their defaults for an empty column (logged once).
    CharacterSkill::Param* GetExtraParam();

private:
    JsonParamCache<CharacterSkill::Param> _paramCache;
    bool _paramErrorReported = false;
};

// A passive skill. Table "battle/character/CharacterPassivitys".
class PassivitySkillDeploy : public Conditionable {
    ENGINE_TYPE(PassivitySkillDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t HeroId = 0;
    ::EPassivityType PassivityType{};
    std::string desc;
    std::string Class;
    std::string Params;

    // Params parsed into the parameter class of the class named in Class.
    PassivitySkill::Param* GetAttrParams();
    // Builds the parameters, then gives the plain description.
    std::string GetDesc();
    // The description at that level; without parameters (logged) the plain one.
    std::string GetValue(float level);
    // The offline income factor; 0 (logged) without parameters.
    float GetOfflineAddFactor();
    // The attribute bonuses for a hero at a level; all zero (logged) without parameters.
    PassivityAttrData GetExtraAttr(int32_t heroId, float level);

    // The passives of a hero with their levels: first those of the abilities unlocked on
    // the hero's street (in the street's order; a passive missing from the table is
    // listed as null), then the hero's own passives at level 1, in table order.
    static std::vector<std::pair<PassivitySkillDeploy*, int32_t>> GetDeploysByHeroId(int32_t heroId);

private:
    JsonParamCache<PassivitySkill::Param> _paramCache;
};

// A hero's attributes by level. Not registered: one table per hero,
// "battle/character/chr_prop_" + hero id, loaded by the hero record.
class CharacterPropDeploy : public Conditionable {
    ENGINE_TYPE(CharacterPropDeploy, Conditionable)
public:
    int32_t id = 0;
    int64_t Hp = 0;
    int64_t Atk = 0;
    int64_t Reduce = 0;
};

// An ability of a street's ability tree. Table "battle/character/ability".
class AbilityDeploy : public Conditionable {
    ENGINE_TYPE(AbilityDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t streetId = 0;
    int32_t index = 0;
    std::vector<int32_t> parentIndex;
    int32_t passivityId = 0;
    int32_t max = 0;
    int32_t start = 0;
    std::vector<std::vector<int32_t>> add;
    int32_t unlockCost = 0;
    int32_t levelUpCost = 0;
    std::string icon;

    // The first row with that street and index; null (logged) when there is none.
    static AbilityDeploy* GetDeploy(int32_t streetId, int32_t index);
};
