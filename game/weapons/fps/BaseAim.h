#pragma once
// One crosshair: bars that move apart with the gun's spread (SetAccuracyRadius), a centre
// dot that turns red while the hero may shoot, the whole crosshair red while the aim is on
// a head, and a hit marker that flashes on each "BulletHitEnemy" and fades out.
//
// Colours are set on the renderers' shared materials ("_Color"), so they apply to every
// object drawn with those materials.
//
// Kinds: FourSideAim (four bars: rifles, machine guns, sniper guns), TwoSideAim (two
// bars: pistols, shotguns), NoScaleAim (fixed, no hit marker: rocket guns).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/kernel/GameEventCenter.h"

class BaseAim : public engine::Component {
    ENGINE_COMPONENT(BaseAim, engine::Component)
public:
    engine::Ref<engine::MeshRenderer> AimCenterPoint;
    // Start and end colours of the hit marker (set at creation).
    engine::Color AimHitHeadColor;
    engine::Color AimHitBodyColor;
    engine::Color AimHitHideHeadColor;
    engine::Color AimHitHideBodyColor;

    // The normal green.
    engine::Color defaultColor{0.4f, 1.0f, 0.21f, 1.0f};

    void OnCreate() override;
    // The hit marker renderer; null for a kind without one.
    virtual engine::Renderer* GetAimHitRenderer() = 0;
    void OnDestroyed() override;
    virtual void SetAccuracyRadius(float radius) = 0;

    // Every material red (true) or green; nothing when already so.
    void SetAllRendererRed(bool red);
    // The centre red (true: the hero may shoot) or green.
    void SetCanShootAimStyle(bool canShoot);
    void OnBulletHitEnemy(const EventArg& arg);
    void ShowHitEffect(bool hitHead);
    // The hit marker's fade.
    void OnUpdate() override;

    bool CurRendererIsRed() const { return _curRendererIsRed; }
    bool InColorAnimation() const { return _bColorAnimation; }
    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return _materials; }
    const std::shared_ptr<engine::Material>& HitMaterial() const { return _hitMaterial; }
    const std::shared_ptr<engine::Material>& CenterMaterial() const { return _materialCenter; }

protected:
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::shared_ptr<engine::Material> _materialCenter;
    std::shared_ptr<engine::Material> _hitMaterial;
    bool _curRendererIsRed = false;
    bool _bColorAnimation = false;
    engine::Color _currentColor;
    engine::Color _targetColor;
    float _colorStartChangeTime = 0;
};

class FourSideAim : public BaseAim {
    ENGINE_COMPONENT(FourSideAim, BaseAim)
public:
    engine::Ref<engine::Transform> Up;
    engine::Ref<engine::Transform> Down;
    engine::Ref<engine::Transform> Left;
    engine::Ref<engine::Transform> Right;
    engine::Ref<engine::MeshRenderer> AimHitRenderer;

    void OnCreate() override;
    engine::Renderer* GetAimHitRenderer() override;
    void SetAccuracyRadius(float radius) override;

private:
    engine::Vector3 _defaultLeftLocal;
    engine::Vector3 _defaultRightLocal;
    engine::Vector3 _defaultUpLocal;
    engine::Vector3 _defaultDownLocal;
};

class TwoSideAim : public BaseAim {
    ENGINE_COMPONENT(TwoSideAim, BaseAim)
public:
    engine::Ref<engine::Transform> Left;
    engine::Ref<engine::Transform> Right;
    engine::Ref<engine::MeshRenderer> AimHitRenderer;

    void OnCreate() override;
    engine::Renderer* GetAimHitRenderer() override;
    void SetAccuracyRadius(float radius) override;

private:
    engine::Vector3 _defaultLeftLocal;
    engine::Vector3 _defaultRightLocal;
};

// Keeps its size and has no hit marker.
class NoScaleAim : public BaseAim {
    ENGINE_COMPONENT(NoScaleAim, BaseAim)
public:
    engine::Renderer* GetAimHitRenderer() override { return nullptr; }
    void SetAccuracyRadius(float radius) override {}
};
