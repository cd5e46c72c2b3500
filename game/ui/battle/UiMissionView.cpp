/*
 * Loads, dresses and closes the battle HUD. LoadMissionUi picks the views from the scene type and
 * runs LoadSteps, which shows the root and then awaits one WaitInitUi after another; each view
 * that comes up lands in the shared list AllMissionUi, which CloseAll later empties. Once its
 * template is loaded, the root listens to four game events: two switch the background plates
 * around a boss fight, and two create arrows for off-screen hits and new monsters. The load goes
 * by the deploy row it is handed, while the event handlers ask the active mission for its scene
 * type.
 */
#include "game/ui/battle/UiMissionView.h"

#include <any>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/devtools/UiFpsMemory.h"
#include "game/devtools/UiMissionDebugBtns.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/progress/FaceDataMgr.h"
#include "game/ui/battle/UIBattleBoxShoot.h"
#include "game/ui/battle/UIBattleEndless.h"
#include "game/ui/battle/UIBattleExp.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/battle/UIBossHpBar.h"
#include "game/ui/battle/UIMissionRollBtn.h"
#include "game/ui/battle/UIMonsterArrow.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/battle/UIWaveProgress.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/battle/UiBeHitArrow.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/battle/UiReloadBtn.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIGameSettingView.h"

ENGINE_REGISTER_COMPONENT(UIMissionViewBind) {
    r.Field("Setting", &UIMissionViewBind::Setting);
    r.Field("Face", &UIMissionViewBind::Face);
    r.Field("GoldBg", &UIMissionViewBind::GoldBg);
    r.Field("Bg", &UIMissionViewBind::Bg);
}

ENGINE_REGISTER_COMPONENT(UiMissionView) {}

namespace {

// Gives None when there is no active mission or it has no deploy row, so callers can compare scene
// types without null checks of their own.
ESceneType ActiveSceneType() {
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row ? row->SceneType : ESceneType::None;
}

void ShowWidget(const engine::Ref<XUI_Image>& image, bool on) {
    if (XUI_Image* i = image.Get()) i->SetActiveByCanvasGroup(on);
}

}  // namespace

engine::Routine UiMissionView::LoadMissionUi(MissionDeploy* deploy) {
    HOTFIX_STATIC(UiMissionView, LoadMissionUi, deploy);
    // The scene type is read here and passed on by value, so the routine keeps no pointer to the
    // deploy row while it waits over many frames. A null row loads as None, which gets the same
    // views as a normal mission.
    return LoadSteps(deploy ? deploy->SceneType : ESceneType::None);
}

// The steps of LoadMissionUi (its hook is the patch point).
engine::Routine UiMissionView::LoadSteps(ESceneType s) {
    NO_HOTFIX;
    const bool boxShoot = s == ESceneType::ShootBox;
    UiMissionView* root = XUI_Manager::ImmediatelyShow<UiMissionView>();
    if (root) {
        // Recorded before any other view, which keeps the root first in the list that CloseAll
        // walks.
        AllMissionUi.emplace_back(root);
    } else {
        Dbg::LogError("UiMissionView: the HUD root was not shown, the HUD load goes on without it");
    }
    // The waits below can outlast the root, so it is held through a Ref and looked up again after
    // each wait instead of using the raw pointer.
    engine::Ref<UiMissionView> rootRef(root);
    // This creation is not awaited: the callback stores the bar whenever it is ready, and
    // AfterCameraUpdate does nothing until then. The bar is not entered in AllMissionUi, so
    // CloseAll does not close it.
    if (!boxShoot) UiChrHp::Create([](UiChrHp* bar) { _uiChrHp = bar; });

    if (boxShoot) {
        co_await WaitInitUi<UIBattleBoxShoot>();
    } else {
        co_await WaitInitUi<UiChrHp2D>();
        co_await WaitInitUi<UIWaveProgress>();
    }
    co_await WaitInitUi<UiMissionDebugBtns>();
    // Endless, PVP and box-shoot missions have no gold view; this matches the GoldBg plate, which
    // the branches below show only for the remaining scene types.
    if (s != ESceneType::Endless && s != ESceneType::PVP && !boxShoot) co_await WaitInitUi<UiBattleGold>();
    co_await WaitInitUi<UIBossHpBar>();
    co_await WaitInitUi<UiFpsMemory>();
    co_await WaitInitUi<UIMissionRollBtn>();
    UIMissionViewBind* bind = nullptr;
    if (s == ESceneType::PVP) {
        co_await WaitInitUi<UIBattlePVP>();
        // The plate is touched only if both the root and its bind component are still there after
        // the wait; otherwise the load simply continues.
        if (UiMissionView* v = rootRef.Get(); v && (bind = v->Bind())) ShowWidget(bind->GoldBg, false);
    } else if (s == ESceneType::Endless) {
        co_await WaitInitUi<UIBattleEndless>();
        if (UiMissionView* v = rootRef.Get(); v && (bind = v->Bind())) ShowWidget(bind->GoldBg, false);
    } else if (!boxShoot) {
        co_await WaitInitUi<UIBattleExp>();
        if (UiMissionView* v = rootRef.Get(); v && (bind = v->Bind())) ShowWidget(bind->GoldBg, true);
    }
    co_await WaitInitUi<UiGunList>();
    co_await WaitInitUi<UiReloadBtn>();
    co_await WaitInitUi<UiSkillBtn>();
    co_await WaitInitUi<UIMonsterInfoBtn>();
}

