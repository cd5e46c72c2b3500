#pragma once
// A hero's active skill: one row of "battle/character/CharacterSkill", created by the
// name in its Class column among the skill classes only. The skill keeps its timing state
// on its loaded record (CharacterSkillData): charges, cool-down end, casting flag and
// effect end, all in game time. Every skill is a fight trigger of its hero, so buffs,
// passives and affixes change it through the skill hooks (cool-down factor, extra
// charges, duration factor), and it reacts to the hero's kills.
//
//   CharacterSkill* s = CharacterSkill::Load(record, hero);  // null (logged) for a bad Class
//   if (s->CanCastSkill()) hero->SkillMgr()->CastSkill(record);
//
// A concrete class declares a nested Param deriving from CharacterSkill::Param; the row's
// Params JSON is parsed into it once and shared by every skill of the row. A row without
// parameters gets the class's defaults. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/kernel/Conditionable.h"

class Character;
class CharacterSkillData;
class CharacterSkillDeploy;
class DamageParam;
class Effect;
class MonsterBase;

class CharacterSkill : public FightTriggerBase {
    ENGINE_TYPE(CharacterSkill, FightTriggerBase)
public:
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };

    CharacterSkill() = default;
    ~CharacterSkill() override;
    CharacterSkill(const CharacterSkill&) = delete;
    CharacterSkill& operator=(const CharacterSkill&) = delete;

    // The hero that owns the skill; null after OnDestroy.
    engine::Ref<Character> Master;
    // The loaded record (it owns the skill).
    CharacterSkillData* SkillData = nullptr;
    // The row's parameters (owned by the row; null when the row has none that parse).
    Param* Params = nullptr;

    // The skill of the record's row for the hero, linked both ways with the record. A Class
    // that names no skill class is logged and gives null; the caller goes on.
    static CharacterSkill* Load(CharacterSkillData* skillData, Character* chr);
    // The skill class of that name, or null (only the skill classes are found).
    static const engine::TypeInfo* FindClass(const std::string& className);

    // ---- Charges and timing ----
    // 1 + the extra charges the hero's triggers grant now.
    int32_t GetMaxLayer();
    // Charges ready, clamped to the capacity (the clamp is written back).
    int32_t GetCurrLayer();
    // Adds charges, clamped to the capacity (no lower clamp).
    void AddCurrLayer(int32_t count);
    // Game time is at or before the cool-down end.
    bool InSkillCd() const;
    bool CanCastSkill() { return GetCurrLayer() > 0; }
    // Cool-down progress; 1 when no cool-down runs.
    float CdPercent();
    // Effect progress against the configured duration; 1 when not casting (may be below 0
    // when a duration factor lengthens the effect).
    float ContPercent() const;
    // Cool-down per charge: Cd x (1 + the triggers' factors), at least 1 second.
    float GetSkillCDTime();
    // Effect duration: (1 + the triggers' factors) x ContTime.
    float GetSkillContTime();
    // The hero's attack source plus the skill item's attack.
    int64_t GetAtk();
    // A pooled damage record for one hit of the skill (null without a hero).
    DamageParam* GetDamageParam();
    // Ends the running cool-down now.
    void ResetCd();
    // Moves the cool-down end by the configured Cd x factor.
    void SubCd(float factor);

    // ---- The class's own steps ----
    virtual void OnInit() {}
    // Clears the casting flag (the skill leaves its slot).
    virtual void ResetMasterState();
    virtual bool CheckCastCondition() { return true; }
    // A cast: uses a charge, starts the cool-down or the effect, plays the sounds.
    virtual void LogicCast();
    virtual bool InCast();
    // The end of the effect: the cool-down of a single-charge Over skill, the end sound.
    virtual void LogicOver();
    // Per frame: ends the effect when its time is up, else recharges (one charge a frame).
    virtual void Update();
    // Lengthens the running effect.
    virtual void AddContTime(float seconds);
    // Forgets the hero.
    virtual void OnDestroy();

    // A head-shot kill cuts a running cool-down by the row's HitHeadSubCd.
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;

protected:
    // The row of the record, or null.
    CharacterSkillDeploy* Deploy() const;
    // The row's parameters as the class's own, else the defaults of P.
    template <class P>
    const P& ParamsAs() const {
        if (const auto* p = dynamic_cast<const P*>(Params)) return *p;
        static const P defaults;
        return defaults;
    }
    // The enemies a skill may strike, in registry order: not parked in their pool, not dying,
    // damageable by the hero, not marked NotEnemy. A copy: the registry's search list is reused.
    static std::vector<MonsterBase*> CandidateEnemies(Character* master);
    // The near aim's forward and right, else the hero's own (no battle camera).
    static engine::Vector3 AimForward(Character* master);
    static engine::Vector3 AimRight(Character* master);
    // Fires each scheduled entry whose CastTime has passed, once (BeCasted marks it). By
    // index, with a copy of the entry: a firing never adds entries, but the end of the
    // effect may empty the list meanwhile.
    template <class Info, class Fire>
    static void FireDue(std::vector<Info>& schedule, Fire fire) {
        const float now = engine::Time::GameTime();
        for (size_t i = 0; i < schedule.size(); ++i) {
            Info& info = schedule[i];
            if (info.BeCasted || !(info.CastTime < now)) continue;
            info.BeCasted = true;
            const Info due = info;
            fire(due);
        }
    }
    // Starts a routine on the hero's component; it ends with the hero or with this skill.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    // Whether a routine this skill started still runs.
    bool RoutineRunning() const;
    // Ends every routine this skill started.
    void StopRoutines();
    // Reads as expired once this skill is destroyed: callbacks that arrive later (a created
    // effect) check it before touching the skill.
    std::weak_ptr<bool> AliveToken() const { return _alive; }
    // Creates an effect of the running cast: one that arrives after this skill is destroyed
    // or its cast has ended goes straight back (it would never be taken back otherwise);
    // else show gets it, this skill alive.
    void CreateCastEffect(const std::string& path, std::function<void(Effect*)> show);

private:
    std::vector<engine::RoutineHandle> _routines;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
