#pragma once
// What the camera rig reads of an input source: whether it may turn the view and by how
// much this frame, the walk axes, and keys and named buttons as the source lets them
// through. The touch and the keyboard-and-mouse sources answer it.
//
//   if (source->IsViewingActivated()) yaw += source->ViewX();

#include <cstdint>
#include <string_view>

#include "engine/input/KeyCode.h"

class IInputSource {
public:
    virtual ~IInputSource() = default;

    // Whether the source answers at all (settable).
    virtual bool IsEnabled() = 0;
    virtual void IsEnabled(bool enabled) = 0;
    // How the walk axes are turned: by the camera's angle, by the avatar's.
    virtual float InputFromCameraAngle() = 0;
    virtual void InputFromCameraAngle(float value) = 0;
    virtual float InputFromAvatarAngle() = 0;
    virtual void InputFromAvatarAngle(float value) = 0;
    // The walk axes of this frame and their squared length.
    virtual float MovementX() = 0;
    virtual float MovementY() = 0;
    virtual float MovementSqr() = 0;
    // The view turn of this frame.
    virtual float ViewX() = 0;
    virtual float ViewY() = 0;
    // The view may be turned now; the view was turned during the current touch.
    virtual bool IsViewingActivated() = 0;
    virtual bool TouchMoved() = 0;
    // Which mouse buttons let the view turn (stored by both; the keyboard-and-mouse source
    // reads it).
    virtual int32_t ViewActivator() = 0;
    virtual void ViewActivator(int32_t value) = 0;
    // Keys (by code or number) and named buttons and axes.
    virtual bool IsJustPressed(engine::KeyCode key) = 0;
    virtual bool IsJustPressed(int32_t key) = 0;
    virtual bool IsJustPressed(std::string_view action) = 0;
    virtual bool IsPressed(engine::KeyCode key) = 0;
    virtual bool IsPressed(int32_t key) = 0;
    virtual bool IsPressed(std::string_view action) = 0;
    virtual bool IsJustReleased(engine::KeyCode key) = 0;
    virtual bool IsJustReleased(int32_t key) = 0;
    virtual bool IsJustReleased(std::string_view action) = 0;
    virtual bool IsReleased(engine::KeyCode key) = 0;
    virtual bool IsReleased(int32_t key) = 0;
    virtual bool IsReleased(std::string_view action) = 0;
    virtual float GetValue(int32_t key) = 0;
    virtual float GetValue(std::string_view action) = 0;
};
