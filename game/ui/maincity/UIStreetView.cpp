/*
 * Shows one street's missions as a path of items, with a panel for the selected mission and the
 * buttons that start it. Show leads through InitShow to RefreshStreetInfo, which rebuilds the
 * items, selects one and starts the RefreshAnim routine. That routine pops the items in, gives the
 * close button and street toggles back, and for a newly reached mission goes on to the talk panel.
 * Two references carry the state: _streetMissionItem is the selection the panel and EnterMission
 * read, while _curMission marks the mission whose first-time animation is due. Callbacks that can
 * fire later hold a Ref and look the view up again, because it may have closed meanwhile.
 */
#include "game/ui/maincity/UIStreetView.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/MathUtility.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/maincity/StreetToggles.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIStreetBoxPreview.h"
#include "game/ui/maincity/UIStreetMissionItem.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIStreetViewBind) {
    r.Field("Toggles", &UIStreetViewBind::Toggles);
    r.Field("Points", &UIStreetViewBind::Points);
    r.Field("MissionItemRoot", &UIStreetViewBind::MissionItemRoot);
    r.Field("LineRoot", &UIStreetViewBind::LineRoot);
    r.Field("missionItem", &UIStreetViewBind::missionItem);
    r.Field("StreetBg", &UIStreetViewBind::StreetBg);
    r.Field("StreetName", &UIStreetViewBind::StreetName);
    r.Field("LockPanel", &UIStreetViewBind::LockPanel);
    r.Field("titleRoot", &UIStreetViewBind::titleRoot);
    r.Field("missionProgress", &UIStreetViewBind::missionProgress);
    r.Field("progressText", &UIStreetViewBind::progressText);
    r.Field("boxGetImg", &UIStreetViewBind::boxGetImg);
    r.Field("boxButton", &UIStreetViewBind::boxButton);
    r.Field("rewardHeroImage", &UIStreetViewBind::rewardHeroImage);
    r.Field("rewardHeroButton", &UIStreetViewBind::rewardHeroButton);
    r.Field("HeroInfoBtn", &UIStreetViewBind::HeroInfoBtn);
    r.Field("HeroLv", &UIStreetViewBind::HeroLv);
    r.Field("HeroStarBind", &UIStreetViewBind::HeroStarBind);
    r.Field("HeroHead", &UIStreetViewBind::HeroHead);
    r.Field("TaskPanel", &UIStreetViewBind::TaskPanel);
    r.Field("TaskInfoTrans", &UIStreetViewBind::TaskInfoTrans);
    r.Field("TaskInfo", &UIStreetViewBind::TaskInfo);
    r.Field("TaskImg", &UIStreetViewBind::TaskImg);
    r.Field("BossText", &UIStreetViewBind::BossText);
    r.Field("BossTalk", &UIStreetViewBind::BossTalk);
    r.Field("RewardRoot", &UIStreetViewBind::RewardRoot);
    r.Field("RewardGrid", &UIStreetViewBind::RewardGrid);
    r.Field("GunGrid", &UIStreetViewBind::GunGrid);
    r.Field("EnterMissionBtn", &UIStreetViewBind::EnterMissionBtn);
    r.Field("EnterMissionBtnTxt", &UIStreetViewBind::EnterMissionBtnTxt);
    r.Field("startGuideFinger", &UIStreetViewBind::startGuideFinger);
    r.Field("StreetMapBtn", &UIStreetViewBind::StreetMapBtn);
    r.Field("closeBtn", &UIStreetViewBind::closeBtn);
    r.Field("TalkTrans", &UIStreetViewBind::TalkTrans);
    r.Field("TalkBtn", &UIStreetViewBind::TalkBtn);
    r.Field("TalkBg", &UIStreetViewBind::TalkBg);
    r.Field("TalkHeroImg", &UIStreetViewBind::TalkHeroImg);
    r.Field("TalkText", &UIStreetViewBind::TalkText);
    r.Field("boxShootButton", &UIStreetViewBind::boxShootButton);
    r.Field("boxShootButtonIcon", &UIStreetViewBind::boxShootButtonIcon);
    r.Field("boxShootRedDot", &UIStreetViewBind::boxShootRedDot);
    r.Field("boxShootEnterButtonGray", &UIStreetViewBind::boxShootEnterButtonGray);
    r.Field("shootBoxCDText", &UIStreetViewBind::shootBoxCDText);
    r.Field("boxModeSelectSign", &UIStreetViewBind::boxModeSelectSign);
    r.Field("boxShootEnterMissionButton", &UIStreetViewBind::boxShootEnterMissionButton);
    r.Field("rewardGuideArea", &UIStreetViewBind::rewardGuideArea);
}

ENGINE_REGISTER_COMPONENT(UIStreetView) {}

namespace {

template <class T>
bool ActiveInHierarchy(const engine::Ref<T>& c) {
    T* t = c.Get();
    return t && t->GetGameObject()->ActiveInHierarchy();
}

void SetText(const engine::Ref<XUI_Text>& t, const std::string& s) {
    if (XUI_Text* text = t.Get()) text->SetText(s);
}

void SetLocalPosition(engine::Transform* t, engine::Vector3 p) {
    if (t) t->SetLocalPosition(p);
}

// Reads the live save, unlike the item's IsPassed, which uses the copy taken at its last refresh.
// A missing row or save counts as not passed.
bool Passed(const StreetMissionDeploy* row) {
    const MissionSaveData* save = row ? PlayerDataMgr::GetMissionSaveData(row->MissionDataIndex) : nullptr;
    return save && save->BattleCount >= 1;
}

// Null goes through to null, so callers can hand over a Ref's content unchecked and test only the
// row.
const StreetMissionDeploy* RowOf(UIStreetMissionItem* item) {
    return item ? TableMgr::GetDeploy<StreetMissionDeploy>(item->StreetMissionId) : nullptr;
}

}  // namespace

void UIStreetView::Show(int32_t streetId, std::function<void()> closeAction) {
    HOTFIX_STATIC(UIStreetView, Show, streetId, closeAction);
    XUI_Manager::Show<UIStreetView>([streetId, closeAction](UIStreetView* view) {
        // The close action is replaced on every showing, also by null, so one left from an earlier
        // opening cannot run.
        view->InitShow(streetId);
        view->_closeAction = closeAction;
    });
}