engine::Routine UiMissionView::WaitInitUi(const engine::TypeInfo& type, engine::RectTransform* anchor) {
    HOTFIX_STATIC(UiMissionView, WaitInitUi, type, anchor);
    // Turns the arguments into forms that can outlive this call: a pointer for the type, and a Ref
    // for the anchor, which may be destroyed while the view loads.
    return WaitSteps(&type, engine::Ref<engine::RectTransform>(anchor));
}

// The steps of WaitInitUi (its hook is the patch point).

engine::Routine UiMissionView::WaitSteps(const engine::TypeInfo* type, engine::Ref<engine::RectTransform> anchor) {
    NO_HOTFIX;
    // State shared by the routine and the show callback. Both hold it through a shared_ptr, so the
    // callback can still write to it if it runs after the routine's own frame is gone.
    struct Wait {
        engine::Ref<engine::RectTransform> anchor;
        engine::Ref<XUI_Instance> wantView;
    };
    auto wait = std::make_shared<Wait>();
    wait->anchor = anchor;
    engine::Routine show = XUI_Manager::YieldShow(*type, [wait](XUI_Instance* view) {
        // A dead or null view leaves wantView empty, which is how the check after the wait
        // recognises a failed show.
        if (!engine::IsAlive(view)) return;
        engine::RectTransform* from = wait->anchor.Get();
        engine::RectTransform* to = view->RectTransform();
        // Without an anchor, or when it died during the load, the view keeps the placement of its
        // own template.
        if (from && to) {
            to->SetAnchorMin(from->AnchorMin());
            to->SetAnchorMax(from->AnchorMax());
            to->SetAnchoredPosition(from->AnchoredPosition());
        }
        AllMissionUi.emplace_back(view);
        wait->wantView = view;
    });
    co_await show;
    // Without this end a refused or failed view would hold the mission's start-up for good.
    if (!wait->wantView.Get())
        Dbg::LogError("UiMissionView: " + type->FullName() + " was not shown, the HUD load goes on");
}

void UiMissionView::CloseAll() {
    HOTFIX_STATIC(UiMissionView, CloseAll);
    // The list is moved into a local before anything is closed, so code that runs during a close
    // can add to AllMissionUi or call CloseAll again without upsetting this loop. Views already
    // destroyed resolve to null and are skipped.
    std::vector<engine::Ref<XUI_Instance>> views;
    views.swap(AllMissionUi);
    for (const engine::Ref<XUI_Instance>& view : views) {
        if (XUI_Instance* v = view.Get()) XUI_Manager::Close(v, nullptr);
    }
}

void UiMissionView::AfterCameraUpdate() {
    HOTFIX_STATIC(UiMissionView, AfterCameraUpdate);
    if (UiChrHp* bar = _uiChrHp.Get()) bar->AfterCameraUpdate();
}

void UiMissionView::OnLoadFinish() {
    HOTFIX(UiMissionView, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIMissionViewBind>();
    UIMissionViewBind* bind = _uiBind.Get();
    // A missing bind component is logged but does not stop the set-up: the listeners below are
    // still added, so arrows keep working, while the plate handlers return early.
    if (!bind) engine::Log::Error("UiMissionView: the template has no UIMissionViewBind");
    if (bind && bind->Setting) bind->Setting->onClick.AddListener(this, &UiMissionView::OnSetting);
    if (bind && bind->Face)
        XUI_Utility::SetSprite(bind->Face.Get(), EImagePath::IconHead, FaceDataMgr::GetFaceIcon(), false);
    GameEventCenter::AddListener("LocalCharacterHurt", {this, &UiMissionView::OnLocalCharacterHurt});
    GameEventCenter::AddListener("MonsterCreate", {this, &UiMissionView::OnMonsterCreate});
    GameEventCenter::AddListener("ShowBossHpBar", {this, &UiMissionView::ShowBossHpBar});
    GameEventCenter::AddListener("WaveEnd", {this, &UiMissionView::WaveEnd});
    const ESceneType s = ActiveSceneType();
    // PVP and box-shoot missions start without plates and settings button. WaveEnd tests the same
    // two types so that it does not bring Bg back there.
    if (bind && (s == ESceneType::PVP || s == ESceneType::ShootBox)) {
        ShowWidget(bind->Bg, false);
        ShowWidget(bind->GoldBg, false);
        if (XUI_Button* setting = bind->Setting.Get()) setting->SetActiveByCanvasGroup(false);
    }
}

void UiMissionView::OnDestroyed() {
    HOTFIX(UiMissionView, OnDestroyed);
    // These removals mirror the registrations in OnLoadFinish by event name and method; a listener
    // added there needs its counterpart here.
    GameEventCenter::RemoveListener("LocalCharacterHurt", {this, &UiMissionView::OnLocalCharacterHurt});
    GameEventCenter::RemoveListener("MonsterCreate", {this, &UiMissionView::OnMonsterCreate});
    GameEventCenter::RemoveListener("ShowBossHpBar", {this, &UiMissionView::ShowBossHpBar});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UiMissionView::WaveEnd});
    XUI_Instance::OnDestroyed();
}

