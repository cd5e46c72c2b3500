/*
 * Offers the player a heal or a pair of item rewards in exchange for watching an ad, and pauses
 * the game meanwhile. Show stores the close action and Refresh draws one of the two events; the
 * draw is kept in _hpDeploy or in _reward1 and _reward2 until the ad callback pays it out.
 * Declining and collecting both end in CloseView, which runs the close action once. The ad
 * callbacks hold a Ref to the view, so nothing is paid out through a view that is gone.
 */
#include "game/ui/panels/UILuckyAd.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/AdMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UILuckyBuffBind.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UILuckyAdBind) {
    r.Field("EventHp", &UILuckyAdBind::EventHp);
    r.Field("EventDebris", &UILuckyAdBind::EventDebris);
    r.Field("HpBuff", &UILuckyAdBind::HpBuff);
    r.Field("Reward1", &UILuckyAdBind::Reward1);
    r.Field("Reward2", &UILuckyAdBind::Reward2);
    r.Field("RecoverHpBtn", &UILuckyAdBind::RecoverHpBtn);
    r.Field("IgnoreBtn", &UILuckyAdBind::IgnoreBtn);
    r.Field("AllSelectBtn", &UILuckyAdBind::AllSelectBtn);
    r.Field("Desc", &UILuckyAdBind::Desc);
    r.Field("CloseBtn", &UILuckyAdBind::CloseBtn);
    r.Field("TitleText", &UILuckyAdBind::TitleText);
    r.Field("Icon", &UILuckyAdBind::Icon);
    r.Field("Btn_A_Text", &UILuckyAdBind::Btn_A_Text);
    r.Field("Btn_B_Text", &UILuckyAdBind::Btn_B_Text);
}

ENGINE_REGISTER_COMPONENT(UILuckyAd) {}

namespace {

void ShowCard(UILuckyBuffBind* card, bool on) {
    if (card) XUI_Utility::SetActive(card->GetGameObject(), on);
}

void ShowButton(XUI_Button* button, bool on) {
    if (button) button->SetActiveByCanvasGroup(on);
}

// The offer's texts are shown as the table stores them.
void SetStored(XUI_Text* text, const std::string& value) {
    if (!text) return;
    // Cleared before SetText, so that the flag is already off when the stored text is assigned.
    text->needLocalization = false;
    text->SetText(value);
}

// Whether the reward grid will show any of the stacks: new guns, and skins of owned guns,
// are announced by their own pop-ups instead.
bool GridShowsAny(const std::vector<ItemIconData>& list) {
    for (const ItemIconData& stack : list) {
        const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(stack.ItemId);
        // Skipping is not an answer yet: the loop goes on, and one stack of another kind is enough
        // for true. A list holding just a gun gives false, a gun plus a material gives true, and
        // an empty list gives false.
        if (row && row->type == EItemType::Gun) continue;
        if (row && row->type == EItemType::SkinDebris) {
            const ItemSkinDeploy* skin = TableMgr::GetDeploy<ItemSkinDeploy>(row->tableId);
            // Debris of a skin whose gun is not owned falls through and counts as shown, as does
            // an item without a config row.
            if (skin && EquipDataMgr::GetEquipByItemId(skin->ItemId)) continue;
        }
        return true;
    }
    return false;
}

}  // namespace

void UILuckyAd::Show(ELuckyAd type, Action closeAction) {
    HOTFIX_STATIC(UILuckyAd, Show, type, closeAction);
    XUI_Manager::Show<UILuckyAd>([type, closeAction = std::move(closeAction)](UILuckyAd* view) {
        // Stored before Refresh, so the action is in place by the time the offer's buttons are set
        // up.
        view->_closeAction = closeAction;
        view->Refresh(type);
    });
}

void UILuckyAd::OnLoadFinish() {
    HOTFIX(UILuckyAd, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UILuckyAdBind>();
    UILuckyAdBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UILuckyAd: the template has no UILuckyAdBind");
        return;
    }
    // CloseBtn and IgnoreBtn share one handler; which of them is visible depends on the event.
    if (XUI_Button* b = bind->CloseBtn.Get()) b->onClick.AddListener(this, &UILuckyAd::CloseView);
    if (XUI_Button* b = bind->AllSelectBtn.Get()) b->onClick.AddListener(this, &UILuckyAd::SelectAllDebris);
    if (XUI_Button* b = bind->RecoverHpBtn.Get()) b->onClick.AddListener(this, &UILuckyAd::RecoverHp);
    if (XUI_Button* b = bind->IgnoreBtn.Get()) b->onClick.AddListener(this, &UILuckyAd::CloseView);
}

