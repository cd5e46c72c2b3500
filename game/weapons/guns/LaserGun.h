#pragma once
// A beam gun with a heat clip: the clip holds what is left before overheating, each shot
// heats it, and it cools by one unit per AddClipSec once the trigger is let go. Damage,
// beam width and the muzzle glow grow with the heat.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/guns/Gun.h"

namespace engine {
class LineRenderer;
}

class LaserGun : public Gun {
    ENGINE_COMPONENT(LaserGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        // Effect paths of the beam and of the glows at its two ends.
        std::string Line;
        std::string Head;
        std::string Tail;
        // Seconds per cooling unit.
        float AddClipSec = 0;
        // Damage factor and beam width at no heat and at full heat.
        float DmgMin = 1;
        float DmgMax = 1;
        float WidthMin = 1;
        float WidthMax = 1;
    };

    // The beam's end point in the last frame it was drawn.
    engine::Vector3 LastEndPos;

    void OnPreDestroy() override;
    bool IsHotClip() override { return true; }
    void OnInit() override;
    void AlwaysUpdate() override;
    float GetBulletDamageFactor() override;
    void PlayFpsShootAni() override {}
    void PressFireButtonImpl() override;
    void ReleaseFireButtonImpl() override;
    void OnClipEmptyReload() override;
    void ResetStatus() override;

    // 0 (cold) to 1 (empty clip).
    float GetHotPercent();
    float GetWidth();
    Effect* LineEffect() { return _lineEffect.Get(); }
    Effect* HeadPoint() { return _headPoint.Get(); }
    Effect* TailPoint() { return _tailPoint.Get(); }
    bool Inited() const { return _inited; }

private:
    void UpdateColdDown();
    void ReleaseEffects();

    bool _inited = false;
    engine::Ref<Effect> _lineEffect;
    engine::Ref<Effect> _headPoint;
    engine::Ref<Effect> _tailPoint;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    float _nextAddClipTime = 0;
    bool _inFire = false;
    // Bumped when the effects are dropped: effects of an older request are given back.
    int32_t _loadTicket = 0;
};