void UiMissionView::OnSetting() {
    HOTFIX(UiMissionView, OnSetting);
    MissionAutoPlayMgr::StopAutoSelect();
    UIGameSettingView::Show(true);
}

// Clears both plates for the boss bar; they stay hidden until WaveEnd restores them.
void UiMissionView::ShowBossHpBar(const EventArg& arg) {
    HOTFIX(UiMissionView, ShowBossHpBar, arg);
    UIMissionViewBind* bind = _uiBind.Get();
    if (!bind) return;
    ShowWidget(bind->Bg, false);
    ShowWidget(bind->GoldBg, false);
}

void UiMissionView::WaveEnd(const EventArg& arg) {
    HOTFIX(UiMissionView, WaveEnd, arg);
    UIMissionViewBind* bind = _uiBind.Get();
    if (!bind) return;
    const ESceneType s = ActiveSceneType();
    // Bg returns in all scene types but PVP and box-shoot, whereas GoldBg returns in Normal alone.
    if (s != ESceneType::PVP && s != ESceneType::ShootBox) ShowWidget(bind->Bg, true);
    if (s == ESceneType::Normal) ShowWidget(bind->GoldBg, true);
}

std::optional<float> UiMissionView::HurtArrowAngle(engine::Vector3 screen, int32_t w, int32_t h) {
    HOTFIX_STATIC(UiMissionView, HurtArrowAngle, screen, w, h);
    const float x = screen.x;
    const float y = screen.y;
    // The margin widens only the left and right edges. On a 1920 x 1080 screen x = -20 still
    // counts as visible and x = -30 does not, while y = 0 and y = 1080 are already off screen.
    if (x > -HurtArrowMarginX && x < static_cast<float>(w) + HurtArrowMarginX && y > 0 && y < static_cast<float>(h))
        return std::nullopt;
    const float dx = x - static_cast<float>(w / 2);
    const float dy = y - static_cast<float>(h / 2);
    const float length = std::sqrt(dx * dx + dy * dy);
    float a = 0;
    // Avoids dividing zero by zero when the point coincides with the centre; the angle is then 0.
    if (length > 1e-15f) {
        // Rounding can push the quotient slightly past 1, for which acos would return NaN.
        const float cosine = std::fmax(-1.0f, std::fmin(1.0f, dy / length));
        a = std::acos(cosine) * 57.29578f;
    }
    // The angle is measured from straight up, in degrees, positive to the left and negative to the
    // right. On 1920 x 1080, the point (2500, 540) has dx = 1540 and dy = 0, so acos(0) gives 90
    // and the result is -90; (-580, 540) gives 90.
    return dx < 0 ? a : -a;
}

void UiMissionView::OnLocalCharacterHurt(const EventArg& arg) {
    HOTFIX(UiMissionView, OnLocalCharacterHurt, arg);
    // any_cast matches the stored type exactly, so the sender has to pass a Creature*. A pointer
    // stored as a derived class yields null here and the hit gets no arrow.
    Creature* const* from = std::any_cast<Creature*>(&arg);
    Creature* attacker = from ? *from : nullptr;
    if (!engine::IsAlive(attacker)) return;
    engine::Camera* camera = CameraMain::MainCamera();
    if (!camera) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(attacker->Center());
    if (const std::optional<float> z = HurtArrowAngle(p, engine::Screen::Width(), engine::Screen::Height()))
        UiBeHitArrow::Create(*z);
}

void UiMissionView::OnMonsterCreate(const EventArg& arg) {
    HOTFIX(UiMissionView, OnMonsterCreate, arg);
    MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg);
    // A payload of the wrong type is logged as a sender's error, but a monster that has died in
    // the meantime is dropped silently below.
    if (!unit) {
        Dbg::LogError("UiMissionView: MonsterCreate without a MonsterBase");
        return;
    }
    MonsterBase* monster = *unit;
    if (!engine::IsAlive(monster)) return;
    if (!GameUtility::CanDamage(GamePlayer::ActiveCharacter(), monster)) return;
    if (monster->ImmuneMgr()->Has(EImmuneState::NotEnemy | EImmuneState::Arrow)) return;
    UIMonsterArrow::Create(monster);
}
