/*
 * Drives the main city's battle page: player head and nick, the timed box, the equipped hero with
 * its background, the PVP panels and the pointing finger. OnLoadFinish finds the bind, wires the
 * buttons and fills the static parts; game events and tab switches refresh them later. Update
 * polls the box timer, whose result in _isActive decides what a click on the box does. Backgrounds
 * load asynchronously and are cached per hero, so their callbacks must recheck the page and the
 * hero. The finger's timing rests on lastClickBattle, shared by the methods that show and hide it.
 */
#include "game/ui/maincity/UiFightView.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/BoxDeploy.h"
#include "game/config/G.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/FaceDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIMailBtnBind.h"
#include "game/ui/maincity/UIMainBoxPreview.h"
#include "game/ui/maincity/UIPVPFightBind.h"
#include "game/ui/maincity/UIPlayerInfoView.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/UiSeasonList.h"
#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiTimingBoxBtn.h"

ENGINE_REGISTER_COMPONENT(UiFightViewBind) {
    r.Field("HeadImage", &UiFightViewBind::HeadImage);
    r.Field("BoxBtn", &UiFightViewBind::BoxBtn);
    r.Field("SeasonListPos", &UiFightViewBind::SeasonListPos);
    r.Field("PlayerNick", &UiFightViewBind::PlayerNick);
    r.Field("PlayerPid", &UiFightViewBind::PlayerPid);
    r.Field("MailBtn", &UiFightViewBind::MailBtn);
    r.Field("TimingBoxBtn", &UiFightViewBind::TimingBoxBtn);
    r.Field("HeadBtn", &UiFightViewBind::HeadBtn);
    r.Field("BattleBtn", &UiFightViewBind::BattleBtn);
    r.Field("SceneRoot", &UiFightViewBind::SceneRoot);
    r.Field("ModelSlot", &UiFightViewBind::ModelSlot);
    r.Field("BoxTime", &UiFightViewBind::BoxTime);
    r.Field("BoxAnimator", &UiFightViewBind::BoxAnimator);
    r.Field("EndlessBtn", &UiFightViewBind::EndlessBtn);
    r.Field("pvpBoxesBind", &UiFightViewBind::pvpBoxesBind);
    r.Field("pvpFightBind", &UiFightViewBind::pvpFightBind);
    r.Field("Finger", &UiFightViewBind::Finger);
    r.Field("heroBackgroundModelRoot", &UiFightViewBind::heroBackgroundModelRoot);
}

ENGINE_REGISTER_COMPONENT(UiFightView) {}

using EventListener = GameEventCenter::EventListener;

namespace {

constexpr float CrossFadeSeconds = 0.1f;

}  // namespace

// Null until ShowOpenEffect has created the opener, which happens at the first opening.
Effect* UiFightView::OpenEffect() const {
    HOTFIX(UiFightView, OpenEffect);
    UiOpenBoxEffect* opener = _opener.Get();
    return opener ? opener->OpenEffect() : nullptr;
}

void UiFightView::OnLoadFinish() {
    HOTFIX(UiFightView, OnLoadFinish);
    XUI_MainCityTab::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiFightViewBind>();
    UiFightViewBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UiFightView: the template has no UiFightViewBind");
        return;
    }
    MailBtn = bind->MailBtn;
    if (XUI_Button* mail = MailBtn.Get()) MailBind = mail->GetGameObject()->GetComponent<UIMailBtnBind>();

    if (XUI_Button* b = bind->BoxBtn.Get()) b->onClick.AddListener(this, &UiFightView::GetBoxReward);
    if (XUI_Button* b = bind->MailBtn.Get()) b->onClick.AddListener(this, &UiFightView::CheckTopOpen);
    if (XUI_Button* b = bind->HeadBtn.Get()) b->onClick.AddListener(this, &UiFightView::OnClickHead);
    if (XUI_Button* b = bind->BattleBtn.Get()) b->onClick.AddListener(this, &UiFightView::OnBattleBtnClick);
    if (XUI_Button* b = bind->EndlessBtn.Get()) b->onClick.AddListener(this, &UiFightView::OnEndlessBtnClick);

    GuideMgr::SetGuideButtonName(bind->BattleBtn.Get(), "FIGHT_BATTLE");

    // These calls need _bind, which is why they come after the lookup above; with no bind they
    // would return without drawing anything.
    RefreshFace();
    RefreshNick();
    RefreshBoxTime();
    RefreshPVP();

    UiSeasonList::Show(bind->SeasonListPos.Get());

    // Each listener added here needs its counterpart in OnDestroyed, with the same event name and
    // method.
    GameEventCenter::AddListener("OnChangeNick", EventListener(this, &UiFightView::RefreshNick));
    GameEventCenter::AddListener("OnChangeFace", EventListener(this, &UiFightView::RefreshFace));
    GameEventCenter::AddListener("OnChangeSelectStreetId", EventListener(this, &UiFightView::RefreshModel));
}

