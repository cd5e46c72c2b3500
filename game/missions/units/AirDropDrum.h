#pragma once
// A drum dropped from the sky by a summoning effect (the drum's own SceneDrum does the
// exploding): placed bornY above its spot, it falls tumbling while a warning effect marks
// the ground where it will land, until it touches something; lifeTime seconds after Init
// it is destroyed, landed or not.
//
//   go->AddComponent<AirDropDrum>()->Init(spot, 8, 20, "effect/warning/foot_warning_circle.prefab");

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Effect;

class AirDropDrum : public engine::Component {
    ENGINE_COMPONENT(AirDropDrum, engine::Component)
public:
    bool _bInited = false;
    // Game time of Init.
    float _initTime = 0;
    // The ground warning while it is shown.
    engine::Ref<Effect> _warnEffect;
    // Seconds from Init to the drum's removal.
    float _lifeTime = 0;

    void Init(const engine::Vector3& bornPos, float lifeTime, float bornY, const std::string& warnEffect);
    void OnEnterGround(const engine::Vector3& pos);
    void DistroyWarnEffect();
    void DestroyMe();

    // What Init was given (the summoning effect's callers read them back).
    bool Inited() const { return _bInited; }
    const engine::Vector3& BornPos() const { return _bornPos; }
    float LifeTime() const { return _lifeTime; }
    const std::string& WarnEffect() const { return _warnEffectPath; }

    void OnContactEnter(const engine::ContactInfo& contact) override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Vector3 _bornPos;
    std::string _warnEffectPath;
};
