/*
 * Gives the crosshair kinds their shared colour handling and hit marker, and moves their bars with
 * the spread. BaseAim::OnCreate collects the materials of the child renderers, and the colour
 * methods then write to those. A hit event starts the marker at full colour, and OnUpdate fades it
 * until it matches the target, then switches its renderer off. The bar kinds call the base
 * OnCreate from their own and save the bars' rest positions, from which SetAccuracyRadius works.
 */
#include "game/weapons/fps/BaseAim.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

using engine::Color;

ENGINE_REGISTER_COMPONENT(BaseAim) { r.Field("AimCenterPoint", &BaseAim::AimCenterPoint); }
ENGINE_REGISTER_COMPONENT(FourSideAim) {
    r.Field("Up", &FourSideAim::Up);
    r.Field("Down", &FourSideAim::Down);
    r.Field("Left", &FourSideAim::Left);
    r.Field("Right", &FourSideAim::Right);
    r.Field("AimHitRenderer", &FourSideAim::AimHitRenderer);
}
ENGINE_REGISTER_COMPONENT(TwoSideAim) {
    r.Field("Left", &TwoSideAim::Left);
    r.Field("Right", &TwoSideAim::Right);
    r.Field("AimHitRenderer", &TwoSideAim::AimHitRenderer);
}
ENGINE_REGISTER_COMPONENT(NoScaleAim) {}

namespace {

// The hit marker fades by this share of the elapsed seconds: gone within 1 / 0.3 s.
constexpr float FadeRate = 0.3f;

}  // namespace

void BaseAim::OnCreate() {
    HOTFIX(BaseAim, OnCreate);
    AimHitHeadColor = Color::Red;
    AimHitBodyColor = defaultColor;
    // The end colours differ from the start colours in alpha alone, so the marker turns
    // transparent without changing hue.
    AimHitHideHeadColor = Color::Red.WithAlpha(0);
    AimHitHideBodyColor = defaultColor.WithAlpha(0);
    engine::Renderer* center = AimCenterPoint.Get();
    // A virtual call: a kind that returns null here leaves _hitMaterial empty, and ShowHitEffect
    // and OnUpdate then do nothing.
    engine::Renderer* hit = GetAimHitRenderer();
    for (engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>()) {
        std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
        _materials.push_back(material);
        if (renderer == center) _materialCenter = material;
        if (hit && renderer == hit) _hitMaterial = material;
    }
    // The listener names this object, so OnDestroyed has to remove the same pair of object and
    // method. A crosshair that is not in use is subscribed too.
    GameEventCenter::AddListener("BulletHitEnemy", GameEventCenter::EventListener(this, &BaseAim::OnBulletHitEnemy));
}

void BaseAim::OnDestroyed() {
    HOTFIX(BaseAim, OnDestroyed);
    GameEventCenter::RemoveListener("BulletHitEnemy", GameEventCenter::EventListener(this, &BaseAim::OnBulletHitEnemy));
}

void BaseAim::SetAllRendererRed(bool red) {
    HOTFIX(BaseAim, SetAllRendererRed, red);
    // The flag starts false, so a first call with false leaves the materials' colours as they are.
    if (red == _curRendererIsRed) return;
    _curRendererIsRed = red;
    const Color color = red ? Color::Red : defaultColor;
    // The list includes the centre's material, so this also overwrites the colour from
    // SetCanShootAimStyle until that is called again.
    for (const std::shared_ptr<engine::Material>& material : _materials)
        if (material) material->SetColor("_Color", color);
}

void BaseAim::SetCanShootAimStyle(bool canShoot) {
    HOTFIX(BaseAim, SetCanShootAimStyle, canShoot);
    if (_materialCenter) _materialCenter->SetColor("_Color", canShoot ? Color::Red : defaultColor);
}

void BaseAim::OnBulletHitEnemy(const EventArg& arg) {
    HOTFIX(BaseAim, OnBulletHitEnemy, arg);
    // The pointer form of any_cast gives null instead of throwing, so an event without a bool
    // counts as a body hit.
    const bool* head = std::any_cast<bool>(&arg);
    ShowHitEffect(head && *head);
}

