/*
 * Packs a finished ray or an explosion into a plain value and sends it on the event bus. The
 * creature travels as an instance id, so listeners hold no pointer to it.
 */
#include "game/weapons/bullets/ShotTrace.h"

#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"

void ShotTrace::Send(const engine::Vector3& from, const engine::Vector3& to, const engine::Collider* collider,
                     int32_t layer) {
    HOTFIX_STATIC(ShotTrace, Send, from, to, collider, layer);
    ShotTrace trace;
    trace.from = from;
    trace.to = to;
    // Stays true for a wall, or for a collider that is no longer alive; hitCreature is then 0.
    trace.hit = collider != nullptr;
    if (engine::IsAlive(collider))
        if (const Creature* c = GameEntity::GetGameEntityByCollider<Creature>(collider, true))
            trace.hitCreature = c->InstanceId();
    trace.layer = layer;
    GameEventCenter::Send(GameEventName::ShotTraced, trace);
}

void Blast::Send(const engine::Vector3& at, float radius) {
    HOTFIX_STATIC(Blast, Send, at, radius);
    GameEventCenter::Send(GameEventName::Explosion, Blast{at, radius});
}