// Button listeners are added here once per loaded view; the box and hero reward buttons depend on
// the street and get theirs in RefreshStreetInfo. Without a bind the view stays inert, as the
// other methods test _bind before using it.
void UIStreetView::OnLoadFinish() {
    HOTFIX(UIStreetView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIStreetViewBind>();
    UIStreetViewBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UIStreetView: the template has no UIStreetViewBind");
        return;
    }
    engine::Ref<UIStreetView> self(this);
    if (XUI_Button* btn = b->EnterMissionBtn.Get()) {
        btn->onClick.AddListener(this, &UIStreetView::EnterMission);
        GuideMgr::SetGuideButtonName(btn, "BATTLE_START");
    }
    if (XUI_Button* btn = b->StreetMapBtn.Get()) {
        btn->onClick.AddListener([self] {
            MaincityBtnClick::Record(EButtonType::Street_Map);
            LockDataMgr::GoToView(EGoto::StreetMap, 0);
            if (UIStreetView* v = self.Get()) v->CloseSelf();
        });
    }
    if (XUI_Button* btn = b->HeroInfoBtn.Get()) {
        btn->onClick.AddListener([self] {
            if (UIStreetView* v = self.Get()) v->CloseSelf();
            MaincityBtnClick::Record(EButtonType::Street_Hero);
            LockDataMgr::GoToView(EGoto::Hero, 0);
        });
    }
    if (XUI_Button* btn = b->closeBtn.Get()) btn->onClick.AddListener(this, &UIStreetView::CloseSelf);
    if (XUI_Button* btn = b->TalkBtn.Get()) btn->onClick.AddListener(this, &UIStreetView::TalkBtnClick);
    if (XUI_Button* btn = b->boxShootButton.Get()) {
        btn->onClick.AddListener(this, &UIStreetView::RefreshTaskInfoForBoxShoot);
        GuideMgr::SetGuideButtonName(btn, "STREETVIEW_BOXSHOOT_MISSIONITEM");
    }
    if (XUI_Button* btn = b->boxShootEnterMissionButton.Get()) {
        btn->onClick.AddListener(this, &UIStreetView::OnClickStartButtonForBoxShoot);
        GuideMgr::SetGuideButtonName(btn, "BOXSHOOT_START");
    }
    if (XUI_Button* btn = b->rewardGuideArea.Get()) GuideMgr::SetGuideButtonName(btn, "STREET_REWARD");
    // The talk panel's closing animation moves and shrinks the head and clears the
    // background: each talk starts again from the template's look kept here.
    if (XUI_Image* head = b->TalkHeroImg.Get()) {
        _talkHeroPos = head->GetGameObject()->GetTransform()->LocalPosition();
        _talkHeroScale = head->GetGameObject()->GetTransform()->LocalScale();
        // Tells PlayFirstAnim that a position and scale were really read. Without a head image at
        // load, there is no look to restore.
        _talkLookKept = true;
    }
    if (XUI_Image* bg = b->TalkBg.Get()) _talkBgAlpha = bg->Alpha();
}

void UIStreetView::OnShow() {
    HOTFIX(UIStreetView, OnShow);
    XUI_OpenView::OnShow();
    // Drawn beneath the other views of its layer.
    GetGameObject()->GetTransform()->SetAsFirstSibling();
    // Narrows the shared bar while this view is open; OnClose switches it back to the Fight tab's
    // set.
    if (UiGoldPower* bar = UiGoldPower::Loaded()) bar->OnlyShowTalent();
}

void UIStreetView::OnClose(CloseNotify notify) {
    HOTFIX(UIStreetView, OnClose, notify);
    engine::Ref<UIStreetView> self(this);
    // The cleanup runs inside the base class's close callback, so the items stay until the base
    // reports the close. The caller's notify is called even if the view object has gone by then.
    XUI_OpenView::OnClose([self, notify](XUI_Instance* inst) {
        if (UIStreetView* v = self.Get()) {
            // Stopped before the items are destroyed, since the routine walks over them and would
            // otherwise go on to enable buttons and start a talk on a closed view.
            v->_anim.Stop();
            v->_animating = false;
            for (const engine::Ref<UIStreetMissionItem>& item : v->_itemList)
                if (UIStreetMissionItem* i = item.Get()) i->Destroy();
            v->_itemList.clear();
            v->_curMission = v->_lastMission = v->_streetMissionItem = {};
            // Taken out of the member and the member cleared before it runs. The action may open
            // this view again and store a new one, which a later clear would wipe out.
            std::function<void()> action = std::move(v->_closeAction);
            v->_closeAction = nullptr;
            if (UiGoldPower* bar = UiGoldPower::Loaded())
                bar->OnSwitch(static_cast<int32_t>(UiMainCityView::EMainCityTab::Fight));
            v->SetGuideFingerActive(false);
            // Last of the view's own steps, so that it meets a view with no items, no selection
            // and no running animation.
            if (action) action();
        }
        if (notify) notify(inst);
    });
}

void UIStreetView::CloseSelf() {
    HOTFIX(UIStreetView, CloseSelf);
    XUI_Manager::Close(this, nullptr);
}

void UIStreetView::Update() {
    HOTFIX(UIStreetView, Update);
    XUI_OpenView::Update();
    UIStreetViewBind* b = _bind.Get();
    if (b && ActiveInHierarchy(b->shootBoxCDText))
        SetText(b->shootBoxCDText, TimeUtility::GetStr_HourMinute(BoxShootModeMgr::GetPlayCountDown()));
}

// ---- Opening and showing a street ----

void UIStreetView::InitShow(int32_t streetId) {
    // Refreshes the box-shooting entry first, because RefreshStreetInfo may then hide its button
    // for a locked street.
    HOTFIX(UIStreetView, InitShow, streetId);
    RefreshBoxShootMissionItem();
    UIStreetViewBind* b = _bind.Get();
    StreetToggles* toggles = b ? b->Toggles.Get() : nullptr;
    // Toggles->Init may call back at once and so build the street itself. The flag is cleared
    // beforehand and tested afterwards: if the callback ran, the street is not built a second
    // time, and if it did not, or there are no toggles, the direct call below builds it.
    _toggleRan = false;
    if (toggles) {
        engine::Ref<UIStreetView> self(this);
        toggles->Init(
            streetId,
            [self](int32_t id) {
                if (UIStreetView* v = self.Get()) {
                    v->_toggleRan = true;
                    v->RefreshStreetInfo(id);
                }
            },
            true);
    }
    if (!_toggleRan) RefreshStreetInfo(streetId);
}