void UiFightView::OnEndlessBtnClick() {
    HOTFIX(UiFightView, OnEndlessBtnClick);
    UiEndlessView::Show(nullptr);
}

void UiFightView::RefreshFace(const EventArg& arg) {
    HOTFIX(UiFightView, RefreshFace, arg);
    if (UiFightViewBind* bind = _bind.Get())
        XUI_Utility::SetSprite(bind->HeadImage.Get(), EImagePath::IconHead, FaceDataMgr::GetFaceIcon(), false);
}

void UiFightView::RefreshNick(const EventArg& arg) {
    HOTFIX(UiFightView, RefreshNick, arg);
    UiFightViewBind* bind = _bind.Get();
    if (!bind) return;
    if (XUI_Text* nick = bind->PlayerNick.Get()) nick->SetText(PlayerDataMgr::Nick());
    if (XUI_Text* pid = bind->PlayerPid.Get()) pid->SetText("ID:" + std::to_string(PlayerDataMgr::Pid()));
}

// Works out the seconds left as wait plus start time minus server time. With a wait of 600, a
// start of 1000 and a server time of 1400, 200 seconds are left; from 1600 on the box is ready.
// MainBoxTimes selects the wait from the row. If the row or the data is missing, both display and
// state stay as they are.
void UiFightView::RefreshBoxTime() {
    HOTFIX(UiFightView, RefreshBoxTime);
    UiFightViewBind* bind = _bind.Get();
    const MainBoxDeploy* row = TableMgr::GetDeploy<MainBoxDeploy>(1);
    const BoxData* data = BoxDataMgr::Data();
    if (!bind || !row || !data) return;
    const int64_t wait = row->GetSecByIndex(data->MainBoxTimes);
    const int64_t left = wait + data->MainBoxTime - TimeUtility::ServerTimeStamp();
    engine::Animator* animator = bind->BoxAnimator.Get();
    XUI_Text* text = bind->BoxTime.Get();
    if (left < 1) {
        // The ready state is entered once. Without this return the fade to "active" would start
        // again at every poll.
        if (_isActive) return;
        _isActive = true;
        if (text) text->SetText(G::R("可领取"));
        if (animator) animator->CrossFade("active", CrossFadeSeconds);
        return;
    }
    if (text) text->SetText(TimeUtility::ConvertSec2MMSSL(left));
    // The countdown text changes at each poll, but the fade to "idle" runs only when the box
    // leaves the ready state.
    if (!_isActive) return;
    _isActive = false;
    if (animator) animator->CrossFade("idle", CrossFadeSeconds);
}

// Both PVP parts hang on the same lock, so they appear and disappear together.
void UiFightView::RefreshPVP() {
    HOTFIX(UiFightView, RefreshPVP);
    UiFightViewBind* bind = _bind.Get();
    if (!bind) return;
    const bool unlocked = LockDataMgr::CheckIsUnLocked(ESystemType::HOME_PVP);
    if (UIPVPBoxBind* boxes = bind->pvpBoxesBind.Get()) boxes->GetGameObject()->SetActive(unlocked);
    if (UIPVPFightBind* panel = bind->pvpFightBind.Get()) panel->GetGameObject()->SetActive(unlocked);
}

