/*
 * Turns the followed finger into a view delta and fires the hero's gun while the crosshair is on a
 * target. Each frame UpdateFingerTouch chooses the finger and SetDeltaPos scales its movement into
 * _deltaPos; UpdateTouch then casts from the near camera and starts or ends the fire through
 * Operator. The two passes share _inTouchScreen and BanShoot, so their order matters. Other
 * classes read the touch state through static queries on the current instance, and the key and
 * action queries at the end depend on _IsEnabled.
 */
#include "game/hero/input/MobileOperator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/GameEntity.h"
#include "game/config/CameraDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/ui/battle/UiSniperSight.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(MobileOperator) {}

namespace {

using engine::Vector2;
using engine::Vector3;

// Touches below this share of the screen height are followed only when no other is above.
constexpr float FollowAboveHeight = 0.33f;
// Automatic fire goes on this long after it started, target or not.
constexpr float ShootGraceSeconds = 0.7f;
// The crosshair casts' reach.
constexpr float AimCastDistance = 200.0f;
// Each layer number becomes one bit, so a single cast can look for both layers.
constexpr int32_t AimTargetMask = (1 << Layers::Monster) | (1 << Layers::MonsterBullet);
constexpr int32_t OutAimMask = 1 << Layers::OutAim;
constexpr int32_t SceneAimMask = (1 << Layers::Obstacle) | (1 << Layers::Ground);
constexpr std::string_view EagleEyeBtnName = "EagleEyeBtn";
constexpr std::string_view CanAimTag = "CanAim";

}  // namespace

void MobileOperator::OnCreate() {
    HOTFIX(MobileOperator, OnCreate);
    instance_ = this;
}

void MobileOperator::OnDestroyed() {
    HOTFIX(MobileOperator, OnDestroyed);
    // Another component may have taken the slot since; clearing it unconditionally would cut that
    // one off from the static queries.
    if (instance_.Get() == this) instance_ = nullptr;
}

// Answers false when there is no instance, so callers need not check for one.
bool MobileOperator::InTouchScreen() {
    HOTFIX_STATIC(MobileOperator, InTouchScreen);
    MobileOperator* self = Instance();
    return self && self->_inTouchScreen;
}

bool MobileOperator::TouchHasMoved() {
    HOTFIX_STATIC(MobileOperator, TouchHasMoved);
    MobileOperator* self = Instance();
    return self && self->_touchMoved;
}

// Null both when there is no active creature and when the active one is not a Character.
Character* MobileOperator::Master() {
    HOTFIX(MobileOperator, Master);
    return dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
}

void MobileOperator::OnUpdate() {
    HOTFIX(MobileOperator, OnUpdate);
    UpdateDebug();
    // Auto-play keeps the last delta: the view goes on turning by itself.
    if (!MissionAutoPlayMgr::IsAutoPlay()) _deltaPos = Vector2{};
    // The finger pass comes first: UpdateTouch decides on firing from the _inTouchScreen and
    // BanShoot values set here.
    UpdateFingerTouch();
    UpdateTouch();
    if (_inTouchScreen) {
        BattleLogMgr::OnTouchScreen();
    } else {
        BattleLogMgr::OnNotTouchScreen();
    }
}

void MobileOperator::UpdateDebug() { HOTFIX(MobileOperator, UpdateDebug); }

