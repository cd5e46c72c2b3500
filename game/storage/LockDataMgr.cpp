/*
 * Decides which features are open, hides and reveals their buttons in the main city, and sends the
 * player to a chosen screen. Lock state is worked out on each call from battle counts, mission
 * entries and the sign-in check, not from the stored record that Data hands out. A reveal first
 * hides the button, then plays a flight whose completion callback shows it again and runs the
 * caller's callback. The helpers at the top look up the main city view, which can be null, and map
 * a feature type to its bottom button.
 */
#include "game/storage/LockDataMgr.h"

#include "engine/script/Hotfix.h"
#include "game/config/GuideDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/storage/LockData.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/herogun/UiGunView.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/UiSeasonView.h"
#include "game/ui/shop/UiShopView.h"

namespace {

// One battle of this mission is enough to open both EndlessFight and HOME_PVP.
constexpr int32_t kFirstStreetFightMission = 2;

UiMainCityView* MainCity() { return XUI_Manager::GetInstance<UiMainCityView>(); }

// The image must not be null; the flight methods check theirs before calling this.
engine::Vector3 WorldPosition(XUI_Image* image) { return image->GetGameObject()->GetTransform()->Position(); }

// Reverses LockBottomBtn: the lock image goes and the root comes back. Either reference may be
// empty and is then skipped.
void UnlockBottomBtn(UiBottomBtnBind* btn) {
    if (XUI_Image* lock = btn->UnLockImg.Get()) lock->SetActiveByCanvasGroup(false);
    if (engine::GameObject* root = btn->Root.Get()) root->SetActive(true);
}

// Box and Shop share the shop button, so hiding or revealing one affects the other. Types without
// a bottom button, such as Mail, give nullptr, which callers have to handle.
UiBottomBtnBind* BottomBtnOf(UiMainCityView* view, ESystemType type) {
    switch (type) {
        case ESystemType::Box:
        case ESystemType::Shop: return view->BtnShop.Get();
        case ESystemType::Equip: return view->BtnEquip.Get();
        case ESystemType::EndlessFight: return view->BtnStreetMap.Get();
        case ESystemType::Hero: return view->BtnHero.Get();
        default: return nullptr;
    }
}

// A bottom button's click, as the player's (nothing while the shell has no such button).
void Click(const engine::Ref<UiBottomBtnBind>& btn) {
    if (UiBottomBtnBind* b = btn.Get()) b->OnBtnClick();
}

// Lets callers pass an empty callback, which is simply skipped.
void RunCallback(const LockDataMgr::Callback& onComplete) {
    if (onComplete) onComplete();
}

}  // namespace

// Returns a pointer into the loaded profile, not a copy, so don't keep it beyond the profile's
// lifetime. It is null when no profile is loaded.
LockData* LockDataMgr::Data() {
    HOTFIX_STATIC(LockDataMgr, Data);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) {
        Dbg::LogWarning("LockDataMgr.Data: no profile");
        return nullptr;
    }
    // A profile without a lock record gets an empty one, saved at once, so a call that looks like
    // a plain read can trigger a save.
    if (!profile->LockData) {
        profile->LockData.emplace();
        PlayerDataMgr::SavePlayerData();
    }
    return &*profile->LockData;
}

bool LockDataMgr::CheckIsUnLocked(ESystemType type) {
    HOTFIX_STATIC(LockDataMgr, CheckIsUnLocked, type);
    bool isNew = false;
    return CheckIsUnLocked(type, isNew);
}

bool LockDataMgr::CheckIsUnLocked(ESystemType type, bool& isNew) {
    HOTFIX_STATIC(LockDataMgr, CheckIsUnLocked, type, isNew);
    isNew = false;
    switch (type) {
        case ESystemType::EndlessFight: return PlayerDataMgr::GetBattleCount(kFirstStreetFightMission) > 0;
        case ESystemType::Sign7Day: return RechargeDataMgr::OpenSign();
        case ESystemType::HOME_PVP:
            // One entered PVP mission opens the feature, whichever it is; null rows are skipped.
            // If none was entered, the battle count of mission 2 decides, so a player with no PVP
            // entries but one battle there still gets true.
            for (MissionDeploy* row : TableMgr::GetTable<MissionDeploy>()) {
                if (row && row->SceneType == ESceneType::PVP && PlayerDataMgr::GetMissionEnterCount(row->id) > 0)
                    return true;
            }
            return PlayerDataMgr::GetBattleCount(kFirstStreetFightMission) > 0;
        // Types without a rule above, such as Shop, Equip or Hero, count as unlocked.
        default: return true;
    }
}

