/*
 * Polls the keyboard and mouse once a frame and turns them into Operator commands, cover moves and
 * overlay calls. OnUpdate goes from the overlay's hot keys through reloading, shooting and cover
 * to walking, and stores the two walking axes that MovementX and MovementY later report. The view
 * and button queries instead ask the engine at the moment they are called. The enabled flag
 * silences those queries, apart from GetValue by name, but does not hold back the commands given
 * by OnUpdate.
 */
#include "game/hero/input/PcOperator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/devtools/DebugMain.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"

using engine::Input;
using engine::KeyCode;

ENGINE_REGISTER_COMPONENT(PcOperator) {}

namespace {

// A stop is issued only this long after the last move, so that taps still end.
constexpr float StopMoveDelay = 0.1f;

}  // namespace

Character* PcOperator::Master() const {
    HOTFIX(PcOperator, Master);
    Creature* active = GamePlayer::ActiveCharacter();
    return active ? active->As<Character>() : nullptr;
}

void PcOperator::OnCreate() {
    HOTFIX(PcOperator, OnCreate);
    Mission* mission = Mission::ActiveMission();
    // Without an active mission the reference stays empty and OnUpdate returns at its first test.
    if (mission) _debugView = mission->GetGameObject()->AddComponent<DebugMain>();
}

void PcOperator::OnUpdate() {
    HOTFIX(PcOperator, OnUpdate);
    DebugMain* debug = _debugView.Get();
    if (!debug) return;
    struct HotKey {
        KeyCode key;
        void (DebugMain::*action)();
    };
    // R is listed here and tested again below, so one release of it calls the overlay's action
    // first and then asks for a reload.
    static constexpr HotKey HotKeys[] = {
        {KeyCode::B, &DebugMain::B}, {KeyCode::F, &DebugMain::F}, {KeyCode::Z, &DebugMain::Z},
        {KeyCode::R, &DebugMain::R}, {KeyCode::V, &DebugMain::V}, {KeyCode::G, &DebugMain::G},
        {KeyCode::L, &DebugMain::L}, {KeyCode::K, &DebugMain::K}, {KeyCode::Y, &DebugMain::Y},
        {KeyCode::X, &DebugMain::X}, {KeyCode::C, &DebugMain::C},
    };
    // GetKeyUp answers true just in the frame of the release, so a key held down for long still
    // runs its action once.
    for (const HotKey& h : HotKeys)
        if (Input::GetKeyUp(h.key)) (debug->*h.action)();

    Character* hero = Master();
    if (Input::GetKeyUp(KeyCode::R)) Operator::Reload(hero);
    // In a debug mission the hero is always in a fight and may always take cover.
    if (hero) {
        // Both marks are set again in every update, so a change made elsewhere lasts no longer
        // than until the next one. They come before UpdateShoot so that its orders meet a hero
        // already marked.
        hero->StateMgr()->Set(EChrState::InFight, true);
        hero->StateMgr()->Set(EChrState::EnableCover, true);
    }
    UpdateShoot();
    if (hero) {
        if (Input::GetKeyUp(KeyCode::Q)) hero->MoveToNearCover(true);
        if (Input::GetKeyUp(KeyCode::E)) hero->MoveToNearCover(false);
        if (Input::GetKeyUp(KeyCode::T)) hero->OutCover();
    }
    // Must be read before UpdateMove, which would otherwise walk the hero by the previous frame's
    // axes.
    _inputHoriz = Input::GetAxis("Horizontal");
    _inputVect = Input::GetAxis("Vertical");
    UpdateMove();
}

// _inAim follows the right button, not the hero: it is set even when SetAiming is refused because
// the state does not allow aiming.
void PcOperator::UpdateShoot() {
    HOTFIX(PcOperator, UpdateShoot);
    Character* hero = Master();
    if (Input::GetKeyDown(KeyCode::Mouse1)) {
        _inAim = true;
        Operator::SetAiming(hero, true);
    } else if (Input::GetKeyUp(KeyCode::Mouse1)) {
        // Cleared before the left button is looked at, so with both buttons held, releasing the
        // right one stops the fire and the test below does not start it again in the same frame.
        _inAim = false;
        Operator::StopShootAndHoldingGun(hero);
    }
    if (Input::GetKey(KeyCode::Mouse0)) {
        // Repeated in every frame while the button is held, so pressing left first and right
        // afterwards opens fire in the frame in which aiming begins.
        if (_inAim) Operator::StartShoot(hero);
    } else if (Input::GetKeyUp(KeyCode::Mouse0) && _inAim) {
        Operator::StopShoot(hero);
    }
}

