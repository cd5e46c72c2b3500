/*
 * Derives a canvas size from the screen's width-to-height ratio, then uses it to place the UI
 * camera and to pass the size and safe-area figures to XUI_Manager. Init goes straight to
 * AdjustCamera, which reads the screen again at each call, so it can be repeated after a change of
 * screen size.
 */
#include "game/kernel/ScreenScaleHelper.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"

engine::Vector2 ScreenScaleHelper::GetCanvasSize() {
    HOTFIX_STATIC(ScreenScaleHelper, GetCanvasSize);
    const float a = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The side that is not fixed follows from the ratio: 1536 x 2048 gives 0.75, so the canvas is
    // 960 x 1280.
    if (StandardRatio > a) return {StandardWidth, StandardWidth / a};
    return {a * StandardHeight, StandardHeight};
}

bool ScreenScaleHelper::IsWidth4Height3() {
    HOTFIX_STATIC(ScreenScaleHelper, IsWidth4Height3);
    return engine::Screen::Width() / 3 == engine::Screen::Height() / 4;
}

void ScreenScaleHelper::Init() {
    HOTFIX_STATIC(ScreenScaleHelper, Init);
    AdjustCamera();
}

void ScreenScaleHelper::AdjustCamera() {
    HOTFIX_STATIC(ScreenScaleHelper, AdjustCamera);
    const engine::Rect safe = engine::Screen::SafeArea();
    const int w = engine::Screen::Width();
    const int h = engine::Screen::Height();
    engine::Log::Info(
        fmt::format("safeArea: ({}, {}, {}, {}) screen: {} x {}", safe.x, safe.y, safe.width, safe.height, w, h));
    engine::Camera* camera = XUI_Manager::Camera3D();
    if (!camera) {
        Dbg::LogError("ScreenScaleHelper.AdjustCamera: the UI 3D camera is not loaded");
        return;
    }
    const engine::Vector2 s = GetCanvasSize();
    // On 1080 x 2400 the canvas height is 1600, so z is 1600 / 1280 * -2385 = -2981.25.
    float z;
    if (!(static_cast<float>(w) / static_cast<float>(h) < StandardRatio)) z = -2385.0f;
    else if (IsWidth4Height3()) z = -1588.0f;
    else z = s.y / StandardHeight * -2385.0f;
    camera->GetTransform()->SetLocalPosition({0.0f, 0.0f, z});
    camera->nearClipPlane = 100.0f;
    camera->farClipPlane = 4500.0f;

    float ratio = 1.0f;
    float offset = 0.0f;
    if (safe.y > 0.0f) {
        // The share of the height left after safe.y: 100 out of 2400 gives about 0.958.
        ratio = (static_cast<float>(h) - safe.y) / static_cast<float>(h);
        offset = 32.0f;
    }
    XUI_Manager::SetDeltaSize2(s, ratio, offset);
    // Half the longer canvas side: 800 for a 720 x 1600 canvas.
    camera->orthographicSize = std::max(s.x, s.y) / 2.0f;
}
