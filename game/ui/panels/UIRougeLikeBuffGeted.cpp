/*
 * Settles one buff pick, plain or doubled. TryShow either opens the view or applies the pick
 * directly; in the view, ItemClick applies it plain, and ItemAdClick leads to OnAdSuccess and the
 * doubled form, with or without an ad. Each route then looks at the manager's LeftBuff: picks
 * still due open the next choice with the same finish action, otherwise the action runs.
 * UpdateItems has to store the index and buff id before a click, since the click handlers take
 * both from the view.
 */
#include "game/ui/panels/UIRougeLikeBuffGeted.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"

ENGINE_REGISTER_COMPONENT(UIRougeLikeBuffGetedBind) {
    r.Field("Btn", &UIRougeLikeBuffGetedBind::Btn);
    r.Field("AdBtn", &UIRougeLikeBuffGetedBind::AdBtn);
    r.Field("NoramlItem", &UIRougeLikeBuffGetedBind::NoramlItem);
    r.Field("AdItem", &UIRougeLikeBuffGetedBind::AdItem);
    r.Field("DoubleBuffItem", &UIRougeLikeBuffGetedBind::DoubleBuffItem);
    r.Field("AdBg", &UIRougeLikeBuffGetedBind::AdBg);
    r.Field("ExtraBuffItem", &UIRougeLikeBuffGetedBind::ExtraBuffItem);
    r.Field("ExtraBuffBtn", &UIRougeLikeBuffGetedBind::ExtraBuffBtn);
    r.Field("ExtraItem", &UIRougeLikeBuffGetedBind::ExtraItem);
    r.Field("NormalBuffItem", &UIRougeLikeBuffGetedBind::NormalBuffItem);
    r.Field("Title", &UIRougeLikeBuffGetedBind::Title);
}

ENGINE_REGISTER_COMPONENT(UIRougeLikeBuffGeted) {}

namespace {

// Zero stands for no active mission or no mission row; FreeDouble asks for mission 1, so that case
// is never free.
int32_t MissionId() {
    Mission* mission = Mission::ActiveMission();
    return mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
}

// Zero without a wave manager or a current wave, which cannot match the wave FreeDouble looks for.
int32_t WaveId() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

// The first mission's sixth wave doubles without an ad.
bool FreeDouble() { return MissionId() == 1 && WaveId() == 6; }

}  // namespace

bool UIRougeLikeBuffGeted::IsTutorialCase() {
    HOTFIX_STATIC(UIRougeLikeBuffGeted, IsTutorialCase);
    // Turns false once guide 9704 is finished, but ItemAdClick asks FreeDouble alone, so the ad is
    // still skipped in that wave afterwards.
    return !GuideMgr::IsFinished(9704) && FreeDouble();
}

void UIRougeLikeBuffGeted::TryShow(int32_t index, int32_t buffId, Action onFinish) {
    HOTFIX_STATIC(UIRougeLikeBuffGeted, TryShow, index, buffId, onFinish);
    if (index < 0) engine::Log::Error("UIRougeLikeBuffGeted index 不能 小于 0");
    BattleLogMgr::OnSelectBuff(buffId, "RougeLikeBuff");
    // The tutorial case is tested first, so it opens the view even where CheckCanAd would refuse,
    // for example when no ad can be shown.
    if (IsTutorialCase() || CheckCanAd(buffId)) {
        XUI_Manager::Show<UIRougeLikeBuffGeted>(
            [index, buffId, onFinish = std::move(onFinish)](UIRougeLikeBuffGeted* view) {
                view->UpdateItems(index, buffId);
                view->OnEventFinishAction = onFinish;
            });
        return;
    }
    // The pick is applied before OnFinished, which reads LeftBuff to decide whether another choice
    // follows.
    AddBuff(index, false);
    OnFinished(std::move(onFinish));
}

