#pragma once
// A drum dropped from the sky by a summoning effect: placed bornY above its spot, it
// falls and is removed lifeTime seconds later. As far as the summoning effect uses it
// (the placement and what it was given); the warning effect, the tumble and the removal
// come with the drop objects of the missions subsystem.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class AirDropDrum : public engine::Component {
    ENGINE_COMPONENT(AirDropDrum, engine::Component)
public:
    void Init(const engine::Vector3& bornPos, float lifeTime, float bornY, const std::string& warnEffect) {
        GetTransform()->SetPosition(bornPos + engine::Vector3(0, bornY, 0));
        _bornPos = bornPos;
        _lifeTime = lifeTime;
        _warnEffectPath = warnEffect;
        _bInited = true;
    }

    bool Inited() const { return _bInited; }
    const engine::Vector3& BornPos() const { return _bornPos; }
    float LifeTime() const { return _lifeTime; }
    const std::string& WarnEffect() const { return _warnEffectPath; }

private:
    bool _bInited = false;
    engine::Vector3 _bornPos;
    float _lifeTime = 0;
    std::string _warnEffectPath;
};