// Shows the equipped hero and switches to its background. The hero model is set at once; the
// background comes from the cache or is loaded, and the previous one stays visible until the new
// one is in place. Also serves as the handler for a changed street.
void UiFightView::RefreshModel(const EventArg& arg) {
    HOTFIX(UiFightView, RefreshModel, arg);
    UiFightViewBind* bind = _bind.Get();
    if (!bind) return;
    const int32_t heroId = HeroDataMgr::GetCurEquipHero();
    const RoleDeploy* role = TableMgr::GetDeploy<RoleDeploy>(heroId);
    if (!role) {
        Dbg::LogError("UiFightView.RefreshModel: no role row " + std::to_string(heroId));
        return;
    }
    if (engine::Transform* slot = bind->ModelSlot.Get()) {
        UIModelUtil::ShowModel(heroId, slot, ModelLayer, role->HeroViewGunId, true, false);
        XUI_Manager::SetLayers(slot->GetGameObject(), ModelLayer);
    }

    auto cached = _backgroundModelDic.find(heroId);
    // An entry whose reference has become empty counts as not cached and is loaded again. The old
    // background is hidden before the new one is shown, so the order also works when both are the
    // same object.
    if (cached != _backgroundModelDic.end() && cached->second) {
        if (engine::GameObject* old = _curBGModel.Get()) old->SetActive(false);
        cached->second->SetActive(true);
        _curBGModel = cached->second;
        return;
    }
    if (role->BackgroundModel.empty()) return;
    // The page may be gone before the load ends, so the callbacks hold a Ref. The hero id is
    // captured by value because the equipped hero can change meanwhile.
    engine::Ref<UiFightView> self(this);
    const std::string path = role->BackgroundModel;
    ResourcesDatabase::Load(path, [self, heroId, path](engine::AssetPtr asset) {
        if (!asset) {
            Dbg::LogError("UiFightView: no background model " + path);
            return;
        }
        ResourcesDatabase::InstantiateX(asset, [self, heroId](engine::GameObject* model) {
            UiFightView* page = self.Get();
            if (!model) return;
            // Nobody would own the new model without the page, so it is destroyed here.
            if (!page || !page->_bind) {
                engine::Object::Destroy(model);
                return;
            }
            // OnShow and OnSwitch both call RefreshModel, so two loads for one hero can be under
            // way at once. The first to finish fills this slot.
            auto& slot = page->_backgroundModelDic[heroId];
            if (engine::GameObject* first = slot.Get(); first && first != model) {
                // A second load for the same hero: keep the first.
                engine::Object::Destroy(model);
                return;
            }
            XUI_Manager::SetLayers(model, ModelLayer);
            GameObjectTools::Bind(model->GetTransform(), page->_bind->heroBackgroundModelRoot.Get());
            // Set after Bind, so the model has a local scale of one under its new parent whatever
            // Bind leaves behind.
            model->GetTransform()->SetLocalScale(engine::Vector3::One);
            slot = model;
            // Loaded for a hero no longer in use: kept for later, not shown.
            if (heroId != HeroDataMgr::GetCurEquipHero()) {
                model->SetActive(false);
                return;
            }
            // Reached only for the hero in use now. If hero 1 was requested and hero 2 equipped
            // before the load ended, model 1 has already been cached and hidden above.
            if (engine::GameObject* old = page->_curBGModel.Get(); old && old != model) old->SetActive(false);
            model->SetActive(true);
            page->_curBGModel = model;
        });
    });
}

void UiFightView::OnShow() {
    HOTFIX(UiFightView, OnShow);
    XUI_MainCityTab::OnShow();
    RefreshModel();
}