void BaseAim::ShowHitEffect(bool hitHead) {
    HOTFIX(BaseAim, ShowHitEffect, hitHead);
    engine::Renderer* hit = GetAimHitRenderer();
    if (!hit || !_hitMaterial) return;
    hit->SetEnabled(true);
    const Color start = hitHead ? AimHitHeadColor : AimHitBodyColor;
    // A hit during a running fade starts over: colour, target and start time are all replaced.
    _hitMaterial->SetColor("_Color", start);
    _bColorAnimation = true;
    _currentColor = start;
    _targetColor = hitHead ? AimHitHideHeadColor : AimHitHideBodyColor;
    _colorStartChangeTime = engine::Time::GameTime();
}

void BaseAim::OnUpdate() {
    HOTFIX(BaseAim, OnUpdate);
    if (!_bColorAnimation || !_hitMaterial) return;
    engine::Renderer* hit = GetAimHitRenderer();
    if (!hit) return;
    // The fraction grows with the time since the hit and is applied to the already faded colour,
    // so the fade speeds up and depends on the frame rate. At 60 frames a second, less than a
    // tenth of the alpha is left after half a second.
    const float fraction = (engine::Time::GameTime() - _colorStartChangeTime) * FadeRate;
    _currentColor = Color::Lerp(_currentColor, _targetColor, fraction);
    _hitMaterial->SetColor("_Color", _currentColor);
    if (Color::ApproxEqual(_currentColor, _targetColor)) {
        _bColorAnimation = false;
        hit->SetEnabled(false);
    }
}

// ---- Kinds ----

void FourSideAim::OnCreate() {
    HOTFIX(FourSideAim, OnCreate);
    BaseAim::OnCreate();
    if (engine::Renderer* hit = AimHitRenderer.Get()) hit->SetEnabled(false);
    // Rest positions for SetAccuracyRadius; a bar that is not set is skipped here and there.
    if (engine::Transform* t = Left.Get()) _defaultLeftLocal = t->LocalPosition();
    if (engine::Transform* t = Right.Get()) _defaultRightLocal = t->LocalPosition();
    if (engine::Transform* t = Up.Get()) _defaultUpLocal = t->LocalPosition();
    if (engine::Transform* t = Down.Get()) _defaultDownLocal = t->LocalPosition();
}

engine::Renderer* FourSideAim::GetAimHitRenderer() {
    HOTFIX(FourSideAim, GetAimHitRenderer);
    return AimHitRenderer.Get();
}

void FourSideAim::SetAccuracyRadius(float radius) {
    HOTFIX(FourSideAim, SetAccuracyRadius, radius);
    // Each offset is taken from the rest position, not the current one: a radius of 0.5 set twice
    // still moves a bar by 0.5, and 0 puts it back.
    if (engine::Transform* t = Up.Get()) t->SetLocalPosition(_defaultUpLocal + engine::Vector3(0, 1, 0) * radius);
    if (engine::Transform* t = Down.Get()) t->SetLocalPosition(_defaultDownLocal + engine::Vector3(0, -1, 0) * radius);
    if (engine::Transform* t = Left.Get()) t->SetLocalPosition(_defaultLeftLocal + engine::Vector3(-1, 0, 0) * radius);
    if (engine::Transform* t = Right.Get()) t->SetLocalPosition(_defaultRightLocal + engine::Vector3(1, 0, 0) * radius);
}

void TwoSideAim::OnCreate() {
    HOTFIX(TwoSideAim, OnCreate);
    BaseAim::OnCreate();
    if (engine::Renderer* hit = AimHitRenderer.Get()) hit->SetEnabled(false);
    if (engine::Transform* t = Left.Get()) _defaultLeftLocal = t->LocalPosition();
    if (engine::Transform* t = Right.Get()) _defaultRightLocal = t->LocalPosition();
}

engine::Renderer* TwoSideAim::GetAimHitRenderer() {
    HOTFIX(TwoSideAim, GetAimHitRenderer);
    return AimHitRenderer.Get();
}

void TwoSideAim::SetAccuracyRadius(float radius) {
    HOTFIX(TwoSideAim, SetAccuracyRadius, radius);
    // The same absolute offsets as for four bars, along the horizontal axis alone.
    if (engine::Transform* t = Left.Get()) t->SetLocalPosition(_defaultLeftLocal + engine::Vector3(-1, 0, 0) * radius);
    if (engine::Transform* t = Right.Get()) t->SetLocalPosition(_defaultRightLocal + engine::Vector3(1, 0, 0) * radius);
}
