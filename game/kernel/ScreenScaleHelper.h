#pragma once
// The reference canvas size for the screen's aspect ratio, and the fitting of the UI's
// 3D camera and safe area at start-up.
//
//   engine::Vector2 size = ScreenScaleHelper::GetCanvasSize();   // 720 x 1600 on 1080 x 2400
//   ScreenScaleHelper::Init();                                   // once the UI is loaded

#include "engine/math/Vector2.h"

class ScreenScaleHelper {
public:
    // Width over height; not 0.5625 (720 / 1280).
    static inline float StandardRatio = 0.56338f;
    static inline float StandardWidth = 720.0f;
    static inline float StandardHeight = 1280.0f;

    // Narrower than the standard: width 720, height growing; else height 1280.
    static engine::Vector2 GetCanvasSize();
    // width / 3 == height / 4 on integers.
    static bool IsWidth4Height3();
    static void Init();
    // Needs the UI's 3D camera (XUI_Manager::Camera3D): calling it earlier is logged
    // and does nothing.
    static void AdjustCamera();
};
