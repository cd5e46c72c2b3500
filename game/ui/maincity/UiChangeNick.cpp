/*
 * Runs the nick window from prefilled field to stored nick. OnShow puts in the current nick,
 * Update watches for the first focus to empty the field, and OnClickOk validates the text before
 * it reaches PlayerDataMgr. All handlers go through _bind, which OnLoadFinish must have found
 * first; without it they do nothing, or treat the nick as empty.
 */
#include "game/ui/maincity/UiChangeNick.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/FilterSensitivelWord.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UIChangeNickBind) {
    r.Field("Close", &UIChangeNickBind::Close);
    r.Field("Sure", &UIChangeNickBind::Sure);
    r.Field("InputField", &UIChangeNickBind::InputField);
    r.Field("InputBg", &UIChangeNickBind::InputBg);
}

ENGINE_REGISTER_COMPONENT(UiChangeNick) {}

void UiChangeNick::OnLoadFinish() {
    HOTFIX(UiChangeNick, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIChangeNickBind>();
    UIChangeNickBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UiChangeNick: the template has no UIChangeNickBind");
        return;
    }
    if (XUI_Button* sure = b->Sure.Get()) sure->onClick.AddListener(this, &UiChangeNick::OnClickOk);
    if (XUI_Button* close = b->Close.Get()) close->onClick.AddListener(this, &UiChangeNick::OnClickClose);
    if (XUI_Button* bg = b->InputBg.Get()) bg->onClick.AddListener(this, &UiChangeNick::OnClickInputBg);
}

void UiChangeNick::OnShow() {
    HOTFIX(UiChangeNick, OnShow);
    XUI_OpenView::OnShow();
    // Filled without notifying, so listeners do not take the prefill for typing.
    if (UIChangeNickBind* b = _bind.Get(); b && b->InputField)
        b->InputField->SetTextWithoutNotify(PlayerDataMgr::Nick());
}

void UiChangeNick::Update() {
    HOTFIX(UiChangeNick, Update);
    XUI_OpenView::Update();
    UIChangeNickBind* b = _bind.Get();
    engine::InputField* field = b ? b->InputField.Get() : nullptr;
    // Focus is polled each frame. The flag keeps a second focus from wiping what the player has
    // typed since the first.
    if (field && !_firstFocused && field->IsFocused()) {
        // A new nick is typed from scratch.
        _firstFocused = true;
        field->SetText("");
    }
}

void UiChangeNick::OnClickInputBg() {
    HOTFIX(UiChangeNick, OnClickInputBg);
    if (UIChangeNickBind* b = _bind.Get(); b && b->InputField) b->InputField->ActivateInputField();
}

// The checks stop at the first failure, show its tip and leave the window open with the text
// intact. The comparison is exact, so going from "Ann" to "ann" counts as a change.
void UiChangeNick::OnClickOk() {
    HOTFIX(UiChangeNick, OnClickOk);
    UIChangeNickBind* b = _bind.Get();
    // A missing field reads as an empty nick, so it ends at the first tip and nothing is stored.
    const std::string nick = b && b->InputField ? b->InputField->GetText() : std::string();
    if (nick.empty()) {
        UiPanelTips::Show(G::R("昵称不能为空"));
        return;
    }
    if (nick == PlayerDataMgr::Nick()) {
        UiPanelTips::Show(G::R("昵称不能相同"));
        return;
    }
    if (FilterSensitivelWord::CheckSensitive(nick)) {
        UiPanelTips::Show(G::R("昵称不能包含敏感词"));
        return;
    }
    PlayerDataMgr::SetNick(nick);
    XUI_Manager::Close(this, nullptr);
}

void UiChangeNick::OnClickClose() {
    HOTFIX(UiChangeNick, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}
