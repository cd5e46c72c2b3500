#pragma once
// The UI manager: opening and closing of views on their layers. Only its root and its
// no-op teardown exist so far; showing, closing, the layer canvases and the 3D UI camera
// come with the subsystems that need them.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

class XUI_Manager {
public:
    // The root scene object of the UI, or none; relogin destroys it.
    static engine::Ref<engine::GameObject> UguiRoot;

    // Does nothing (spelled so).
    static void Destory();

    // After a language change: drops every view instance so that views are built again
    // with the new texts (there are none to drop until the view registry exists).
    static void OnLanguageChanged();

    // The camera of the UI's 3D layer, from the loaded UI binding; none before it.
    static engine::Camera* Camera3D() { return camera3D_.Get(); }
    // Until the UI binding exists, the launcher (or a test) names the camera here.
    static void SetCamera3D(engine::Camera* camera) { camera3D_ = camera; }

    // The reference canvas size, the share of the screen height above the bottom
    // safe-area inset (1 for none) and a bottom offset in canvas units (0 for none),
    // for the canvases of the UI layers. Until the layer canvases exist only the last
    // values are kept (DeltaSize, SafeHeightRadio, BottomGiveY).
    static void SetDeltaSize2(engine::Vector2 size, float safeHeightRadio, float bottomGiveY);
    static engine::Vector2 DeltaSize() { return deltaSize_; }
    static float SafeHeightRadio() { return safeHeightRadio_; }
    static float BottomGiveY() { return bottomGiveY_; }

private:
    static inline engine::Ref<engine::Camera> camera3D_;
    static inline engine::Vector2 deltaSize_{};
    static inline float safeHeightRadio_ = 1.0f;
    static inline float bottomGiveY_ = 0.0f;
};
