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

void UiItemDropIconBind::Refresh(const std::string& name, std::function<void()> action) {
    HOTFIX(UiItemDropIconBind, Refresh, name, action);
    if (XUI_Text* label = Name.Get()) label->SetText(name);
    _action = std::move(action);
    if (!_wired && Btn) {
        Btn->onClick.AddListener(this, &UiItemDropIconBind::OnClickBtn);
        _wired = true;
    }
}

void UiItemDropIconBind::OnClickBtn() {
    HOTFIX(UiItemDropIconBind, OnClickBtn);
    if (_action) _action();
}
