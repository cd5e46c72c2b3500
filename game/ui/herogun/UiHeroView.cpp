/*
 * Drives the hero tab: a grid with one item per street, a detail panel for the viewed hero, and a
 * 3D model that shares its place with a skill video. The viewed hero is held as _curViewingHeroId;
 * RefreshHeroList chooses it, and the info, model and video methods read it, so the list is
 * rebuilt before them. Whether the video is open is not stored separately but read from the active
 * state of VideoInfo. Clicks and the OnSwitchHero event change the data or the selection and then
 * run these refresh steps again. Level-up and skin windows report back through callbacks that look
 * the view up again.
 */
#include "game/ui/herogun/UiHeroView.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "engine/render/VideoPlayer.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UIHeroItem.h"
#include "game/ui/herogun/UiHeroAbilityListView.h"
#include "game/ui/herogun/UiHeroInfo.h"
#include "game/ui/herogun/UiHeroLevelUp.h"
#include "game/ui/herogun/UiHeroSkinView.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/maincity/StreetToggles.h"

ENGINE_REGISTER_COMPONENT(UiHeroViewBind) {
    r.Field("GuideArea", &UiHeroViewBind::GuideArea);
    r.Field("ModelSlot", &UiHeroViewBind::ModelSlot);
    r.Field("FightNumber", &UiHeroViewBind::FightNumber);
    r.Field("Atk", &UiHeroViewBind::Atk);
    r.Field("Hp", &UiHeroViewBind::Hp);
    r.Field("SkillIcon", &UiHeroViewBind::SkillIcon);
    r.Field("SkillButton", &UiHeroViewBind::SkillButton);
    r.Field("VideoInfo", &UiHeroViewBind::VideoInfo);
    r.Field("VideoName", &UiHeroViewBind::VideoName);
    r.Field("VideoDesc", &UiHeroViewBind::VideoDesc);
    r.Field("VideoPlayer", &UiHeroViewBind::VideoPlayer);
    r.Field("HeroName", &UiHeroViewBind::HeroName);
    r.Field("HeroNick", &UiHeroViewBind::HeroNick);
    r.Field("HeroLevel", &UiHeroViewBind::HeroLevel);
    r.Field("HeroStar", &UiHeroViewBind::HeroStar);
    r.Field("BtnHelp", &UiHeroViewBind::BtnHelp);
    r.Field("LevelUpFinger", &UiHeroViewBind::LevelUpFinger);
    r.Field("BtnLevelUp", &UiHeroViewBind::BtnLevelUp);
    r.Field("BtnLevelUpList", &UiHeroViewBind::BtnLevelUpList);
    r.Field("BtnEquip", &UiHeroViewBind::BtnEquip);
    r.Field("StreetName", &UiHeroViewBind::StreetName);
    r.Field("HeroSay", &UiHeroViewBind::HeroSay);
    r.Field("StreetBg", &UiHeroViewBind::StreetBg);
    r.Field("Hero2D", &UiHeroViewBind::Hero2D);
    r.Field("streetToggles", &UiHeroViewBind::streetToggles);
    r.Field("heroLockIcon", &UiHeroViewBind::heroLockIcon);
    r.Field("skillButtonHighlighted", &UiHeroViewBind::skillButtonHighlighted);
    r.Field("heroItemGrid", &UiHeroViewBind::heroItemGrid);
    r.Field("selectButton", &UiHeroViewBind::selectButton);
    r.Field("levelUpButtonRedDot", &UiHeroViewBind::levelUpButtonRedDot);
    r.Field("unlockButton", &UiHeroViewBind::unlockButton);
    r.Field("unlockCostText", &UiHeroViewBind::unlockCostText);
    r.Field("newSkinImage", &UiHeroViewBind::newSkinImage);
}

// Has no fields to register: the widgets are registered on UiHeroViewBind and reached through
// _bind.
ENGINE_REGISTER_COMPONENT(UiHeroView) {}

