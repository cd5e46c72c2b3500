/*
 * Shows the hero's attack, full health, damage reduction and current buffs while the game is
 * paused, and offers the way back to the city. Show opens the view and calls Refresh, which
 * rebuilds the figures and the buff icons from the active hero. The icons are recycled both before
 * each rebuild and when the view closes, so _buffIcons holds just the ones on display. Leaving the
 * mission takes two steps: OnBack asks, and OnBackConfirm closes the view and ends the mission.
 */
#include "game/ui/panels/UIGameSettingView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/kernel/Common.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/BattleLogMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/battle/UiMissionBuffTips.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_ScrollRect.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UISettingBind) {
    r.Field("Close", &UISettingBind::Close);
    r.Field("Back", &UISettingBind::Back);
    r.Field("Contiune", &UISettingBind::Contiune);
    r.Field("Atk", &UISettingBind::Atk);
    r.Field("Hp", &UISettingBind::Hp);
    r.Field("ReduceDmg", &UISettingBind::ReduceDmg);
    r.Field("BuffGrid", &UISettingBind::BuffGrid);
    r.Field("BuffScrollRect", &UISettingBind::BuffScrollRect);
    r.Field("BuffTipsSlot", &UISettingBind::BuffTipsSlot);
    r.Field("HideDebug", &UISettingBind::HideDebug);
}

ENGINE_REGISTER_COMPONENT(UIGameSettingView) {}

namespace {

// Builds one "label: value" line with the value in colour; large values are shortened by
// TransNumTo_K_M, so the text is for display and not an exact figure.
std::string Figure(const std::string& label, int64_t value) {
    return engine::Format("{0}: <color=#FED64A>{1}</color>", label, XUI_Utility::TransNumTo_K_M(value));
}

}  // namespace

void UIGameSettingView::Show(bool bShowBackHome) {
    HOTFIX_STATIC(UIGameSettingView, Show, bShowBackHome);
    XUI_Manager::Show<UIGameSettingView>([bShowBackHome](UIGameSettingView* view) {
        view->Refresh();
        if (UISettingBind* bind = view->Bind()) {
            // Set for true and for false alike, so a view that was shown before does not keep the
            // button state of its previous caller.
            if (XUI_Button* back = bind->Back.Get()) back->SetActiveByCanvasGroup(bShowBackHome);
        }
    });
}

void UIGameSettingView::FinishNoviceTeaching() {
    HOTFIX_STATIC(UIGameSettingView, FinishNoviceTeaching);
    GuideMgr::SetFinished(1);
}

