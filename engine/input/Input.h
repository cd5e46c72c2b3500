#pragma once
// The engine's input calls: touches, mouse, keys, named axes and buttons, gyroscope.
//
// Everything reads one snapshot per frame, taken at the start of Phase::Input from
// the device state the timeline (InputTimeline.h) has built up. So "down" and "up"
// are true for exactly one frame, and every reader of a frame sees the same input.
// Without a live engine every query answers false or zero.
//
//   if (engine::Input::TouchCount() > 0) { auto t = engine::Input::GetTouch(0); ... }
//   if (engine::Input::GetKeyUp(engine::KeyCode::R)) Reload();
//   float h = engine::Input::GetAxis("Horizontal");
//
// Positions are in screen pixels with the origin at the bottom-left corner.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputTimeline.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the touch's previous frame; zero when it began
    float deltaTime = 0;    // real seconds since the touch's previous frame; zero when it began
    int32_t tapCount = 1;   // 2 for a second tap near the first, ...
    TouchPhase phase = TouchPhase::Began;
};

// One line of the axis table (project settings, "inputAxes"). Several lines may
// share a name; the axis then answers the value of largest magnitude.
//   {"name":"Horizontal","negative":"a","positive":"d","altNegative":"left",
//    "altPositive":"right","gravity":3,"sensitivity":3,"snap":true}
//   {"name":"Mouse X","type":"mouse","axis":"x","sensitivity":0.1}
struct InputAxis {
    enum class Type : uint8_t { Keys, MouseMovement };
    std::string name;
    Type type = Type::Keys;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    // Keys: the value moves toward the pressed direction by `sensitivity` per real
    // second and back to 0 by `gravity` per second; `snap` jumps to 0 first when
    // the opposite direction is pressed. Mouse: value = this frame's movement in
    // pixels times `sensitivity`, 0 when its magnitude is below `dead`.
    float gravity = 0;
    float sensitivity = 1;
    float dead = 0;
    bool snap = false;
    bool invert = false;
    int32_t mouseAxis = 0;  // 0 x, 1 y
};

class Input {
public:
    // Touches of this frame, in the order they began.
    static int32_t TouchCount();
    // Touch i of this frame; a default Touch (logged) when i is out of range.
    static Touch GetTouch(int32_t index);
    static const std::vector<Touch>& Touches();

    // Mouse buttons 0 left, 1 right, 2 middle (also the keys Mouse0..Mouse2).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();  // z is 0
    // The wheel's movement this frame (y positive away from the user); zero without one.
    static Vector2 MouseScrollDelta();

    // What was typed this frame (UTF-8; "\b" a backspace, "\n" a return), and what an
    // input method is composing now ("" while it composes nothing) with its caret in
    // characters. The event system hands them to the focused input field.
    static const std::string& InputString();
    static const std::string& CompositionString();
    static int32_t CompositionCursor();

    // Keys: held, went down this frame, went up this frame. The integer overloads
    // take the numbering of KeyCode.h; an unknown number answers false.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(int32_t key) { return GetKey(static_cast<KeyCode>(key)); }
    static bool GetKeyDown(int32_t key) { return GetKeyDown(static_cast<KeyCode>(key)); }
    static bool GetKeyUp(int32_t key) { return GetKeyUp(static_cast<KeyCode>(key)); }
    static bool AnyKey();

    // Named axes and buttons of the axis table. A name that the table lacks
    // answers 0 or false and is logged once per engine.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);  // keys give -1, 0 or 1
    static bool GetButton(std::string_view name);    // a positive key is held
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool HasAxis(std::string_view name);

    // Replaces the axis table. A table with a bad line (unknown key name, missing
    // name, wrong type) is refused whole: logged, false, the old table kept.
    // Until a table is set the built-in one holds: "Horizontal" (a/d, left/right),
    // "Vertical" (s/w, down/up), both gravity 3, sensitivity 3, snap; "Mouse X"
    // and "Mouse Y" (mouse movement, sensitivity 0.1).
    static bool SetAxisTable(const nlohmann::json& table);
    static void SetAxisTable(std::vector<InputAxis> table);
    static std::vector<InputAxis> DefaultAxisTable();

    // Gyroscope. Disabled it reads zero rate and the identity attitude; enabled,
    // it takes the device's latest sample at most once per update interval.
    static bool GyroEnabled();
    static void SetGyroEnabled(bool enabled);
    static float GyroUpdateInterval();
    static void SetGyroUpdateInterval(float seconds);
    static Vector3 GyroRotationRate();
    static Quaternion GyroAttitude();

    // The live engine's timeline. Without an engine: a scratch timeline nobody reads.
    static InputTimeline& Timeline();

    // Recording keeps every event applied to the device state, under its frame, so
    // a session can be saved with SaveJson and played back.
    static void StartRecording();
    static InputTimeline StopRecording();
};

}  // namespace engine