// A touch passes through stages before it turns the view. If a finger lands in frame 1 and first
// moves in frame 5, frames 1 to 5 only mark the screen as touched, frame 6 stores a position and
// frame 7 yields the first delta.
void MobileOperator::UpdateFingerTouch() {
    HOTFIX(MobileOperator, UpdateFingerTouch);
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    const int32_t count = static_cast<int32_t>(touches.size());
    // A ban on camera movement resets the touch just as lifting all fingers does, so a finger
    // still down afterwards has to pass CanTouch again.
    if (count == 0 || BanCameraMove) {
        _bFirstTouch = false;
        _inTouchScreen = false;
        _touchMoved = false;
        _touchPos = Vector2{};
        _curFingerId = -1;
        _prevTouchCount = 0;
        return;
    }
    // Fingers resting on the bottom controls are followed only when no other finger is up.
    int32_t index = 0;
    // At a screen height of 1080 the line lies at 356.4. A finger at y 200 is passed over while
    // another is at y 700, but followed when it is alone. Of several fingers above the line, the
    // first in the list wins.
    const float line = FollowAboveHeight * static_cast<float>(engine::Screen::Height());
    for (int32_t i = 0; i < count; ++i) {
        if (touches[static_cast<size_t>(i)].position.y > line) {
            index = i;
            break;
        }
    }
    const engine::Touch& touch = touches[static_cast<size_t>(index)];
    // The test applies only until a finger has been taken; from then on the drag may pass over
    // interface elements without being dropped.
    if (_curFingerId == -1) {
        if (!CanTouch(touch.position)) {
            _touchPos = Vector2{};
            _inTouchScreen = false;
            _touchMoved = false;
            return;
        }
        CurTouchSide = GetTouchScreenSide(touch.position);
    }
    // A finger more or less would read as a jump of the followed position.
    if (count != _prevTouchCount) _touchPos = Vector2{};
    // Set before the early return below, so a finger that rests without moving already counts for
    // firing and for the aim-assist lock.
    _inTouchScreen = true;
    if (!_bFirstTouch) {
        if (touch.deltaPosition != Vector2{}) _bFirstTouch = true;
        return;
    }
    // This is the index in the touch list; the check above only cares whether it is still -1.
    _curFingerId = index;
    _prevTouchCount = count;
    // A zero _touchPos means that no earlier position is known. Such a frame only stores the
    // position, and the delta resumes with the next one.
    if (_touchPos != Vector2{}) {
        const Vector2 raw = touch.position - _touchPos;
        SetDeltaPos(raw.x, raw.y);
        if (raw != Vector2{}) OnTouchMove();
    }
    _touchPos = touch.position;
}

// Decides whether a new touch may turn the view, and sets BanShoot on the way. A touch on no
// interface element is accepted and may fire, one on the eagle-eye button is accepted without
// firing, and one on any other element is refused.
bool MobileOperator::CanTouch(Vector2 pos) {
    HOTFIX(MobileOperator, CanTouch, pos);
    BanShoot = false;
    bool isEagleBtn = false;
    if (!TouchEagleBtn(pos, isEagleBtn)) return true;
    // A drag that starts on the eagle-eye button turns the view but never fires.
    if (isEagleBtn) {
        BanShoot = true;
        return true;
    }
    return false;
}

// The return value tells whether any interface element was hit, while isEagleBtn describes only
// the first hit. It is written on every path, so the caller never reads a leftover value.
bool MobileOperator::TouchEagleBtn(Vector2 pos, bool& isEagleBtn) {
    HOTFIX(MobileOperator, TouchEagleBtn, pos, isEagleBtn);
    const std::vector<engine::RaycastResult>& hits = XUI_Manager::GetRayCastResult(pos);
    isEagleBtn = false;
    if (hits.empty()) return false;
    const engine::GameObject* top = hits.front().GetGameObject();
    isEagleBtn = top && top->Name() == EagleEyeBtnName;
    return true;
}

// Splits the screen into two columns and four equal bands. At 1920 x 1080 the point (500, 600) is
// left of 960 and between 540 and 810, which gives Top_LeftDown. A point exactly on a border
// belongs to the upper band or the right column.
MobileOperator::TouchScreenSide MobileOperator::GetTouchScreenSide(Vector2 pos) {
    HOTFIX_STATIC(MobileOperator, GetTouchScreenSide, pos);
    const int32_t halfWidth = engine::Screen::Width() / 2;
    const float h = static_cast<float>(engine::Screen::Height());
    const bool left = pos.x < static_cast<float>(halfWidth);
    if (pos.y >= 0.75f * h) return left ? TouchScreenSide::Top_LeftUp : TouchScreenSide::Top_RightUp;
    if (pos.y >= 0.5f * h) return left ? TouchScreenSide::Top_LeftDown : TouchScreenSide::Top_RightDown;
    if (pos.y >= 0.25f * h) return left ? TouchScreenSide::Bottom_LeftUp : TouchScreenSide::Bottom_RightUp;
    return left ? TouchScreenSide::Bottom_LeftDown : TouchScreenSide::Bottom_RightDown;
}