namespace {

// Compares with the current state first, so refreshing does not deactivate and reactivate objects
// needlessly. The component overload below forwards its game object here.
void Show(engine::GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) Show(c->GetGameObject(), on);
}
void SetText(const engine::Ref<XUI_Text>& text, const std::string& value) {
    if (XUI_Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Works only on a tab that already exists; if there is no instance or no bind, the call has no
// effect. The finger is set after the toggle click, so whatever the click refreshes cannot
// override the requested state.
void UiHeroView::ShowHeroByStreet(int32_t streetId, bool showFinger) {
    HOTFIX_STATIC(UiHeroView, ShowHeroByStreet, streetId, showFinger);
    UiHeroView* view = XUI_Manager::GetInstance<UiHeroView>();
    UiHeroViewBind* bind = view ? view->Bind() : nullptr;
    if (!bind) return;
    if (StreetToggles* toggles = bind->streetToggles.Get()) toggles->ClickToggleByStreet(streetId);
    Show(bind->LevelUpFinger.Get(), showFinger);
}

// Looks the hero up by id on each call instead of keeping a pointer. Id 0 means no hero is viewed
// and gives null, so callers must check.
HeroDataMgr::HeroInfo* UiHeroView::CurViewingHeroInfo() const {
    HOTFIX(UiHeroView, CurViewingHeroInfo);
    return _curViewingHeroId ? HeroDataMgr::GetHeroInfoById(_curViewingHeroId) : nullptr;
}

// Returns 0 when no hero is viewed or its table row is missing; RefreshHeroList takes 0 as nothing
// to remember.
int32_t UiHeroView::ViewedStreet() const {
    HOTFIX(UiHeroView, ViewedStreet);
    const HeroDataMgr::HeroInfo* info = CurViewingHeroInfo();
    return info && info->Deploy ? info->Deploy->streetId : 0;
}

void UiHeroView::OnLoadFinish() {
    HOTFIX(UiHeroView, OnLoadFinish);
    XUI_MainCityTab::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiHeroViewBind>();
    UiHeroViewBind* bind = _bind.Get();
    // Stops before any wiring or refresh, as all of them need the bind component. The other
    // methods check it again for the same reason.
    if (!bind) {
        Dbg::LogError("UiHeroView: the template has no UiHeroViewBind");
        return;
    }
    GuideMgr::SetGuideButtonName(bind->GuideArea.Get(), GuideAreaName);
    auto wire = [this](const engine::Ref<XUI_Button>& button, void (UiHeroView::*method)()) {
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, method);
    };
    wire(bind->BtnHelp, &UiHeroView::OnClickHelp);
    wire(bind->BtnLevelUp, &UiHeroView::OnClickLevelUp);
    wire(bind->BtnLevelUpList, &UiHeroView::OnClickLevelUpList);
    wire(bind->BtnEquip, &UiHeroView::OnClickEquip);
    wire(bind->SkillButton, &UiHeroView::OnClickSkill);
    wire(bind->selectButton, &UiHeroView::OnClickSelectButton);
    wire(bind->unlockButton, &UiHeroView::OnClickUnlockButton);
    // The list comes first because it sets the viewed hero; the info and panel refreshes would
    // otherwise find id 0 and return without drawing.
    RefreshHeroList();
    RefreshHeroInfo();
    RefreshCurPanel();
    GameEventCenter::AddListener("OnSwitchHero", EventListener(this, &UiHeroView::OnSwitchHero));
    SetLevelUpButtonRedDot();
}

void UiHeroView::OnDestroyed() {
    HOTFIX(UiHeroView, OnDestroyed);
    // Stops the slide tweens before the base class tears the tab down, so they do not go on moving
    // the images.
    KillTweener();
    XUI_MainCityTab::OnDestroyed();
    GameEventCenter::RemoveListener("OnSwitchHero", EventListener(this, &UiHeroView::OnSwitchHero));
}

void UiHeroView::RefreshHeroList() {
    HOTFIX(UiHeroView, RefreshHeroList);
    UiHeroViewBind* bind = _bind.Get();
    if (!bind) return;
    // Read before the loop below replaces _curViewingHeroId. The street is remembered, not the
    // hero: if the player views hero 11 of a street and that street then switches to hero 12, the
    // same street stays selected and hero 12 becomes the viewed one.
    const int32_t remembered = ViewedStreet();
    DestroyHeroItems();
    HeroDataMgr::HeroInfo* equip = HeroDataMgr::GetHeroInfoById(HeroDataMgr::GetCurEquipHero());
    const int32_t equipStreet = equip && equip->Deploy ? equip->Deploy->streetId : 0;
    // Keeps the player's place across rebuilds; the battle hero's street is used only when nothing
    // was viewed yet.
    const int32_t selectStreet = remembered ? remembered : equipStreet;
    _curViewingUIHeroItem = nullptr;
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) {
        if (!row) continue;
        // The battle hero stands for its own street, even if the street info names another hero.
        // Other streets show the hero from their street info.
        HeroDataMgr::HeroInfo* hero = row->id == equipStreet
                                          ? equip
                                          : HeroDataMgr::GetHeroInfoById(StreetDataMgr::GetStreetInfo(row->id)->HeroId);
        if (!hero) continue;
        UIHeroItem* item = UIHeroItem::Create(bind->heroItemGrid.Get());
        if (!item) continue;
        // The callback holds a raw pointer to this view, so an item must not be clicked after the
        // view is gone.
        item->Refresh(hero, [this](UIHeroItem* i) { OnClickHeroItem(i); });
        _heroItemsList.emplace_back(item);
        // At this point the id, the item reference and the highlight are set together; they have
        // to describe the same hero, as OnClickHeroItem compares the item and the panels use the
        // id.
        if (row->id == selectStreet) {
            _curViewingHeroId = hero->HeroId;
            _curViewingUIHeroItem = item;
            item->BSelect(true);
        } else {
            item->BSelect(false);
        }
    }
}

