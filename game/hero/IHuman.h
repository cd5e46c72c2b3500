#pragma once
// The interface of armed humanoids: the hero (Character) and the human enemies. The
// controller, the state bits, the guns, the grenades, the covers and the bullets hold an
// IHuman and talk to either kind through it alone. It has no code of its own; most
// answers come from the implementor's creature and entity bases.

#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"
#include "game/combat/entities/TeamType.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/StateMgr.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class BaseAutoMoveMgr;
class Creature;
class CreatureAttrMgr;
class FightTriggerMgr;
class GunMgr;
class SceneCover;
class StateMgr;
class ThirdPersonController;

class IHuman {
public:
    virtual ~IHuman() = default;

    // The main collider on the root object (a capsule for the controller).
    virtual engine::Collider* MainCollider() = 0;
    virtual Creature* GetCreature() = 0;
    // From the death until a revive or reset.
    virtual bool InDie() = 0;
    virtual int32_t Level() const = 0;
    // The current walking direction, horizontal and normalised; zero when standing.
    virtual engine::Vector3 MoveForward() = 0;
    virtual ::StateMgr* StateMgr() = 0;
    // The humanoid is the local player's own hero.
    virtual bool CheckIsSelf() = 0;
    virtual engine::Transform* TransForm() = 0;
    virtual float ColliderRadius() = 0;
    // The world point the humanoid aims at.
    virtual engine::Vector3 Target() = 0;
    // Whether it may turn toward its walking direction.
    virtual bool CanTurn() = 0;
    virtual FightTriggerMgr* Trigger() = 0;
    // The side it fights for (the entity's TeamType field).
    virtual ::TeamType GetTeamType() = 0;
    virtual ThirdPersonController* ActionController() = 0;
    virtual ::GunMgr* GunMgr() = 0;
    virtual CreatureAttrMgr* AttrMgr() = 0;
    // The cover it is registered with, or null.
    virtual SceneCover* CurrCover() = 0;

    // ---- The cover protocol ----
    // Whether a cover whose trigger it entered may put it into the cover pose at once.
    virtual bool AutoInCover() = 0;
    // It entered, respectively left, the cover's trigger.
    virtual void EnterCoverData(SceneCover* cover) = 0;
    virtual void ExitCoverData(SceneCover* cover) = 0;
    // Asked by an enemy's enter-cover skill: try to take cover now.
    virtual bool CheckAndEnterCover() = 0;
    // The cover puts it into cover: on the left side when coverL, facing forward, standing
    // at standPos; coverDisable when the cover is destroyed (it only turns toward it).
    virtual void EnterCover(bool coverL, bool coverDisable, const engine::Vector3& forward,
                            const engine::Vector3& standPos, SceneCover* cover) = 0;
    virtual bool OutCover() = 0;
    // The cover it stands in was destroyed.
    virtual void OnCoverBreak() = 0;

    // Throws a grenade of the id toward the point; GrenadesBomb when it explodes (the
    // hero does not pass it on).
    virtual void ThrowGrenades(int32_t grenadesId, const engine::Vector3& targetPos,
                               std::function<void()> GrenadesBomb) = 0;
    virtual void Crouch() = 0;
    virtual void EndCrouch() = 0;
    // The path follower.
    virtual ::BaseAutoMoveMgr* BaseAutoMoveMgr() = 0;
    // The held gun became the one of the slot.
    virtual void OnSwitchGun(EEquipSlot slot) = 0;
    // A gun was equipped into the slot.
    virtual void AddGunWords(EEquipSlot slot) = 0;
    // The death force was applied: drop the held gun with it.
    virtual void DieDropGun(const engine::Vector3& force) = 0;
    // The victory pose is playing.
    virtual bool InWinAction() = 0;
    virtual void SetInWinAction(bool value) = 0;
};
