/*
 * Gives the game static access to the battle camera's aim points, aim target, view masks and
 * auto-lock monster. The state is static, so the aim setters work with no rig or aim target
 * present: they store the value and pass it on to the aim target if there is one. SetAimTarget
 * also hooks one late call per engine, which runs after the rig's late step and updates the aim
 * target, then the hero's scripted move.
 */
#include "game/kernel/CameraMain.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/weapons/fps/AimTarget.h"

namespace {

// Per engine: whether its late call is hooked.
struct AimLateCall : engine::EngineModule {
    bool hooked = false;
};

// After the components' late step (the rig's), before layout and drawing.
constexpr int AimLatePriority = 100;

}  // namespace

ENGINE_REGISTER_COMPONENT(CameraMain) {
    r.Field("AimTarget", &CameraMain::AimTarget);
    r.Field("AimNear", &CameraMain::AimNear);
}

void CameraMain::Init() {
    HOTFIX(CameraMain, Init);
    instance_ = this;
}

// A live rig decides alone: its AimNear is the answer even when unset, and near_ serves only while
// there is no rig.
engine::Transform* CameraMain::Near() {
    HOTFIX_STATIC(CameraMain, Near);
    if (CameraMain* rig = instance_.Get()) return rig->AimNear.Get();
    return near_.Get();
}

engine::Transform* CameraMain::Target() {
    HOTFIX_STATIC(CameraMain, Target);
    if (CameraMain* rig = instance_.Get()) return rig->AimTarget.Get();
    return target_.Get();
}

void CameraMain::ClearShake() {
    HOTFIX_STATIC(CameraMain, ClearShake);
    // No battle camera yet: nothing to clear.
}

engine::Camera* CameraMain::GetFpsCamera() {
    HOTFIX_STATIC(CameraMain, GetFpsCamera);
    return nullptr;
}

engine::Camera* CameraMain::MainCamera() {
    HOTFIX_STATIC(CameraMain, MainCamera);
    return engine::Camera::Main();
}

void CameraMain::Shake(float r, float duration) {
    HOTFIX_STATIC(CameraMain, Shake, r, duration);
    // No battle camera yet: nothing accepts the shake.
}

// fixedX and fixedY widen the screen on each side, in pixels: with a width of 1920 and fixedX 100,
// x passes between -100 and 2020, both excluded. False without a main camera.
bool CameraMain::WorldPosInInScreen(const engine::Vector3& pos, float fixedX, float fixedY) {
    HOTFIX_STATIC(CameraMain, WorldPosInInScreen, pos, fixedX, fixedY);
    engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const engine::Vector3 p = camera->WorldToScreenPoint(pos);
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return p.x > -fixedX && p.x < w + fixedX && p.y > -fixedY && p.y < h + fixedY;
}

// The same two fractions bound both axes: at 1920 x 1080, 0.1 and 0.9 accept x from 192 to 1728
// and y from 108 to 972, edges excluded.
bool CameraMain::IsInScreen(const engine::Vector3& screenPoint, float minPercent, float maxPercent) {
    HOTFIX_STATIC(CameraMain, IsInScreen, screenPoint, minPercent, maxPercent);
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return screenPoint.x > w * minPercent && screenPoint.x < w * maxPercent && screenPoint.y > h * minPercent &&
           screenPoint.y < h * maxPercent;
}

void CameraMain::SetAimRadius(float radius) {
    HOTFIX_STATIC(CameraMain, SetAimRadius, radius);
    AimRadius = radius;
    if (::AimTarget* aim = aimTarget_.Get()) aim->SetAimRadius(radius);
}

::AimTarget* CameraMain::GetAimTarget() {
    HOTFIX_STATIC(CameraMain, GetAimTarget);
    return aimTarget_.Get();
}

void CameraMain::SetAimTarget(::AimTarget* aim) {
    HOTFIX_STATIC(CameraMain, SetAimTarget, aim);
    aimTarget_ = aim;
    EnsureLateCall();
}

void CameraMain::EnsureLateCall() {
    HOTFIX_STATIC(CameraMain, EnsureLateCall);
    engine::Engine* running = engine::Engine::Current();
    // Nothing is marked as hooked here, so a later call can still add the hook once an engine
    // runs.
    if (!running) return;
    AimLateCall& late = running->Module<AimLateCall>();
    if (late.hooked) return;
    late.hooked = true;
    // One hook for both keeps the order fixed: the aim target is updated before the hero's move
    // step.
    running->AddHook(engine::Phase::LateUpdate, AimLatePriority, [] {
        UpdateAimTarget();
        AfterRigLateUpdate();
    });
}

void CameraMain::AfterRigLateUpdate() {
    HOTFIX_STATIC(CameraMain, AfterRigLateUpdate);
    auto* hero = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    if (hero && hero->ActionController()) hero->ActionController()->UpdateMoveToPos();
}

void CameraMain::UpdateAimTarget() {
    HOTFIX_STATIC(CameraMain, UpdateAimTarget);
    if (::AimTarget* aim = aimTarget_.Get()) aim->OnUpdate(GamePlayer::ActiveCharacter());
}

void CameraMain::SetCanShootAimStyle(bool canShoot) {
    HOTFIX_STATIC(CameraMain, SetCanShootAimStyle, canShoot);
    CanShootAimStyle = canShoot;
    if (::AimTarget* aim = aimTarget_.Get()) aim->SetCanShootAimStyle(canShoot);
}

void CameraMain::SetAimAllRed(bool red) {
    HOTFIX_STATIC(CameraMain, SetAimAllRed, red);
    AimAllRed = red;
    if (::AimTarget* aim = aimTarget_.Get()) aim->SetAimAllRed(red);
}

bool CameraMain::InZoomState() {
    HOTFIX_STATIC(CameraMain, InZoomState);
    engine::Camera* camera = MainCamera();
    // Zooming means the field of view is still more than 0.1 away from its target: 40 against
    // 40.05 counts as arrived.
    return hasTargetFov_ && camera && std::fabs(targetFov_ - camera->fieldOfView) > 0.1f;
}

void CameraMain::ChangeToFps(bool fps) {
    HOTFIX_STATIC(CameraMain, ChangeToFps, fps);
    InFpsView = fps;
    // The two masks differ only in bit 14 (16384), which the first-person view takes from the main
    // camera.
    if (engine::Camera* main = MainCamera()) main->cullingMask = fps ? 268419039 : 268435423;
    // The arms camera, when there is one, gains that same bit 14. Bit 31 is beyond the int32
    // range, hence the unsigned literals and the cast, which keeps the bits.
    if (engine::Camera* arms = GetFpsCamera())
        arms->cullingMask = fps ? static_cast<int32_t>(2147500032u) : static_cast<int32_t>(2147483648u);
}

void CameraMain::SetAutoLockMonster(MonsterBase* monster) {
    HOTFIX_STATIC(CameraMain, SetAutoLockMonster, monster);
    autoLockMonster_ = monster;
    // Counts each call, also one that passes null or sets the same monster again.
    ++AutoLockMonsterCalls;
}

MonsterBase* CameraMain::AutoLockMonster() {
    HOTFIX_STATIC(CameraMain, AutoLockMonster);
    return autoLockMonster_.Get();
}