// Walks while either axis is non-zero and issues one stop after the axes have rested long enough.
void PcOperator::UpdateMove() {
    HOTFIX(PcOperator, UpdateMove);
    Character* hero = Master();
    if (_inputHoriz == 0 && _inputVect == 0) {
        // With the last move at 10.00, a frame at 10.05 still waits, and one at 10.12 stops the
        // hero because 0.12 exceeds the delay. A short gap while changing keys therefore causes no
        // stop, and clearing the flag keeps the stop from being repeated in each idle frame.
        if (_prevPressedMove && engine::Time::GameTime() - _lastMoveTime > StopMoveDelay) {
            _prevPressedMove = false;
            Operator::StopMove(hero);
        }
        return;
    }
    engine::Camera* camera = CameraMain::MainCamera();
    if (camera && hero) {
        engine::Vector3 dir{_inputHoriz, 0, _inputVect};
        // Both axes at 1 give a length of about 1.41, cut to 1 so that a diagonal is not longer
        // than a straight move. A shorter input such as (0.3, 0.4) keeps its length of 0.5.
        if (dir.Magnitude() >= 1) dir.Normalize();
        const engine::Quaternion turn = hero->StateMgr()->Has(EChrState::InCover) ? hero->GetTransform()->Rotation()
                                                                                  : camera->GetTransform()->Rotation();
        Operator::StartMove(hero, turn * dir, 1.0f);
    }
    // Recorded also without a camera, so that the stop follows when the keys are released.
    _prevPressedMove = true;
    _lastMoveTime = engine::Time::GameTime();
}

float PcOperator::MovementSqr() {
    HOTFIX(PcOperator, MovementSqr);
    if (!_IsEnabled) return 0;
    // Not limited as in UpdateMove: both axes at 1 give 2.
    return MovementX() * MovementX() + MovementY() * MovementY();
}

float PcOperator::ViewX() {
    HOTFIX(PcOperator, ViewX);
    return _IsEnabled ? Input::GetAxis("Mouse X") : 0;
}

float PcOperator::ViewY() {
    HOTFIX(PcOperator, ViewY);
    return _IsEnabled ? Input::GetAxis("Mouse Y") : 0;
}

bool PcOperator::IsViewingActivated() {
    HOTFIX(PcOperator, IsViewingActivated);
    if (!_IsEnabled) return false;
    // The activator starts as 2, the button that also aims, so by default the view turns while the
    // aim button is held.
    switch (_ViewActivator) {
        case 0: return true;
        case 1: return Input::GetMouseButton(0);
        case 2: return Input::GetMouseButton(1);
        case 3: return Input::GetMouseButton(0) || Input::GetMouseButton(1);
        case 4: return Input::GetMouseButton(2);
        default: return false;
    }
}

// A mouse has no touch to follow, so holding the activating button counts as movement even when
// the pointer stands still.
bool PcOperator::TouchMoved() {
    HOTFIX(PcOperator, TouchMoved);
    return _IsEnabled && IsViewingActivated();
}

// Named queries: a name the axis table lacks answers false (the engine would answer
// "not held" and "0", which would read as released).

bool PcOperator::IsJustPressed(KeyCode key) {
    HOTFIX(PcOperator, IsJustPressed, key);
    return _IsEnabled && Input::GetKeyDown(key);
}

bool PcOperator::IsJustPressed(int32_t key) {
    HOTFIX(PcOperator, IsJustPressed, key);
    return _IsEnabled && Input::GetKeyDown(key);
}

bool PcOperator::IsJustPressed(std::string_view action) {
    HOTFIX(PcOperator, IsJustPressed, action);
    return _IsEnabled && Input::HasAxis(action) && Input::GetButtonDown(action);
}

bool PcOperator::IsPressed(KeyCode key) {
    HOTFIX(PcOperator, IsPressed, key);
    return _IsEnabled && Input::GetKey(key);
}

bool PcOperator::IsPressed(int32_t key) {
    HOTFIX(PcOperator, IsPressed, key);
    return _IsEnabled && Input::GetKey(key);
}

bool PcOperator::IsPressed(std::string_view action) {
    HOTFIX(PcOperator, IsPressed, action);
    // A name may stand for a button or an axis, so an axis at -0.5 counts as pressed. For a known
    // name IsReleased is the exact opposite, but only while the source is enabled.
    return _IsEnabled && Input::HasAxis(action) && (Input::GetButton(action) || Input::GetAxis(action) != 0);
}

bool PcOperator::IsJustReleased(KeyCode key) {
    HOTFIX(PcOperator, IsJustReleased, key);
    return _IsEnabled && Input::GetKeyUp(key);
}

bool PcOperator::IsJustReleased(int32_t key) {
    HOTFIX(PcOperator, IsJustReleased, key);
    return _IsEnabled && Input::GetKeyUp(key);
}

bool PcOperator::IsJustReleased(std::string_view action) {
    HOTFIX(PcOperator, IsJustReleased, action);
    return _IsEnabled && Input::HasAxis(action) && Input::GetButtonUp(action);
}

bool PcOperator::IsReleased(KeyCode key) {
    HOTFIX(PcOperator, IsReleased, key);
    // Not the plain negation of IsPressed: when the source is disabled, both answer false.
    return _IsEnabled && !Input::GetKey(key);
}

bool PcOperator::IsReleased(int32_t key) {
    HOTFIX(PcOperator, IsReleased, key);
    return _IsEnabled && !Input::GetKey(key);
}

bool PcOperator::IsReleased(std::string_view action) {
    HOTFIX(PcOperator, IsReleased, action);
    return _IsEnabled && Input::HasAxis(action) && !Input::GetButton(action) && Input::GetAxis(action) == 0;
}

float PcOperator::GetValue(int32_t key) {
    HOTFIX(PcOperator, GetValue, key);
    return 0;
}

float PcOperator::GetValue(std::string_view action) {
    HOTFIX(PcOperator, GetValue, action);
    return Input::GetAxis(action);
}
