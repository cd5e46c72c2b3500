#pragma once
// The small marker a head-shot heal sends flying to the hero HP bar: each frame it closes
// frame time x 5 of the remaining distance, and it is handed back to the effect factory
// once within a squared distance of 10 of its end point (not on arrival).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Effect;

class HeadCurePoint : public engine::Component {
    ENGINE_COMPONENT(HeadCurePoint, engine::Component)
public:
    // Starts the flight toward endPos; effect is the effect that carries the marker.
    void Init(Effect* effect, const engine::Vector3& endPos);
    bool Inited() const { return _bInited; }

    void OnUpdate() override;
    // A disabled marker stops flying.
    void OnDisable() override;

private:
    bool _bInited = false;
    engine::Vector3 _endPos;
    engine::Ref<Effect> _effect;
};