// Items already destroyed elsewhere give null and are skipped. The list is cleared at the end, so
// calling this twice is harmless.
void UiHeroView::DestroyHeroItems() {
    HOTFIX(UiHeroView, DestroyHeroItems);
    for (const engine::Ref<UIHeroItem>& item : _heroItemsList)
        if (UIHeroItem* i = item.Get()) {
            // Out of the pool's books first: the item is gone, not idle.
            XUI_CacheInstance::List& active = XUI_CacheInstance::GetActiveInstances(UIHeroItem::StaticType());
            std::erase_if(active, [i](const engine::Ref<XUI_CacheInstance>& a) { return a.Get() == i; });
            engine::Object::Destroy(i->GetGameObject());
        }
    _heroItemsList.clear();
}

void UiHeroView::RefreshHeroInfo() {
    HOTFIX(UiHeroView, RefreshHeroInfo);
    UiHeroViewBind* bind = _bind.Get();
    HeroDataMgr::HeroInfo* hero = CurViewingHeroInfo();
    // With no viewed hero or no table row the panel keeps its previous contents.
    if (!bind || !hero || !hero->Deploy) return;
    const RoleDeploy* row = hero->Deploy;
    SetText(bind->FightNumber, XUI_Utility::TransNumTo_K_M(hero->FightNumber));
    SetText(bind->Atk, XUI_Utility::TransNumTo_K_M(hero->Atk));
    SetText(bind->Hp, XUI_Utility::TransNumTo_K_M(hero->Hp));
    const ItemDeploy* skill = TableMgr::GetDeploy<ItemDeploy>(row->SkillId);
    XUI_Utility::SetSprite(bind->SkillIcon.Get(), EImagePath::Icon, skill ? skill->icon : std::string(), false);
    SetText(bind->HeroName, row->name);
    SetText(bind->HeroNick, row->nick);
    XUI_Utility::SetSprite(bind->Hero2D.Get(), EImagePath::IconHero, row->hero2d, false);

    // Decides most of what follows: portrait tint, lock icon and which buttons are offered.
    const bool unlocked = HeroDataMgr::CheckHeroUnlocked(hero->HeroId);
    if (XUI_Image* portrait = bind->Hero2D.Get())
        portrait->SetColor(unlocked ? engine::Color::White : engine::Color(LockedTint, LockedTint, LockedTint, 1.0f));

    for (const engine::Ref<XUI_Button>* b : {&bind->BtnLevelUp, &bind->BtnLevelUpList, &bind->BtnEquip})
        if (XUI_Button* button = b->Get()) button->SetActiveSafe(unlocked);
    // Offered for an unlocked hero that is not already the battle hero.
    if (XUI_Button* b = bind->selectButton.Get())
        b->SetActiveSafe(unlocked && hero->HeroId != HeroDataMgr::GetCurEquipHero());
    // Here only heroes unlocked purely by Money get the button. A VipAndMoney hero shows none,
    // although the skin window does offer to buy such a hero.
    if (XUI_Button* b = bind->unlockButton.Get())
        b->SetActiveSafe(row->wayToUnlock == EWayToUnlock::Money && !unlocked);
    SetText(bind->unlockCostText, std::to_string(row->unlockPrice));

    Show(bind->newSkinImage.Get(), HeroDataMgr::HaveUncheckedSkin(row->streetId));
    if (XUI_Image* lock = bind->heroLockIcon.Get()) lock->SetActiveByCanvasGroup(!unlocked);
    SetText(bind->HeroSay, row->say);

    const StreetInfo* street = StreetDataMgr::GetStreetInfo(row->streetId);
    // The level is the number of entries in the street's LevelUpInfo, so it belongs to the street
    // and is shared by its heroes. Three entries give "LV 3" and three stars; a street without
    // info shows 0.
    const int32_t level = street ? static_cast<int32_t>(street->LevelUpInfo.Size()) : 0;
    SetText(bind->HeroLevel, "LV " + std::to_string(level));
    if (UiHeroStarBind* stars = bind->HeroStar.Get()) stars->SetLevel(level);
}