void UIStreetView::RefreshStreetInfo(int32_t streetId) {
    HOTFIX(UIStreetView, RefreshStreetInfo, streetId);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    _streetId = streetId;
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(streetId);
    XUI_Utility::SetSprite(b->StreetBg.Get(), EImagePath::BgStreet, street ? street->streetBg : "", false);

    // With current street 3, streets 1 to 3 are open and 4 is locked. A locked street shows just
    // its background and the lock panel, and the method ends before the selection is stored or any
    // item is built.
    const bool locked = StreetDataMgr::GetCurrentStreetId() < streetId;
    XUI_Utility::SetActive(b->MissionItemRoot, !locked);
    XUI_Utility::SetActive(b->StreetMapBtn, !locked);
    XUI_Utility::SetActive(b->StreetName, !locked);
    XUI_Utility::SetActive(b->TaskInfoTrans, !locked);
    XUI_Utility::SetActive(b->titleRoot, !locked);
    // Left alone while the mode is locked; otherwise moving to an open street would bring back the
    // button that RefreshBoxShootMissionItem has hidden.
    if (BoxShootModeMgr::IsModeUnlocked()) XUI_Utility::SetActive(b->boxShootButton, !locked);
    XUI_Utility::SetActive(b->LockPanel, locked);
    if (locked) return;

    StreetDataMgr::SetSelectStreetId(streetId);
    // Close button and toggles stay off until RefreshAnim calls BtnEnable, so the street cannot be
    // switched or closed while its items pop in. This has to come before the routine is started
    // below, or a short routine could enable them first and they would then stay off.
    if (XUI_Button* close = b->closeBtn.Get()) close->isEnable(false);
    if (StreetToggles* toggles = b->Toggles.Get()) toggles->EnableStreetToggles(false);

    RefreshMissionInfoAndPos(streetId);
    SetTitleInfo(streetId);

    for (XUI_Button* btn : {b->boxButton.Get(), b->rewardHeroButton.Get()}) {
        if (!btn) continue;
        // Runs for every street shown, so the previous street's listener has to go, or one tap
        // would open both previews.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([streetId] { UIStreetBoxPreview::Show(streetId); });
    }
}

// Rebuilds the path: destroys the old items, creates one per row in its slot, picks the one to
// select and hands the visible ones to RefreshAnim. Slots are all switched off first and only
// those in use come back on.
void UIStreetView::RefreshMissionInfoAndPos(int32_t streetId) {
    HOTFIX(UIStreetView, RefreshMissionInfoAndPos, streetId);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    for (const engine::Ref<engine::Transform>& slot : b->Points) XUI_Utility::SetActive(slot, false);

    // The battle hero.
    const RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(HeroDataMgr::GetCurEquipHero());
    SetText(b->HeroLv, hero ? hero->nick : "");
    XUI_Utility::SetSprite(b->HeroHead.Get(), EImagePath::IconHead, hero ? hero->head : "", false);
    if (UiHeroStarBind* stars = b->HeroStarBind.Get()) {
        const StreetInfo* info = StreetDataMgr::GetStreetInfo(streetId);
        stars->SetLevel(info ? static_cast<int32_t>(info->LevelUpInfo.Size()) : 0);
    }

    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(streetId);
    SetText(b->StreetName, street ? street->streetName + " Street" : std::string(" Street"));

    for (const engine::Ref<UIStreetMissionItem>& item : _itemList)
        if (UIStreetMissionItem* i = item.Get()) i->Destroy();
    _itemList.clear();
    // Clearing the selection matters: RefreshTaskInfo skips an item with the same id as the
    // selected one, so a rebuilt street would otherwise keep its old panel.
    _curMission = _lastMission = _streetMissionItem = {};

    std::vector<engine::Ref<UIStreetMissionItem>> visible;
    engine::Transform* lastVisible = nullptr;
    bool found = false;
    const std::vector<StreetMissionDeploy*>* rows = StreetDataMgr::GetStreetList(streetId);
    const size_t rowCount = rows ? rows->size() : 0;
    engine::GameObject* original = b->missionItem.Get();
    for (size_t r = 0; r < rowCount; ++r) {
        const StreetMissionDeploy* row = (*rows)[r];
        if (!row) continue;
        // A slot index outside the path is reported and its row left out, so the rest of
        // the street is still built and its entry animation still frees the buttons.
        const int32_t index = row->streetItemRootIndex;
        if (index < 1 || static_cast<size_t>(index) > b->Points.size() || !b->Points[index - 1]) {
            Dbg::LogError("streetMission.streetItemRootIndex越界，index" + std::to_string(index));
            continue;
        }
        // Slot numbers in the table start at 1: index 1 is Points[0].
        engine::Transform* slot = b->Points[index - 1].Get();
        XUI_Utility::SetActive(slot->GetGameObject(), true);
        engine::GameObject* go = original ? ResourcesDatabase::Instantiate(original) : nullptr;
        UIStreetMissionItem* item = go ? go->GetComponent<UIStreetMissionItem>() : nullptr;
        if (!item) {
            Dbg::LogError("UIStreetView: the mission item template has no UIStreetMissionItem");
            if (go) engine::Object::Destroy(go);
            continue;
        }
        _itemList.emplace_back(item);
        engine::Transform* t = go->GetTransform();
        t->SetParent(slot, false);
        // Placed in its slot before Refresh, as SetLine measures from the item's world position.
        t->SetLocalPosition(engine::Vector3::Zero);
        t->SetLocalRotation(engine::Quaternion::Identity);
        engine::Ref<UIStreetView> self(this);
        item->Refresh(
            row->id,
            [self](UIStreetMissionItem* it) {
                if (UIStreetView* v = self.Get()) v->RefreshTaskInfo(it);
            },
            lastVisible, this);
        // Hidden until the entry animation. This follows Refresh, which decides whether the line
        // takes part.
        item->SetActiveSafe(false);
        // A hidden entry stays in _itemList, so it is still destroyed with the others, but it is
        // neither animated nor selected, and the next line is drawn past it to the last visible
        // item.
        if (item->CheckItemToClose()) continue;
        lastVisible = t;
        visible.emplace_back(item);
        if (found) continue;
        // Selects the first visible mission not yet passed, or the street's last row if everything
        // before it is passed. With five visible rows and 1 and 2 passed, row 3 is taken; with all
        // five passed, row 5. Later items are still built but leave the selection alone.
        if (Passed(row) && r + 1 != rowCount) continue;
        item->DoClick();
        GuideMgr::OnCanGetStreetMissionID(row->id);
        // Hidden so that RefreshAnim finds it inactive and pops it in after the items.
        XUI_Utility::SetActive(b->TaskPanel, false);
        // No mark yet means the first-time animation is still due. _curMission requests it, and
        // the visible item with the id just below, such as 4 for mission 5, is kept as
        // _lastMission so that its animator can play first.
        if (PlayerDataMgr::GetMissionAnimMark(row->id) <= 0) {
            _curMission = item;
            for (const engine::Ref<UIStreetMissionItem>& v : visible) {
                UIStreetMissionItem* prev = v.Get();
                if (prev && prev->StreetMissionId == row->id - 1) {
                    prev->SetLock(false);
                    _lastMission = prev;
                }
            }
        }
        found = true;
    }
    // Reached when the street's last row is itself a hidden entry or was left out, and every
    // visible mission is passed: the last visible one is selected instead.
    if (!found && !visible.empty())
        if (UIStreetMissionItem* last = visible.back().Get()) last->DoClick();

    XUI_Utility::SetActive(b->StreetMapBtn, false);
    // A routine from the street shown before would otherwise go on beside the new one and enable
    // the buttons too early.
    _anim.Stop();
    _animating = true;
    // The list is moved into the routine, which takes it by value; a reference to this local would
    // dangle once the routine waits.
    _anim = engine::Routines::Start(*this, RefreshAnim(std::move(visible)));
}