// The scene root and the endless button follow the tab. Switching on also refreshes the model,
// which picks up a hero equipped in the meantime.
void UiFightView::OnSwitch(bool on) {
    HOTFIX(UiFightView, OnSwitch, on);
    XUI_MainCityTab::OnSwitch(on);
    UiFightViewBind* bind = _bind.Get();
    if (!bind) return;
    XUI_Utility::SetActive(bind->SceneRoot, on);
    if (XUI_Button* endless = bind->EndlessBtn.Get()) endless->GetGameObject()->SetActive(on);
    if (!on) {
        // Hidden directly and not through HideFinger, so leaving the tab does not restart the
        // finger's delay.
        XUI_Utility::SetActive(bind->Finger, false);
        return;
    }
    RefreshModel();
    // Runs before the button's refresh, so whatever the check changes is in place when the button
    // is redrawn.
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterMainView);
    if (UiTimingBoxBtn* timing = bind->TimingBoxBtn.Get()) timing->Refresh();
}

void UiFightView::Update() {
    HOTFIX(UiFightView, Update);
    XUI_MainCityTab::Update();
    // The interval limits the polling; the box is not recomputed every frame.
    if (_interval.NextTime()) RefreshBoxTime();
}

// Relies on the state of the last poll. A box that is not ready opens the preview; a ready one
// plays the opening effect first and pays out from its callback, provided the page still exists.
void UiFightView::GetBoxReward() {
    HOTFIX(UiFightView, GetBoxReward);
    if (!_isActive) {
        UIMainBoxPreview::Show();
        return;
    }
    engine::Ref<UiFightView> self(this);
    ShowOpenEffect([self] {
        if (UiFightView* page = self.Get()) page->GiveBoxReward();
    });
}

// Called when the opening effect ends. The rewards are fetched once and the same list goes to the
// reward window, then the opening is reported to tasks and tracking.
void UiFightView::GiveBoxReward() {
    HOTFIX(UiFightView, GiveBoxReward);
    std::vector<ItemIconData> rewards = BoxDataMgr::GetMainBoxReward();
    UiRewardView::Show(rewards, true, nullptr);
    TaskTrigger::Trigger_OnOpenOfflineBox();
    SDKUtils::InvokeReflect("TrackOtherGame", {G::R("挂机宝箱")});
    SDKUtils::InvokeReflect("TrackOnlineReward");
}

void UiFightView::ShowOpenEffect(std::function<void()> onClose) {
    HOTFIX(UiFightView, ShowOpenEffect, onClose);
    // The opener is created on first use and reused for later openings.
    if (!_opener) _opener = GetGameObject()->AddComponent<UiOpenBoxEffect>();
    _opener->OnOpenedBox(OpenEffectPath, std::move(onClose));
}

void UiFightView::DestroyOpenEffect() {
    HOTFIX(UiFightView, DestroyOpenEffect);
    if (UiOpenBoxEffect* opener = _opener.Get()) opener->DestroyOpenEffect();
}

void UiFightView::OnClickHead() {
    HOTFIX(UiFightView, OnClickHead);
    MaincityBtnClick::Record(EButtonType::MainCity_Head);
    XUI_Manager::Show<UIPlayerInfoView>(nullptr);
}

void UiFightView::OnBattleBtnClick() {
    HOTFIX(UiFightView, OnBattleBtnClick);
    HideFinger();
    UIStreetView::Show(StreetDataMgr::GetCurrentStreetId(), nullptr);
}

void UiFightView::CheckTopOpen() {
    HOTFIX(UiFightView, CheckTopOpen);
    CheckOpen(MailBtn.Get(), ESystemType::Mail);
}

// Shows or hides the button by its system's lock; a null button is ignored.
void UiFightView::CheckOpen(XUI_Button* button, ESystemType type) {
    HOTFIX(UiFightView, CheckOpen, button, type);
    if (button) button->SetActiveByCanvasGroup(LockDataMgr::CheckIsUnLocked(type));
}

