#pragma once
// Loading views: a full-screen view over a scene or mission load. The loader shows
// UiMissionLoadingView through XUI_Manager::Show, writes Process 0 in the show
// callback, calls SetLoadingInfo, then writes rising values; once the progress reaches 1
// the view waits one second of real time and closes itself (nobody closes it directly).
// While any loading view is open IsShowing() is true; closing one releases unused
// resources and sends "CloseLoadingView".

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// The widgets of the loading view's template.
class LoadingViewBind : public engine::Component {
    ENGINE_COMPONENT(LoadingViewBind, engine::Component)
public:
    engine::Ref<engine::Text> tip;       // the tip line
    engine::Ref<engine::Slider> slider;  // the progress bar, 0 to 1
};

class UiLoadingView : public XUI_Instance {
    ENGINE_COMPONENT(UiLoadingView, XUI_Instance)
public:
    // Loading views loaded and not yet closed.
    static inline int32_t _showCount = 0;
    static bool IsShowing() { return _showCount > 0; }

    LoadingViewBind* UiBind = nullptr;
    float _process = 0.0f;
    // Stored for callers; the view does not display it.
    std::string Description;
    bool _bClose = false;

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;

    // The progress, 0 to 1; the view closes itself one second after it reaches 1.
    virtual float Process();
    virtual void Process(float value);
    // Whether the view may close now.
    virtual bool CanCloseView();
    // Shows a random tip line; the scene id is not used.
    virtual void SetLoadingInfo(int32_t sceneId);

    // The tip line shown now ("" without a bind).
    std::string TipText() const;

    engine::Routine DelayClose();
};

// The registered loading view ("loading/missionLoadingView.prefab", layer Loding, Multi):
// its progress lives in the slider, which keeps it within 0 to 1.
class UiMissionLoadingView : public UiLoadingView {
    ENGINE_COMPONENT(UiMissionLoadingView, UiLoadingView)
public:
    void OnLoadFinish() override;
    float Process() override;
    void Process(float value) override;
    void OnDestroyed() override;
    void OnProgress(float value);
};
