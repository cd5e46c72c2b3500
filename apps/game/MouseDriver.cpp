#include "apps/game/MouseDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "apps/game/GameTrace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/combat/creatures/Creature.h"
#include "game/missions/Mission.h"
#include "game/presentation/CameraMain.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UiMissionDead.h"

namespace {

constexpr int kSettleFrames = 20;
constexpr int kCooldownFrames = 10;
// The largest finger move of one frame, in screen pixels.
constexpr float kMaxMove = 40;

template <class T>
T* OpenView() {
    std::vector<T*> views = engine::GameObject::FindObjectsOfType<T>(false);
    return views.empty() ? nullptr : views.back();
}

bool InMainCity() { return GameScene::ActiveScene() != nullptr && GameScene::ActiveScene() == Loader::MainCityRoot(); }

// The widget's centre on the screen (overlay canvases lay out in screen pixels, camera
// canvases through their camera); false without a rect.
bool ScreenPoint(engine::Component* widget, engine::Vector3& out) {
    engine::RectTransform* rect = widget ? widget->GetTransform()->As<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? rect->GetGameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!rect || !canvas) return false;
    const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Camera* camera = canvas->EventCamera();
    out = camera ? camera->WorldToScreenPoint(centre) : centre;
    return true;
}

// The nearest live enemy's chest, or null.
Creature* NearestEnemy(const engine::Vector3& from) {
    Creature* best = nullptr;
    float bestDistance = 0;
    Creature::EntitySet.ForEach([&](Creature* c) {
        if (c->TeamType == TeamType::Self || !c->GetGameObject()->ActiveInHierarchy() || c->InDie()) return;
        const float d = (c->GetTransform()->Position() - from).Magnitude();
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    });
    return best;
}

}  // namespace

MouseDriver::MouseDriver(engine::desktop::DesktopWindow& window, GameTrace* trace) : window_(window), trace_(trace) {}

bool MouseDriver::Tap(engine::Component* widget) {
    engine::Vector3 at;
    if (!ScreenPoint(widget, at)) {
        return false;
    }

    if (widget != lastTarget_ || (at - lastAt_).Magnitude() > 0.5f) {
        lastTarget_ = widget;
        lastAt_ = at;
        return false;
    }
    tapAt_ = {at.x, at.y};
    window_.PostMouseMotion(at.x, at.y, 0);
    window_.PostMouseButton(true, engine::desktop::DesktopWindow::LeftButton, at.x, at.y);
    tapDown_ = true;
    lastTarget_ = nullptr;
    shownFrames_ = 0;
    return true;
}

void MouseDriver::Lift() {
    if (!dragging_) return;
    window_.PostMouseButton(false, engine::desktop::DesktopWindow::LeftButton, finger_.x, finger_.y);
    dragging_ = false;
}

void MouseDriver::Step() {
    if (done_) return;
    if (tapDown_) {
        window_.PostMouseButton(false, engine::desktop::DesktopWindow::LeftButton, tapAt_.x, tapAt_.y);
        tapDown_ = false;
        cooldown_ = kCooldownFrames;
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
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
    // The first-game story: a click per part, then the closing one.
    if (UIFirstGameGuide* story = OpenView<UIFirstGameGuide>();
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
        if (++shownFrames_ >= kSettleFrames && Tap(start->Bind()->BtnBg.Get()))
            engine::Log::Info("game: mouse driver: clicking the start screen");
        return true;
    }
    shownFrames_ = 0;
    return false;
}

void MouseDriver::StepMission() {
    Mission* mission = Mission::ActiveMission();
    if (UiMissionDead* dead = OpenView<UiMissionDead>(); dead && dead->Bind() && dead->Bind()->BgBtn) {
        Lift();
        const float now = engine::Time::UnscaledTime();
        if (now - lastDeathTap_ >= 0.25f && Tap(dead->Bind()->BgBtn.Get())) {
            if (lastDeathTap_ < 0) engine::Log::Info("game: mouse driver: giving up on the death screen");
            lastDeathTap_ = now;
        }
        return;
    }
    if (UIMissionEnd* end = OpenView<UIMissionEnd>()) {
        Lift();
        if (!end->AnimDone() || !end->Bind() || !end->Bind()->BtnBack) return;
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
        Lift();
        StepScreens();
        return;
    }
    Aim();
}

void MouseDriver::Aim() {
    engine::Transform* near = CameraMain::Near();
    if (!near) return;
    const engine::Vector3 origin = near->Position();
    Creature* enemy = NearestEnemy(origin);
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (!dragging_) {
        // The finger comes down above the bottom controls where no widget takes it (a
        // touch that starts on the HUD is the HUD's, not the view's).
        engine::EventSystem* events = engine::EventSystem::Current();
        bool free = false;
        for (float v = 0.6f; v < 0.86f && !free; v += 0.05f)
            for (float u = 0.5f, step = 0.05f; u > 0.15f && u < 0.85f && !free; u += step, step = -step * 1.5f) {
                finger_ = {w * u, h * v};
                free = !events || !events->RaycastTop(finger_).IsValid();
            }
        if (!free) return;
        window_.PostMouseMotion(finger_.x, finger_.y, 0);
        window_.PostMouseButton(true, engine::desktop::DesktopWindow::LeftButton, finger_.x, finger_.y);
        dragging_ = true;
        return;
    }
    if (!enemy) return;
    // The aim error as angles (degrees) off the crosshair's line: right and up positive.
    const engine::Vector3 target = enemy->GetTransform()->Position() + engine::Vector3{0, 1.1f, 0};
    const engine::Vector3 local = engine::Quaternion::Inverse(near->Rotation()) * (target - origin);
    const engine::Vector2 error{std::atan2(local.x, local.z) * 57.2958f, std::atan2(local.y, local.z) * 57.2958f};
    const engine::Vector2 move{std::clamp(error.x * 4, -kMaxMove, kMaxMove),
                               std::clamp(error.y * 4, -kMaxMove, kMaxMove)};
    engine::Vector2 next = finger_ + move;
    // Near the battle screen's edges the finger lifts and comes down again in the middle.
    if (next.x < w * 0.1f || next.x > w * 0.9f || next.y < h * 0.4f || next.y > h * 0.9f) {
        Lift();
        return;
    }
    finger_ = next;
    window_.PostMouseMotion(finger_.x, finger_.y, engine::desktop::DesktopWindow::LeftHeld);
}