// ---- The selected mission ----

void UIStreetView::RefreshTaskInfo(UIStreetMissionItem* item) {
    // Called by an item's tap through the callback given to its Refresh. It leaves box-shooting
    // mode, moves the marker from the old item to the new one and fills the panel for its row.
    HOTFIX(UIStreetView, RefreshTaskInfo, item);
    UIStreetViewBind* b = _bind.Get();
    if (!b || !item) return;
    XUI_Utility::SetActive(b->boxShootEnterMissionButton, false);
    XUI_Utility::SetActive(b->EnterMissionBtn, true);
    if (ActiveInHierarchy(b->boxShootButton)) XUI_Utility::SetActive(b->boxModeSelectSign, false);

    UIStreetMissionItem* old = _streetMissionItem.Get();
    if (old && old->StreetMissionId == item->StreetMissionId) return;
    if (old) old->SetCurrentTips(false);
    // Set before RefreshTaskReward below, which finds its row through this member.
    _streetMissionItem = item;

    const StreetMissionDeploy* row = RowOf(item);
    if (!row) return;
    StreetTaskPoolDeploy* task = TableMgr::GetDeploy<StreetTaskPoolDeploy>(row->taskId);
    SetText(b->TaskInfo, task ? task->GetDesc(row->id) : "");
    const bool normal = row->SceneType == ESceneType::Normal;
    XUI_Utility::SetSprite(b->TaskImg.Get(), normal ? EImagePath::IconHero : EImagePath::Icon, row->taskIcon, false);
    SetText(b->BossText, row->bossText);
    XUI_Utility::SetActive(b->BossTalk, !row->bossText.empty());

    const bool passed = Passed(row);
    RefreshTaskReward(passed);

    engine::Transform* taskInfo = b->TaskInfo ? b->TaskInfo->GetGameObject()->GetTransform() : nullptr;
    // Both branches set the same positions, line spacing and visibility, because one panel serves
    // every mission and the player can go back and forth between kinds. A value set in just one
    // branch would carry over into the other.
    if (normal) {
        SetText(b->EnterMissionBtnTxt, passed ? "Replay" : "Start");
        XUI_Utility::SetActive(b->TaskImg, true);
        XUI_Utility::SetActive(b->GunGrid, false);
        SetLocalPosition(b->RewardRoot.Get(), {-179, -26, 0});
        SetLocalPosition(b->RewardGrid.Get(), {79.5f, -4, 0});
        SetLocalPosition(taskInfo, {-136, 55.5f, 0});
        if (XUI_Text* t = b->TaskInfo.Get()) t->SetLineSpacing(0.74f);
    } else {
        XUI_Utility::SetActive(b->TaskImg, false);
        XUI_Utility::SetActive(b->GunGrid, true);
        SetLocalPosition(b->RewardRoot.Get(), {232, 10, 0});
        SetLocalPosition(b->RewardGrid.Get(), {-27, -38, 0});
        SetLocalPosition(taskInfo, {-136, 35, 0});
        if (XUI_Text* t = b->TaskInfo.Get()) t->SetLineSpacing(1.3f);
    }
}

// Keeps a growing row of icons for reuse. A live icon at n is returned, a destroyed one is
// replaced in its place, and past the end a new one is appended. Null means that no icon could be
// created, which callers have to check.
UiItemIcon* UIStreetView::RewardIcon(size_t n) {
    HOTFIX(UIStreetView, RewardIcon, n);
    UIStreetViewBind* b = _bind.Get();
    if (n < _rewardIcons.size() && _rewardIcons[n]) return _rewardIcons[n].Get();
    UiItemIcon* icon = UiItemIcon::Create(b ? b->RewardGrid.Get() : nullptr, false, UiIconSize::Mid);
    if (!icon) return nullptr;
    if (n < _rewardIcons.size()) _rewardIcons[n] = icon;
    else _rewardIcons.emplace_back(icon);
    return icon;
}

