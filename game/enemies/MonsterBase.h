#pragma once
// The enemy unit: a creature of kind Monster carrying one row of the monster table, its
// strength class, the row's parameter object, its AI owner, skills and HUD widgets, the
// record of who spawned it, and its father and sons (units attached to its slots).
//
//   MonsterFactory::CreateMonster(id, TeamType::Monster, 1, MonsterIntensity::Normal, pos, nullptr, false,
//                                 [](MonsterBase* m) { ... });   // the only way to make one
//
// A unit is initialised once per object (FirstInit) and on every spawn, new or pooled
// (InitAlways); a dead unit hands itself back to the factory after its removal delay.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/kernel/Conditionable.h"

namespace engine {
class Renderer;
}

class MissionBaseRegionGroup;
class MissionCreateMonsterEvent;
class MissionCreateMultiMonsterEvent;
class MissionThrowBoxEvent;
class MonsterDeploy;
class MonsterIntensityDeploy;
class MonsterAutoMoveMgr;
class MonsterSkillMgr;
class UIMonsterHUD;
class UIMonsterHudAttackWarn;
class UIMonsterHudIcon;
enum class MonsterIntensity : int32_t;

class MonsterBase : public Creature {
    ENGINE_COMPONENT(MonsterBase, Creature)
public:
    // The parameters of an enemy class, parsed from its row's extra_param; a unit class
    // that needs more declares its own nested Param deriving from this one.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        // The animation moves the unit (root motion) and its paths stay on the ground;
        // false: the code moves it and its paths take its height.
        bool bAnimationMove = true;
    };

    // Every unit in the scene, living or dying (pooled units are not).
    static inline ::EntitySet<MonsterBase> EntitySet;

    MonsterBase();
    ~MonsterBase() override;

    // ---- Identity, configuration, origin ----
    // The unit's row read as an enemy row (null for a row of another kind).
    MonsterDeploy* Deploy() const;
    void SetDeploy(MonsterDeploy* deploy);
    // The row's parameters; every unit of a row shares one object.
    Param* Params() const { return _params; }
    ::MonsterIntensity Intensity() const { return _intensity; }
    void SetIntensity(::MonsterIntensity intensity) { _intensity = intensity; }
    MonsterIntensityDeploy* IntensityDeploy() const { return _intensityDeploy; }
    // Whether the unit's intensity is that one; with checkFather a son answers for its father.
    bool IsIntensity(::MonsterIntensity intensity, bool checkFather);
    // Whether the unit may go to its row's pool (false without a row).
    bool CanCache() const;
    virtual bool ImmediateDestroy();
    virtual bool InCover() { return false; }

    void SetCreator(uint64_t uid, uint32_t type);
    uint64_t CreatorUid() const { return _creatorUid; }
    uint32_t CreatorType() const { return _creatorType; }

    // What spawned the unit (the mission code sets them; cleared when the unit is pooled).
    MissionCreateMonsterEvent* CreateData() const;
    void SetCreateData(MissionCreateMonsterEvent* e);
    MissionCreateMultiMonsterEvent* CreateDataMM() const;
    void SetCreateDataMM(MissionCreateMultiMonsterEvent* e);
    MissionThrowBoxEvent* throwBoxEvent() const;
    void SetthrowBoxEvent(MissionThrowBoxEvent* e);
    // The region group the unit occupies.
    MissionBaseRegionGroup* RegionGroup() const;
    void SetRegionGroup(MissionBaseRegionGroup* group);

    // ---- Owned managers ----
    MonsterSkillMgr* SkillMgr();
    // The path mover, made on first use and kept for the unit's life.
    MonsterAutoMoveMgr* AutoMoveMgr();
    UIMonsterHudAttackWarn* HudAtkWarn();
    // The AI owner made at the spawn from the row; null for a row without AI.
    ::MonsterAiMgr* AiMgr() const { return _aiMgr.get(); }
    void SetAiMgr(std::unique_ptr<::MonsterAiMgr> aiMgr) { _aiMgr = std::move(aiMgr); }

    // ---- HUD ----
    UIMonsterHUD* Hud() const;
    void SetHud(UIMonsterHUD* hud);
    UIMonsterHudIcon* HudIcon() const;
    void SetHudIcon(UIMonsterHudIcon* icon);

    // ---- Enemy and aim ----
    // The creature the unit fights: the player's active hero, or null.
    virtual Creature* GetMaxhatredEnemy();
    // The enemy's upper body (its centre while the hero crouches); zero without an enemy.
    virtual engine::Vector3 Target();

    // ---- Movement facade (the moving classes give it its behaviour) ----
    virtual void StartMove(const engine::Vector3& target) {}
    virtual void Move(const engine::Vector3& direction) {}
    virtual void StopMove() {}
    virtual void PlayAnimation(const std::string& stateName) {}
    virtual void BornMoveFinish();
    float MonsterSpeed() const { return _monsterSpeed; }
    void SetMonsterSpeed(float speed) { _monsterSpeed = speed; }
    // 1 + the hero's monster-speed bonus + the unit's own speed bonus; 0.1 when that is 0 or less.
    float GetMoveSpeedFactor();
    bool MoveEndLookAtTarget() const { return _moveEndLookAtTarget; }
    void SetMoveEndLookAtTarget(bool b) { _moveEndLookAtTarget = b; }

    // ---- Skill moments raised by the unit's animations ----
    virtual void SkillAction_1();
    virtual void SkillAction_2();
    virtual void SkillAction_3();
    virtual void SkillAction_4();
    virtual void SkillAction_5();
    std::function<void()> DoSkillAction_1;
    std::function<void()> DoSkillAction_2;
    std::function<void()> DoSkillAction_3;
    std::function<void()> DoSkillAction_4;
    std::function<void()> DoSkillAction_5;

    // ---- Father and sons ----
    // Creates the sons the row lists, each 10 above the unit, at slot 201 + its index.
    void InitSonMonster();
    void CreateSonMonster(MonsterDeploy* sonDeploy, const engine::Vector3& bornPos, int32_t idx);
    // 201 + idx for idx 0..5; any other index is an error and gives 201.
    CommonSlot GetCommonSlotById(int32_t idx);
    virtual void BindFatherMonster(MonsterBase* father);
    virtual void UnBindFatherMonster(MonsterBase* father);
    virtual void UnBindSonMonster(MonsterBase* son);
    // Cuts every link of the unit in both directions (its sons are let go into the scene).
    void ClearFatherSonRelation();
    virtual void OnSonMonsterDie() {}
    engine::Ref<MonsterBase> FatherMonster;
    std::vector<engine::Ref<MonsterBase>> SonMonster;
    CommonSlot SlotId = CommonSlot::None;

    // ---- Lifecycle and combat ----
    void FirstInit(bool enableRigibody) override;
    void InitAlways(bool enableRigibody) override;
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;
    void AfterHit(Creature* attacker, DamageParam* param) override;
    void OnEnterDie(EDamageType type) override;
    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    // Switches the body hit collider off (true) or back on (false).
    void DisableBodyCollider(bool b);
    // Empties the unit registry (a scene is left).
    static void ClearStatic();

    // Turn rate of turning units, degrees per second.
    float RotationSpeed = 3600;
    // Seconds a dead unit stays before it is removed, and whether it removes itself.
    float PreventDieNoDestroy = 3.5f;
    bool DieDestory = true;
    // Extra height of the spawn point (spawn events and summoning skills write it).
    float BornExtraHeight = 0;
    // Game time at which the dead unit is removed; 0 = none pending.
    float DieDestroyTime() const { return _dieDestroyTime; }
    bool InHitFlash() const { return _inHitFlash; }

