#pragma once
// Base of the enemy units, as far as the combat core needs it: a creature of kind
// Monster in the static registry of enemies, its row, and its numbers set by its level,
// intensity and row when it is handed out. The enemies subsystem builds the rest (AI,
// skills, parts, HUD).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/kernel/Conditionable.h"
// ---- Movement members: includes (see the block in the class) ----
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
// ---- end of the movement includes ----

class MonsterDeploy;
class MonsterIntensityDeploy;

class MonsterBase : public Creature {
    ENGINE_COMPONENT(MonsterBase, Creature)
public:
    // The parameters of an enemy class, parsed from its row's extra column.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        // ---- Movement members (see the block below) ----
        // True: the unit's animation moves it and its paths lie on the ground; false: the
        // code slides it and its paths take the unit's height.
        bool bAnimationMove = true;
    };

    // Every live enemy unit.
    static inline ::EntitySet<MonsterBase> EntitySet;

    MonsterBase();

    // The unit's row read as an enemy row.
    MonsterDeploy* Deploy() const;
    void SetDeploy(MonsterDeploy* deploy);
    // The strength grade the factory handed the unit out with (null: no scaling row).
    MonsterIntensityDeploy* Intensity = nullptr;
    // The row asks for the unit to be removed at once when it dies (false without a row).
    bool ImmediateDestroy() const;

    // The unit this one is attached to as a son unit (null for a free unit), and the son
    // units attached to this one. Set by whoever attaches them.
    engine::Ref<MonsterBase> FatherMonster;
    std::vector<engine::Ref<MonsterBase>> SonMonster;

    // Empties the enemy registry (a scene is left).
    static void ClearStatic();

    // The creature set-up, then the unit's numbers (InitMonsterAttr).
    void InitAlways(bool enableRigibody) override;
    void OnEnter() override;
    void OnLeave() override;

    // The creature the unit hates most, or null (the AI sets it; settable until it lands).
    virtual Creature* GetMaxhatredEnemy() { return _maxHatredEnemy.Get(); }
    void SetMaxhatredEnemy(Creature* enemy) { _maxHatredEnemy = enemy; }

    // The unit's AI manager; null for a unit without AI (the enemies subsystem makes it;
    // settable until then).
    ::MonsterAiMgr* AiMgr() const { return _aiMgr.get(); }
    void SetAiMgr(std::unique_ptr<::MonsterAiMgr> aiMgr) { _aiMgr = std::move(aiMgr); }

    // ---- Movement members: the facade the path mover and the AI move every unit
    // through, its speed, the row's parameters and the owned mover and skill set. The
    // moving classes override the facade; here it does nothing. ----

    // The parameter object read from the row (null: none; the defaults then hold).
    Param* Params() const { return _params; }
    void SetParams(Param* params) { _params = params; }
    // World units per second.
    float MonsterSpeed() const { return _monsterSpeed; }
    void SetMonsterSpeed(float speed) { _monsterSpeed = speed; }
    // Turn rate of the turning units, degrees per second.
    float RotationSpeed = 3600;
    // 1 + the hero's monster-speed bonus + the unit's own speed bonus; 0.1 when that is
    // 0 or less.
    float GetMoveSpeedFactor() {
        HOTFIX_INLINE(MonsterBase, GetMoveSpeedFactor);
        Creature* hero = GamePlayer::ActiveCharacter();
        const float heroBonus = hero ? hero->Trigger()->OnCalcMonsterMoveSpeed() : 0.0f;
        const float factor = 1.0f + heroBonus + Trigger()->OnCalcMoveSpeed();
        return factor <= 0 ? 0.1f : factor;
    }
    virtual void PlayAnimation(const std::string& stateName) {}
    virtual void StartMove(const engine::Vector3& targetPos) {}
    virtual void Move(const engine::Vector3& toward) {}
    virtual void StopMove() {}
    // Made on first use and kept.
    MonsterAutoMoveMgr* AutoMoveMgr() {
        if (!_autoMoveMgr) _autoMoveMgr = std::make_unique<MonsterAutoMoveMgr>(this);
        return _autoMoveMgr.get();
    }
    MonsterSkillMgr* SkillMgr() {
        if (!_skillMgr) _skillMgr = std::make_unique<MonsterSkillMgr>(this);
        return _skillMgr.get();
    }
    // The per-frame step as far as moving goes: the path mover, unless self-paused.
    void OnUpdate() override {
        HOTFIX_INLINE(MonsterBase, OnUpdate);
        Creature::OnUpdate();
        if (!SelfPause()) AutoMoveMgr()->OnUpdate();
    }
    void OnDestroyed() override {
        HOTFIX_INLINE(MonsterBase, OnDestroyed);
        Creature::OnDestroyed();
        if (_autoMoveMgr) _autoMoveMgr->OnDestroy();
        _autoMoveMgr.reset();
    }

private:
    Param* _params = nullptr;
    float _monsterSpeed = 0;
    std::unique_ptr<MonsterAutoMoveMgr> _autoMoveMgr;
    std::unique_ptr<MonsterSkillMgr> _skillMgr;
    // ---- end of the movement members ----

private:
    engine::Ref<Creature> _maxHatredEnemy;
    std::unique_ptr<::MonsterAiMgr> _aiMgr;
};
