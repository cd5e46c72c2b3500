#include "apps/game/MouseDriver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "apps/game/GameTrace.h"
#include "apps/game/RunnerScreens.h"
#include "apps/game/ScreenTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/UpdateDialog.h"
#include "game/config/CameraDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/storage/XGameSetting.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UILuckyAd.h"
#include "game/ui/panels/UILuckyBuffGeted.h"
#include "game/ui/panels/UILuckyEvent.h"
#include "game/ui/panels/UILuckyZhuanPan.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"
#include "game/ui/panels/UITryWeapon.h"
#include "game/ui/panels/UiMissionDead.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

constexpr int kSettleFrames = 20;
constexpr int kStallFrames = 300;

// The shown view of the kind, among the views the UI manager keeps.
template <class T>
T* ShownView() {
    for (const auto& [type, view] : XUI_Manager::InstDic)
        if (auto* shown = dynamic_cast<T*>(view.Get()); shown && shown->GetGameObject()->ActiveInHierarchy())
            return shown;
    return nullptr;
}

bool InMainCity() { return GameScene::ActiveScene() != nullptr && GameScene::ActiveScene() == Loader::MainCityRoot(); }

constexpr float kMaxStroke = 600;
constexpr float kDegrees = 57.29578f;

// Where a shot hits an enemy: the centre of its largest live hit shape (the crosshair's casts
// take the monster layers only; an enemy behind a cover may show its head alone), else its
// chest, where the game's own aim helpers point.
struct AimPoint {
    engine::Vector3 at;
    float radius = 0;  // of the shape, about
};

AimPoint AimPointOf(MonsterBase& enemy) {
    AimPoint best{MissionAutoAttackMgr::GetMonsterPrethoracicPos(&enemy), 0};
    for (engine::Collider* c : enemy.GetGameObject()->GetComponentsInChildren<engine::Collider>()) {
        const int layer = c->GetGameObject()->Layer();
        if (!c->Enabled() || c->IsTrigger() || (layer != Layers::Monster && layer != Layers::MonsterBullet)) continue;
        const engine::Bounds b = c->GetBounds();
        const float r = std::min({b.extents.x, b.extents.y, b.extents.z});
        if (r > best.radius) best = {b.center, r};
    }
    return best;
}

// The aim error as angles (degrees) off the crosshair's line: right and up positive.
engine::Vector2 AimError(const engine::Transform& near, const engine::Vector3& at) {
    const engine::Vector3 local = engine::Quaternion::Inverse(near.Rotation()) * (at - near.Position());
    return {std::atan2(local.x, local.z) * kDegrees, std::atan2(local.y, std::hypot(local.x, local.z)) * kDegrees};
}

// The live enemy nearest the crosshair in angle, one in the open before one behind a cover,
// one with a shape to hit before one without.
MonsterBase* AimedEnemy(const engine::Transform& near) {
    MonsterBase* best = nullptr;
    float bestScore = 0;
    const engine::Vector3 origin = near.Position();
    MonsterBase::EntitySet.ForEach([&](MonsterBase* m) {
        if (m->InCache || m->InDie() || !m->GetGameObject()->ActiveInHierarchy()) return;
        const AimPoint aim = AimPointOf(*m);
        const engine::Vector3 v = aim.at - origin;
        const bool hidden = engine::Physics::Raycast(origin, v, nullptr, v.Magnitude(), LayersMask::Obstacle,
                                                     engine::QueryTriggers::Ignore);
        const float score = engine::Vector3::Angle(v, near.Forward()) + (hidden ? 360.0f : 0.0f) +
                            (aim.radius > 0 ? 0.0f : 720.0f);
        if (!best || score < bestScore) {
            best = m;
            bestScore = score;
        }
    });
    return best;
}

// A frame's finger move for an error (degrees): about half of it per frame, held to a stroke's
// step. The inverse of the battle's view delta: the camera table's speed and exponent, the
// player's speed factor, the held gun's and the zoom.
float StrokePixels(float error, bool vertical) {
    const CameraDeploy* row = CameraDeploy::Inst();
    if (!row || row->DefaultFov <= 0 || row->fPow <= 0) return 0;
    const engine::Camera* camera = CameraMain::MainCamera();
    float speed = (vertical ? row->aimSpeedY : row->aimSpeedX) * XGameSetting::AimMoveSpeedFac() *
                  (camera ? camera->fieldOfView / row->DefaultFov : 1.0f) * MobileOperator::FrameTick60Fps;
    if (auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter()))
        if (Gun* gun = hero->GunMgr()->GetMasterGun()) speed *= gun->GetTouchSpeedFac();
    if (speed <= 0) return 0;
    const float pixels = std::pow(std::fabs(error) * 0.6f, 1 / row->fPow) / speed;
    return std::copysign(std::min(pixels, kMaxStroke), error);
}

}  // namespace