protected:
    void SetHitFlash();
    void UpdateHitRed();
    void ClearHitFlash();
    void UpdateWeeknessEffect();
    // The AI owner for the row's aicontrollerClass (see InitAlways).
    std::unique_ptr<::MonsterAiMgr> InitAiManager();
    void ReleaseRegionGroup();

private:
    // The attach step of a son the factory handed over.
    void AttachSon(MonsterBase* son, int32_t idx);

    Param* _params = nullptr;
    float _monsterSpeed = 0;
    float _dieDestroyTime = 0;
    bool _moveEndLookAtTarget = true;
    ::MonsterIntensity _intensity{1};
    engine::Ref<UIMonsterHUD> _hud;
    engine::Ref<UIMonsterHudIcon> _hudIcon;
    engine::Ref<MissionBaseRegionGroup> _regionGroup;
    engine::Ref<MissionCreateMonsterEvent> _createData;
    engine::Ref<MissionThrowBoxEvent> _throwBoxEvent;
    engine::Ref<MissionCreateMultiMonsterEvent> _createDataMM;
    MonsterIntensityDeploy* _intensityDeploy = nullptr;
    uint64_t _creatorUid = 0;
    uint32_t _creatorType = 0;
    std::unique_ptr<UIMonsterHudAttackWarn> _hudAtkWarn;
    std::unique_ptr<::MonsterAiMgr> _aiMgr;
    std::unique_ptr<MonsterSkillMgr> _skillMgr;
    std::unique_ptr<MonsterAutoMoveMgr> _autoMoveMgr;
    engine::Ref<engine::Renderer> _hitFlashRenderer;
    engine::Color _defaultHitRedMaterialColor;
    bool _canHitRed = false;
    bool _canHitBrightness = false;
    bool _inHitFlash = false;
    engine::Color _hitRedColor;
    float _hitBrightness = 1;
    float _lastShowWeeknessTime = 0;
    bool _inDisableBodyCollider = false;
};