void LockDataMgr::LockBottomBtn(UiBottomBtnBind* btn) {
    HOTFIX_STATIC(LockDataMgr, LockBottomBtn, btn);
    if (!btn) return;
    if (XUI_Image* lock = btn->UnLockImg.Get()) lock->SetActiveByCanvasGroup(true);
    if (engine::GameObject* root = btn->Root.Get()) root->SetActive(false);
}

void LockDataMgr::Hide(ESystemType type) {
    HOTFIX_STATIC(LockDataMgr, Hide, type);
    UiMainCityView* view = MainCity();
    if (!view) return;
    // The mail button belongs to the fight view, not the bottom bar, and has no lock image to
    // show, so its game object is switched off directly.
    if (type == ESystemType::Mail) {
        if (UiFightView* fight = XUI_Manager::GetInstance<UiFightView>())
            if (XUI_Button* mail = fight->MailBtn.Get()) mail->GetGameObject()->SetActive(false);
        return;
    }
    if (UiBottomBtnBind* btn = BottomBtnOf(view, type)) LockBottomBtn(btn);
}

void LockDataMgr::FlyOpenAnimation(ESystemType type, Callback onComplete) {
    HOTFIX_STATIC(LockDataMgr, FlyOpenAnimation, type, onComplete);
    UiMainCityView* view = MainCity();
    if (!view) return;
    // The button has to be hidden before the flight starts, because the end of the flight is what
    // reveals it.
    Hide(type);
    std::string caption;
    // A missing row costs only the caption: a warning is logged and the reveal goes on with an
    // empty text.
    if (OperateDeploy* row = TableMgr::GetDeploy<OperateDeploy>(static_cast<int32_t>(type))) caption = row->name;
    else
        Dbg::LogWarning("LockDataMgr.FlyOpenAnimation: no operation row " + std::to_string(static_cast<int32_t>(type)));

    // Each case either hands onComplete to a flight and returns, or breaks to the call at the
    // bottom. The callback is moved only in the returning cases, so it is still intact there, for
    // example for Mail when there is no fight view.
    switch (type) {
        case ESystemType::Box:
        case ESystemType::Shop:
        case ESystemType::Equip:
        case ESystemType::Hero: FlyBottomBtn(BottomBtnOf(view, type), caption, std::move(onComplete)); return;
        case ESystemType::Mail:
            if (UiFightView* fight = XUI_Manager::GetInstance<UiFightView>()) {
                FlyNormalBtn(fight->MailBtn.Get(), caption, std::move(onComplete));
                return;
            }
            break;
        case ESystemType::EndlessFight:
            // No flight for the street map: unlocked at once rather than left locked.
            if (UiBottomBtnBind* btn = view->BtnStreetMap.Get()) UnlockBottomBtn(btn);
            break;
        default: break;
    }
    RunCallback(onComplete);
}

void LockDataMgr::FlyBottomBtn(UiBottomBtnBind* btn, const std::string& text, Callback onComplete) {
    HOTFIX_STATIC(LockDataMgr, FlyBottomBtn, btn, text, onComplete);
    if (!btn || !btn->Icon.Get()) {
        Dbg::LogError("LockDataMgr.FlyBottomBtn: the button has no icon");
        // Without an icon there is no flight to end, so the button is unlocked here; otherwise the
        // Hide in FlyOpenAnimation would leave it locked.
        if (btn) UnlockBottomBtn(btn);
        RunCallback(onComplete);
        return;
    }
    XUI_Image* icon = btn->Icon.Get();
    GlidexUtility::PlayTweenOperator(icon, text, WorldPosition(icon), XUI_Layer::Tips, FlyStartScale, FlyScaleTime,
                                     FlyMoveTime, FlyWaitTime, [btn, onComplete = std::move(onComplete)] {
                                         UnlockBottomBtn(btn);
                                         RunCallback(onComplete);
                                     });
}

