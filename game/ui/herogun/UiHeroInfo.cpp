/*
 * Shows one hero's name, nick, description and head picture, read from the hero's RoleDeploy row.
 * Show passes the hero id to Refresh, which writes through the bind component that OnLoadFinish
 * looked up, so loading has to come before filling. Both close buttons lead to the same handler.
 */
#include "game/ui/herogun/UiHeroInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiHeroInfoBind) {
    r.Field("HeroName", &UiHeroInfoBind::HeroName);
    r.Field("HeroNick", &UiHeroInfoBind::HeroNick);
    r.Field("HeroDesc", &UiHeroInfoBind::HeroDesc);
    r.Field("HeroHead", &UiHeroInfoBind::HeroHead);
    r.Field("CloseBtn", &UiHeroInfoBind::CloseBtn);
    r.Field("CloseBg", &UiHeroInfoBind::CloseBg);
}

ENGINE_REGISTER_COMPONENT(UiHeroInfo) {}

void UiHeroInfo::Show(int32_t heroId) {
    HOTFIX_STATIC(UiHeroInfo, Show, heroId);
    XUI_Manager::Show<UiHeroInfo>([heroId](UiHeroInfo* view) { view->Refresh(heroId); });
}

void UiHeroInfo::Refresh(int32_t heroId) {
    HOTFIX(UiHeroInfo, Refresh, heroId);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(heroId);
    UiHeroInfoBind* bind = _bind.Get();
    // Returns without logging, since OnLoadFinish already reports a missing bind component.
    if (!bind) return;
    if (!row) {
        Dbg::LogError("UiHeroInfo: no hero row " + std::to_string(heroId));
        // An unknown id is logged and leaves every widget as it was; nothing is blanked.
        return;
    }
    // Each text widget is checked on its own, so a template lacking one still gets the others
    // filled.
    if (XUI_Text* t = bind->HeroName.Get()) t->SetText(row->name);
    if (XUI_Text* t = bind->HeroNick.Get()) t->SetText(row->nick);
    if (XUI_Text* t = bind->HeroDesc.Get()) t->SetText(row->desc);
    XUI_Utility::SetSprite(bind->HeroHead.Get(), EImagePath::IconHead, row->head, false);
}

void UiHeroInfo::OnClickClose() {
    HOTFIX(UiHeroInfo, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiHeroInfo::OnLoadFinish() {
    HOTFIX(UiHeroInfo, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    // The bind component is looked up on the view's own object, so it must sit beside this
    // component in the template.
    _bind = GetGameObject()->GetComponent<UiHeroInfoBind>();
    UiHeroInfoBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UiHeroInfo: the template has no UiHeroInfoBind");
        return;
    }
    for (const engine::Ref<XUI_Button>& button : {bind->CloseBtn, bind->CloseBg})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiHeroInfo::OnClickClose);
}