void UIStreetView::RefreshTaskReward(bool passed) {
    HOTFIX(UIStreetView, RefreshTaskReward, passed);
    // All icons are hidden first, since the new list may be shorter: after three rewards, a
    // mission with one would otherwise still show two old icons.
    for (const engine::Ref<UiItemIcon>& icon : _rewardIcons) XUI_Utility::SetActive(icon, false);
    const StreetMissionDeploy* row = RowOf(_streetMissionItem.Get());
    if (!row) return;
    std::vector<int32_t> ids;
    // A passed mission offers item 1, and only if it has a gold drop row. Before that, the first
    // number of each reward entry is the item id and empty entries are left out: {{5, 10}, {}, {7,
    // 1}} shows icons 5 and 7.
    if (passed) {
        if (TableMgr::GetDeploy<MissionGoldDropDeploy>(row->id)) ids.push_back(1);
    } else {
        for (const std::vector<int32_t>& reward : row->rewards)
            if (!reward.empty()) ids.push_back(reward.front());
    }
    for (size_t n = 0; n < ids.size(); ++n) {
        UiItemIcon* icon = RewardIcon(n);
        if (!icon) continue;
        icon->RefreshOnlyIcon(ids[n]);
        XUI_Utility::SetActive(icon->GetGameObject(), true);
    }
}

// Three passed of eight gives "3/8" and a fill of 0.375. A street without rows gives "0/0" and a
// share of 0, avoiding a division by zero, so it does not count as finished.
void UIStreetView::SetTitleInfo(int32_t streetId) {
    HOTFIX(UIStreetView, SetTitleInfo, streetId);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    const int32_t passed = StreetDataMgr::GetStreetPassMissionNum(streetId);
    const std::vector<StreetMissionDeploy*>* rows = StreetDataMgr::GetStreetList(streetId);
    const int32_t total = rows ? static_cast<int32_t>(rows->size()) : 0;
    const float share = total > 0 ? static_cast<float>(passed) / static_cast<float>(total) : 0.0f;
    SetText(b->progressText, std::to_string(passed) + "/" + std::to_string(total));
    if (XUI_Image* fill = b->missionProgress.Get()) fill->SetFillAmount(share);
    XUI_Utility::SetActive(b->boxGetImg, share >= 1.0f);
    const StreetListDeploy* next = TableMgr::GetDeploy<StreetListDeploy>(streetId + 1);
    const RoleDeploy* hero = next ? TableMgr::GetDeploy<RoleDeploy>(next->heroId) : nullptr;
    // The hero on offer belongs to the next street: street 4 shows the hero of row 5. It is hidden
    // once the street is complete, after the last street, and for a hero who is unlocked in some
    // other way.
    if (share < 1.0f && hero && hero->wayToUnlock == EWayToUnlock::Street) {
        XUI_Utility::SetActive(b->rewardHeroImage, true);
        XUI_Utility::SetSprite(b->rewardHeroImage.Get(), EImagePath::IconHead, hero->head, false);
    } else {
        XUI_Utility::SetActive(b->rewardHeroImage, false);
    }
}

// ---- Starting ----

void UIStreetView::EnterMission() {
    // Starts the selected mission. The street row may list several missions, of which one is drawn
    // at random on every press, so a replay can lead to a different one. The gun check comes
    // before logging, so a refused start is not logged as a click.
    HOTFIX(UIStreetView, EnterMission);
    UIStreetMissionItem* item = _streetMissionItem.Get();
    if (!item || item->StreetMissionId < 1) return;
    const StreetMissionDeploy* row = RowOf(item);
    if (!row || row->missions.empty()) {
        Dbg::LogError("UIStreetView: street mission " + std::to_string(item->StreetMissionId) + " has no missions");
        return;
    }
    const std::vector<int32_t>& pick = MathUtility::RandomPick(row->missions, 1);
    if (pick.empty()) return;
    const int32_t missionId = pick.front();
    const int32_t streetMissionId = row->id;
    if (!CheckGun(streetMissionId)) {
        UIDialog::ShowSingle(G::R("未拥有指定枪械"), "", "", nullptr);
        return;
    }
    const int32_t streetId = _streetId;
    BattleLogMgr::OnClickMission(missionId, streetMissionId, streetId);
    engine::Ref<UIStreetView> self(this);
    // The view stays for one more second of real time while the fight is being entered, and then
    // closes itself if it still exists.
    engine::Tweens::DelayedCall(
        1.0f,
        [self] {
            if (UIStreetView* v = self.Get()) v->CloseSelf();
        },
        true);
    // The last argument shows this street again, without a close action. It captures just the
    // street id, as this view may be gone when it is called.
    UIBeforeFight::EnterFight(streetId, streetMissionId, missionId,
                              [streetId] { UIStreetView::Show(streetId, nullptr); });
}

// It is not enough to own a fitting gun: it must also sit in a slot. One such gun is enough.
bool UIStreetView::CheckGun(int32_t streetMissionId) {
    HOTFIX(UIStreetView, CheckGun, streetMissionId);
    for (const EquipIconData& gun : EquipDataMgr::GetGunList(0))
        if (gun.Slot && StreetDataMgr::CheckGunInTaskCondition(streetMissionId, gun.ItemId)) return true;
    return false;
}

void UIStreetView::SetGuideFingerActive(bool b) {
    HOTFIX(UIStreetView, SetGuideFingerActive, b);
    if (UIStreetViewBind* bind = _bind.Get()) XUI_Utility::SetActive(bind->startGuideFinger, b);
}

engine::Transform* UIStreetView::LineRoot() const {
    // Items ask for this root while they are refreshed, and SetLine logs an error and leaves the
    // line under its item when the result is null.
    HOTFIX(UIStreetView, LineRoot);
    // Before the view has loaded, the bind beside it.
    UIStreetViewBind* b = _bind ? _bind.Get() : GetGameObject()->GetComponent<UIStreetViewBind>();
    return b ? b->LineRoot.Get() : nullptr;
}

UIStreetMissionItem* UIStreetView::SelectedItem() const {
    HOTFIX(UIStreetView, SelectedItem);
    return _streetMissionItem.Get();
}

UIStreetMissionItem* UIStreetView::CurMission() const {
    HOTFIX(UIStreetView, CurMission);
    return _curMission.Get();
}

