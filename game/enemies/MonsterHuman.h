#pragma once
// The human enemy: an enemy unit that is an armed humanoid, with its gun manager and its
// movement controller (recording until the hero subsystem builds it). At its death it
// drops a copy of its held gun.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"

class MonsterHuman : public MonsterBase, public IHuman {
    ENGINE_COMPONENT(MonsterHuman, MonsterBase)
public:
    MonsterHuman();
    ~MonsterHuman() override;

    Creature* GetCreature() override { return this; }
    engine::Transform* TransForm() override { return CommonObject::TransForm(); }
    ThirdPersonController* ActionController() override { return &Controller; }
    SceneCover* CurrCover() override { return Cover; }
    bool CheckIsSelf() override { return Creature::CheckIsSelf(); }
    ::GunMgr* GunMgr() override;
    // Equips the gun item into Weapon1 without switching; nothing for an id below 1.
    void PickUpGun(int32_t gunItemId);
    // Throws a fresh item of the grenade (level 1) at the target point; GrenadesBomb runs
    // once when it explodes or the throw is dropped.
    void ThrowGrenades(int32_t grenadeId, const engine::Vector3& target, std::function<void()> GrenadesBomb);
    // Starts the gun-drop routine on the unit.
    void DieDropGun(const engine::Vector3& force) override;

    void OnEnterDie(EDamageType type) override;
    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnFixedStep() override;

    ThirdPersonController Controller;
    SceneCover* Cover = nullptr;

private:
    std::unique_ptr<::GunMgr> _gunMgr;
};
