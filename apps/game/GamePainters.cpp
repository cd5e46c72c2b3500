/*
 * Draws creatures, drops and bullet streaks into the desktop window's 3D view. Register hands the
 * layer colours and three paint functions to WorldPainters, then lets ShotPainters and
 * GameWindowContent register their own parts. The paint functions read the current game objects
 * when called and skip inactive creatures and drops. Only the tracer painter carries state from
 * one call to the next: the bullets' last positions.
 */
#include "apps/game/GamePainters.h"

#include <unordered_map>

#include "apps/game/GameWindowContent.h"
#include "apps/game/ShotPainters.h"

#include "engine/core/GameObject.h"
#include "engine/desktop/WorldList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/creatures/Creature.h"
#include "game/kernel/Layers.h"
#include "game/missions/drops/DropItem.h"
#include "game/weapons/bullets/BaseBullet.h"

namespace {

using engine::Color;
using engine::desktop::WorldPaint;

void PaintCreatures(WorldPaint& paint) {
    Creature::EntitySet.ForEach([&](Creature* c) {
        if (!c->GetGameObject()->ActiveInHierarchy()) return;
        // A creature a shot just stopped on shows white for a moment.
        const float flash = ShotPainters::HitFlash(c->InstanceId());
        // A dying one falls grey: the fight is over with it.
        const Color team = c->InDie() ? GamePainters::DeadColor : GamePainters::TeamColor(c->TeamType);
        // At a flash of 1 the colour goes three quarters of the way to white, so the team still
        // shows through: the red part of Self, 0.2, becomes 0.2 + 0.75 * 0.8 = 0.8. At 0 the plain
        // colour stays.
        paint.Tint(c->GetGameObject(), Color::Lerp(team, Color::White, 0.75f * flash));
    });
}

void PaintDrops(WorldPaint& paint) {
    DropItem::EntitySet.ForEach([&](DropItem* d) {
        if (!d->GetGameObject()->ActiveInHierarchy()) return;
        paint.Sphere(d->GetTransform()->Position() + engine::Vector3(0, 0.3f, 0), 0.3f, {1.0f, 0.8f, 0.2f, 1.0f},
                     Layers::DropItem);
    });
}

// A streak from where each bullet with a collider was last frame to where it is now.
void PaintTracers(WorldPaint& paint) {
    // Positions from the previous call by instance id, kept across calls. A bullet not in it yet
    // is only recorded, so its first streak comes a call later at the earliest.
    static std::unordered_map<uint32_t, engine::Vector3> last;
    std::unordered_map<uint32_t, engine::Vector3> now;
    engine::PhysicsModule* physics = engine::PhysicsModule::Current();
    if (!physics) return;
    for (const engine::Collider* c : physics->Colliders()) {
        const BaseBullet* bullet = c->GetComponentInParent<BaseBullet>();
        // A bullet with several colliders turns up once for each of them; its entry in now lets
        // only the first one draw.
        if (!bullet || now.contains(bullet->InstanceId())) continue;
        const engine::Vector3 at = bullet->GetTransform()->Position();
        now[bullet->InstanceId()] = at;
        const auto it = last.find(bullet->InstanceId());
        // 1e-6 is a squared length: moves under 0.001 units draw nothing, though the new position
        // is already stored.
        if (it == last.end() || (it->second - at).SqrMagnitude() < 1e-6f) continue;
        const Color colour = bullet->GetGameObject()->Layer() == Layers::MonsterBullet ||
                                     bullet->GetGameObject()->Layer() == Layers::Entity
                                 ? Color{1.0f, 0.45f, 0.1f, 0.9f}
                                 : Color{1.0f, 0.95f, 0.6f, 0.9f};
        paint.Streak(it->second, at, 0.06f, colour, bullet->GetGameObject()->Layer());
    }
    // Swapping rather than merging forgets the bullets not met this time, so the map holds no more
    // than one call's bullets.
    last.swap(now);
}

}  // namespace

Color GamePainters::TeamColor(TeamType team) {
    switch (team) {
        case TeamType::Self: return {0.2f, 0.45f, 0.95f, 1.0f};
        case TeamType::Monster: return {0.85f, 0.18f, 0.15f, 1.0f};
        case TeamType::EnemyPlayer: return {0.65f, 0.25f, 0.85f, 1.0f};
        case TeamType::Other: break;
    }
    // Reached by Other and by a value outside the enum, so every input gets a colour.
    return {0.45f, 0.7f, 0.45f, 1.0f};
}

void GamePainters::Register() {
    using engine::desktop::WorldPainters;
    WorldPainters::SetLayerColor(Layers::Ground, {0.33f, 0.36f, 0.2f, 1.0f});
    WorldPainters::SetLayerColor(Layers::Obstacle, {0.55f, 0.55f, 0.55f, 1.0f});
    WorldPainters::SetLayerColor(Layers::CoverChr, {0.62f, 0.6f, 0.56f, 1.0f});
    WorldPainters::SetLayerColor(Layers::CoverMonster, {0.62f, 0.6f, 0.56f, 1.0f});
    WorldPainters::SetLayerColor(Layers::Character, TeamColor(TeamType::Self));
    WorldPainters::SetLayerColor(Layers::Monster, TeamColor(TeamType::Monster));
    WorldPainters::SetLayerColor(Layers::OutAim, TeamColor(TeamType::Monster));
    WorldPainters::SetLayerColor(Layers::CharacterFps, {0.8f, 0.65f, 0.3f, 1.0f});
    WorldPainters::SetLayerColor(Layers::Entity, {0.8f, 0.65f, 0.3f, 1.0f});
    WorldPainters::SetLayerColor(Layers::MonsterBullet, {1.0f, 0.45f, 0.1f, 1.0f});
    WorldPainters::SetLayerColor(Layers::DropItem, {1.0f, 0.8f, 0.2f, 1.0f});
    WorldPainters::Register("Creature", PaintCreatures);
    WorldPainters::Register("DropItem", PaintDrops);
    WorldPainters::Register("BaseBullet", PaintTracers);
    ShotPainters::Register();
    GameWindowContent::Register();
}