// Same pattern as FlyBottomBtn for a button without a lock image: revealing it means only
// activating its game object, at once when there is no display image to fly.
void LockDataMgr::FlyNormalBtn(XUI_Button* button, const std::string& text, Callback onComplete) {
    HOTFIX_STATIC(LockDataMgr, FlyNormalBtn, button, text, onComplete);
    XUI_Image* image = button ? button->DisplayImage.Get() : nullptr;
    if (!image) {
        Dbg::LogError("LockDataMgr.FlyNormalBtn: the button has no display image");
        if (button) button->GetGameObject()->SetActive(true);
        RunCallback(onComplete);
        return;
    }
    // The callback runs after this method has returned, so it keeps a Ref and tests it before
    // touching the button. onComplete runs even if the button is gone by then.
    engine::Ref<XUI_Button> kept(button);
    GlidexUtility::PlayTweenOperator(image, text, WorldPosition(image), XUI_Layer::Tips, FlyStartScale, FlyScaleTime,
                                     FlyMoveTime, FlyWaitTime, [kept, onComplete = std::move(onComplete)] {
                                         if (XUI_Button* b = kept.Get()) b->GetGameObject()->SetActive(true);
                                         RunCallback(onComplete);
                                     });
}

void LockDataMgr::FlyNormalImage(XUI_Image* image, const std::string& text, Callback onComplete) {
    HOTFIX_STATIC(LockDataMgr, FlyNormalImage, image, text, onComplete);
    if (!image) {
        Dbg::LogError("LockDataMgr.FlyNormalImage: no image");
        RunCallback(onComplete);
        return;
    }
    engine::Ref<XUI_Image> kept(image);
    GlidexUtility::PlayTweenOperator(image, text, WorldPosition(image), XUI_Layer::Tips, FlyStartScale, FlyScaleTime,
                                     FlyMoveTime, FlyWaitTime, [kept, onComplete = std::move(onComplete)] {
                                         if (XUI_Image* i = kept.Get()) i->GetGameObject()->SetActive(true);
                                         RunCallback(onComplete);
                                     });
}

// Every destination needs the main city view to exist, even those that don't use it, such as
// Endless or Season. The meaning of param depends on the destination.
void LockDataMgr::GoToView(EGoto e, int32_t param) {
    HOTFIX_STATIC(LockDataMgr, GoToView, e, param);
    UiMainCityView* view = MainCity();
    if (!view) return;
    switch (e) {
        case EGoto::Main: Click(view->BtnFight); break;
        case EGoto::Endless: UiEndlessView::Show(nullptr); break;
        case EGoto::Hero:
        case EGoto::EndToHero: {
            const bool finger = e == EGoto::EndToHero;
            // The action is stored before the click so that it is in place when the click is
            // handled. With param 7, EndToHero leads to ShowHeroByStreet(7, true) and Hero to
            // ShowHeroByStreet(7, false); with 0 or less no action is set and the button is just
            // clicked.
            if (param > 0) view->BtnHeroAction = [param, finger] { UiHeroView::ShowHeroByStreet(param, finger); };
            Click(view->BtnHero);
            break;
        }
        case EGoto::Equip:
        case EGoto::EndToGun: {
            const bool finger = e == EGoto::EndToGun;
            // Works as for heroes, with EndToGun passing true for the finger.
            if (param > 0) view->BtnEquipAction = [param, finger] { UiGunView::ShowStreetGun(param, finger); };
            Click(view->BtnEquip);
            break;
        }
        case EGoto::Shop:
            // The click comes first and the shop view is looked up after it, so a view created by
            // the click is found. A param below 1 skips the scrolling.
            Click(view->BtnShop);
            if (param >= 1)
                if (UiShopView* shop = XUI_Manager::GetInstance<UiShopView>()) shop->ScrollToShopId(param);
            break;
        case EGoto::TaskToPVP:
            // The fight view is looked up when the action runs, not captured here, so no pointer
            // to it can go stale in between.
            view->BtnFightAction = [] {
                if (UiFightView* fight = XUI_Manager::GetInstance<UiFightView>()) fight->ShowPvPFinger();
            };
            Click(view->BtnFight);
            break;
        case EGoto::TaskToEndless: UiEndlessView::TaskShow(); break;
        case EGoto::Street: UIStreetView::Show(StreetDataMgr::GetCurrentStreetId(), nullptr); break;
        case EGoto::Season: UiSeasonView::Show(param); break;
        case EGoto::MainBox:
            if (UiFightView* fight = XUI_Manager::GetInstance<UiFightView>()) fight->GetBoxReward();
            break;
        case EGoto::StreetMap: Click(view->BtnStreetMap); break;
        default: break;
    }
}
