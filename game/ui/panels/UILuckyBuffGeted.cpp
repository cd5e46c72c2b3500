/*
 * Shows the won buff, with an extra one if given, and adds them to the mission when the player
 * confirms. ShowInfo logs the choice and fills the view through RefreshItems, which stores the ids
 * that ItemClick later adds. Both listened buttons and auto play end in ItemClick, where
 * _confirmed lets one press through per showing. The finish action passed in by the calling panel
 * runs there last, after the buffs are added and the view is told to close.
 */
#include "game/ui/panels/UILuckyBuffGeted.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"

ENGINE_REGISTER_COMPONENT(UILuckyBuffGeted) {}

namespace {}  // namespace

void UILuckyBuffGeted::ShowInfo(int32_t buffId, const std::string& reason, Action OnEventFinishAction,
                                int32_t extraBuffId) {
    HOTFIX_STATIC(UILuckyBuffGeted, ShowInfo, buffId, reason, OnEventFinishAction, extraBuffId);
    // The choice is logged when the panel is requested, not when it is confirmed. An extra id of 0
    // means there is none.
    BattleLogMgr::OnSelectBuff(buffId, reason);
    if (extraBuffId != 0) BattleLogMgr::OnSelectBuff(extraBuffId, reason);
    XUI_Manager::Show<UILuckyBuffGeted>(
        [buffId, extraBuffId, finish = std::move(OnEventFinishAction)](UILuckyBuffGeted* view) {
            view->RefreshItems(buffId, extraBuffId);
            view->OnEventFinishAction = finish;
        });
}

void UILuckyBuffGeted::OnLoadFinish() {
    HOTFIX(UILuckyBuffGeted, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIRougeLikeBuffGetedBind>();
    UIRougeLikeBuffGetedBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UILuckyBuffGeted: the template has no UIRougeLikeBuffGetedBind");
        return;
    }
    if (XUI_Button* b = bind->Btn.Get()) b->onClick.AddListener(this, &UILuckyBuffGeted::ItemClick);
    // Both buttons share one handler, so pressing either adds the main buff and the extra one
    // alike.
    if (XUI_Button* b = bind->ExtraBuffBtn.Get()) b->onClick.AddListener(this, &UILuckyBuffGeted::ItemClick);
    XUI_Utility::SetActive(bind->DoubleBuffItem.Get(), false);
}

void UILuckyBuffGeted::OnEnable() {
    HOTFIX(UILuckyBuffGeted, OnEnable);
    XUI_OpenView::OnEnable();
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UILuckyBuffGeted::OnBeforeClose() {
    HOTFIX(UILuckyBuffGeted, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

void UILuckyBuffGeted::RefreshItems(int32_t buffId, int32_t extraBuffId) {
    HOTFIX(UILuckyBuffGeted, RefreshItems, buffId, extraBuffId);
    // Stored before the bind check, because ItemClick adds the buffs from these fields and not
    // from the cards. Clearing _confirmed re-arms a view that an earlier showing has confirmed.
    _buffId = buffId;
    _extraBuffId = extraBuffId;
    _confirmed = false;
    UIRougeLikeBuffGetedBind* bind = _uiBind.Get();
    if (!bind) return;
    const bool extra = extraBuffId != 0;
    if (UIBuffBigIconBind* card = bind->NoramlItem.Get()) card->Refresh(buffId, nullptr, false, 0, false, nullptr);
    if (extra) {
        // The card is searched for among the children of ExtraItem. If none is found, the extra
        // buff is not drawn but is still added on confirmation.
        UIBuffBigIconBind* card = bind->ExtraItem ? bind->ExtraItem->GetComponentInChildren<UIBuffBigIconBind>(true)
                                                  : nullptr;
        if (card) card->Refresh(extraBuffId, nullptr, false, 0, false, nullptr);
    }
    XUI_Utility::SetActive(bind->DoubleBuffItem.Get(), false);
    XUI_Utility::SetActive(bind->ExtraBuffItem.Get(), extra);
    if (XUI_Button* b = bind->ExtraBuffBtn.Get()) b->SetActiveByCanvasGroup(true);
    if (XUI_Button* b = bind->Btn.Get()) b->SetActiveByCanvasGroup(false);
    if (XUI_Button* b = bind->AdBtn.Get()) b->SetActiveByCanvasGroup(extra);
    if (XUI_Text* title = bind->Title.Get()) title->SetText(G::R("恭喜获得"));
}

void UILuckyBuffGeted::OnShow() {
    HOTFIX(UILuckyBuffGeted, OnShow);
    XUI_OpenView::OnShow();
    UIRougeLikeBuffGetedBind* bind = _uiBind.Get();
    if (!bind || !MissionAutoPlayMgr::IsAutoSelect()) return;
    // The callback may run after the view has gone, so it goes through a reference and tests it.
    engine::Ref<UILuckyBuffGeted> self = this;
    UIEffectUtil::AutoBtnClick(bind->Btn.Get(), [self] {
        if (UILuckyBuffGeted* view = self.Get()) view->ItemClick();
    });
}

void UILuckyBuffGeted::ItemClick() {
    HOTFIX(UILuckyBuffGeted, ItemClick);
    // One confirmation per showing: a second press during the close does nothing.
    if (!GetGameObject()->ActiveSelf() || _confirmed) return;
    _confirmed = true;
    // Without an active mission no buff is added, yet the view still closes and the finish action
    // still runs, so the chain does not stall. An id of 0 is passed over.
    if (Mission* mission = Mission::ActiveMission()) {
        if (_buffId > 0) mission->AddMissionBuff(_buffId);
        if (_extraBuffId > 0) mission->AddMissionBuff(_extraBuffId);
    }
    // Moved out and emptied before the close and the call: the finish action may show this panel
    // again, and its new action must not be overwritten here.
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    XUI_Manager::Close(this, nullptr);
    if (finish) finish();
}
