#pragma once
// The human enemy: an enemy unit that is an armed humanoid, with its gun manager and its
// movement controller (recording until the hero subsystem builds it). At its death it
// drops a copy of its held gun.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/enemies/MonsterHumanBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"

class GrenadesMgr;
class GunMgr;

class MonsterHuman : public MonsterHumanBase, public IHuman {
    ENGINE_COMPONENT(MonsterHuman, MonsterHumanBase)
public:
    MonsterHuman();
    ~MonsterHuman() override;

    // ---- IHuman ----
    engine::Collider* MainCollider() override { return GameEntity::MainCollider(); }
    Creature* GetCreature() override { return this; }
    bool InDie() override { return Creature::InDie(); }
    int32_t Level() const override { return Creature::Level(); }
    engine::Vector3 MoveForward() override { return {}; }
    // The state bits, made on first use.
    ::StateMgr* StateMgr() override;
    bool CheckIsSelf() override { return Creature::CheckIsSelf(); }
    engine::Transform* TransForm() override { return CommonObject::TransForm(); }
    float ColliderRadius() override { return GameEntity::ColliderRadius(); }
    // The aim point (set by whoever aims the unit until its AI lands).
    engine::Vector3 Target() override { return AimPoint; }
    bool CanTurn() override { return Creature::CanTurn(); }
    FightTriggerMgr* Trigger() override { return Creature::Trigger(); }
    ::TeamType GetTeamType() override { return TeamType; }
    ThirdPersonController* ActionController() override { return &Controller; }
    ::GunMgr* GunMgr() override;
    CreatureAttrMgr* AttrMgr() override { return Creature::AttrMgr(); }
    SceneCover* CurrCover() override { return Cover; }
    // The cover protocol, the crouch and the path follower come with the unit's own AI.
    bool AutoInCover() override { return false; }
    void EnterCoverData(SceneCover* cover) override {}
    void ExitCoverData(SceneCover* cover) override {}
    bool CheckAndEnterCover() override { return false; }
    void EnterCover(bool coverL, bool coverDisable, const engine::Vector3& forward, const engine::Vector3& standPos,
                    SceneCover* cover) override {}
    bool OutCover() override { return true; }
    void OnCoverBreak() override {}
    void Crouch() override { Controller.EnterCrouch(); }
    void EndCrouch() override { Controller.EndCrouch(); }
    ::BaseAutoMoveMgr* BaseAutoMoveMgr() override { return nullptr; }
    void OnSwitchGun(EEquipSlot slot) override {}
    void AddGunWords(EEquipSlot slot) override {}
    bool InWinAction() override { return _inWinAction; }
    void SetInWinAction(bool value) override { _inWinAction = value; }
    // The grenade throws, made on first use.
    ::GrenadesMgr* GrenadesMgr();
    // Equips the gun item into Weapon1 without switching; nothing for an id below 1.
    void PickUpGun(int32_t gunItemId);
    // Throws a fresh item of the grenade (level 1) at the target point; GrenadesBomb runs
    // once when it explodes or the throw is dropped.
    void ThrowGrenades(int32_t grenadesId, const engine::Vector3& targetPos,
                       std::function<void()> GrenadesBomb) override;
    // Starts the gun-drop routine on the unit.
    void DieDropGun(const engine::Vector3& force) override;

    void OnEnterDie(EDamageType type) override;
    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnFixedStep() override;

    ThirdPersonController Controller{this};
    SceneCover* Cover = nullptr;
    engine::Vector3 AimPoint;

private:
    std::unique_ptr<::StateMgr> _stateMgr;
    std::unique_ptr<::GunMgr> _gunMgr;
    std::unique_ptr<::GrenadesMgr> _grenadesMgr;
    bool _inWinAction = false;
};