// Redraws whichever of the two panels is open, without switching between them: an active VideoInfo
// reloads the video for the viewed hero, otherwise the model is rebuilt.
void UiHeroView::RefreshCurPanel() {
    HOTFIX(UiHeroView, RefreshCurPanel);
    UiHeroViewBind* bind = _bind.Get();
    if (!bind) return;
    engine::GameObject* video = bind->VideoInfo.Get();
    ShowVideo(video && video->ActiveSelf());
}

// Swaps the model slot and the video. Showing also opens VideoInfo, but hiding leaves it as it is,
// so a caller that wants the panel closed must deactivate it too, as HidePlayingVideo and
// OnClickSkill do.
void UiHeroView::ShowVideo(bool show) {
    HOTFIX(UiHeroView, ShowVideo, show);
    UiHeroViewBind* bind = _bind.Get();
    if (!bind) return;
    engine::VideoPlayer* player = bind->VideoPlayer.Get();
    if (!show) {
        if (player) player->Stop();
        Show(bind->ModelSlot.Get(), true);
        // The slot is active again before the model is put into it.
        RefreshModel();
        return;
    }
    Show(bind->ModelSlot.Get(), false);
    Show(bind->VideoInfo.Get(), true);
    HeroDataMgr::HeroInfo* hero = CurViewingHeroInfo();
    const RoleDeploy* row = hero ? hero->Deploy : nullptr;
    if (!row) return;
    const ItemDeploy* skill = TableMgr::GetDeploy<ItemDeploy>(row->SkillId);
    SetText(bind->VideoName, skill ? skill->name : std::string());
    SetText(bind->VideoDesc, skill ? skill->comment : std::string());
    if (!player) return;
    // A name that is not a clip sets nothing: the player keeps what it had.
    if (!row->SkillVideo.empty())
        if (std::shared_ptr<engine::VideoClip> clip = engine::Assets::Load<engine::VideoClip>(row->SkillVideo))
            player->clip = clip;
    // Plays the newly loaded clip or the one kept from before; with no clip at all only the texts
    // are shown.
    if (player->clip) player->Play();
}

void UiHeroView::HidePlayingVideo() {
    HOTFIX(UiHeroView, HidePlayingVideo);
    UiHeroViewBind* bind = _bind.Get();
    if (!bind) return;
    // Needed because ShowVideo(false) does not touch this panel. Left active, it would make the
    // next RefreshCurPanel start the video again.
    Show(bind->VideoInfo.Get(), false);
    ShowVideo(false);
    if (XUI_Image* h = bind->skillButtonHighlighted.Get()) Show(h, false);
}

void UiHeroView::OnClickSkill() {
    HOTFIX(UiHeroView, OnClickSkill);
    UiHeroViewBind* bind = _bind.Get();
    engine::GameObject* video = bind ? bind->VideoInfo.Get() : nullptr;
    if (!video) return;
    // The new state is worked out once, before the panel changes, and then used for the panel, the
    // highlight and the video, so the three cannot disagree.
    const bool on = !video->ActiveSelf();
    Show(video, on);
    if (XUI_Image* h = bind->skillButtonHighlighted.Get()) Show(h, on);
    ShowVideo(on);
}

void UiHeroView::RefreshModel(bool unused) {
    HOTFIX(UiHeroView, RefreshModel, unused);
    // No model is built while the tab is not switched on. This also covers the refreshes made
    // during loading, and OnSwitch asks for the model again when the tab opens.
    if (!InSwitchOn) return;
    UiHeroViewBind* bind = _bind.Get();
    HeroDataMgr::HeroInfo* hero = CurViewingHeroInfo();
    if (!bind || !hero || !hero->Deploy) return;
    // The last argument is true for a locked hero, while the skin window passes false for any hero
    // it previews.
    UIModelUtil::ShowModel(hero->HeroId, bind->ModelSlot.Get(), 5, hero->Deploy->HeroViewGunId, true,
                           !HeroDataMgr::CheckHeroUnlocked(hero->HeroId));
}

