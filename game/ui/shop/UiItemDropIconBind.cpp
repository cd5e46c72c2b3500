/*
 * Shows a destination's label and runs the action stored by the latest Refresh when its button is
 * clicked.
 */
#include "game/ui/shop/UiItemDropIconBind.h"

#include <utility>

#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiItemDropIconBind) {
    r.Field("Name", &UiItemDropIconBind::Name);
    r.Field("Btn", &UiItemDropIconBind::Btn);
    r.Field("Bg", &UiItemDropIconBind::Bg);
}

void UiItemDropIconBind::Refresh(const std::string& name, std::function<void()> gotoAction) {
    HOTFIX(UiItemDropIconBind, Refresh, name, gotoAction);
    if (XUI_Text* label = Name.Get()) label->SetText(name);
    _gotoAction = std::move(gotoAction);
    // Refresh may run again on the same link, and a second listener would run the action twice per
    // click. While Btn is unset the flag stays false, so a later call can still wire it.
    if (!_wired && Btn) {
        Btn->onClick.AddListener(this, &UiItemDropIconBind::OnClickBtn);
        _wired = true;
    }
}

void UiItemDropIconBind::OnClickBtn() {
    HOTFIX(UiItemDropIconBind, OnClickBtn);
    if (_gotoAction) _gotoAction();
}