void UIGameSettingView::OnLoadFinish() {
    HOTFIX(UIGameSettingView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uibind = GetGameObject()->GetComponent<UISettingBind>();
    UISettingBind* bind = _uibind.Get();
    SortList.clear();
    if (!bind) {
        engine::Log::Error("UIGameSettingView: the template has no UISettingBind");
        return;
    }
    engine::Ref<UIGameSettingView> self = this;
    // Shared by the Close and Contiune buttons, which do the same thing. It holds a Ref and not
    // this, so a call after the view is gone does nothing.
    auto close = [self] {
        if (UIGameSettingView* view = self.Get()) XUI_Manager::Close(view, nullptr);
    };
    if (XUI_Button* b = bind->Back.Get()) b->onClick.AddListener(this, &UIGameSettingView::OnBack);
    if (XUI_Button* b = bind->Close.Get()) b->onClick.AddListener(close);
    if (XUI_Button* b = bind->Contiune.Get()) b->onClick.AddListener(close);
    if (XUI_Button* b = bind->HideDebug.Get()) b->onClick.AddListener(this, &UIGameSettingView::OnHideDebug);
}

void UIGameSettingView::OnEnable() {
    HOTFIX(UIGameSettingView, OnEnable);
    XUI_OpenView::OnEnable();
    GamePause::PauseGame(EPauseFrom::Setting);
}

void UIGameSettingView::OnBeforeClose() {
    HOTFIX(UIGameSettingView, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    // Releases the Setting source only. The endless buff panel can open this view while it holds
    // BuffSelect, and that source is left for the panel to release.
    GamePause::DoContionueGame(EPauseFrom::Setting);
}

void UIGameSettingView::OnClose(CloseNotify notify) {
    HOTFIX(UIGameSettingView, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    RecycleIcons();
}

// Hands the icons back and empties the list. The clear matters because Refresh and OnClose both
// call this: a pointer left behind would be recycled a second time.
void UIGameSettingView::RecycleIcons() {
    HOTFIX(UIGameSettingView, RecycleIcons);
    for (UiItemIcon* icon : _buffIcons) {
        if (icon) icon->DoRecycle();
    }
    _buffIcons.clear();
}

void UIGameSettingView::Refresh() {
    HOTFIX(UIGameSettingView, Refresh);
    // Clearing comes before the check for a hero, so without one the view shows no icons from an
    // earlier showing.
    RecycleIcons();
    SortList.clear();
    Creature* hero = GamePlayer::ActiveCharacter();
    UISettingBind* bind = _uibind.Get();
    if (!hero || !bind) return;
    if (XUI_Text* t = bind->Atk.Get()) t->SetText(Figure(EquipDataMgr::AtkStr(), hero->GetAtk()));
    if (XUI_Text* t = bind->Hp.Get()) t->SetText(Figure(EquipDataMgr::HpStr(), hero->AttrMgr()->GetFullHp()));
    if (XUI_Text* t = bind->ReduceDmg.Get())
        t->SetText(Figure(EquipDataMgr::ReduceDmgStr(), hero->AttrMgr()->GetReduceDmg()));
    for (Buff* buff : hero->BuffMgr()->BuffList) {
        // Buffs without a config row or an icon are left out. The sort and the icon loop below
        // read buff->Deploy without checking it and rely on this filter.
        if (buff && buff->Deploy && !buff->Deploy->Icon.empty()) SortList.push_back(buff);
    }
    // Highest MasterId first. The stable sort keeps buffs of equal MasterId in BuffList order, so
    // the icons do not change places between two openings: MasterIds 2, 5, 2 become 5, 2, 2 with
    // the two 2s in their original order.
    std::stable_sort(SortList.begin(), SortList.end(),
                     [](const Buff* a, const Buff* b) { return a->Deploy->MasterId > b->Deploy->MasterId; });
    // The slot is copied as a Ref for the click callbacks, which look it up at the time of the tap
    // instead of keeping a raw pointer to it.
    engine::Ref<engine::Transform> tipsSlot = bind->BuffTipsSlot;
    for (Buff* buff : SortList) {
        UiItemIcon* icon = UiItemIcon::Create(bind->BuffGrid.Get(), false, UiIconSize::Small);
        if (!icon) continue;
        icon->RefreshCustom(1, EImagePath::IconBuff, buff->Deploy->Icon, buff->Deploy->name,
                            engine::Format("LV.{0}", buff->LayerCount),
                            [buff, tipsSlot](int32_t) { UiMissionBuffTips::Show(buff, tipsSlot.Get()); });
        // Each created icon must be recorded here, since RecycleIcons returns only what this list
        // holds.
        _buffIcons.push_back(icon);
    }
    if (XUI_ScrollRect* scroll = bind->BuffScrollRect.Get()) {
        engine::Ref<XUI_ScrollRect> ref = scroll;
        // Moves the scroll position to 1 within 0.1 seconds, after the icons have been added. If
        // the rect disappears meanwhile, the getter answers with the end value 1 and the setter
        // does nothing.
        engine::Tweens::To([ref] { return ref.Get() ? ref->VerticalNormalizedPosition() : 1.0f; },
                           [ref](float v) {
                               if (XUI_ScrollRect* s = ref.Get()) s->SetVerticalNormalizedPosition(v);
                           },
                           1.0f, 0.1f, scroll)
            .SetUpdate(engine::TweenTime::Unscaled);
    }
}

// Only asks. The mission is left when the player confirms, and declining has no callback, so the
// view simply stays open.
void UIGameSettingView::OnBack() {
    HOTFIX(UIGameSettingView, OnBack);
    engine::Ref<UIGameSettingView> self = this;
    UIDialog::Show(
        G::R("退出战斗本局游戏不会有任何收益，确定么？"), "", "", "",
        [self] {
            if (UIGameSettingView* view = self.Get()) view->OnBackConfirm();
        },
        nullptr);
}

void UIGameSettingView::OnBackConfirm() {
    HOTFIX(UIGameSettingView, OnBackConfirm);
    XUI_Manager::Close(this, nullptr);
    // The mission row and the current wave are read before BackToCity starts the exit, as the log
    // and the guide need them.
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // Either id is logged as 0 when it is not available, for example when no wave is running yet.
    BattleLogMgr::OnBreakToCity(deploy ? deploy->id : 0, waves && waves->CurWave ? waves->CurWave->WaveId : 0);
    GuideMgr::OnMissionOver(false, deploy);
    if (mission) mission->BackToCity(nullptr);
    // Runs on every confirmed exit, even when there was no active mission to leave.
    FinishNoviceTeaching();
}

void UIGameSettingView::OnHideDebug() {
    HOTFIX(UIGameSettingView, OnHideDebug);
    // The bar's type is looked up by name, so this code needs no include of its class. When the
    // type or an instance is not found, the button does nothing; otherwise each press flips the
    // bar between shown and hidden.
    const engine::TypeInfo* type = Common::GetType("UiMissionDebugBtns");
    XUI_Instance* bar = type ? XUI_Manager::GetInstance(*type) : nullptr;
    if (bar) bar->GetGameObject()->SetActive(!bar->GetGameObject()->ActiveSelf());
}
