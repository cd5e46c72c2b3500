#include "apps/game/ScreenshotShooter.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Paths.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/missions/Mission.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiMainCityView.h"

namespace {

using At = GameArgs::ScreenshotAt;
using nlohmann::json;

// Frames a point must hold before the shot: tweens and fades of the screen are done.
constexpr long SettleFrames = 60;

std::string NameOf(const engine::GameObject* go) { return go ? go->Name() : std::string(); }

// The rect's corners in screen pixels (origin bottom-left).
engine::Rect ScreenRect(const engine::RectTransform& rt) {
    const engine::Rect r = rt.GetRect();
    const engine::Vector3 a = rt.TransformPoint({r.x, r.y, 0});
    const engine::Vector3 b = rt.TransformPoint({r.x + r.width, r.y + r.height, 0});
    return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

json Colour(const engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// A widget's probe: its rect, a point in it, and what the raycast and the drawing find
// on top there. With `own` the point is one where the widget itself is drawn on top,
// when there is one along its middle.
json Probe(const std::string& name, const engine::RectTransform& rt, const engine::desktop::DrawList& drawn, bool own) {
    const engine::Rect r = ScreenRect(rt);
    engine::Vector2 p = r.Center();
    if (own) {
        const auto* self = rt.GetGameObject()->GetComponent<engine::Graphic>();
        for (int i = 1; i < 64; ++i) {
            const engine::Vector2 q{r.x + r.width * static_cast<float>(i) / 64.0f, r.y + r.height / 2};
            if (self && drawn.TopAt(q) == self) {
                p = q;
                break;
            }
        }
    }
    json probe{
        {"name", name}, {"rect", json::array({r.x, r.y, r.width, r.height})}, {"point", json::array({p.x, p.y})}};
    if (engine::EventSystem* es = engine::EventSystem::Current()) {
        const engine::RaycastResult hit = es->RaycastTop(p);
        probe["raycastTop"] = hit.IsValid() ? NameOf(hit.GetGameObject()) : std::string();
        // A hit graphic that draws nothing (an invisible click blocker) is not checked.
        const auto* g = hit.IsValid() ? hit.GetGameObject()->GetComponent<engine::Graphic>() : nullptr;
        bool drawnHit = false;
        for (const engine::desktop::UiDraw& d : drawn.Draws())
            if (d.graphic == g && d.colorWrite) drawnHit = true;
        probe["raycastTopDrawn"] = drawnHit;
    }
    const engine::Graphic* target = drawn.TopAt(p, true);
    probe["drawnTop"] = target ? NameOf(target->GetGameObject()) : std::string();
    if (const engine::Graphic* top = drawn.TopAt(p)) {
        probe["topColor"] = Colour(top->EffectiveColor());
        probe["topIsPlainImage"] = top->As<engine::Image>() && !top->As<engine::Image>()->GetSprite();
    }
    if (const auto* text = rt.GetGameObject()->GetComponent<engine::Text>()) {
        const engine::Rect e = text->CachedTextGenerator().RectExtents();
        const engine::Vector3 a = rt.TransformPoint({e.x, e.y, 0});
        const engine::Vector3 b = rt.TransformPoint({e.x + e.width, e.y + e.height, 0});
        probe["text"] = text->GetText();
        probe["inkRect"] = json::array(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return probe;
}

json WorldProbe(const std::string& name, const engine::Vector3& world) {
    json probe{{"name", name}, {"world", json::array({world.x, world.y, world.z})}};
    if (engine::Camera* cam = engine::Camera::Main()) {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        probe["point"] = json::array({s.x, s.y});
        probe["depth"] = s.z;
    }
    return probe;
}

}  // namespace

ScreenshotShooter::ScreenshotShooter(const GameArgs& args, const engine::desktop::DesktopWindow* window)
    : at_(args.screenshotAt),
      atFrame_(args.screenshotFrame),
      tab_(args.screenshotTab),
      file_(args.screenshot),
      window_(window) {
    if (file_.empty()) file_ = engine::Paths::PersistentPath() + "/screenshot.png";
}

bool ScreenshotShooter::Ready() const {
    switch (at_) {
        case At::None: return false;
        case At::Frame: return frame_ >= atFrame_;
        case At::StartScreen: return UIStartGame::ShowCount > 0 && !UiLoadingView::IsShowing();
        case At::MainCity:
            return GameScene::ActiveScene() != nullptr && GameScene::ActiveScene() == Loader::MainCityRoot() &&
                   !UiLoadingView::IsShowing() && engine::GameObject::FindObjectOfType<UiMainCityViewBind>();
        case At::Mission: return Mission::ActiveMission() && Mission::InitFinish && !UiLoadingView::IsShowing();
    }
    return false;
}

bool ScreenshotShooter::Step() {
    if (!Active() || done_) return done_;
    ++frame_;
    settled_ = Ready() ? settled_ + 1 : 0;
    if (settled_ < (at_ == At::Frame ? 1 : SettleFrames)) return false;
    if (tab_ >= 0 && !tabTapped_) {
        if (finger_.Lift()) {
            tabTapped_ = true;
            settled_ = 0;
            return false;
        }
        auto* view = engine::GameObject::FindObjectOfType<UiMainCityViewBind>();
        const size_t i = static_cast<size_t>(tab_);
        if (view && i < view->BtnList.size() && view->BtnList[i] && view->BtnList[i]->Btn)
            finger_.Tap(view->BtnList[i]->Btn.Get());
        return false;
    }
    Shoot();
    done_ = true;
    return true;
}

void ScreenshotShooter::Shoot() {
    if (!window_ || !window_->SaveScreenshot(file_)) {
        failed_ = true;
        return;
    }
    const engine::desktop::DrawList& drawn = window_->Drawn();
    json probes = json::array();
    if (at_ == At::MainCity) {
        if (auto* view = engine::GameObject::FindObjectOfType<UiMainCityViewBind>()) {
            for (size_t i = 0; i < view->BtnList.size(); ++i) {
                const UiBottomBtnBind* btn = view->BtnList[i].Get();
                if (!btn) continue;
                const std::string n = std::to_string(i);
                if (const auto* rt = btn->RectTransform.Get())
                    probes.push_back(Probe("tab-button-" + n, *rt, drawn, false));
                if (const XUI_Text* label = btn->Text.Get())
                    if (auto* rt = label->GetTransform()->As<engine::RectTransform>())
                        probes.push_back(Probe("tab-label-" + n, *rt, drawn, false));
                // The bar is the buttons' common parent.
                if (i == 0 && btn->RectTransform.Get())
                    if (auto* bar = btn->RectTransform->GetTransform()->Parent())
                        if (auto* rt = bar->As<engine::RectTransform>())
                            probes.push_back(Probe("tab-bar", *rt, drawn, true));
            }
        }
    }
    if (at_ == At::MainCity || at_ == At::StartScreen) {
        // Every text drawn on top of its first character's cell, so its ink can be checked.
        size_t texts = 0;
        for (const engine::desktop::UiDraw& d : drawn.Draws()) {
            const auto* text = d.graphic->As<engine::Text>();
            if (d.kind != engine::desktop::UiDrawKind::Text || !text || d.quadCount == 0 || texts >= 24) continue;
            const engine::desktop::UiQuad& q = drawn.Quads()[d.firstQuad];
            const engine::Vector2 c = (q.position[0] + q.position[2]) * 0.5f;
            if (drawn.TopAt(c) != d.graphic || text->GetText().empty()) continue;
            if (auto* rt = text->GetTransform()->As<engine::RectTransform>()) {
                probes.push_back(Probe("text-" + NameOf(text->GetGameObject()), *rt, drawn, false));
                ++texts;
            }
        }
    }
    if (at_ == At::Mission) {
        if (engine::Component* hero = GamePlayer::ActiveCharacter())
            probes.push_back(WorldProbe("hero", hero->GetTransform()->Position() + engine::Vector3(0, 0.9f, 0)));
        if (engine::GameObject* cover = engine::GameObject::Find("Cover"))
            probes.push_back(WorldProbe("cover", cover->GetTransform()->Position()));
        if (engine::Camera* cam = engine::Camera::Main()) {
            const engine::Transform* t = cam->GetTransform();
            // Far ahead, four fifths of the way up the view.
            const float up = 500.0f * std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * 0.8f;
            probes.push_back(WorldProbe("sky", t->Position() + t->Forward() * 500.0f + t->Up() * up));
        }
    }
    const json out{{"point", at_ == At::StartScreen ? "start-screen"
                             : at_ == At::MainCity  ? "main-city"
                             : at_ == At::Mission   ? "mission"
                                                    : "frame"},
                   {"frame", engine::Time::FrameCount()},
                   {"screen", json::array({engine::Screen::Width(), engine::Screen::Height()})},
                   {"probes", probes}};
    std::string jsonFile = file_;
    if (const size_t dot = jsonFile.rfind('.');
        dot != std::string::npos && jsonFile.find('/', dot) == std::string::npos)
        jsonFile.resize(dot);
    jsonFile += ".json";
    std::ofstream f(jsonFile);
    f << out.dump(2) << "\n";
    if (!f) {
        engine::Log::Errorf("game: cannot write {}", jsonFile);
        failed_ = true;
        return;
    }
    engine::Log::Infof("game: screenshot {} with {} probes in {}", file_, probes.size(), jsonFile);
}