// Refuses at the first condition that fails: an ad, a hero, a mission and the buff's row must be
// there, the buff must stack to at least two layers, and neither its layers nor the mission's caps
// may be used up. It only reads state, so TryShow and UpdateItems can both ask.
bool UIRougeLikeBuffGeted::CheckCanAd(int32_t buffId) {
    HOTFIX_STATIC(UIRougeLikeBuffGeted, CheckCanAd, buffId);
    Creature* hero = GamePlayer::ActiveCharacter();
    Mission* mission = Mission::ActiveMission();
    const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!AdMgr::CanShowFightAd() || !hero || !mission || !row) return false;
    if (row->coverType != BuffDeploy::CoverType::Overlap || row->layerLimit < 2) return false;
    // With a maximum of 5, 3 held layers pass (3 + 1 < 5) and 4 do not (4 + 1 = 5). A buff not
    // held yet skips this test and depends on layerLimit alone.
    if (const Buff* held = hero->BuffMgr()->GetBuffById(buffId)) {
        // Two more layers must fit.
        if (held->LayerCount + 1 >= held->MaxLayerCount) return false;
    }
    // The caps go by buff type: BuffAtk is measured against the summed DPS bonus, BuffHp against
    // the summed HP bonus, other types against neither. A factor of zero or less means no cap, and
    // a sum equal to the cap already refuses.
    const ::MissionDeploy* deploy = mission->MissionDeploy();
    if (deploy && row->BuffType == BuffDeploy::EBuffType::BuffAtk && deploy->BuffMaxDpsFac > 0 &&
        hero->BuffMgr()->GetAllBuffAddDps() >= deploy->BuffMaxDpsFac)
        return false;
    if (deploy && row->BuffType == BuffDeploy::EBuffType::BuffHp && deploy->BuffMaxHpFac > 0 &&
        hero->BuffMgr()->GetAllBuffAddHp() >= deploy->BuffMaxHpFac)
        return false;
    return true;
}

void UIRougeLikeBuffGeted::AddBuff(int32_t index, bool ad) {
    HOTFIX_STATIC(UIRougeLikeBuffGeted, AddBuff, index, ad);
    if (Mission* mission = Mission::ActiveMission()) mission->RougeLikeMgr()->AddBuff(index, ad);
}

void UIRougeLikeBuffGeted::OnFinished(Action finishedAction) {
    HOTFIX_STATIC(UIRougeLikeBuffGeted, OnFinished, finishedAction);
    Mission* mission = Mission::ActiveMission();
    // The action is handed along the chain instead of being called here, so it runs when no picks
    // are left. An empty action is allowed.
    if (mission && mission->RougeLikeMgr()->LeftBuff > 0) {
        UIRougeLikeBuffPanel::ShowInfo(std::move(finishedAction));
        return;
    }
    if (finishedAction) finishedAction();
}