void UIStreetView::MoveToByStreetMissionId(int32_t streetMissionId) {
    HOTFIX(UIStreetView, MoveToByStreetMissionId, streetMissionId);
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    UIStreetViewBind* b = _bind.Get();
    if (!row || !b) return;
    if (StreetToggles* toggles = b->Toggles.Get()) toggles->Init(row->streetId, nullptr, true);
    engine::Ref<UIStreetView> self(this);
    engine::Tweens::DelayedCall(
        0.1f,
        [self, streetMissionId] {
            // The item is looked up; nothing uses it.
            if (UIStreetView* v = self.Get())
                for (const engine::Ref<UIStreetMissionItem>& item : v->_itemList)
                    if (item && item->StreetMissionId == streetMissionId) break;
        },
        true);
}

void UIStreetView::RefreshTaskGun() {
    HOTFIX(UIStreetView, RefreshTaskGun);
    for (const engine::Ref<UiItemIcon>& icon : _gunIcons) XUI_Utility::SetActive(icon, false);
    UIStreetViewBind* b = _bind.Get();
    const StreetMissionDeploy* row = RowOf(_streetMissionItem.Get());
    if (!b || !row) return;
    size_t n = 0;
    for (const EquipIconData& gun : EquipDataMgr::GetGunList(row->streetId)) {
        if (!StreetDataMgr::CheckGunInTaskCondition(row->id, gun.ItemId)) continue;
        // n counts only guns that fit the task, so the icons stay packed: of guns A, B and C with
        // B not fitting, A uses icon 0 and C icon 1. It moves on only after an icon exists, so a
        // failed creation leaves no gap.
        UiItemIcon* icon = n < _gunIcons.size() ? _gunIcons[n].Get() : nullptr;
        if (!icon) {
            icon = UiItemIcon::Create(b->GunGrid.Get(), false, UiIconSize::Mid);
            if (!icon) continue;
            if (n < _gunIcons.size()) _gunIcons[n] = icon;
            else _gunIcons.emplace_back(icon);
        }
        ++n;
        icon->RefreshCustom(gun.Rarity, EImagePath::Icon, gun.Icon, "", "", nullptr);
        if (UiItemIconBind* bind = icon->Bind()) {
            // Fitting guns that are not in a slot are shown too, but gray. The flag is set both
            // ways because the icon may have served another gun before.
            if (XUI_Image* pic = bind->Icon.Get()) pic->SetGray(!gun.Slot);
        }
        XUI_Utility::SetActive(icon->GetGameObject(), true);
    }
}

void UIStreetView::OnClickGun(int32_t itemId) {
    HOTFIX(UIStreetView, OnClickGun, itemId);
    CloseSelf();
    LockDataMgr::GoToView(EGoto::Equip, itemId);
}

void UIStreetView::OnClickEndlessBtn() {
    HOTFIX(UIStreetView, OnClickEndlessBtn);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    // The toggles are hidden while the endless view is open; the callback handed to it turns them
    // back on, provided this view still exists.
    XUI_Utility::SetActive(b->Toggles, false);
    engine::Ref<UIStreetView> self(this);
    UiEndlessView::Show([self] {
        if (UIStreetView* v = self.Get())
            if (UIStreetViewBind* bind = v->_bind.Get()) XUI_Utility::SetActive(bind->Toggles, true);
    });
}

// ---- Box-shooting entry ----

void UIStreetView::RefreshBoxShootMissionItem() {
    // A locked mode hides the entry. An unlocked one always shows its button: with a play left it
    // has the normal icon and red dot, without one the gray icon, the overlay and the countdown,
    // which Update then keeps current.
    HOTFIX(UIStreetView, RefreshBoxShootMissionItem);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    if (!BoxShootModeMgr::IsModeUnlocked()) {
        XUI_Utility::SetActive(b->boxShootButton, false);
        return;
    }
    XUI_Utility::SetActive(b->boxShootButton, true);
    const bool canPlay = BoxShootModeMgr::CheckCanPlay();
    XUI_Utility::SetActive(b->boxShootEnterButtonGray, !canPlay);
    XUI_Utility::SetActive(b->shootBoxCDText, !canPlay);
    XUI_Utility::SetSprite(b->boxShootButtonIcon.Get(), EImagePath::IconStreet,
                           canPlay ? "Icon_Box_Shoot" : "Icon_Box_Shoot_Gray", false);
    XUI_Utility::SetActive(b->boxShootRedDot, canPlay);
}

void UIStreetView::RefreshTaskInfoForBoxShoot() {
    // Turns the task panel over to box-shooting. The street selection itself is kept and only
    // loses its marker. The reward icons are shared with the normal missions, so all are hidden
    // before the first is reused.
    HOTFIX(UIStreetView, RefreshTaskInfoForBoxShoot);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    if (UIStreetMissionItem* item = _streetMissionItem.Get()) item->SetCurrentTips(false);
    XUI_Utility::SetActive(b->boxModeSelectSign, true);
    SetText(b->TaskInfo, G::R("日常活动：打箱子得金枪碎片"));
    for (const engine::Ref<UiItemIcon>& icon : _rewardIcons) XUI_Utility::SetActive(icon, false);
    if (UiItemIcon* icon = RewardIcon(0)) {
        icon->RefreshOnlyIcon(BoxShootRewardItemId);
        XUI_Utility::SetActive(icon->GetGameObject(), true);
    }
    // The two start buttons replace each other. While this one shows, EnterMission, which would
    // start the mission still selected, is out of reach of a tap on its own button.
    XUI_Utility::SetActive(b->boxShootEnterMissionButton, true);
    XUI_Utility::SetActive(b->EnterMissionBtn, false);
}

void UIStreetView::OnClickStartButtonForBoxShoot() {
    HOTFIX(UIStreetView, OnClickStartButtonForBoxShoot);
    // Asked again at the press, because the button stays tappable when no play is left and the
    // answer may have changed since the entry was drawn.
    if (!BoxShootModeMgr::CheckCanPlay()) {
        UiPanelTips::Show(G::R("今日挑战次数已经用完，请明天再来"));
        return;
    }
    // Uses the player's current street, not the one on display, and passes no callback, so unlike
    // EnterMission it does not ask for this view to be shown again.
    UIBeforeFight::EnterFight(StreetDataMgr::GetCurrentStreetId(), BoxShootStreetMissionId, BoxShootMissionId, nullptr);
}

// ---- Entry animation and talk ----