// Overwrites both tween handles, so callers run KillTweener first; otherwise an older slide could
// no longer be stopped and would pull at the same image. Closing the video brings the model back
// before the slide starts.
void UiHeroView::PlayHeroSlideInAnim() {
    HOTFIX(UiHeroView, PlayHeroSlideInAnim);
    HidePlayingVideo();
    UiHeroViewBind* bind = _bind.Get();
    if (!bind) return;
    const float width = static_cast<float>(engine::Screen::Width());
    if (XUI_Image* bg = bind->StreetBg.Get()) {
        engine::RectTransform* rect = bg->RectTransform();
        // The two images enter from opposite sides. On a screen 1920 wide the background starts at
        // x 1920 and the portrait at x -1920, and both move to 0. Only x is animated, so the y
        // values set here, 60 and 0, stay.
        rect->SetAnchoredPosition(engine::Vector2(width, 60));
        _streetBGTweener = engine::UiTweens::AnchorPosX(rect, 0, SlideSeconds);
    }
    if (XUI_Image* portrait = bind->Hero2D.Get()) {
        engine::RectTransform* rect = portrait->RectTransform();
        rect->SetAnchoredPosition(engine::Vector2(-width, 0));
        _heroImageTweener = engine::UiTweens::AnchorPosX(rect, 0, SlideSeconds);
    }
}

// Ends the slides where they are and drops the handles. The images are not moved to their end
// position; the next PlayHeroSlideInAnim sets their start again.
void UiHeroView::KillTweener() {
    HOTFIX(UiHeroView, KillTweener);
    _streetBGTweener.Kill();
    _heroImageTweener.Kill();
    _streetBGTweener = {};
    _heroImageTweener = {};
}

// Asks StreetDataMgr afresh each time, so call it after anything that can change the answer, such
// as an unlock or a click on level up.
void UiHeroView::SetLevelUpButtonRedDot() {
    HOTFIX(UiHeroView, SetLevelUpButtonRedDot);
    UiHeroViewBind* bind = _bind.Get();
    if (XUI_Image* dot = bind ? bind->levelUpButtonRedDot.Get() : nullptr)
        Show(dot, StreetDataMgr::CanShowHeroViewLvUpRedDot());
}

void UiHeroView::OnSwitch(bool on) {
    HOTFIX(UiHeroView, OnSwitch, on);
    XUI_MainCityTab::OnSwitch(on);
    UiHeroViewBind* bind = _bind.Get();
    // The finger is a one-time hint: both entering and leaving the tab remove it.
    if (bind) Show(bind->LevelUpFinger.Get(), false);
    ShowVideo(false);
    if (!on) {
        // A tab that is leaving needs no rebuild, only its running slides stopped.
        KillTweener();
        return;
    }
    // Data may have changed while the tab was closed, so the list and with it the viewed hero are
    // renewed before the panel and model are drawn. The slide comes after them, so the images move
    // with the new content.
    RefreshHeroList();
    RefreshCurPanel();
    RefreshModel();
    KillTweener();
    PlayHeroSlideInAnim();
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterHero);
}

void UiHeroView::OnSwitchHero(const EventArg& arg) {
    HOTFIX(UiHeroView, OnSwitchHero, arg);
    UiHeroViewBind* bind = _bind.Get();
    StreetToggles* toggles = bind ? bind->streetToggles.Get() : nullptr;
    OnStreetChanged(toggles ? toggles->SelectedStreetId : 0);
}

// Rebuilds from the list downwards, because the info and panel steps read the hero the list
// selects. Old slides are killed before the new one takes over their handles.
void UiHeroView::OnStreetChanged(int32_t streetId) {
    HOTFIX(UiHeroView, OnStreetChanged, streetId);
    RefreshHeroList();
    RefreshHeroInfo();
    RefreshCurPanel();
    KillTweener();
    PlayHeroSlideInAnim();
}

void UiHeroView::OnClickHeroItem(UIHeroItem* item) {
    HOTFIX(UiHeroView, OnClickHeroItem, item);
    // A click on the item already viewed is ignored, so the model is not rebuilt and an open video
    // keeps playing.
    if (!item || item == _curViewingUIHeroItem.Get()) return;
    if (UIHeroItem* old = _curViewingUIHeroItem.Get()) old->BSelect(false);
    item->BSelect(true);
    _curViewingUIHeroItem = item;
    // Set before the refreshes below, which read the id. An item without hero info gives 0, and
    // then those refreshes return early.
    _curViewingHeroId = item->HeroInfo() ? item->HeroInfo()->HeroId : 0;
    RefreshHeroInfo();
    RefreshModel();
    // The video belonged to the previous hero. Closing it also reactivates the model slot, which
    // stays hidden as long as a video is open.
    HidePlayingVideo();
}