void MobileOperator::SetDeltaPos(float x, float y) {
    HOTFIX(MobileOperator, SetDeltaPos, x, y);
    const CameraDeploy* row = CameraDeploy::Inst();
    // DefaultFov is a divisor below, so zero has to be refused.
    if (!row || row->DefaultFov <= 0) {
        Dbg::LogError("MobileOperator: camera row 1 is missing or has no DefaultFov; the drag is dropped");
        return;
    }
    float speedFac = UiSniperSight::IsShowing() ? XGameSetting::AimMoveSpeedFacSniper()
                                                : XGameSetting::AimMoveSpeedFac();
    // The gun's factor multiplies the player's setting: 0.8 from the setting and 1.5 from the gun
    // make 1.2.
    if (Character* hero = Master()) {
        if (Gun* gun = hero->GunMgr()->GetMasterGun()) speedFac *= gun->GetTouchSpeedFac();
    }
    // Without a camera there is no zoom to follow.
    const engine::Camera* camera = CameraMain::MainCamera();
    // Zooming in slows the view in proportion: a field of view of 30 against a default of 60
    // halves the drag.
    const float zoom = camera ? camera->fieldOfView / row->DefaultFov : 1.0f;
    const float sx = zoom * (row->aimSpeedX * speedFac * x) * FrameTick60Fps;
    const float sy = zoom * (row->aimSpeedY * speedFac * y) * FrameTick60Fps;
    // The power works on the magnitude and the sign is put back afterwards, because std::pow of a
    // negative base with a fractional exponent is NaN. With fPow 1.5 a scaled value of -4 becomes
    // -8.
    _deltaPos = Vector2{engine::Mathf::Sign(sx) * std::pow(std::fabs(sx), row->fPow),
                        engine::Mathf::Sign(sy) * std::pow(std::fabs(sy), row->fPow)};
    // Latched: a later frame without movement does not clear it, so the aim-assist lock stays off
    // until the touch state is reset.
    if (_deltaPos != Vector2{}) _touchMoved = true;
}

// Called only for a drag that is not zero, so a finger merely resting on the screen does not
// interrupt auto-play.
void MobileOperator::OnTouchMove() {
    HOTFIX(MobileOperator, OnTouchMove);
    MissionAutoPlayMgr::StopAutoPlay();
}

void MobileOperator::UpdateTouch() {
    HOTFIX(MobileOperator, UpdateTouch);
    if (BanCameraMove) {
        StopShoot();
        return;
    }
    engine::Transform* near = CameraMain::Near();
    Character* hero = Master();
    // Without a camera or hero nothing is changed, and the firing state stays as it was.
    if (!near || !hero) return;
    if (hero->StateMgr()->InFight() && _inTouchScreen) {
        Gun* gun = hero->GunMgr()->GetMasterGun();
        const bool noNeedTarget = gun && gun->Deploy && gun->Deploy->NoNeedTarget;
        // BanShoot outranks everything, even a gun that needs no target. For such a gun the casts
        // of CheckCanShoot are skipped.
        const bool canShoot = !BanShoot && (noNeedTarget || CheckCanShoot());
        if (hero->CoverIsBreak()) {
            // Out of a broken cover the hero keeps its gun up, target or not.
            Operator::SetAiming(hero, true);
            if (canShoot) {
                KeepShooting(hero);
            } else {
                EndShooting(hero);
            }
        } else if (canShoot) {
            Operator::SetAiming(hero, true);
            KeepShooting(hero);
        } else {
            // An aim already taken is not ended for a frame without a target.
            EndShooting(hero);
        }
        CameraMain::SetCanShootAimStyle(canShoot);
    } else if (!MissionAutoPlayMgr::IsAutoPlay()) {
        StopShoot();
    }
    // Runs with or without a finger on the screen, so the head and creature flags keep following
    // the view.
    bool hitCreature = false;
    TargetIsHead = GameUtility::CheckHitHead(near->Position(), near->Forward(), hitCreature);
    TargetIsCreature = hitCreature;
    CameraMain::SetAimAllRed(TargetIsHead);
}

void MobileOperator::KeepShooting(Character* hero) {
    HOTFIX(MobileOperator, KeepShooting, hero);
    // The time is taken only on the change from idle to firing. Renewing it every frame would keep
    // pushing the grace period ahead and the fire would never end.
    if (!_inShoot) _inShootTime = engine::Time::GameTime();
    Operator::StartShoot(hero);
    _inShoot = true;
}

void MobileOperator::EndShooting(Character* hero) {
    HOTFIX(MobileOperator, EndShooting, hero);
    Operator::StopShoot(hero);
    // Zero marks that no grace period is running; CheckCanShoot tests for it.
    _inShootTime = 0;
    _inShoot = false;
}