void UIStreetView::BtnEnable() {
    // Undoes the switch-off in RefreshStreetInfo. Leaving it out on a path through the entry
    // animation would leave the player without close button and street toggles.
    HOTFIX(UIStreetView, BtnEnable);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    if (XUI_Button* close = b->closeBtn.Get()) close->isEnable(true);
    if (StreetToggles* toggles = b->Toggles.Get()) toggles->EnableStreetToggles(true);
}

// Hides the target now and shows it after the delay, growing from 0.9 to 1.1 and settling at 1 in
// 0.2 seconds. It ends at scale 1 whatever scale the target had before. Unscaled time keeps it
// running while the game time is paused.
void UIStreetView::PlayAni(engine::Transform* t, float delay) {
    HOTFIX(UIStreetView, PlayAni, t, delay);
    if (!t) return;
    XUI_Utility::SetActive(t->GetGameObject(), false);
    engine::Ref<engine::Transform> target(t);
    engine::Tweens::DelayedCall(
        delay,
        [target] {
            engine::Transform* tr = target.Get();
            if (!tr) return;
            XUI_Utility::SetActive(tr->GetGameObject(), true);
            tr->SetLocalScale({0.9f, 0.9f, 0.9f});
            engine::Sequence s = engine::Tweens::NewSequence();
            s.Append(engine::Tweens::Scale(tr, 1.1f, 0.1f)).Append(engine::Tweens::Scale(tr, 1.0f, 0.1f));
            s.SetUpdate(engine::TweenTime::Unscaled);
        },
        true);
}

// The item's own version goes through SetActiveSafe, so the line to the previous item appears
// together with it. Only the item is scaled, as the line hangs under LineRoot.
void UIStreetView::PlayAni(UIStreetMissionItem* item, float delay) {
    HOTFIX(UIStreetView, PlayAni, item, delay);
    if (!item) return;
    item->SetActiveSafe(false);
    engine::Ref<UIStreetMissionItem> target(item);
    engine::Tweens::DelayedCall(
        delay,
        [target] {
            UIStreetMissionItem* it = target.Get();
            if (!it) return;
            it->SetActiveSafe(true);
            engine::Transform* tr = it->GetGameObject()->GetTransform();
            tr->SetLocalScale({0.9f, 0.9f, 0.9f});
            engine::Sequence s = engine::Tweens::NewSequence();
            s.Append(engine::Tweens::Scale(tr, 1.1f, 0.1f)).Append(engine::Tweens::Scale(tr, 1.0f, 0.1f));
            s.SetUpdate(engine::TweenTime::Unscaled);
        },
        true);
}

// Pops the items in one after another, frees the buttons, shows the rest of the view and then, for
// a mission reached for the first time, leads into the talk. Items and bind are looked up again
// after each wait, since they may be destroyed in between.
engine::Routine UIStreetView::RefreshAnim(std::vector<engine::Ref<UIStreetMissionItem>> visible) {
    HOTFIX_ROUTINE(UIStreetView, RefreshAnim, visible);
    UIStreetViewBind* b = _bind.Get();
    bool boxShootBack = false;
    if (b && ActiveInHierarchy(b->boxShootButton)) {
        // Taken away during the animation only if it was showing. The flag remembers that, so the
        // button does not appear for a mode that is still locked.
        XUI_Utility::SetActive(b->boxShootButton, false);
        boxShootBack = true;
    }
    for (const engine::Ref<UIStreetMissionItem>& ref : visible) {
        UIStreetMissionItem* item = ref.Get();
        if (!item) continue;
        PlayAni(item, 0.0f);
        const StreetMissionDeploy* row = RowOf(item);
        // Only normal missions hold up the next item. For normal, normal, versus, normal the
        // starts are at about 0, 0.2, 0.4 and 0.4 seconds, so the versus entry appears together
        // with the mission after it.
        if (row && row->SceneType == ESceneType::Normal) co_await engine::WaitRealSeconds(0.2f);
    }
    b = _bind.Get();
    if (!b) co_return;
    BtnEnable();
    _animating = false;
    if (XUI_Button* btn = b->StreetMapBtn.Get()) PlayAni(btn->GetGameObject()->GetTransform(), 0.0f);
    if (boxShootBack)
        if (XUI_Button* btn = b->boxShootButton.Get()) PlayAni(btn->GetGameObject()->GetTransform(), 0.0f);
    if (engine::GameObject* panel = b->TaskPanel.Get(); panel && !panel->ActiveSelf())
        PlayAni(panel->GetTransform(), 0.0f);

    UIStreetMissionItem* cur = _curMission.Get();
    const StreetMissionDeploy* row = RowOf(cur);
    if (cur && row) {
        // Mission 9 leads to the box-shooting guide instead of a talk, as long as that mode has
        // not been entered. The guide is told before and after the event, in this order. No
        // animation mark is added here, so the branch can be taken again at the next opening.
        if (row->id == 9 && PlayerDataMgr::GetMissionEnterCount(BoxShootMissionId) < 1) {
            GuideMgr::BeforeStreetViewFirstAnim();
            GameEventCenter::Send("StreetViewAnimEnd");
            GuideMgr::OnStreetViewFirstAnimEnd(9);
            _curMission = {};
            co_return;
        }
        if (row->SceneType == ESceneType::Normal) {
            const int32_t id = row->id;
            // Marked before the waits below: closing the view halfway through still counts as
            // seen, and the animation does not start over next time.
            PlayerDataMgr::AddMissionAnimMark(id);
            co_await engine::WaitRealSeconds(0.2f);
            UIStreetMissionItem* last = _lastMission.Get();
            engine::Animator* animator = last ? last->animator.Get() : nullptr;
            if (animator) {
                // The previous item's animator runs for half a second and is switched off again,
                // before the talk about the new mission opens.
                animator->SetEnabled(true);
                co_await engine::WaitRealSeconds(0.5f);
                if (engine::Animator* a = _lastMission ? _lastMission->animator.Get() : nullptr) a->SetEnabled(false);
            }
            PlayFirstAnim(id);
            co_return;
        }
    }
    // Nothing further to play. The text has to match UIStreetMissionItem::AnimEndEvent, since the
    // items listen for it to decide on the street 1 versus highlight.
    GameEventCenter::Send("StreetViewAnimEnd");
}