// Only a visible finger is hidden and timed. A click while it is already hidden leaves
// lastClickBattle alone, so repeated clicks do not push back its return. Hidden at second 40, it
// may return through UpdateFinger once game time passes 40 + FingerRepeatSeconds.
void UiFightView::HideFinger() {
    HOTFIX(UiFightView, HideFinger);
    UiFightViewBind* bind = _bind.Get();
    engine::GameObject* finger = bind ? bind->Finger.Get() : nullptr;
    if (!finger || !finger->ActiveSelf()) return;
    finger->SetActive(false);
    lastClickBattle = engine::Time::GameTime();
}

// Copies the position of the PVP panel's enter button. If the finger, panel or button is missing,
// the finger stays where it was.
void UiFightView::MoveFingerToEnter() {
    HOTFIX(UiFightView, MoveFingerToEnter);
    UiFightViewBind* bind = _bind.Get();
    engine::GameObject* finger = bind ? bind->Finger.Get() : nullptr;
    UIPVPFightBind* panel = bind ? bind->pvpFightBind.Get() : nullptr;
    XUI_Button* enter = panel ? panel->Enter.Get() : nullptr;
    if (finger && enter) finger->GetTransform()->SetPosition(enter->GetTransform()->Position());
}

// Points at the PVP enter button and makes a click there hide the finger. The position is set
// before the finger is shown, so it does not appear at its old place first.
void UiFightView::ShowPvPFinger() {
    HOTFIX(UiFightView, ShowPvPFinger);
    UiFightViewBind* bind = _bind.Get();
    if (!bind) return;
    MoveFingerToEnter();
    if (UIPVPFightBind* panel = bind->pvpFightBind.Get()) {
        engine::Ref<UiFightView> self(this);
        // Replaces any action the panel had. The Ref keeps a click harmless when this page no
        // longer exists.
        panel->clickAction = [self] {
            if (UiFightView* page = self.Get()) page->HideFinger();
        };
    }
    XUI_Utility::SetActive(bind->Finger, true);
    // Makes the delay count as already over: at game time 2 the difference is 2 +
    // FingerRepeatSeconds, above the limit, so UpdateFinger keeps the finger visible.
    lastClickBattle = -FingerRepeatSeconds;
}

// Uses the same target as ShowPvPFinger but leaves the click action and lastClickBattle untouched.
// A following UpdateFinger can therefore hide the finger again if the delay since the last click
// is not over.
void UiFightView::ShowBattleFinger() {
    HOTFIX(UiFightView, ShowBattleFinger);
    UiFightViewBind* bind = _bind.Get();
    if (!bind) return;
    MoveFingerToEnter();
    XUI_Utility::SetActive(bind->Finger, true);
}

// Sets visibility both ways: hidden up to and including FingerRepeatSeconds after the last timed
// click, visible beyond that.
void UiFightView::UpdateFinger() {
    HOTFIX(UiFightView, UpdateFinger);
    if (UiFightViewBind* bind = _bind.Get())
        XUI_Utility::SetActive(bind->Finger, engine::Time::GameTime() - lastClickBattle > FingerRepeatSeconds);
}

// Destroys the shown background along with the hidden ones, so _curBGModel must be reset too. The
// next RefreshModel loads from scratch.
void UiFightView::DestroyBackgrounds() {
    HOTFIX(UiFightView, DestroyBackgrounds);
    for (auto& [heroId, model] : _backgroundModelDic)
        if (engine::GameObject* go = model.Get()) engine::Object::Destroy(go);
    _backgroundModelDic.clear();
    _curBGModel = nullptr;
}

void UiFightView::OnDestroyed() {
    HOTFIX(UiFightView, OnDestroyed);
    XUI_MainCityTab::OnDestroyed();
    // Removal is given a newly built listener, so object and method must be the same as in
    // OnLoadFinish for it to match.
    GameEventCenter::RemoveListener("OnChangeNick", EventListener(this, &UiFightView::RefreshNick));
    GameEventCenter::RemoveListener("OnChangeFace", EventListener(this, &UiFightView::RefreshFace));
    GameEventCenter::RemoveListener("OnChangeSelectStreetId", EventListener(this, &UiFightView::RefreshModel));
    DestroyBackgrounds();
}
