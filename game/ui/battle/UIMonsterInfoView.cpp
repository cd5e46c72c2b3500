/*
 * Opens a panel for one enemy, fills it from that enemy's config row and keeps the game paused
 * while it is up. Show asks the manager for the view and finishes the work in a callback, which
 * needs the widgets that OnLoadFinish looked up. The pause is tied to _holdsPause: the callback
 * sets it and OnClose spends it, so pause and resume stay paired.
 */
#include "game/ui/battle/UIMonsterInfoView.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIMonsterInfoViewBind) {
    r.Field("Title", &UIMonsterInfoViewBind::Title);
    r.Field("MonsterImage", &UIMonsterInfoViewBind::MonsterImage);
    r.Field("Des", &UIMonsterInfoViewBind::Des);
    r.Field("CloseBtn", &UIMonsterInfoViewBind::CloseBtn);
}

ENGINE_REGISTER_COMPONENT(UIMonsterInfoView) {}

void UIMonsterInfoView::Show(int32_t monsterId) {
    HOTFIX_STATIC(UIMonsterInfoView, Show, monsterId);
    // The id is captured by value, because the callback may run after Show has returned.
    XUI_Manager::Show<UIMonsterInfoView>([monsterId](UIMonsterInfoView* view) {
        view->Refresh(monsterId);
        GamePause::PauseGame(EPauseFrom::MonsterInfo);
        view->_holdsPause = true;
    });
}

void UIMonsterInfoView::CloseView() {
    HOTFIX(UIMonsterInfoView, CloseView);
    XUI_Manager::Close(this, nullptr);
}

void UIMonsterInfoView::OnLoadFinish() {
    HOTFIX(UIMonsterInfoView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    // Refresh reaches the widgets through this reference and writes nothing to the panel while it
    // is null.
    _bind = GetGameObject()->GetComponent<UIMonsterInfoViewBind>();
    UIMonsterInfoViewBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UIMonsterInfoView: the template has no UIMonsterInfoViewBind");
        return;
    }
    if (bind->CloseBtn) bind->CloseBtn->onClick.AddListener(this, &UIMonsterInfoView::CloseView);
}

void UIMonsterInfoView::Refresh(int32_t monsterId) {
    HOTFIX(UIMonsterInfoView, Refresh, monsterId);
    UIMonsterInfoBtn::IsAutoClick = false;
    const MonsterInfoDeploy* info = TableMgr::GetDeploy<MonsterInfoDeploy>(monsterId);
    if (!info) {
        Dbg::LogError("monster_info.tab配置表没有配置该id:" + std::to_string(monsterId));
        return;
    }
    UIMonsterInfoViewBind* bind = _bind.Get();
    if (!bind) return;
    if (bind->Title) {
        // The dash goes with the type: name A with type B reads A-B, while an empty type leaves
        // just A. The name has its own colour; dash and type share the other.
        const std::string separator = info->monster_type.empty() ? "" : "-";
        bind->Title->SetText(engine::Format(G::R("<color=#b42f23>{0}</color><color=#35343E>{1}{2}</color>"), info->name,
                                            separator, info->monster_type));
    }
    if (bind->Des) bind->Des->SetText(info->des);
    XUI_Utility::SetSprite(bind->MonsterImage.Get(), EImagePath::BattleMonster, info->icon_body, false);
}

void UIMonsterInfoView::OnClose(CloseNotify notify) {
    HOTFIX(UIMonsterInfoView, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    // Only a panel whose Show callback took the pause gives it back. The flag is cleared before
    // resuming, so a second close does not resume again.
    if (!_holdsPause) return;
    _holdsPause = false;
    GamePause::DoContionueGame(EPauseFrom::MonsterInfo);
}
