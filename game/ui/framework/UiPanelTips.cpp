/*
 * Shows a short message in a pop-up view and closes it on a screen touch. The static Show
 * functions all lead to Show, which logs the text, has XUI_Manager open the view, sets the text
 * through Refresh and plays a sound. The view listens for the global touch event from the end of
 * its loading until it is destroyed, not just while a message is up.
 */
#include "game/ui/framework/UiPanelTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiPanelTipsBind) {
    r.Field("Txt", &UiPanelTipsBind::Txt);
    r.Field("CloseBg", &UiPanelTipsBind::CloseBg);
}

ENGINE_REGISTER_COMPONENT(UiPanelTips) {}

void UiPanelTips::Show(const std::string& str) {
    HOTFIX_STATIC(UiPanelTips, Show, str);
    engine::Log::Info("UiPanelTips.Show " + str);
    XUI_Manager::Show<UiPanelTips>([str](UiPanelTips* view) { view->Refresh(str); });
    Sound::PlayUiAudioOneShot(OpenViewSound);
}

// This and the three functions below pass the result of G::R on to Show, so they log, display and
// sound like any other message.
void UiPanelTips::ShowNoPoint() {
    HOTFIX_STATIC(UiPanelTips, ShowNoPoint);
    Show(G::R("军功不足，可通过<color=#FED64A>完成任务、首通新关卡</color>获得"));
}

void UiPanelTips::ShowNoGold() {
    HOTFIX_STATIC(UiPanelTips, ShowNoGold);
    Show(G::R("金币不足，回刷<color=#FED64A>已通关章节、完成任务、出售碎片、分解装备</color>，可获得更多金币"));
}

void UiPanelTips::ShowNoDebris() {
    HOTFIX_STATIC(UiPanelTips, ShowNoDebris);
    Show(G::R("碎片不足，通过<color=#FED64A>回刷章节、完成任务</color>，获得更多碎片"));
}

void UiPanelTips::ShowNoMaterial() {
    HOTFIX_STATIC(UiPanelTips, ShowNoMaterial);
    Show(G::R("钢材不足，可通过<color=#FED64A>宝箱、商店、出售低阶饰品</color>获得"));
}

void UiPanelTips::Refresh(const std::string& str) {
    HOTFIX(UiPanelTips, Refresh, str);
    UiPanelTipsBind* bind = _bind.Get();
    // If the bind is missing, which OnLoadFinish logs, the view still opens but its text is not
    // set.
    if (bind && bind->Txt) bind->Txt->SetText(str);
}

void UiPanelTips::OnClickScreen(const EventArg& arg) {
    HOTFIX(UiPanelTips, OnClickScreen, arg);
    // The touch event also arrives when the tip is not ready to close, so InOpen decides whether
    // the touch counts.
    if (XUI_OpenView::InOpen) XUI_Manager::Close(this, nullptr);
}

void UiPanelTips::OnLoadFinish() {
    HOTFIX(UiPanelTips, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiPanelTipsBind>();
    if (!_bind) engine::Log::Error("UiPanelTips: the template has no UiPanelTipsBind");
    GameEventCenter::AddListener("Touch_ClickedScreen",
                                 GameEventCenter::EventListener(this, &UiPanelTips::OnClickScreen));
    // Remembers that the listener was added, for OnDestroyed.
    _listening = true;
}

void UiPanelTips::OnDestroyed() {
    HOTFIX(UiPanelTips, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    // A view destroyed before OnLoadFinish has no listener to remove. The removal must name the
    // same event, object and method as the registration.
    if (_listening) {
        GameEventCenter::RemoveListener("Touch_ClickedScreen",
                                        GameEventCenter::EventListener(this, &UiPanelTips::OnClickScreen));
    }
    _listening = false;
}
