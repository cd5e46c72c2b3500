#pragma once
// The passive kinds a passive row names in its Class column. Each overrides the hooks it
// acts through and has a nested Param with the row's JSON keys; most multiply their
// AddFactor by the passive's level. A row without readable parameters gives its kind's
// defaults, which answer neutrally.

#include <cstdint>
#include <string>

#include "engine/core/Fields.h"
#include "game/combat/passives/PassivitySkill.h"

// The part every kind's parameters share: AddFactor, the value text AddFactor x level as
// a percentage, and no attribute bonus.
class PassivityFactorParam : public PassivitySkill::Param {
    ENGINE_TYPE(PassivityFactorParam, PassivitySkill::Param)
public:
    float AddFactor = 0;
    std::string GetDesc(PassivitySkillDeploy* deploy, float level) override;
    PassivityAttrData GetExtraAttr(PassivitySkillDeploy* deploy, int32_t currHeroId, float level) override;
};

// Extra damage on the hits that pass one of its filters (gun kind, gun rarity, target
// kind); with no filter set, on every hit. As a MainCity row it raises the hero's attack.
class Passivity_AddAtk : public PassivitySkill {
    ENGINE_TYPE(Passivity_AddAtk, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    public:
        int32_t GunType = 0;
        int32_t Rarity = 0;
        // 1 human enemies, 2 zombies, 3 anything else (or no creature), 4 also elite units.
        int32_t MonsterType = 0;
        PassivityAttrData GetExtraAttr(PassivitySkillDeploy* deploy, int32_t currHeroId, float level) override;
    };
    const Param& P() const { return ParamsAs<Param>(); }
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
};

// Lengthens the buff of one row, on any creature.
class Passivity_AddBuffDurtion : public PassivitySkill {
    ENGINE_TYPE(Passivity_AddBuffDurtion, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    public:
        int32_t BuffId = 0;
    };
    const Param& P() const { return ParamsAs<Param>(); }
    float OnGetBuffDurationFactor(Creature* par, BuffDeploy* deploy) override;
};

// Extra damage on the hero skills' hits.
class Passivity_AddCharacterSkillDamage : public PassivitySkill {
    ENGINE_TYPE(Passivity_AddCharacterSkillDamage, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    };
    const Param& P() const { return ParamsAs<Param>(); }
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
};

// Changes the continuous time of one hero skill; the answer is negative, so a positive
// AddFactor shortens it.
class Passivity_AddCharacterSkillDurtion : public PassivitySkill {
    ENGINE_TYPE(Passivity_AddCharacterSkillDurtion, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    public:
        int32_t SkillId = 0;
    };
    const Param& P() const { return ParamsAs<Param>(); }
    float OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy* skillDataDeploy) override;
};

// Extra damage on head hits, from the hero's head damage per shot.
class Passivity_AddDamage_HitHead : public PassivitySkill {
    ENGINE_TYPE(Passivity_AddDamage_HitHead, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    };
    const Param& P() const { return ParamsAs<Param>(); }
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
};

// More mission rewards; the same factor at every level.
class Passivity_AddItemCount_MissionEnd : public PassivitySkill {
    ENGINE_TYPE(Passivity_AddItemCount_MissionEnd, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    };
    const Param& P() const { return ParamsAs<Param>(); }
    float OnCheckAddMissionFirstItem() override;
    float OnCheckAddMissionNormalItem() override;
};

// A MainCity bonus to the float field of PassivityAttrData named by Name.
class Passivity_AddPassivityAttrData : public PassivitySkill {
    ENGINE_TYPE(Passivity_AddPassivityAttrData, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    public:
        std::string Name;
        // A Name that is no float field gives a zero record (logged once).
        PassivityAttrData GetExtraAttr(PassivitySkillDeploy* deploy, int32_t currHeroId, float level) override;

    private:
        // The field of Name, looked up on the first call.
        const engine::FieldInfo* _fieldInfo = nullptr;
        bool _fieldLooked = false;
    };
    const Param& P() const { return ParamsAs<Param>(); }
};

// Extra damage on the hero skills' hits for every cover its whale skill broke since the
// hero last reached 0 hit points.
class Passivity_CoverBreak_AddSkillDamage : public PassivitySkill {
    ENGINE_TYPE(Passivity_CoverBreak_AddSkillDamage, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    };
    const Param& P() const { return ParamsAs<Param>(); }
    void OnSkillWhaleBreak() override;
    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
    int32_t Times() const { return _times; }

private:
    int32_t _times = 0;
};

// Cuts the hero skills' cool-downs when the hero kills a stunned creature.
class Passivity_KillVertigo_MinusCd : public PassivitySkill {
    ENGINE_TYPE(Passivity_KillVertigo_MinusCd, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    };
    const Param& P() const { return ParamsAs<Param>(); }
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
};

// Cuts the hero skills' cool-downs by a Times-th of AddFactor x level for every hit the
// shield skill absorbs.
class Passivity_ShieldHurt_MinusCd : public PassivitySkill {
    ENGINE_TYPE(Passivity_ShieldHurt_MinusCd, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    public:
        float Times = 0;
    };
    const Param& P() const { return ParamsAs<Param>(); }
    void OnCharacterSkillShieldReduceDamage() override;
};

// Cuts the hero skills' cool-downs when a hero skill kills.
class Passivity_SkillKill_MinusCd : public PassivitySkill {
    ENGINE_TYPE(Passivity_SkillKill_MinusCd, PassivitySkill)
public:
    class Param : public PassivityFactorParam {
        ENGINE_TYPE(Param, PassivityFactorParam)
    };
    const Param& P() const { return ParamsAs<Param>(); }
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
};
