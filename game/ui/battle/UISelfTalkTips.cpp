/*
 * Shows a tip with a randomly drawn line and closes it by a polled timer. OnLoadFinish finds the
 * text widget and sets up the timer, OnShow draws the line, and the callback in Show starts the
 * countdown. Update then asks for the close once the timer has ended.
 */
#include "game/ui/battle/UISelfTalkTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/CameraDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UISelfTalkTipsBind) { r.Field("Text", &UISelfTalkTipsBind::Text); }

ENGINE_REGISTER_COMPONENT(UISelfTalkTips) {}

void UISelfTalkTips::Show() {
    HOTFIX_STATIC(UISelfTalkTips, Show);
    XUI_Manager::Show<UISelfTalkTips>([](UISelfTalkTips* view) { view->DelayClose(); });
}

void UISelfTalkTips::DelayClose() {
    // Goes through DelayClose so that a repeated show gives the tip its full time again.
    HOTFIX(UISelfTalkTips, DelayClose);
    CloseTimer.Reset();
    CloseTimer.Start();
}

void UISelfTalkTips::OnLoadFinish() {
    HOTFIX(UISelfTalkTips, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UISelfTalkTipsBind>();
    if (!_bind) Dbg::LogError("UISelfTalkTips: the template has no UISelfTalkTipsBind");
    CloseTimer = DelayTimer(CloseTime);
}

void UISelfTalkTips::OnShow() {
    HOTFIX(UISelfTalkTips, OnShow);
    XUI_Instance::OnShow();
    TableT<SelfTalkDeploy> table = TableMgr::GetTable<SelfTalkDeploy>();
    const int32_t count = table.count();
    // With an empty table there is no key to draw, so the text stays as it was.
    if (count < 1) return;
    // Keys are drawn from 1 to the row count: a key the table skips leaves the text.
    const int32_t key = engine::Random::Range(1, count + 1);
    SelfTalkDeploy* row = table.GetSection(key);
    if (!row) return;
    // Without the bind component or its Text the drawn line is dropped silently; the missing
    // component was logged at load.
    if (XUI_Text* text = _bind ? _bind->Text.Get() : nullptr) text->SetText(row->talk);
}

void UISelfTalkTips::Update() {
    HOTFIX(UISelfTalkTips, Update);
    XUI_Instance::Update();
    if (CloseTimer.IsEnd()) XUI_Manager::Close(this, nullptr);
}
