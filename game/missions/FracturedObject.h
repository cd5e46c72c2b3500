#pragma once
// A destructible object (cover, crates), as far as bullets and explosions use it: each
// hit on one of its pieces is recorded; the cover root sets its hit points for each wave
// and resets it. The missions subsystem builds the breaking (the shield, the chunk's
// push, the break at 0 hit points).
//
//   if (FracturedObject* o = chunk->FracturedObjectSource.Get())
//       o->OnHit(chunk, point, force, attacker->GetTransform(), EBreakForceType::Bullet, false);

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/kernel/CommonObject.h"

class FracturedChunk;

// What broke a piece away.
enum class EBreakForceType : int32_t {
    Bullet = 1,
    Explorsion = 2,
    Vehicles = 3,
    Crash = 4,
    Hammer = 5,
    Skill = 6,
    Grenades = 7,
};

class FracturedObject : public CommonObject {
    ENGINE_COMPONENT(FracturedObject, CommonObject)
public:
    // One recorded hit.
    struct HitRecord {
        engine::Ref<FracturedChunk> Chunk;
        engine::Vector3 Position;
        int32_t Force = 0;
        engine::Ref<engine::Transform> Attacker;
        EBreakForceType ForceType = EBreakForceType::Bullet;
        bool BanHitEffect = false;
    };

    // Damages the object and breaks the piece away with force from pos (recorded); the
    // force comes off the hit points, which are not clamped (the break itself comes with
    // the missions subsystem).
    void OnHit(FracturedChunk* chunk, const engine::Vector3& pos, int32_t force, engine::Transform* attacker,
               EBreakForceType forceType, bool banHitEffect) {
        Hits.push_back({chunk, pos, force, attacker, forceType, banHitEffect});
        CurrHp -= force;
    }

    // Back to intact with the shield factor: full hit points (recorded; the chunks and the
    // shield come with the breaking).
    void DoReset(float shieldFac) {
        ++ResetCount;
        RefreshShiled(shieldFac);
        CurrHp = MaxHp;
        SetInvincible(false);
        OnReset.Raise();
    }
    // Sets the shield for the factor (recorded).
    void RefreshShiled(float shieldFac) { LastShieldFac = shieldFac; }

    // Set by a hero cover while the hero's abilities make it invincible (recorded).
    bool Invincible() const { return _invincible; }
    void SetInvincible(bool b) { _invincible = b; }

    // Raised at the death and after a reset.
    engine::Event<> OnDie;
    engine::Event<> OnReset;

    std::vector<HitRecord> Hits;
    // The current and the full hit points, and the authored full hit points as an enemy's
    // and as the hero's cover.
    int64_t CurrHp = 0;
    int64_t MaxHp = 0;
    int64_t Mons_MaxHp = 0;
    int64_t Char_MaxHp = 0;
    int32_t ResetCount = 0;
    float LastShieldFac = 0;

private:
    bool _invincible = false;
};
