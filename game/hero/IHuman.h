#pragma once
// The interface of armed humanoids (the hero and human enemies), as far as the combat
// core and the weapons use it. The hero subsystem builds the rest (grenades, skills).

#include <memory>

#include "engine/math/Vector3.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/StateMgr.h"

namespace engine {
class Transform;
}
class Creature;
class GrenadesMgr;
class GunMgr;
class SceneCover;
class ThirdPersonController;

class IHuman {
public:
    IHuman();
    virtual ~IHuman();
    // The humanoid's creature.
    virtual Creature* GetCreature() = 0;
    // The humanoid's transform (position and forward direction).
    virtual engine::Transform* TransForm() = 0;
    // The humanoid's movement and animation controller (none for a bare humanoid).
    virtual ThirdPersonController* ActionController() { return nullptr; }
    // The cover the humanoid stands at; null in the open.
    virtual SceneCover* CurrCover() { return nullptr; }

    // The action state bits.
    virtual ::StateMgr* StateMgr() { return &_stateMgr; }
    // The humanoid is the local player's hero (its creature's CheckIsSelf).
    virtual bool CheckIsSelf();
    // The current aim point (set by whoever aims the humanoid).
    virtual engine::Vector3 Target() { return _target; }
    void SetTarget(const engine::Vector3& target) { _target = target; }
    // The weapon set; none for a humanoid that carries no guns.
    virtual ::GunMgr* GunMgr() { return nullptr; }
    // The grenade throws, made on first use with this humanoid as master.
    virtual ::GrenadesMgr* GrenadesMgr();
    // The manager when it was made, else null (no throw happened).
    ::GrenadesMgr* GrenadesMgrIfMade() const { return _grenadesMgr.get(); }
    // The held gun became the one of the slot (the hero moves its live affixes there).
    virtual void OnSwitchGun(EEquipSlot slot) {}
    // A gun was equipped into the slot (the hero adds that slot's affixes).
    virtual void AddGunWords(EEquipSlot slot) {}
    // The death force was applied: a human enemy drops a copy of its gun.
    virtual void DieDropGun(const engine::Vector3& force) {}

private:
    ::StateMgr _stateMgr{this};
    engine::Vector3 _target;
    std::unique_ptr<::GrenadesMgr> _grenadesMgr;
};
