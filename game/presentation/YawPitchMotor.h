#pragma once
// The rig's orbit motor: it looks along its yaw and pitch at the followed point (the
// anchor raised by the rig's anchor offset) from _Distance behind it, moved by the
// shoulder offset along the view's right. The player's drag turns it; a target direction
// (SetTargetForward) turns it by itself; the recoil punch and the sniper sway add to its
// turn every frame.
//
//   motor->SetTargetForward(enemy - cameraPos, 90, true, 0);   // 90 deg/s on the wider axis

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/presentation/CameraMotor.h"

class YawPitchMotor : public CameraMotor {
    ENGINE_COMPONENT(YawPitchMotor, CameraMotor)
public:
    float _Distance = 3.5f;
    // Pitch limits (degrees; negative looks up).
    float _MinPitch = -40;
    float _MaxPitch = 50;
    // Limits of the yaw measured from the default forward (or the anchor's facing);
    // -180..180 leaves it free.
    float _MinYaw = -180;
    float _MaxYaw = 180;
    // Turn speeds (degrees per second) of a target direction asked with a negative speed.
    float _YawSpeed = 120;
    float _PitchSpeed = 90;

    // View target of the game's turns (zero: none).
    engine::Vector3 mTargetForward;
    float mTargetYawSpeed = 0;
    float mTargetPitchSpeed = 0;
    float mTargetLerpSmooth = 0;
    bool mAutoClearTarget = false;

    engine::Vector3 _yawDefaultForward;
    // Aim sway.
    float _aimSwimCurX = 0;
    float _aimSwimCurY = 0;
    float _nextRandomTime = 0;
    float _aimSwimTargetX = 0;
    float _aimSwimTargetY = 0;
    float _aimSwimStartX = 0;
    float _aimSwimStartY = 0;
    float _aimSwimRadiusMax = 0;
    float _aimSwimRadiusMin = 0;
    float _aimSwimSpeed = 0;
    float _aimSwimSecMin = 0;
    float _aimSwimSecMax = 0;
    bool _bAimSwim = false;
    // Recoil (x pitch, y yaw, degrees).
    engine::Vector2 _curPunchEuler;
    bool _inShoot = false;
    bool _stopShootSmooth = false;
    float _recoverySmooth = 0;

    float Yaw() const { return _yaw; }
    float Pitch() const { return _pitch; }
    void SetYawPitch(float yaw, float pitch);

    void SyncTo(const CameraPlacement& current) override;
    void Activate(CameraMotor* previous) override;
    CameraPlacement Place(float dt) override;

    // A zero direction, or a motor without anchor, is ignored; speed > 0 turns the wider
    // axis at speed and the other in proportion, 0 jumps (or follows lerp), < 0 takes the
    // motor's own speeds; lerp > 0 covers dt x lerp of the rest each frame.
    void SetTargetForward(const engine::Vector3& forward, float speed, bool autoClear, float lerpSmooth);
    void ClearTargetForward();
    void SetPunchAngel(float accuracy, float up, float lateral, float upMax, float lateralMax, bool lateralLeft,
                       float recoverySmooth, bool stopShootSmooth);
    void StartAimSwim(float secMin, float secMax, float rMin, float rMax, float speed);
    void StopAimSwim();
    void UpatePunchAngel(float dt);
    void UpdateSniperEuler(float dt);

private:
    // Turns toward the target direction by this frame's share.
    void UpdateTargetForward(float dt);
    // Holds the yaw within its limits around the default forward or the anchor's facing.
    void ClampYaw();

    float _yaw = 0;
    float _pitch = 10;
};