// Goes further than EndShooting, which leaves the aim as it is: here the holding of the gun is
// ended as well.
void MobileOperator::StopShoot() {
    HOTFIX(MobileOperator, StopShoot);
    Character* hero = Master();
    Operator::StopShootAndHoldingGun(hero);
    if (_inShoot) Operator::StopShoot(hero);
}

// Asks in stages and stops at the first yes: the grace period, then enemies under the crosshair,
// then their outer shells if already firing, and last the tagged scenery.
bool MobileOperator::CheckCanShoot() {
    HOTFIX(MobileOperator, CheckCanShoot);
    // Fire begun at game time 10.0 goes on at 10.5 without any cast; at 10.8 the casts decide
    // again. This keeps a brief sweep across an enemy from ending in a stutter.
    if (_inShoot && _inShootTime > 0 && engine::Time::GameTime() - _inShootTime < ShootGraceSeconds) return true;
    engine::Transform* near = CameraMain::Near();
    if (!near) return false;
    const Vector3 origin = near->Position();
    const Vector3 forward = near->Forward();
    const float r = AimTarget::AimRadius();
    int32_t n = 0;
    // The box grows with the crosshair's spread, so a wide crosshair finds targets that the centre
    // ray would miss. Its identity rotation keeps it aligned with the world axes, not with the
    // view.
    if (r > 0) {
        n = engine::Physics::BoxCastNonAlloc(origin, Vector3{r, r, r}, forward, _canShootRaycastHits,
                                             engine::Quaternion::Identity, AimCastDistance, AimTargetMask,
                                             engine::QueryTriggers::Ignore);
    } else {
        // A sniper's crosshair has no spread: a thin ray.
        n = engine::Physics::RaycastNonAlloc(origin, forward, _canShootRaycastHits, AimCastDistance, AimTargetMask,
                                             engine::QueryTriggers::Ignore);
    }
    // All casts here write to the same buffer, so each result has to be evaluated before the next
    // cast overwrites it.
    if (CheckAimRaycastHit(n)) return true;
    // While firing, the enemies' outer aim shells keep the fire going.
    if (_inShoot) {
        n = engine::Physics::RaycastNonAlloc(origin, forward, _canShootRaycastHits, AimCastDistance, OutAimMask,
                                             engine::QueryTriggers::Ignore);
        if (CheckAimRaycastHit(n)) return true;
    }
    n = engine::Physics::RaycastNonAlloc(origin, forward, _canShootRaycastHits, AimCastDistance, SceneAimMask,
                                         engine::QueryTriggers::Ignore);
    // Scenery counts only if it carries the tag; plain walls and ground do not start the fire.
    for (int32_t i = 0; i < n; ++i) {
        const engine::Collider* collider = _canShootRaycastHits[static_cast<size_t>(i)].collider;
        if (collider && collider->GetGameObject()->CompareTag(CanAimTag)) return true;
    }
    return false;
}

// Looks for one hit that is not a dead creature. A collider without a creature counts as a target
// too, so hits on a dead and a living enemy give true, two dead ones give false, and no hits give
// false.
bool MobileOperator::CheckAimRaycastHit(int32_t hitCount) {
    HOTFIX(MobileOperator, CheckAimRaycastHit, hitCount);
    // The clamp keeps the loop within MaxHits whatever count is passed in.
    const int32_t n = hitCount < MaxHits ? hitCount : MaxHits;
    for (int32_t i = 0; i < n; ++i) {
        const engine::Collider* collider = _canShootRaycastHits[static_cast<size_t>(i)].collider;
        Creature* creature = GameEntity::GetGameEntityByCollider<Creature>(collider, true);
        if (!creature || !creature->InDie()) return true;
    }
    return false;
}

