#include "apps/game/RunnerScreens.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UiSeasonRankGet.h"
#include "game/ui/modes/UiSeasonRewardGet.h"
#include "game/ui/panels/UILuckyEvent.h"
#include "game/ui/panels/UiMissionDead.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiTimingBox.h"

namespace runner {

bool InCity() {
    return GameScene::ActiveScene() && GameScene::ActiveScene() == Loader::MainCityRoot() &&
           !UiLoadingView::IsShowing() && XUI_Manager::GetInstance<UiMainCityView>();
}

void EnsureHero() {
    if (!PlayerDataMgr::Data() || TableMgr::GetDeploy<RoleDeploy>(PlayerDataMgr::Data()->RoleId)) return;
    for (StreetListDeploy* street : TableMgr::GetTable<StreetListDeploy>())
        if (street && street->heroId > 0) {
            PlayerDataMgr::Data()->RoleId = street->heroId;
            return;
        }
}

void WearGun(int32_t itemId) {
    if (EquipDataMgr::GetEquipGunId() == itemId) return;
    std::shared_ptr<SlotInfo> piece = EquipDataMgr::GetEquipByItemId(itemId);
    if (!piece) piece = EquipDataMgr::AutoGenEquipInBag(itemId, 1);
    if (piece && piece->Slot == EEquipSlot::Bag) EquipDataMgr::EquipGunFromBag(piece, EEquipSlot::Weapon1);
}

bool TapLoadoutFight() {
    UIBeforeFight* loadout = OpenView<UIBeforeFight>();
    if (!loadout || !loadout->Bind()->Fight) return false;
    loadout->Bind()->Fight->onClick.Invoke();
    return true;
}

bool MissionStarted() { return Mission::ActiveMission() && Mission::InitFinish && GamePlayer::ActiveCharacter(); }

void SwitchOnAutoPlay() {
    MissionDataMgr::Data().AutoAttack = true;
    MissionDataMgr::Data().AutoChoose = true;
    UiAutoAttackBtn::TryShow();
    UiAutoSelectBtn::TryShow();
    MissionAutoPlayMgr::StartAutoPlay();
    MissionAutoPlayMgr::StartAutoSelect();
}

bool TapDeathScreen(float& lastTap) {
    constexpr float Interval = 0.25f;
    UiMissionDead* dead = NewestShown<UiMissionDead>();
    if (!dead || !dead->Bind() || !dead->Bind()->BgBtn) return false;
    const float now = engine::Time::UnscaledTime();
    if (lastTap >= 0 && now - lastTap < Interval) return false;
    lastTap = now;
    dead->Bind()->BgBtn->onClick.Invoke();
    return true;
}

XUI_Button* LuckyEventNextButton(const UILuckyEventBind& bind) {
    const auto shows = [](const engine::Ref<engine::GameObject>& section) {
        return section && section->ActiveInHierarchy();
    };
    if (shows(bind.SelectBtnObj)) return bind.BtnA.Get();
    if (shows(bind.NothingObj)) return bind.LeaveBtn.Get();
    if (shows(bind.GetBuffObj)) return bind.GetBuffBtn.Get();
    if (shows(bind.LoseSomeThingsObj)) return bind.AcceptBtn.Get();
    if (shows(bind.ChangeBuffObj)) return bind.ConfirmBtn.Get();
    return nullptr;
}

engine::Component* RewardPopUpButton() {
    // A rank change first: it opens over whatever the return brought.
    if (UIRankChangedView* rank = NewestShown<UIRankChangedView>(); rank && rank->Bind() && rank->Bind()->Button)
        return rank->Bind()->Button.Get();
    if (UiSeasonRewardGet* box = OpenView<UiSeasonRewardGet>(); box && box->Bind()->Btn) return box->Bind()->Btn.Get();
    if (UiSeasonRankGet* box = OpenView<UiSeasonRankGet>(); box && box->Bind()->Btn) return box->Bind()->Btn.Get();
    // A timed gift is closed, not bought.
    if (UiTimingBox* gift = OpenView<UiTimingBox>(); gift && gift->Bind()->BtnClose)
        return gift->Bind()->BtnClose.Get();
    if (UiRewardView* view = OpenView<UiRewardView>(); view && view->Bind()->Btn) return view->Bind()->Btn.Get();
    // The seven-day sign-in: the day's reward taken, then the window closed.
    if (UI7DayView* signIn = OpenView<UI7DayView>()) {
        XUI_Button* sign = signIn->Bind()->SignBtn.Get();
        if (sign && sign->GetGameObject()->ActiveInHierarchy() && sign->isEnable()) return sign;
        if (signIn->Bind()->CloseBtn) return signIn->Bind()->CloseBtn.Get();
    }
    return nullptr;
}

bool RewardQueueBusy() { return AutoRewardMgr::IsGettingReward || RewardPopUpButton() != nullptr; }

void HoldPhoneUpright() {
    engine::DisplayFacts& display = engine::Platform::StandIns().display.facts;
    display.width = 1080;
    display.height = 1920;
    display.safeArea = {0, 0, 1080, 1920};
    display.resolution = {1080, 1920, 60};
}

}  // namespace runner
