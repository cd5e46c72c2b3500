/*
 * Show raises the shared InShow flag and the Dead pause, and its callback makes Refresh fill the
 * grid with one clickable copy of the template per table row. A link and the close button both end
 * in BackToCity, which closes the screen and hands the jump to the active mission. The pause ends
 * in OnClose, but InShow falls only in OnDestroyed, so the two don't end at the same step.
 */
#include "game/ui/panels/UIMissionEndLink.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/shop/UiItemDropIconBind.h"

ENGINE_REGISTER_COMPONENT(UIMissionEndLinkBind) {
    r.Field("Prefab", &UIMissionEndLinkBind::Prefab);
    r.Field("BtnClose", &UIMissionEndLinkBind::BtnClose);
    r.Field("Grid", &UIMissionEndLinkBind::Grid);
}

ENGINE_REGISTER_COMPONENT(UIMissionEndLink) {}

namespace {

constexpr int32_t kLostMissionGuide = 501;

}  // namespace

// The pause reason must stay the one that OnClose releases, or the game would remain paused after
// the screen closes.
void UIMissionEndLink::Show(int32_t missionId) {
    HOTFIX_STATIC(UIMissionEndLink, Show, missionId);
    InShow = true;
    GamePause::PauseGame(EPauseFrom::Dead);
    XUI_Manager::Show<UIMissionEndLink>([missionId](UIMissionEndLink* view) { view->Refresh(missionId); });
}

void UIMissionEndLink::OnLoadFinish() {
    HOTFIX(UIMissionEndLink, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIMissionEndLinkBind>();
    // Without the widgets Refresh still runs: it builds no links, yet queues the guide and counts
    // the loss.
    if (!_bind) {
        engine::Log::Error("UIMissionEndLink: the template has no UIMissionEndLinkBind");
        return;
    }
    if (XUI_Button* close = _bind->BtnClose.Get()) close->onClick.AddListener(this, &UIMissionEndLink::OnClickClose);
}

void UIMissionEndLink::OnClickClose() {
    HOTFIX(UIMissionEndLink, OnClickClose);
    BackToCity(EGoto::None);
}

void UIMissionEndLink::DestroyItems() {
    HOTFIX(UIMissionEndLink, DestroyItems);
    if (_bind && _bind->Grid) XUI_Manager::RemoveAllChild(_bind->Grid.Get());
    for (engine::Ref<UiItemDropIconBind>& item : _items) {
        if (UiItemDropIconBind* link = item.Get()) engine::Object::Destroy(link->GetGameObject());
    }
    _items.clear();
}

// Each call repeats the guide request and the loss count at the end, so calling it again merely to
// rebuild the links would count the same mission twice.
void UIMissionEndLink::Refresh(int32_t missionId) {
    HOTFIX(UIMissionEndLink, Refresh, missionId);
    DestroyItems();
    UIMissionEndLinkBind* bind = _bind.Get();
    engine::GameObject* prefab = bind ? bind->Prefab.Get() : nullptr;
    for (MissionEndLinkDeploy* row : TableMgr::GetTable<MissionEndLinkDeploy>()) {
        // Leaves the loop instead of the method, so a missing template doesn't skip the guide and
        // the loss count below.
        if (!prefab) break;
        engine::GameObject* copy = ResourcesDatabase::Instantiate(prefab);
        UiItemDropIconBind* link = copy ? copy->GetComponent<UiItemDropIconBind>() : nullptr;
        if (!link) {
            engine::Log::Error("UIMissionEndLink: the link template has no UiItemDropIconBind");
            // The copy is neither in the grid nor in _items yet, so DestroyItems would not find it
            // later.
            if (copy) engine::Object::Destroy(copy);
            break;
        }
        // The row id makes the name unique per link: id 3 gives "MISSIONENDLINK_ITEM_3".
        GuideMgr::SetGuideButtonName(link->Btn.Get(), AnchorPrefix + std::to_string(row->id));
        const EGoto jump = static_cast<EGoto>(row->JumpTo);
        engine::Ref<UIMissionEndLink> self(this);
        link->Refresh(row->Name, [self, jump] {
            // The click is recorded before the view is looked up, so it counts even if the view is
            // gone. Other destinations jump without a record.
            if (jump == EGoto::Hero) MaincityBtnClick::Record(EButtonType::MissionEnd_Hero);
            if (jump == EGoto::Equip) MaincityBtnClick::Record(EButtonType::MissionEnd_Equip);
            if (UIMissionEndLink* view = self.Get()) view->BackToCity(jump);
        });
        if (bind->Grid) copy->GetTransform()->SetParent(bind->Grid.Get(), false);
        copy->SetActive(true);
        _items.emplace_back(link);
    }
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [](std::function<void()> onClose) {
            // A guide already shown shows nothing and keeps no action: the queue goes on here,
            // or it would wait for good after the second lost mission.
            if (GuideMgr::IsFinished(kLostMissionGuide)) {
                if (onClose) onClose();
                return;
            }
            GuideMgr::TryShowGuide(kLostMissionGuide, std::move(onClose));
        },
        "MissionLoseGuide", true);
    RechargeDataMgr::OnMissionFail(missionId);
}

// With no active mission the screen just closes and the jump is dropped. Otherwise the jump waits
// in the mission's callback, which holds e by value and doesn't depend on this view.
void UIMissionEndLink::BackToCity(EGoto e) {
    HOTFIX(UIMissionEndLink, BackToCity, e);
    XUI_Manager::Close(this, nullptr);
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    mission->BackToCity([e] {
        if (e != EGoto::None) LockDataMgr::GoToView(e, 0);
    });
}

void UIMissionEndLink::OnClose(CloseNotify notify) {
    HOTFIX(UIMissionEndLink, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    GamePause::DoContionueGame(EPauseFrom::Dead);
}

void UIMissionEndLink::OnDestroyed() {
    HOTFIX(UIMissionEndLink, OnDestroyed);
    XUI_Instance::OnDestroyed();
    InShow = false;
}
