#pragma once
// What the view needs to show a shot that leaves no flying body behind (the hit-scan
// kinds decide their hit at once) and an explosion: sent on the game's event bus, so
// whoever draws the battle can show a tracer, a muzzle flash, an impact and a blast.
//
//   GameEventCenter::AddListener(GameEventName::ShotTraced, EventListener(this, &View::OnShot));
//   void View::OnShot(const EventArg& a) { if (auto* s = std::any_cast<ShotTrace>(&a)) ... }

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

// One ray of a shot: from the muzzle to what it hit, or to the end of its reach.
struct ShotTrace {
    engine::Vector3 from;
    engine::Vector3 to;
    bool hit = false;          // it stopped on something
    uint32_t hitCreature = 0;  // the instance id of the creature it stopped on; 0 for none
    int32_t layer = 0;         // the shooting bullet's layer

    // Sends the ray on the bus as "ShotTraced"; `collider` is what it hit (none: a miss).
    static void Send(const engine::Vector3& from, const engine::Vector3& to, const engine::Collider* collider,
                     int32_t layer);
};

// An explosion at a point with the radius it damages in.
struct Blast {
    engine::Vector3 at;
    float radius = 0;

    // Sends the blast on the bus as "Explosion".
    static void Send(const engine::Vector3& at, float radius);
};