MouseDriver::MouseDriver(engine::desktop::DesktopWindow& window, GameTrace* trace)
    : window_(window), trace_(trace), click_(window) {}

bool MouseDriver::Tap(engine::Component* widget) {
    // A held view finger lifts first: the press comes in a later frame.
    if (dragging_) {
        if (ScreenTap::ScreenPoint(widget)) Lift();
        return false;
    }
    const std::optional<engine::Vector3> point = still_.StillPoint(widget);
    if (!point) return false;
    const engine::Vector3 at = *point;
    click_.Press({at.x, at.y});
    shownFrames_ = 0;
    return true;
}

void MouseDriver::Lift() {
    if (!dragging_) return;
    window_.PostMouseButton(false, engine::desktop::DesktopWindow::LeftButton, finger_.x, finger_.y);
    dragging_ = false;
    upFrames_ = 1;
}

void MouseDriver::Step() {
    if (done_) return;
    if (click_.Busy()) return;
    Mission* mission = Mission::ActiveMission();
    if (mission && Mission::InitFinish) {
        missionSeen_ = true;
        StepMission();
        return;
    }
    Lift();
    if (missionSeen_ && InMainCity() && !UiLoadingView::IsShowing()) {
        if (!resultSeen_) {
            engine::Log::Info("game: mouse driver: the mission ended without a result screen");
            if (trace_) trace_->Result(false, 0, {});
        }
        engine::Log::Infof("game: mouse driver: back in the main city, mission 1 {}", won_ ? "won" : "lost");
        if (trace_) trace_->Return();
        done_ = true;
        return;
    }
    StepScreens();
}

bool MouseDriver::StepScreens() {
    // The boot chain's message (the server out of reach): its OK.
    if (FirstStartGame* boot = FirstStartGame::Inst.Get()) {
        if (UpdateDialog* dialog = boot->updateDialog.Get(); dialog && dialog->IsMessageShown() && dialog->ok) {
            if (++shownFrames_ >= kSettleFrames && Tap(dialog->ok.Get()))
                engine::Log::Infof("game: mouse driver: clicking OK on \"{}\"", dialog->MessageText());
            return true;
        }
    }
    // The first-game story: a click per part, then the closing one.
    if (UIFirstGameGuide* story = runner::NewestShown<UIFirstGameGuide>();
        story && story->InOpen() && story->Bind() && story->Bind()->BgButton) {
        if (++shownFrames_ >= kSettleFrames && Tap(story->Bind()->BgButton.Get()))
            engine::Log::Info("game: mouse driver: clicking the story");
        return true;
    }
    // A forced guide step: its target, or the dialog of a step without one.
    if (UIGuide* view = UIGuide::View(); UIGuide::IsShow() && view && view->Guide() && view->Bind()) {
        if (++shownFrames_ < kSettleFrames) return true;
        GuideTarget* target = view->Target();
        engine::Component* widget = nullptr;
        if (target && view->Guide()->rect_name.empty())
            widget = target->Button() ? static_cast<engine::Component*>(target->Button()) : target;
        else widget = view->Bind()->DialogButton.Get();
        if (Tap(widget)) engine::Log::Infof("game: mouse driver: clicking guide step {}", view->Guide()->id);
        return true;
    }
    // The street list's first-visit talk.
    if (UIStreetView* list = XUI_Manager::GetInstance<UIStreetView>();
        list && list->GetGameObject()->ActiveSelf() && list->InOpen && !list->Animating() && list->Bind()) {
        UIStreetViewBind* b = list->Bind();
        if (b->TalkTrans && b->TalkTrans->GetGameObject()->ActiveSelf() && b->TalkBtn && b->TalkBtn->isEnable() &&
            !engine::Tweens::IsTweening(b->TalkTrans.Get())) {
            if (Tap(b->TalkBtn.Get())) engine::Log::Info("game: mouse driver: clicking the street's talk");
            return true;
        }
    }
    // The start screen.
    if (UIStartGame* start = UIStartGame::Showing(); start && start->Bind() && start->Bind()->BtnBg) {
        // A few keys typed first, as a restless player would (no field takes them).
        if (!typed_) typed_ = window_.PostText("新兵") && window_.PostText("a");
        if (++shownFrames_ >= kSettleFrames && Tap(start->Bind()->BtnBg.Get()))
            engine::Log::Info("game: mouse driver: clicking the start screen");
        return true;
    }
    shownFrames_ = 0;
    return false;
}