void UILuckyAd::OnEnable() {
    HOTFIX(UILuckyAd, OnEnable);
    XUI_OpenView::OnEnable();
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UILuckyAd::OnClose(CloseNotify notify) {
    HOTFIX(UILuckyAd, OnClose, notify);
    // The pause taken in OnEnable is released here, so every way of closing the view resumes its
    // Lucky source without CloseView having to do it.
    GamePause::DoContionueGame(EPauseFrom::Lucky);
    XUI_OpenView::OnClose(std::move(notify));
}

// Each showing is recorded, whatever the player decides later. A type other than the two handled
// here leaves the widgets as they are.
void UILuckyAd::Refresh(ELuckyAd type) {
    HOTFIX(UILuckyAd, Refresh, type);
    MissionDataMgr::RecordEnterLuckyAd();
    if (type == ELuckyAd::Debris) {
        GetDebrisEvent();
    } else if (type == ELuckyAd::RecoverHp) {
        ShowRecoverHpEvent();
    }
}

void UILuckyAd::ShowRecoverHpEvent() {
    HOTFIX(UILuckyAd, ShowRecoverHpEvent);
    UILuckyAdBind* bind = _uiBind.Get();
    if (!bind) return;
    XUI_Utility::SetActive(bind->EventHp.Get(), true);
    XUI_Utility::SetActive(bind->EventDebris.Get(), false);
    // The heal event hides CloseBtn, which leaves IgnoreBtn as its way out; GetDebrisEvent shows
    // the button again, because the same view serves both events.
    ShowButton(bind->CloseBtn.Get(), false);
    TableT<LuckyAdHpEventDeploy> texts = TableMgr::GetTable<LuckyAdHpEventDeploy>();
    const int32_t rows = texts.count();
    // The draw starts at 0 and the sections at 1, hence the added 1. An empty table is never drawn
    // from, and without a row the texts keep what they had.
    if (LuckyAdHpEventDeploy* row = rows > 0 ? texts.GetSection(1 + engine::Random::Range(0, rows)) : nullptr) {
        SetStored(bind->TitleText.Get(), row->title);
        SetStored(bind->Desc.Get(), row->desc);
        SetStored(bind->Btn_A_Text.Get(), row->btn_a);
        SetStored(bind->Btn_B_Text.Get(), row->btn_b);
    }
    Mission* mission = Mission::ActiveMission();
    // Overwritten on every showing, also with null, so a share drawn for an earlier offer cannot
    // be paid out now.
    _hpDeploy = mission ? mission->LuckyAdMgr()->GetRandomHp() : nullptr;
    // Without a drawn share there is nothing to heal: only the way out is offered.
    ShowCard(bind->HpBuff.Get(), _hpDeploy != nullptr);
    ShowButton(bind->RecoverHpBtn.Get(), _hpDeploy != nullptr);
    if (_hpDeploy)
        if (UILuckyBuffBind* card = bind->HpBuff.Get()) card->SetRecoverHp(_hpDeploy->percent);
}

// The heal is given by the ad's callback and not by the tap. The share was drawn when the offer
// opened, so the player gets the one the card showed.
void UILuckyAd::RecoverHp() {
    HOTFIX(UILuckyAd, RecoverHp);
    engine::Ref<UILuckyAd> self = this;
    AdMgr::ShowAd(EAdType::LuckyAdRecoverHp, [self] {
        if (UILuckyAd* view = self.Get()) view->SuccessRecoverHp();
    });
}

void UILuckyAd::SuccessRecoverHp() {
    HOTFIX(UILuckyAd, SuccessRecoverHp);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    if (!_hpDeploy) {
        engine::Log::Error("UILuckyAd: no heal share was drawn");
        CloseView();
        return;
    }
    CreatureAttrMgr* attr = hero->AttrMgr();
    // The share is a fraction of the original maximum health, not of the missing health, and the
    // cast drops decimals: 0.25 of 1001 is 250.25 and heals 250.
    const int64_t amount = static_cast<int64_t>(_hpDeploy->percent * static_cast<float>(attr->GetOriginMaxHp()));
    // The floating text shows the calculated amount, shortened for display, while CureHp receives
    // the full number.
    UiHurtNumberX::CreateBuffTips(hero, engine::Format(G::R("回复血量+{0}"), XUI_Utility::TransNumTo_K_M(amount)),
                                  UiHurtNumberX::CureColor, 0, 0);
    attr->CureHp(amount, hero, false, true, 0, std::nullopt);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
    CloseView();
}

void UILuckyAd::GetDebrisEvent() {
    HOTFIX(UILuckyAd, GetDebrisEvent);
    UILuckyAdBind* bind = _uiBind.Get();
    if (!bind) return;
    XUI_Utility::SetActive(bind->EventHp.Get(), false);
    XUI_Utility::SetActive(bind->EventDebris.Get(), true);
    ShowButton(bind->CloseBtn.Get(), true);
    Mission* mission = Mission::ActiveMission();
    // One reward is drawn from each kind, and either can be null on its own; the cards, the button
    // and GetDebris all handle one or both being absent.
    _reward1 = mission ? mission->LuckyAdMgr()->GetRandomReward(ELuckyReward::Debris) : nullptr;
    _reward2 = mission ? mission->LuckyAdMgr()->GetRandomReward(ELuckyReward::Other) : nullptr;
    // A reward that was not drawn has no card; with neither, only the way out is offered.
    ShowCard(bind->Reward1.Get(), _reward1 != nullptr);
    ShowCard(bind->Reward2.Get(), _reward2 != nullptr);
    // A single button collects everything, so one drawn reward is enough to show it.
    ShowButton(bind->AllSelectBtn.Get(), _reward1 || _reward2);
    if (_reward1)
        if (UILuckyBuffBind* card = bind->Reward1.Get()) card->SetReward(_reward1->item_id, _reward1->count);
    if (_reward2)
        if (UILuckyBuffBind* card = bind->Reward2.Get()) card->SetReward(_reward2->item_id, _reward2->count);
}

void UILuckyAd::SelectAllDebris() {
    HOTFIX(UILuckyAd, SelectAllDebris);
    engine::Ref<UILuckyAd> self = this;
    AdMgr::ShowAd(EAdType::LuckyAdDebris, [self] {
        // The rewards are read from the view when the callback runs; they are the ones drawn by
        // the latest GetDebrisEvent.
        if (UILuckyAd* view = self.Get()) view->GetDebris(view->_reward1, view->_reward2);
    });
}

void UILuckyAd::GetDebris(LuckyAdRewardDeploy* d, LuckyAdRewardDeploy* d2) {
    HOTFIX(UILuckyAd, GetDebris, d, d2);
    std::vector<ItemIconData> list;
    for (LuckyAdRewardDeploy* reward : {d, d2}) {
        // Skips a reward that was not drawn, so one null leaves a list of a single stack.
        if (!reward) continue;
        AddItemResult result = ItemMgr::AddItem(reward->item_id, reward->count, "LuckyAdEventGetDebris");
        ItemIconData stack;
        // The stack is built from what AddItem reports and not from the reward row, so the grid
        // shows what the player was actually given.
        stack.ItemId = result.ItemId;
        stack.ItemCount = result.ItemCount;
        stack.SlotInfo = result.SlotInfo;
        list.push_back(std::move(stack));
    }
    // The grid closes the offer. When it has nothing to show, or the reward queue holds it
    // back until the fight is over, it would never close in time: the offer closes now and
    // the grid (if any) shows the rewards later.
    const bool waits = !GridShowsAny(list) || GameWorld::InBattle();
    engine::Ref<UILuckyAd> self = this;
    UiRewardView::Show(list, false, [self, waits](bool) {
        UILuckyAd* view = self.Get();
        // With waits set, CloseView has its own call below; the test keeps a grid that finishes
        // later from closing a newer offer shown in the same view.
        if (view && !waits) view->CloseView();
    });
    if (waits) CloseView();
}

void UILuckyAd::CloseView() {
    HOTFIX(UILuckyAd, CloseView);
    // A view that is already inactive is not closed again, but a pending close action still runs.
    if (GetGameObject()->ActiveSelf()) XUI_Manager::Close(this, nullptr);
    // The action is taken out of the field before it is called. It therefore runs once even if
    // CloseView is entered again, and an action that shows a new offer can store its own close
    // action without it being wiped afterwards.
    Action action = std::move(_closeAction);
    // Needed after the move, because a moved-from std::function is not guaranteed to be empty.
    _closeAction = nullptr;
    if (action) action();
}
