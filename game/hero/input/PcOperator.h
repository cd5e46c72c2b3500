#pragma once
// The input source of debug missions: drives the hero from a desktop. The right mouse
// button aims, the left fires while aiming, "Horizontal" and "Vertical" walk the hero
// relative to the camera (to the hero while in cover), Q and E take the nearest cover on
// the left or right, T leaves cover, R reloads. It installs the developer overlay on the
// active mission's object at creation and forwards its hot keys to it; without the
// overlay it does nothing at all.
//
// The camera rig reads the mouse through the input-source operations below, answered as
// the touch source answers them.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/presentation/IInputSource.h"

class Character;
class DebugMain;

class PcOperator : public engine::Component, public IInputSource {
    ENGINE_COMPONENT(PcOperator, engine::Component)
public:
    // The player's active hero, or null.
    Character* Master() const;
    void UpdateShoot();
    void UpdateMove();

    // ---- Input source ----
    bool IsEnabled() override { return _IsEnabled; }
    void IsEnabled(bool enabled) override { _IsEnabled = enabled; }
    // Always 0; setting them does nothing.
    float InputFromCameraAngle() override { return 0; }
    void InputFromCameraAngle(float) override {}
    float InputFromAvatarAngle() override { return 0; }
    void InputFromAvatarAngle(float) override {}
    // This frame's "Horizontal" and "Vertical"; 0 when not enabled.
    float MovementX() override { return _IsEnabled ? _inputHoriz : 0; }
    float MovementY() override { return _IsEnabled ? _inputVect : 0; }
    float MovementSqr() override;
    // "Mouse X" and "Mouse Y"; 0 when not enabled.
    float ViewX() override;
    float ViewY() override;
    // By the view activator: 0 always, 1 left button held, 2 right, 3 left or right,
    // 4 middle; any other value never. False when not enabled.
    bool IsViewingActivated() override;
    bool TouchMoved() override;
    int32_t ViewActivator() override { return _ViewActivator; }
    void ViewActivator(int32_t value) override { _ViewActivator = value; }
    // Keys by code or number, buttons and axes by name: false when not enabled or the
    // name is unknown. GetValue by number is always 0, by name the axis, enabled or not.
    bool IsJustPressed(engine::KeyCode key) override;
    bool IsJustPressed(int32_t key) override;
    bool IsJustPressed(std::string_view action) override;
    bool IsPressed(engine::KeyCode key) override;
    bool IsPressed(int32_t key) override;
    bool IsPressed(std::string_view action) override;
    bool IsJustReleased(engine::KeyCode key) override;
    bool IsJustReleased(int32_t key) override;
    bool IsJustReleased(std::string_view action) override;
    bool IsReleased(engine::KeyCode key) override;
    bool IsReleased(int32_t key) override;
    bool IsReleased(std::string_view action) override;
    float GetValue(int32_t key) override;
    float GetValue(std::string_view action) override;

    // The overlay added at creation, or null.
    DebugMain* DebugView() const { return _debugView.Get(); }

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<DebugMain> _debugView;
    float _inputHoriz = 0;
    float _inputVect = 0;
    bool _inAim = false;
    bool _prevPressedMove = false;
    float _lastMoveTime = 0;
    bool _IsEnabled = true;
    int32_t _ViewActivator = 2;
};
