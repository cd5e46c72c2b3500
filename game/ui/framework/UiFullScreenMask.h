#pragma once
// A full-screen image that blocks input for a while (game time), e.g. while a box opens.
//
//   UiFullScreenMask::Show(1.5f, 0.6f, [](UiFullScreenMask* mask) {});
//
// One cached mask: a request while it shows restarts its timer with the new time, sets
// the new alpha and calls the new callback.

#include <functional>

#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;

class UiFullScreenMask : public XUI_Instance {
    ENGINE_COMPONENT(UiFullScreenMask, XUI_Instance)
public:
    static void Show(float sec, float alpha, std::function<void(UiFullScreenMask*)> callback);

    // Game time at which the mask closes; 0 when none.
    float _closeTime = 0.0f;
    bool _isOpen = false;
    // The image on the view's own object.
    engine::Ref<XUI_Image> _bg;

    void OnLoadFinish() override;
    void Update() override;
    void OnClose(CloseNotify notify) override;
    // Closes sec seconds of game time from now; the image takes the alpha.
    void Refresh(float sec, float alpha);
};
