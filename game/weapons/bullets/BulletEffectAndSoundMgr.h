#pragma once
// What a bullet shows and sounds like: the trail behind the player's bullets, the flight
// loop, the impact effect, the effect and sound of a hit on an obstacle, and the hit
// sound on a creature. One per bullet, made on first use and owned by the bullet; the
// rows are looked up once, when the bullet object is made.
//
//   bullet->EffectMgr()->PlayBombEffect(hitPos, false, [] { /* after the effect is placed */ });
//
// Spam is bounded by time gates: one table hit sound per shooter per 0.05 s, one whip
// sound per bullet per 0.2 s; obstacle effects only for the player's bullets near the
// camera, impact effects only on or near the screen.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableT.h"
#include "game/kernel/ColliderMaterial.h"

namespace engine {
class Collider;
}

class BaseBullet;
class Creature;
class CreatureHitEffectDeploy;
class Effect;
struct BulletHitInfo;

class BulletEffectAndSoundMgr {
public:
    explicit BulletEffectAndSoundMgr(BaseBullet* bullet);

    // The trail behaviour class of the row (only trail behaviours), or none.
    const engine::TypeInfo* smokeType = nullptr;
    BulletSoundDeploy* soundDeploy = nullptr;
    TableT<BulletHitSoundDeploy> soundHitTabel;
    engine::AudioSource* AirLoopAudioSource() const { return _airLoopAudioSource.Get(); }
    float nextPlayWhipSound = 0;

    void Init();
    void ReInit() {}
    void PlayBallistic();
    void PlayFlySound(float delay);
    void StopLoopAudio();
    // highEffect is not used.
    void PlayBombEffect(const engine::Vector3& hitPos, bool highEffect, std::function<void()> action);
    void PlayHitObstacleEffect(const BulletHitInfo* hitInfo);
    void PlayHitSound(Creature* creature, const BulletHitInfo* hitInfo);
    void PlayHitSound(engine::Collider* collider, Effect* effect);
    void PlayWhipSound(Creature* creature);
    bool CheckInScene(const engine::Vector3& point);
    void OnDestroyed();

    static void PlayRandomSound(engine::AudioSource* source, const std::vector<int32_t>& soundIds, bool loop);
    // The trail behaviour class a cell names: only members of the IRunnable family that are
    // scene components; none (and an error) for any other name.
    static const engine::TypeInfo* TrailClassOf(const std::string& className);
    // Hands an arrived trail effect to its behaviour: the effect's component of `type` (added
    // when missing) runs it for `bullet`. A trail no behaviour takes (no type, no bullet)
    // goes back to its pool once its particles stop. The behaviour component, or null.
    static engine::Component* StartTrail(Effect* effect, const engine::TypeInfo* type, BaseBullet* bullet);

private:
    void DoPlayHitSound(engine::AudioSource* source, ::EntityMaterial material);

    BaseBullet* _bullet;
    CreatureHitEffectDeploy* _hitObstacleEffectDeploy = nullptr;
    engine::Ref<engine::AudioSource> _airLoopAudioSource;
    // The trail behaviour on the current trail effect (an IRunnable).
    engine::Ref<engine::Component> smoke;
};
