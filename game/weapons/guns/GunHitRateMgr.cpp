/*
 * Bends a shot direction by a random sideways and vertical offset, small for a hit and larger for
 * a miss, with the miss drawn against HitRate.
 */
#include "game/weapons/guns/GunHitRateMgr.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/hero/IHuman.h"

engine::Vector3 GunHitRateMgr::GetShootToward(const engine::Vector3& toward, Creature* aimTarget) {
    HOTFIX(GunHitRateMgr, GetShootToward, toward, aimTarget);
    if (HitRate >= 1) return toward;
    // A HitRate of 0.7 gives a miss in about 30% of the shots.
    const bool miss = engine::Random::Range(0.0f, 1.0f) > HitRate;
    bool aiming = false;
    if (!aimTarget) {
        auto* hero = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
        aiming = hero && hero->StateMgr()->InAiming();
    }
    const float angle = engine::Random::Range(1, 100) < 51 ? -90.0f : 90.0f;
    // The offsets are lengths added to toward: 0.5 turns a vector of length 20 by about 1.4
    // degrees, while 0.2 turns a unit vector by about 11, hence the separate ranges.
    const bool unit = std::fabs(toward.Magnitude() - 1.0f) <= 0.01f;
    float length;
    if (unit) length = miss ? engine::Random::Range(0.15f, 0.3f) : engine::Random::Range(0.0f, 0.05f);
    else length = miss ? engine::Random::Range(0.45f, 0.65f) : engine::Random::Range(0.05f, 0.2f);
    const engine::Vector3 side = (engine::Quaternion::AngleAxis(angle, engine::Vector3::Up) * toward).Normalized() *
                                 length;
    float v;
    // Shots at an aiming hero get an upward offset, larger on a miss.
    if (!aiming) v = engine::Random::Range(-0.05f, 0.05f);
    else v = miss ? engine::Random::Range(0.15f, 0.4f) : engine::Random::Range(0.05f, 0.1f);
    return toward + side + engine::Vector3(0, v, 0);
}