bool MouseDriver::StepPanels() {
    // Between waves: the buff choice takes its first card, its doubling offer is declined
    // (no ad), the prize wheel is spun and its buff taken, a trial gun taken, a lucky event
    // answered with its first choice, and the low-health offer let go.
    if (auto* choice = ShownView<UIRougeLikeBuffPanel>(); choice && choice->Bind()) {
        for (const engine::Ref<UIBuffBigIconBind>& card : choice->Bind()->Items)
            if (card && card->GetGameObject()->ActiveInHierarchy() && card->Btn) {
                if (++shownFrames_ >= kSettleFrames && Tap(card->Btn.Get()))
                    engine::Log::Info("game: mouse driver: choosing a buff");
                break;
            }
        return true;
    }
    if (auto* got = ShownView<UIRougeLikeBuffGeted>(); got && got->Bind()) {
        if (got->Bind()->Btn && ++shownFrames_ >= kSettleFrames && Tap(got->Bind()->Btn.Get()))
            engine::Log::Info("game: mouse driver: taking the buff");
        return true;
    }
    if (auto* won = ShownView<UILuckyBuffGeted>(); won && won->Bind()) {
        // The card shows one of its two confirm buttons (the other is hidden by its canvas group).
        XUI_Button* confirm = won->Bind()->ExtraBuffBtn.Get();
        if (!confirm || !GameObjectTools::GetActiveState(confirm->CanvasGroup())) confirm = won->Bind()->Btn.Get();
        if (confirm && ++shownFrames_ >= kSettleFrames && Tap(confirm))
            engine::Log::Info("game: mouse driver: taking the wheel's buff");
        return true;
    }
    // The wheel's diamonds come in a one-button message.
    if (auto* prize = ShownView<UIDialog>(); prize && prize->Bind() && prize->Bind()->Sure) {
        if (++shownFrames_ >= kSettleFrames && Tap(prize->Bind()->Sure.Get()))
            engine::Log::Info("game: mouse driver: taking the wheel's diamonds");
        return true;
    }
    if (auto* wheel = ShownView<UILuckyZhuanPan>(); wheel && wheel->Bind()) {
        XUI_Button* spin = wheel->Bind()->Sure.Get();
        if (spin && spin->isEnable() && ++shownFrames_ >= kSettleFrames && Tap(spin))
            engine::Log::Info("game: mouse driver: spinning the wheel");
        return true;
    }
    if (auto* trial = ShownView<UITryWeapon>()) {
        for (const engine::Ref<UITryWeaponItemBind>& item : trial->Items())
            if (item && !item->IsAd() && item->Btn && item->GetGameObject()->ActiveInHierarchy()) {
                if (++shownFrames_ >= kSettleFrames && Tap(item->Btn.Get()))
                    engine::Log::Info("game: mouse driver: taking a trial gun");
                break;
            }
        return true;
    }
    // A lucky event: its first choice, then the button of the outcome it shows.
    if (auto* event = ShownView<UILuckyEvent>(); event && event->Bind()) {
        XUI_Button* next = runner::LuckyEventNextButton(*event->Bind());
        if (next && ++shownFrames_ >= kSettleFrames && Tap(next))
            engine::Log::Info("game: mouse driver: answering the lucky event");
        return true;
    }
    if (auto* offer = ShownView<UILuckyAd>(); offer && offer->Bind()) {
        XUI_Button* leave = offer->Bind()->IgnoreBtn ? offer->Bind()->IgnoreBtn.Get() : offer->Bind()->CloseBtn.Get();
        if (leave && ++shownFrames_ >= kSettleFrames && Tap(leave))
            engine::Log::Info("game: mouse driver: declining the offer");
        return true;
    }
    return false;
}

