#pragma once
// The human enemy: an enemy unit that is an armed humanoid. The AI and the skills drive it
// through the unit's movement operations and the IHuman ones; it turns them into moves,
// poses and shots of its humanoid controller, gun set and covers, and keeps its frame work
// in a fixed order: base unit, controller, guns, grenades.
//
//   human->Move(toward);          // horizontal only; half force with SlowRun 1
//   human->CheckAndEnterCover();  // takes the cover its trigger registered, if any
//
// Its managers are made on first use and live as long as the object: pooling resets them.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/enemies/MonsterHumanBase.h"
#include "game/hero/IHuman.h"

class GrenadesMgr;
class GunData;
class GunMgr;
class SceneCover;
class ThirdPersonController;

class MonsterHuman : public MonsterHumanBase, public IHuman {
    ENGINE_COMPONENT(MonsterHuman, MonsterHumanBase)
public:
    // The row's extra parameters of a human enemy.
    class Param : public MonsterBase::Param {
        ENGINE_TYPE(Param, MonsterBase::Param)
    public:
        // Item id of the gun the unit holds; below 1 the unit is unarmed.
        int32_t GunItemId = 0;
        // 1: the unit walks (half move force) instead of running.
        int32_t SlowRun = 0;
    };

    // The buff a stun adds.
    static constexpr int32_t VertigoBuffId = 5;

    MonsterHuman();
    ~MonsterHuman() override;

    // The unit's parameter object as a human enemy's; null for none or another class.
    Param* Params() const;

    // ---- IHuman ----
    engine::Collider* MainCollider() override { return GameEntity::MainCollider(); }
    Creature* GetCreature() override { return this; }
    bool InDie() override { return Creature::InDie(); }
    int32_t Level() const override { return Creature::Level(); }
    // Horizontal and normalised; zero while the unit does not move.
    engine::Vector3 MoveForward() override { return _moveForward; }
    void SetMoveForward(const engine::Vector3& forward) { _moveForward = forward; }
    ::StateMgr* StateMgr() override;
    bool CheckIsSelf() override { return Creature::CheckIsSelf(); }
    engine::Transform* TransForm() override { return CommonObject::TransForm(); }
    float ColliderRadius() override { return GameEntity::ColliderRadius(); }
    engine::Vector3 Target() override { return MonsterBase::Target(); }
    bool CanTurn() override;
    FightTriggerMgr* Trigger() override { return Creature::Trigger(); }
    ::TeamType GetTeamType() override { return TeamType; }
    ThirdPersonController* ActionController() override;
    ::GunMgr* GunMgr() override;
    CreatureAttrMgr* AttrMgr() override { return Creature::AttrMgr(); }
    SceneCover* CurrCover() override;
    void SetCurrCover(SceneCover* cover);
    // A cover never puts a human enemy in by itself: its enter-cover skill asks.
    bool AutoInCover() override { return false; }
    void EnterCoverData(SceneCover* cover) override;
    void ExitCoverData(SceneCover* cover) override;
    bool CheckAndEnterCover() override;
    void EnterCover(bool coverL, bool coverDisable, const engine::Vector3& forward, const engine::Vector3& standPos,
                    SceneCover* cover) override;
    bool OutCover() override;
    // Only the pose ends: the unit stays registered and in the cover state.
    void OnCoverBreak() override;
    void ThrowGrenades(int32_t grenadesId, const engine::Vector3& targetPos,
                       std::function<void()> GrenadesBomb) override;
    void Crouch() override;
    void EndCrouch() override;
    ::BaseAutoMoveMgr* BaseAutoMoveMgr() override;
    void OnSwitchGun(EEquipSlot slot) override {}
    void AddGunWords(EEquipSlot slot) override {}
    void DieDropGun(const engine::Vector3& force) override;
    bool InWinAction() override { return _inWinAction; }
    void SetInWinAction(bool value) override { _inWinAction = value; }

    // ---- Guns and grenades ----
    ::GrenadesMgr* GrenadesMgr();
    // Equips the gun of the parameters' GunItemId (level 1) into Weapon1.
    void PickUpGun();
    // Equips the gun item (level 1) into Weapon1 without switching; nothing for an id
    // below 1 or an item the tables do not know as a gun.
    void PickUpGun(int32_t gunItemId);
    // The held gun's data; null without a held gun.
    GunData* GetGunData();

    // ---- Movement ----
    void Move(const engine::Vector3& toward) override;
    void DoMove(const engine::Vector3& toward, float moveForce);
    void StopMove() override;
    bool InMove() override;
    bool CanMove() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    bool InCover() override;

    // ---- Unit operations ----
    engine::Rigidbody* GetRigidBody() override;
    void OnSelfPauseChange(bool value) override;
    void OnHitHead() override;
    void OnVertigo(float time) override;
    void PlayHit() override;
    // Plays the named state on the unit's animator (a skill's animation, whose events
    // raise the skill's moments).
    void PlayAnimation(const std::string& stateName) override;
    // The attack per shot of the held gun's fire rate; the attack itself without a gun (or
    // with a fire rate of 0 or less).
    int64_t GetFireRateDmg() override;
    void BindFatherMonster(MonsterBase* father) override;
    void UnBindFatherMonster(MonsterBase* father) override;

    // ---- Lifecycle and engine moments ----
    void FirstInit(bool enableRigibody) override;
    void InitAlways(bool enableRigibody) override;
    void OnEnterDie(EDamageType type) override;
    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnRootMotion() override;
    void OnIK(int layerIndex) override;

private:
    // Drops the unit from its cover's occupants and forgets the cover.
    void LeaveCurrCover();

    engine::Ref<SceneCover> _currCover;
    std::unique_ptr<::StateMgr> _stateMgr;
    std::unique_ptr<::GunMgr> _gunMgr;
    std::unique_ptr<ThirdPersonController> _actionController;
    std::unique_ptr<::GrenadesMgr> _grenadesMgr;
    engine::Vector3 _moveForward;
    bool _inWinAction = false;
};