void MobileOperator::UpdateMouseTouch() {
    HOTFIX(MobileOperator, UpdateMouseTouch);
    if (BanCameraMove) {
        _inMouseTouch = false;
        _inTouchScreen = false;
        _touchMoved = false;
    }
    const Vector3 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(MouseButton::left) && CanTouch(Vector2{mouse.x, mouse.y})) {
        _inMouseTouch = true;
        // Starting from the current position makes the delta of the press frame zero instead of a
        // jump from where the last drag ended.
        _mousePrevPos = mouse;
        CurTouchSide = GetTouchScreenSide(Vector2{mouse.x, mouse.y});
    }
    // Tested after the press, so a click that goes down and up within one frame leaves no touch
    // behind.
    if (engine::Input::GetMouseButtonUp(MouseButton::left)) {
        _inMouseTouch = false;
        _inTouchScreen = false;
        _touchMoved = false;
    }
    if (!_inMouseTouch) return;
    _inTouchScreen = true;
    const Vector3 delta = mouse - _mousePrevPos;
    SetDeltaPos(delta.x, delta.y);
    _mousePrevPos = mouse;
    if (delta != Vector3{}) OnTouchMove();
}

// ---- IInputSource ----

float MobileOperator::MovementSqr() {
    HOTFIX(MobileOperator, MovementSqr);
    if (!_IsEnabled) return 0;
    // The squared length avoids a square root: 0.6 and 0.8 give 1.0. Thresholds compared with it
    // must be squared too.
    return MovementX() * MovementX() + MovementY() * MovementY();
}

// A resting finger is enough; the view need not have moved.
bool MobileOperator::IsViewingActivated() {
    HOTFIX(MobileOperator, IsViewingActivated);
    return _IsEnabled && !BanCameraMove && CameraMain::CanDrag() && _inTouchScreen;
}

bool MobileOperator::IsJustPressed(engine::KeyCode key) {
    HOTFIX(MobileOperator, IsJustPressed, key);
    return _IsEnabled && engine::Input::GetKeyDown(key);
}

bool MobileOperator::IsJustPressed(int32_t key) {
    HOTFIX(MobileOperator, IsJustPressed, key);
    return _IsEnabled && engine::Input::GetKeyDown(key);
}

bool MobileOperator::IsJustPressed(std::string_view action) {
    HOTFIX(MobileOperator, IsJustPressed, action);
    return _IsEnabled && engine::Input::GetButtonDown(action);
}

bool MobileOperator::IsPressed(engine::KeyCode key) {
    HOTFIX(MobileOperator, IsPressed, key);
    return _IsEnabled && engine::Input::GetKey(key);
}

bool MobileOperator::IsPressed(int32_t key) {
    HOTFIX(MobileOperator, IsPressed, key);
    return _IsEnabled && engine::Input::GetKey(key);
}

bool MobileOperator::IsPressed(std::string_view action) {
    HOTFIX(MobileOperator, IsPressed, action);
    // An action may be bound to an axis instead of a button, so any deflection counts, negative
    // ones included.
    return _IsEnabled && (engine::Input::GetButton(action) || engine::Input::GetAxis(action) != 0.0f);
}

bool MobileOperator::IsJustReleased(engine::KeyCode key) {
    HOTFIX(MobileOperator, IsJustReleased, key);
    return _IsEnabled && engine::Input::GetKeyUp(key);
}

bool MobileOperator::IsJustReleased(int32_t key) {
    HOTFIX(MobileOperator, IsJustReleased, key);
    return _IsEnabled && engine::Input::GetKeyUp(key);
}

bool MobileOperator::IsJustReleased(std::string_view action) {
    HOTFIX(MobileOperator, IsJustReleased, action);
    return _IsEnabled && engine::Input::GetButtonUp(action);
}

// True in every frame in which the key is up, unlike IsJustReleased. With _IsEnabled off, both
// this and IsPressed answer false, so one cannot stand in for the negation of the other.
bool MobileOperator::IsReleased(engine::KeyCode key) {
    HOTFIX(MobileOperator, IsReleased, key);
    return _IsEnabled && !engine::Input::GetKey(key);
}

bool MobileOperator::IsReleased(int32_t key) {
    HOTFIX(MobileOperator, IsReleased, key);
    return _IsEnabled && !engine::Input::GetKey(key);
}

bool MobileOperator::IsReleased(std::string_view action) {
    HOTFIX(MobileOperator, IsReleased, action);
    // The button and the axis must both be at rest: an axis at -0.3 with no button down still
    // counts as pressed.
    return _IsEnabled && !engine::Input::GetButton(action) && engine::Input::GetAxis(action) == 0.0f;
}

float MobileOperator::GetValue(std::string_view action) {
    HOTFIX(MobileOperator, GetValue, action);
    return engine::Input::GetAxis(action);
}