void UIStreetView::PlayFirstAnim(int32_t streetMissionId) {
    // Queues the boss line and then the hero line, leaving out empty ones. With nothing to say,
    // the first-time animation ends here: _curMission is cleared and the guide is told at once,
    // not from CloseTalkPanel.
    HOTFIX(UIStreetView, PlayFirstAnim, streetMissionId);
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    _talkList.clear();
    if (row && !row->streetBossTalk.empty()) _talkList.push_back(row->streetBossTalk);
    if (row && !row->streetHeroTalk.empty()) _talkList.push_back(row->streetHeroTalk);
    UIStreetViewBind* b = _bind.Get();
    if (_talkList.empty() || !b) {
        _curMission = {};
        GuideMgr::OnStreetViewFirstAnimEnd(streetMissionId);
        return;
    }
    // Each talk starts from the template's look.
    if (XUI_Image* head = b->TalkHeroImg.Get(); head && _talkLookKept) {
        // A closing animation still running on the head would go on moving and shrinking it after
        // the reset.
        engine::Tweens::Kill(head->GetGameObject()->GetTransform());
        head->GetGameObject()->GetTransform()->SetLocalPosition(_talkHeroPos);
        head->GetGameObject()->GetTransform()->SetLocalScale(_talkHeroScale);
    }
    if (XUI_Image* bg = b->TalkBg.Get()) bg->SetAlpha(_talkBgAlpha);

    // The first line is shown right away and the rest wait for taps. With both lines queued, the
    // first tap brings the hero and the second closes the panel.
    SetImg(_talkList.front());
    _talkList.pop_front();
    engine::Transform* talk = b->TalkTrans.Get();
    if (!talk) return;
    engine::Ref<UIStreetViewBind> bind(b);
    engine::Tweens::Scale(talk, 1.0f, 0.5f)
        .OnStart([bind] {
            UIStreetViewBind* bb = bind.Get();
            if (!bb || !bb->TalkTrans) return;
            bb->TalkTrans->SetLocalScale(engine::Vector3::Zero);
            XUI_Utility::SetActive(bb->TalkTrans->GetGameObject(), true);
            // Taps are ignored until the panel has grown to full size, so a line cannot be skipped
            // while it is still opening.
            if (XUI_Button* btn = bb->TalkBtn.Get()) btn->isEnable(false);
        })
        .OnComplete([bind] {
            if (UIStreetViewBind* bb = bind.Get())
                if (XUI_Button* btn = bb->TalkBtn.Get()) btn->isEnable(true);
        });
    // Shown from scale 0 in this frame already, before the tween's first step.
    talk->SetLocalScale(engine::Vector3::Zero);
    XUI_Utility::SetActive(talk->GetGameObject(), true);
}

void UIStreetView::SetImg(const std::string& text) {
    // The speaker is recognised by comparing the text with the row's two lines, so it must be
    // passed unchanged. If both lines are equal, the boss is shown. The hero is the one set for
    // the street, not the one the player has equipped.
    HOTFIX(UIStreetView, SetImg, text);
    UIStreetViewBind* b = _bind.Get();
    const StreetMissionDeploy* row = RowOf(_streetMissionItem.Get());
    if (!b || !row) return;
    if (text == row->streetBossTalk) {
        XUI_Utility::SetSprite(b->TalkHeroImg.Get(), EImagePath::BattleMonster, row->monsterTalkImg, false);
        SetText(b->TalkText, row->streetBossTalk);
    } else if (text == row->streetHeroTalk) {
        const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(row->streetId);
        const RoleDeploy* hero = street ? TableMgr::GetDeploy<RoleDeploy>(street->heroId) : nullptr;
        XUI_Utility::SetSprite(b->TalkHeroImg.Get(), EImagePath::IconHero, hero ? hero->hero2d : "", false);
        SetText(b->TalkText, row->streetHeroTalk);
    }
}

void UIStreetView::TalkBtnClick() {
    HOTFIX(UIStreetView, TalkBtnClick);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    if (_talkList.empty()) {
        CloseTalkPanel();
        return;
    }
    // PlayAni hides the panel at once for 0.3 seconds, so the text and picture below change out of
    // sight.
    PlayAni(b->TalkTrans.Get(), 0.3f);
    SetImg(_talkList.front());
    _talkList.pop_front();
}

void UIStreetView::CloseTalkPanel() {
    // Clears the background and sends the speaker's head to the mission's slot while it shrinks to
    // nothing. The finish step then ends the first-time animation: it sends the end event, hides
    // the panel and informs the guide.
    HOTFIX(UIStreetView, CloseTalkPanel);
    UIStreetViewBind* b = _bind.Get();
    if (!b) return;
    if (XUI_Image* bg = b->TalkBg.Get()) bg->SetAlpha(0.0f);
    const StreetMissionDeploy* row = RowOf(_curMission.Get());
    // Kept by value, because finish clears _curMission before it passes the id on. Without a row
    // the guide receives 0.
    const int32_t id = row ? row->id : 0;
    engine::Ref<UIStreetView> self(this);
    auto finish = [self, id] {
        UIStreetView* v = self.Get();
        if (!v) return;
        v->_curMission = {};
        GameEventCenter::Send("StreetViewAnimEnd");
        if (UIStreetViewBind* bb = v->_bind.Get()) XUI_Utility::SetActive(bb->TalkTrans, false);
        GuideMgr::OnStreetViewFirstAnimEnd(id);
    };
    XUI_Image* head = b->TalkHeroImg.Get();
    if (!head) {
        // With no head there is no tween to wait for, so the ending is run directly; otherwise the
        // panel would stay open and the guide would never hear of the end.
        finish();
        return;
    }
    engine::Transform* t = head->GetGameObject()->GetTransform();
    const int32_t index = row ? row->streetItemRootIndex : 0;
    // The same range test as when the items are placed. A slot outside the path only drops the
    // flight, while the head still shrinks where it is.
    if (index >= 1 && static_cast<size_t>(index) <= b->Points.size() && b->Points[index - 1])
        engine::Tweens::Move(t, b->Points[index - 1]->Position(), 1.0f);
    // The ending hangs on the shrink and not on the move, because the move may be skipped and
    // finish must still run.
    engine::Tweens::Scale(t, 0.0f, 1.0f).OnComplete(finish);
}