void UIRougeLikeBuffGeted::OnLoadFinish() {
    HOTFIX(UIRougeLikeBuffGeted, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIRougeLikeBuffGetedBind>();
    UIRougeLikeBuffGetedBind* bind = _uiBind.Get();
    // Without the bind no button gets a listener; OnShow and UpdateItems test the bind again and
    // return early.
    if (!bind) {
        engine::Log::Error("UIRougeLikeBuffGeted: the template has no UIRougeLikeBuffGetedBind");
        return;
    }
    if (XUI_Button* b = bind->Btn.Get()) b->onClick.AddListener(this, &UIRougeLikeBuffGeted::ItemClick);
    if (XUI_Button* b = bind->AdBtn.Get()) {
        b->onClick.AddListener(this, &UIRougeLikeBuffGeted::ItemAdClick);
        GuideMgr::SetGuideButtonName(b, "BUFF_DOUBLE");
    }
    XUI_Utility::SetActive(bind->ExtraBuffItem.Get(), false);
    if (XUI_Button* b = bind->ExtraBuffBtn.Get()) b->SetActiveByCanvasGroup(false);
}

void UIRougeLikeBuffGeted::OnEnable() {
    HOTFIX(UIRougeLikeBuffGeted, OnEnable);
    XUI_OpenView::OnEnable();
    // Released in OnBeforeClose. Both calls must name the same source, or the pause taken here
    // would not be the one given back.
    GamePause::PauseGame(EPauseFrom::BuffGet);
}

void UIRougeLikeBuffGeted::OnBeforeClose() {
    HOTFIX(UIRougeLikeBuffGeted, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::BuffGet);
}

void UIRougeLikeBuffGeted::OnShow() {
    HOTFIX(UIRougeLikeBuffGeted, OnShow);
    XUI_OpenView::OnShow();
    UIRougeLikeBuffGetedBind* bind = _uiBind.Get();
    if (!bind || !MissionAutoPlayMgr::IsAutoSelect()) return;
    // The simulated tap can fire after this method has returned, so the view is reached through a
    // Ref and tested for null and for an active object before the click.
    engine::Ref<UIRougeLikeBuffGeted> self = this;
    UIEffectUtil::AutoBtnClick(bind->Btn.Get(), [self] {
        UIRougeLikeBuffGeted* view = self.Get();
        if (view && view->GetGameObject()->ActiveSelf()) view->ItemClick();
    });
}

void UIRougeLikeBuffGeted::UpdateItems(int32_t index, int32_t buffId) {
    HOTFIX(UIRougeLikeBuffGeted, UpdateItems, index, buffId);
    Index = index;
    _buffId = buffId;
    UIRougeLikeBuffGetedBind* bind = _uiBind.Get();
    if (!bind) return;
    const int32_t missionId = MissionId();
    if (UIBuffBigIconBind* plain = bind->NoramlItem.Get())
        plain->Refresh(buffId, nullptr, false, missionId, false, nullptr);
    const bool tutorial = IsTutorialCase();
    // Asked again because the state can change between TryShow and the view being ready; if
    // doubling is no longer possible, DoubleBuffItem is hidden and the plain card remains.
    const bool doubled = tutorial || CheckCanAd(buffId);
    if (doubled) {
        if (UIBuffBigIconBind* twice = bind->AdItem.Get())
            twice->Refresh(buffId, nullptr, false, missionId, true, nullptr);
    }
    XUI_Utility::SetActive(bind->DoubleBuffItem.Get(), doubled);
    XUI_Utility::SetActive(bind->AdBg.Get(), !tutorial);
    // The second argument marks the step: "1" offer filled in, "2" plain buff taken, "3" ad button
    // pressed, "4" doubled buff applied. A "3" with no "4" after it means the doubling did not go
    // through.
    BattleLogMgr::OnSelectBuff2(buffId, "1");
}

void UIRougeLikeBuffGeted::ItemClick() {
    HOTFIX(UIRougeLikeBuffGeted, ItemClick);
    if (!XUI_OpenView::InOpen) return;
    AddBuff(Index, false);
    BattleLogMgr::OnSelectBuff2(_buffId, "2");
    OnFinished(OnEventFinishAction);
    XUI_Manager::Close(this, nullptr);
}

void UIRougeLikeBuffGeted::GetAllBuff() {
    HOTFIX(UIRougeLikeBuffGeted, GetAllBuff);
    if (!XUI_OpenView::InOpen) return;
    AddBuff(Index, false);
    OnFinished(OnEventFinishAction);
    XUI_Manager::Close(this, nullptr);
}

void UIRougeLikeBuffGeted::ItemAdClick() {
    HOTFIX(UIRougeLikeBuffGeted, ItemAdClick);
    if (!XUI_OpenView::InOpen) return;
    BattleLogMgr::OnSelectBuff2(_buffId, "3");
    if (FreeDouble()) {
        OnAdSuccess();
        return;
    }
    engine::Ref<UIRougeLikeBuffGeted> self = this;
    // The ad's callback can come after the view is gone, hence the null test. OnAdSuccess also
    // tests InOpen again, because a plain pick may have closed the view meanwhile and the same
    // pick must not be applied twice.
    AdMgr::ShowAd(EAdType::BuffDouble, [self] {
        if (UIRougeLikeBuffGeted* view = self.Get()) view->OnAdSuccess();
    });
}

void UIRougeLikeBuffGeted::OnAdSuccess() {
    HOTFIX(UIRougeLikeBuffGeted, OnAdSuccess);
    if (!XUI_OpenView::InOpen) return;
    AddBuff(Index, true);
    BattleLogMgr::OnSelectBuff2(_buffId, "4");
    Mission* mission = Mission::ActiveMission();
    if (mission && mission->RougeLikeMgr()->LeftBuff > 0) {
        UIRougeLikeBuffPanel::ShowInfo(OnEventFinishAction);
    } else if (OnEventFinishAction) {
        // A copy is called, so the callable stays alive even if the member is reassigned while it
        // runs.
        Action finish = OnEventFinishAction;
        finish();
    }
    XUI_Manager::Close(this, nullptr);
}
