#pragma once
// The battle screen's UI as the touch input meets it in a test: an overlay canvas with
// the eagle-eye button and one other button, and the UI event system. Built in the
// running engine (a kit's) on a 1920 x 1080 screen; the UI casts see it from the next
// frame on.
//
//   BattleTouchCanvas ui;
//   kit.Step();
//   engine::Input::Timeline().Next().TouchBegin(0, BattleTouchCanvas::EagleEyeBtnAt);

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

class BattleTouchCanvas {
public:
    // Button centres in screen pixels (from the bottom-left corner); each button is
    // ButtonSize pixels square.
    static constexpr engine::Vector2 EagleEyeBtnAt{1600.0f, 700.0f};
    static constexpr engine::Vector2 OtherBtnAt{1600.0f, 400.0f};
    static constexpr float ButtonSize = 160.0f;
    // A point of the right half that no UI covers.
    static constexpr engine::Vector2 FreeRightAt{1300.0f, 600.0f};

    BattleTouchCanvas();

    engine::GameObject* canvas = nullptr;
    engine::GameObject* eagleEyeBtn = nullptr;  // named "EagleEyeBtn"
    engine::GameObject* otherBtn = nullptr;     // named "ReloadBtn"
};
