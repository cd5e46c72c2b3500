#pragma once
// A pop-up shooting target: it lies down and stands up on timers drawn from its row; a
// hit while it stands scores its points (debug log, score label, versus score) and knocks
// it down. It never takes damage, shows no bar and cannot die from hits.
//
//   spawn: lying, stands after StandSec, falls by itself after FallDownSec unless hit first

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterBase.h"

namespace engine {
class Animator;
}

class MonsterTarget : public MonsterBase {
    ENGINE_COMPONENT(MonsterTarget, MonsterBase)
public:
    // The row's extra parameters of a target.
    class Param : public Monster::Param {
        ENGINE_TYPE(Param, Monster::Param)
    public:
        // Seconds (range) a target lies before it stands up.
        std::vector<float> StandSec;
        // Seconds (range) a target stands before it falls by itself.
        std::vector<float> FallDownSec;
        // Points for a hit.
        int64_t Score = 0;
        // Effect played at a hit; empty: none.
        std::string HitEffect;
        // Sounds, one drawn whenever the target falls down (not at spawn).
        std::vector<int32_t> HitSound;
        // Sounds, one drawn whenever the target stands up.
        std::vector<int32_t> StandSound;
    };

    // The unit's parameter object as a target's; null for none or another class.
    Param* Params() const;

    // Lies down (with its fall animation and sound unless fromInit) until a drawn time.
    void ChangeToFalldown(bool fromInit);
    // Stands up until a drawn time.
    void ChangeToStand();
    // The row's hit effect at the target's position.
    void PlayHitEffect();

    bool InFallDown() const { return _inFallDown; }
    float NextFallDownTime() const { return _nextFallDownTime; }
    float NextStandTime() const { return _nextStandTime; }

    void OnUpdate() override;
    void FirstInit(bool enableRigibody) override;
    void InitAlways(bool enableRigibody) override;
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;

private:
    // A time drawn from the range of two values; 0 s (logged once per row) for a range
    // of fewer values.
    float DrawSeconds(const std::vector<float>* range, const char* name);

    bool _inFallDown = false;
    float _nextFallDownTime = 0;
    float _nextStandTime = 0;
    bool _inited = false;
    engine::Ref<engine::Animator> _animator;
};
