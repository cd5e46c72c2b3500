#pragma once
// The steps the vehicle gun skills share: finding or making the unit's monster gun at a
// slot, and driving it by hand for one frame.

#include <cstdint>
#include <string>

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
};
