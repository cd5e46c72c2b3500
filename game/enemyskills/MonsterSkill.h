#pragma once
// One skill of an enemy unit, made by class name from one row of the enemy-skill table:
// "Monster" + the row's SkillClass + "Skill" (a name that matches no class gives a plain
// skill, which casts, cools down and stops but does nothing else). Its unit's skill set
// (MonsterSkillMgr) loads, casts, updates, stops and destroys it.
//
//   MonsterSkill* skill = MonsterSkill::Load(rowId, unit).release();  // owned by the skill set
//   if (!skill->InSkillCd()) skill->Cast(skill->GetSkillData());
//   MonsterSkill::Destroy(skill);                                     // before the unit goes
//
// Rules every skill of this room keeps:
// - Ownership: the skill set owns its skills; one it does not keep (a second skill for a
//   taken index) is destroyed at once.
// - Late callbacks (delayed calls, tweens, factory and resource callbacks, a bullet's end
//   action) hold weak handles: the skill through Handle(), a unit as engine::Ref plus the
//   UniqueId captured when scheduling (SameUnit). They do nothing once the skill is
//   destroyed or the unit is gone, pooled or spawned again; a stopped skill or a dying
//   unit still counts. A bullet fired with a skill as its damage source holds the skill's
//   life token (MasterLink), so a destroyed skill reads absent there too.
// - Numbers: attack, damage and hit points are int64_t; float-to-int64 truncation goes
//   through engine::TruncToI64 (engine/core/Numbers.h).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/combat/creatures/IDamageSource.h"
#include "game/kernel/Conditionable.h"

class Creature;
class DamageParam;
class MonsterBase;
class MonsterSkill;
class MonsterSkillDeploy;
enum class EDamageType : int32_t;

// Optional data of one cast. No built-in skill makes one: every cast receives null.
class MonsterSkillData {
public:
    virtual ~MonsterSkillData() = default;
    virtual engine::Vector3 TargetData() const { return _targetData; }
    virtual void SetTargetData(const engine::Vector3& v) { _targetData = v; }
    virtual bool RandomResult() const { return _randomResult; }
    virtual void SetRandomResult(bool v) { _randomResult = v; }
    virtual const std::vector<float>& Randomfloat() const { return _randomfloat; }
    virtual void SetRandomfloat(std::vector<float> v) { _randomfloat = std::move(v); }

private:
    engine::Vector3 _targetData;
    bool _randomResult = false;
    std::vector<float> _randomfloat;
};

// A weak handle to a skill: null once the skill is destroyed.
class MonsterSkillHandle {
public:
    MonsterSkillHandle() = default;
    MonsterSkill* Get() const { return _life.expired() ? nullptr : _skill; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    friend class MonsterSkill;
    MonsterSkill* _skill = nullptr;
    std::weak_ptr<const void> _life;
};

class MonsterSkill : public Conditionable, public IDamageSource {
    ENGINE_TYPE(MonsterSkill, Conditionable)
public:
    // Base of every skill's parameter class: the JSON keys of the row's Params column.
    // Parsed once per row and shared by every skill of that row: read-only.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };

    MonsterSkill();
    ~MonsterSkill() override;
    MonsterSkill(const MonsterSkill&) = delete;
    MonsterSkill& operator=(const MonsterSkill&) = delete;

    // The skill of that row, bound to the unit and initialised; null (logged) for an
    // unknown row or a class that is not a skill.
    static std::unique_ptr<MonsterSkill> Load(int32_t skillId, MonsterBase* master);
    // StopSkill, then OnDestroy.
    static void Destroy(MonsterSkill* skill);

    // ---- Virtual operations ----
    int64_t GetAtk() override;
    virtual void Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) {}
    // A pooled hit record: the row's DamageFactor, the unit's attack, the unit as attacker.
    virtual DamageParam* GetDamageParam(Creature* enemy, bool isMeleeHurt);
    virtual void UpdateInSelfPause() {}
    virtual void Init();
    virtual void SkillAction_1() {}
    virtual void SkillAction_2() {}
    virtual void SkillAction_3() {}
    virtual void SkillAction_4() {}
    virtual void SkillAction_5() {}
    virtual MonsterSkillData* GetSkillData() { return nullptr; }
    // Casting from now on; the cool-down starts now. Subclasses call it first and then
    // decide: a refused cast keeps the stamp.
    virtual bool Cast(MonsterSkillData* skillData);
    // Stops the skill when its unit has no enemy.
    virtual void Update();
    virtual void LateUpdate() {}
    // Releases the unit's direction lock (the cast goes on).
    virtual void EndSkill();
    // The enter action of the new state, then the exit action of the previous one.
    virtual void OnMasterStateChanged(int32_t prevState, int32_t state);
    // Not casting; the direction lock and the attack warning end; a pending signal wait
    // is dropped. Harmless on an idle skill.
    virtual void StopSkill();
    virtual void MoveActionFinish() {}
    virtual void OnEnterDie(EDamageType damageType) {}
    // Stops the skill; from then on its handles read null.
    virtual void OnDestroy();

    // ---- Plain operations ----
    // Fewer than Cd seconds of game time since the last cast.
    bool InSkillCd() const;
    float GetSkillCd() const;
    void ClearCd() { LastCastTime = 0; }
    float GetDamageFactor(Creature* enemy) const;
    Param* Params() const { return _params; }
    int32_t GetHitId() const { return HitId; }
    float GetLastCastTime() const { return LastCastTime; }

    // A weak handle to this skill for late callbacks.
    MonsterSkillHandle Handle() const;
    // What a weak handle watches (expired once the skill is destroyed).
    std::weak_ptr<const void> LifeToken() const { return _life; }
    // The unit a late callback captured is still there as the same spawn.
    static bool SameUnit(const engine::Ref<MonsterBase>& unit, uint64_t uniqueId);

    MonsterSkillDeploy* deploy = nullptr;
    bool InCast = false;
    bool NeedMove = false;
    engine::Ref<MonsterBase> master;

protected:
    virtual void PlaySkillAnimation();
    // Runs the action at once unless enemy fire is in its blocked phase; then asks again
    // every 0.2 s of real time (one pending re-check, dropped by StopSkill). Without a
    // running mission the phase counts as open.
    void WaitSignal(std::function<void()> action);

    int32_t HitId = 0;
    float LastCastTime = 0;
    Param* _params = nullptr;
    std::unique_ptr<std::map<int32_t, std::function<void()>>> _aniEnterActionDict;
    std::unique_ptr<std::map<int32_t, std::function<void()>>> _aniExitActionDict;
    engine::Tween waitTween;

private:
    std::shared_ptr<const int> _life;
};