void MouseDriver::StepMission() {
    Mission* mission = Mission::ActiveMission();
    if (UiMissionDead* dead = runner::NewestShown<UiMissionDead>(); dead && dead->Bind() && dead->Bind()->BgBtn) {
        const float now = engine::Time::UnscaledTime();
        if (now - lastDeathTap_ >= 0.25f && Tap(dead->Bind()->BgBtn.Get())) {
            if (lastDeathTap_ < 0) engine::Log::Info("game: mouse driver: giving up on the death screen");
            lastDeathTap_ = now;
        }
        return;
    }
    if (UIMissionEnd* end = runner::NewestShown<UIMissionEnd>()) {
        if (!end->AnimDone() || !end->Bind() || !end->Bind()->BtnBack) {
            Lift();
            return;
        }
        if (!resultSeen_) {
            won_ = !mission->SucceededAt.empty();
            const Mission::MissionEndData& data = end->Data();
            std::vector<ItemIconData> rewards = data.NormalRewards;
            rewards.insert(rewards.end(), data.FirstRewards.begin(), data.FirstRewards.end());
            engine::Log::Infof("game: mouse driver: mission {} after wave {}", won_ ? "won" : "lost", data.WaveId);
            if (trace_) trace_->Result(won_, data.WaveId, rewards);
            resultSeen_ = true;
        }
        Tap(end->Bind()->BtnBack.Get());
        return;
    }
    // A guide step of the battle, when one shows.
    if (UIGuide::IsShow()) {
        StepScreens();
        return;
    }
    if (StepPanels()) return;
    // A paused battle with no view the driver knows to answer: named once, for whoever
    // teaches it the next one.
    if (engine::Time::TimeScale() > 0) {
        pausedFrames_ = 0;
    } else if (++pausedFrames_ == kStallFrames) {
        std::string open;
        for (const auto& [type, view] : XUI_Manager::InstDic)
            if (view && view->GetGameObject()->ActiveInHierarchy()) open += " " + view->GetGameObject()->Name();
        engine::Log::Warningf("game: mouse driver: the battle is paused with nothing to click; open views:{}", open);
    }
    Aim();
}

void MouseDriver::Aim() {
    engine::Transform* near = CameraMain::Near();
    // Between two strokes the finger stays up for a whole frame: the battle follows fingers
    // by their count, not their identity, so a finger pressed again in the frame after a lift
    // reads as one long drag from where the last stroke ended.
    if (upFrames_ > 0) {
        --upFrames_;
        return;
    }
    MonsterBase* enemy = near ? AimedEnemy(*near) : nullptr;
    // The view turns only in the fight camera (not while the hero runs to a cover).
    if (!enemy || !CameraMain::CanDrag()) {
        Lift();
        return;
    }
    const AimPoint aim = AimPointOf(*enemy);
    const engine::Vector2 error = AimError(*near, aim.at);
    // On target within half the shape's size as seen from the crosshair.
    const float onTarget = std::max(0.05f,
                                    std::atan2(aim.radius, (aim.at - near->Position()).Magnitude()) * kDegrees * 0.5f);
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (!dragging_) {
        // The stroke starts on the side away from where it goes, above the bottom controls
        // and where no widget takes it (a touch that starts on the HUD is the HUD's).
        const float u0 = error.x > onTarget ? 0.25f : error.x < -onTarget ? 0.75f : 0.5f;
        const float v0 = error.y > onTarget ? 0.45f : error.y < -onTarget ? 0.85f : 0.65f;
        bool free = false;
        for (float dv = 0; dv < 0.2f && !free; dv += 0.05f)
            for (float du = 0; du < 0.3f && !free; du += 0.05f)
                for (const engine::Vector2 at :
                     {engine::Vector2{u0 + du, v0 + dv}, engine::Vector2{u0 - du, v0 - dv}}) {
                    finger_ = {w * at.x, h * at.y};
                    free = XUI_Manager::GetRayCastResult(finger_).empty();
                    if (free) break;
                }
        if (!free) return;
        window_.PostMouseMotion(finger_.x, finger_.y, 0);
        window_.PostMouseButton(true, engine::desktop::DesktopWindow::LeftButton, finger_.x, finger_.y);
        dragging_ = true;
        strokeFrames_ = 0;
        return;
    }
    // The battle takes a finger's first movement and the frame after it as no turn: a stroke
    // begins with a nudge and a rest, and turns from its third frame on.
    if (strokeFrames_ < 2) {
        if (strokeFrames_++ == 0) {
            finger_.x += 1;
            window_.PostMouseMotion(finger_.x, finger_.y, engine::desktop::DesktopWindow::LeftHeld);
        }
        return;
    }
    // On target the finger rests: the hero fires by itself while the crosshair finds one.
    if (std::fabs(error.x) < onTarget && std::fabs(error.y) < onTarget) return;
    const engine::Vector2 move{StrokePixels(error.x, false), StrokePixels(error.y, true)};
    const engine::Vector2 next = finger_ + move;
    // Near the battle screen's edges the finger lifts, to come down again on the other side.
    if (next.x < w * 0.05f || next.x > w * 0.95f || next.y < h * 0.36f || next.y > h * 0.95f) {
        Lift();
        return;
    }
    finger_ = next;
    window_.PostMouseMotion(finger_.x, finger_.y, engine::desktop::DesktopWindow::LeftHeld);
}