void UiHeroView::OnClickSelectButton() {
    HOTFIX(UiHeroView, OnClickSelectButton);
    HeroDataMgr::HeroInfo* hero = CurViewingHeroInfo();
    if (!hero) return;
    // Changes the battle hero; the button is then hidden directly, following the same rule as in
    // RefreshHeroInfo.
    HeroDataMgr::SelectCurEquipHero(hero->HeroId);
    UiHeroViewBind* bind = _bind.Get();
    if (XUI_Button* b = bind ? bind->selectButton.Get() : nullptr) b->SetActiveSafe(false);
}

void UiHeroView::OnClickUnlockButton() {
    HOTFIX(UiHeroView, OnClickUnlockButton);
    HeroDataMgr::HeroInfo* hero = CurViewingHeroInfo();
    if (!hero || !hero->Deploy) return;
    // The price is widened to 64 bits before the sign is turned, and the negative amount spends
    // it. If the payment is refused, a tip says there are not enough diamonds and the hero stays
    // locked.
    if (!PlayerDataMgr::AddMoney(-static_cast<int64_t>(hero->Deploy->unlockPrice), "unlock hero")) {
        UiPanelTips::Show(G::R("钻石不足，不能解锁英雄"));
        return;
    }
    HeroDataMgr::RecordStreetOfUnlockedHero(hero->HeroId);
    UiHeroViewBind* bind = _bind.Get();
    if (XUI_Button* b = bind ? bind->unlockButton.Get() : nullptr) b->SetActiveSafe(false);
    // The unlock affects the grid, the tint, the buttons and the model, so all are redrawn, the
    // list first. The red dot follows because the new hero may change its answer.
    RefreshHeroList();
    RefreshHeroInfo();
    RefreshCurPanel();
    SetLevelUpButtonRedDot();
}

void UiHeroView::OnClickLevelUp() {
    HOTFIX(UiHeroView, OnClickLevelUp);
    HidePlayingVideo();
    const int32_t street = ViewedStreet();
    engine::Ref<UiHeroView> self = this;
    // The callback holds a Ref and checks it, since the tab may be destroyed while the level-up
    // window is open. Its bool is ignored: the level and stars are redrawn from the data whatever
    // the result was.
    UiHeroLevelUp::Show(street, [self](bool) {
        UiHeroView* view = self.Get();
        if (!view) return;
        view->RefreshHeroInfo();
        SDKUtils::InvokeReflect("TrackOtherGame", {std::string("英雄天赋升级")});
    });
    // The click is reported first and the dot asked for afterwards, so the dot can react to this
    // very click.
    StreetDataMgr::OnClickHeroViewLvUpRedDot();
    SetLevelUpButtonRedDot();
}

void UiHeroView::OnClickLevelUpList() {
    HOTFIX(UiHeroView, OnClickLevelUpList);
    UiHeroViewBind* bind = _bind.Get();
    // The player has followed the hint, so the finger goes away before the list opens.
    if (bind) Show(bind->LevelUpFinger.Get(), false);
    HidePlayingVideo();
    UiHeroAbilityListView::Show(ViewedStreet());
}

void UiHeroView::OnClickEquip() {
    HOTFIX(UiHeroView, OnClickEquip);
    const int32_t street = ViewedStreet();
    engine::Ref<UiHeroView> self = this;
    // The street is copied now, so the callback checks the street the window was opened for even
    // if another hero is viewed by then.
    UiHeroSkinView::Show(street, [self, street] {
        UiHeroView* view = self.Get();
        if (!view) return;
        view->RefreshModel();
        UiHeroViewBind* bind = view->Bind();
        // Only ever hides the badge. Paging in the skin window clears the new mark skin by skin,
        // so the badge stays while one skin of the street is still unseen.
        if (bind && !HeroDataMgr::HaveUncheckedSkin(street)) Show(bind->newSkinImage.Get(), false);
    });
}

void UiHeroView::OnClickHelp() {
    HOTFIX(UiHeroView, OnClickHelp);
    if (HeroDataMgr::HeroInfo* hero = CurViewingHeroInfo()) UiHeroInfo::Show(hero->HeroId);
}
