#pragma once
// The steps the vehicle gun skills share: finding or making the unit's monster gun at a
// slot, driving it by hand for one frame, turning it, and the aimed burst (1 s of attack
// warning, then the trigger held for the shoot time) of the aimed and roof-gun skills.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class DelayTimer;
class MonsterBase;
class MonsterGun;
namespace engine {
class Transform;
}

class VehicleGunSteps {
public:
    // The MonsterGun on the slot (with children: also on its children).
    static MonsterGun* FindGun(engine::Transform* slot, bool withChildren);
    // A new scene object of that name under the slot, local position zero (and local rotation
    // reset when bind), holding a MonsterGun made from gun row gunId; null without a slot.
    static MonsterGun* MakeGunOn(engine::Transform* slot, const std::string& name, bool bind, MonsterBase* unit,
                                 int32_t gunId, bool useMainGunToward);
    // Sets up an added MonsterGun from gun row gunId at level 1 for the unit. An unknown
    // row is logged and leaves the gun without a row (it then never fires).
    static bool MakeGun(MonsterGun* gun, MonsterBase* unit, int32_t gunId, bool useMainGunToward);
    // The MonsterGun of the unit's MainGun slot's own object; without one, a MonsterGun added
    // there and made from gun row gunId. Null when the unit has no scene object.
    static MonsterGun* OwnSlotGun(MonsterBase* unit, int32_t gunId);
    // The gun's per-frame update, then its firing step unless a reload count-down runs
    // (withReload false: the firing step always).
    static void Step(MonsterGun* gun, bool withReload = true);
    // Releases a held trigger.
    static void Release(MonsterGun* gun);
    // One frame's turn of the gun towards lookToward at speed degrees per second (reached
    // within the frame: set); nothing for a zero direction.
    static void TurnGun(MonsterGun* gun, const engine::Vector3& lookToward, float speed);

    // ---- The aimed burst ----
    // The timers (warning 1 s, burst shootTime) and the gun: the MainGun slot's own one, made
    // from gun row gunRow when missing, at hitRate.
    static void InitBurst(MonsterBase* unit, int32_t gunRow, float shootTime, float hitRate, DelayTimer& warnTime,
                          DelayTimer& shootTimer, engine::Ref<MonsterGun>& gun);
    // The cast: the unit's attack warning shows and the warning starts.
    static void StartBurst(MonsterBase* unit, DelayTimer& warnTime, DelayTimer& shootTimer);
    // One frame of a casting burst before the gun's step: the trigger is pressed at the
    // warning's end; true once the burst time is over (the trigger released).
    static bool BurstFrame(DelayTimer& warnTime, DelayTimer& shootTimer, MonsterGun* gun);
};
