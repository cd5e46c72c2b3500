/*
 * Polls a loading view's progress and closes the view after a short delay. Update reads the
 * virtual Process(), so the same check serves the plain view, which keeps its progress in
 * _process, and the mission view, which reads it back from its slider. OnLoadFinish must run
 * first: it finds UiBind, and the methods that use the widgets skip them while it or a widget is
 * missing. OnShow readies the view for another run.
 */
#include "game/boot/UiLoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/G.h"
#include "game/config/LoadingTipDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(LoadingViewBind) {
    r.Field("tip", &LoadingViewBind::tip);
    r.Field("slider", &LoadingViewBind::slider);
}
ENGINE_REGISTER_COMPONENT(UiLoadingView) {}
ENGINE_REGISTER_COMPONENT(UiMissionLoadingView) {}

void UiLoadingView::Update() {
    HOTFIX(UiLoadingView, Update);
    // _bClose latches on the first pass. Without it, a further DelayClose would start on each
    // frame of the one-second wait.
    if (Process() >= 1.0f && !_bClose && CanCloseView()) {
        _bClose = true;
        engine::Routines::Start(*this, DelayClose());
    }
}

engine::Routine UiLoadingView::DelayClose() {
    HOTFIX_ROUTINE(UiLoadingView, DelayClose);
    // Real time: a time scale of 0 does not hold the close back.
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    XUI_Manager::Close(this, nullptr);
}

void UiLoadingView::OnLoadFinish() {
    HOTFIX(UiLoadingView, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    ++_showCount;
    UiBind = GetComponent<LoadingViewBind>();
    if (UiBind) {
        if (engine::Text* tip = UiBind->tip.Get()) tip->SetText(G::R("加载游戏不会消耗手机流量，请放心游戏。"));
    }
}

void UiLoadingView::OnShow() {
    HOTFIX(UiLoadingView, OnShow);
    XUI_Instance::OnShow();
    // Only the fields are reset here. The mission view reads its slider, so there the loader's
    // Process(0) brings the progress back down.
    _bClose = false;
    _process = 0.0f;
}

void UiLoadingView::OnClose(CloseNotify notify) {
    HOTFIX(UiLoadingView, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    // Pairs with the increment in OnLoadFinish. It comes before the event is sent, so a listener
    // that asks IsShowing() no longer counts this view.
    --_showCount;
    ResourcesDatabase::ManualGC(1.0f);
    GameEventCenter::Send(GameEventName::CloseLoadingView);
}

float UiLoadingView::Process() {
    HOTFIX(UiLoadingView, Process);
    return _process;
}

void UiLoadingView::Process(float value) {
    HOTFIX(UiLoadingView, Process, value);
    _process = value;
}

bool UiLoadingView::CanCloseView() {
    HOTFIX(UiLoadingView, CanCloseView);
    return true;
}

void UiLoadingView::SetLoadingInfo(int32_t sceneId) {
    HOTFIX(UiLoadingView, SetLoadingInfo, sceneId);
    if (!UiBind) return;
    if (engine::Text* tip = UiBind->tip.Get()) tip->SetText(LoadingTipDeploy::RandomOne());
}

std::string UiLoadingView::TipText() const {
    HOTFIX(UiLoadingView, TipText);
    engine::Text* tip = UiBind ? UiBind->tip.Get() : nullptr;
    return tip ? tip->GetText() : std::string();
}

void UiMissionLoadingView::OnLoadFinish() {
    HOTFIX(UiMissionLoadingView, OnLoadFinish);
    UiLoadingView::OnLoadFinish();
    if (engine::Slider* slider = UiBind ? UiBind->slider.Get() : nullptr) {
        slider->onValueChanged.AddListener(this, &UiMissionLoadingView::OnProgress);
    }
}

float UiMissionLoadingView::Process() {
    HOTFIX(UiMissionLoadingView, Process);
    engine::Slider* slider = UiBind ? UiBind->slider.Get() : nullptr;
    return slider ? slider->Value() : _process;
}

void UiMissionLoadingView::Process(float value) {
    HOTFIX(UiMissionLoadingView, Process, value);
    engine::Slider* slider = UiBind ? UiBind->slider.Get() : nullptr;
    // The slider bounds the value while _process keeps it raw: after Process(1.2f) the getter
    // returns 1 with a slider and 1.2 without one.
    if (slider) slider->SetValue(value);
    _process = value;
}

void UiMissionLoadingView::OnDestroyed() {
    HOTFIX(UiMissionLoadingView, OnDestroyed);
    UiLoadingView::OnDestroyed();
    // Undoes the AddListener of OnLoadFinish, so object and method must match that call.
    if (engine::Slider* slider = UiBind ? UiBind->slider.Get() : nullptr) {
        slider->onValueChanged.RemoveListener(this, &UiMissionLoadingView::OnProgress);
    }
}

void UiMissionLoadingView::OnProgress(float value) { HOTFIX(UiMissionLoadingView, OnProgress, value); }
