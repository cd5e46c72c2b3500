#include "apps/game/ScreenshotShooter.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/game/GamePainters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/WorldList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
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
#include "game/combat/creatures/Creature.h"
#include "game/kernel/Layers.h"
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
    const engine::Graphic* raycastGraphic = nullptr;
    if (engine::EventSystem* es = engine::EventSystem::Current()) {
        const engine::RaycastResult hit = es->RaycastTop(p);
        probe["raycastTop"] = hit.IsValid() ? NameOf(hit.GetGameObject()) : std::string();
        // A hit graphic that draws nothing (an invisible click blocker) is not checked.
        const auto* g = hit.IsValid() ? hit.GetGameObject()->GetComponent<engine::Graphic>() : nullptr;
        raycastGraphic = g;
        bool drawnHit = false;
        for (const engine::desktop::UiDraw& d : drawn.Draws())
            if (d.graphic == g && d.colorWrite) drawnHit = true;
        probe["raycastTopDrawn"] = drawnHit;
    }
    const engine::Graphic* target = drawn.TopAt(p, true);
    probe["drawnTop"] = target ? NameOf(target->GetGameObject()) : std::string();
    // The colour expected there is the one of the graphic the event system finds on top,
    // not of what the draw list put there (which the pixels show either way), when nothing
    // that takes no touches is drawn over it.
    const engine::Graphic* top = drawn.TopAt(p);
    if (top && top == raycastGraphic) {
        probe["topColor"] = Colour(raycastGraphic->EffectiveColor());
        probe["topIsPlainImage"] = raycastGraphic->As<engine::Image>() &&
                                   !raycastGraphic->As<engine::Image>()->GetSprite();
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

// What the main camera's ray through a screen point meets first (triggers aside); null
// for nothing within its far plane.
const engine::Collider* FirstHit(const engine::Camera& cam, const engine::Vector3& screen) {
    const engine::Ray ray = cam.ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, &hit, cam.farClipPlane, engine::Layers::AllLayers,
                                  engine::QueryTriggers::Ignore))
        return nullptr;
    return hit.collider;
}

bool OnScreen(const engine::Vector3& s) {
    return s.z > 0 && s.x >= 1 && s.y >= 1 && s.x < engine::Screen::Width() - 1 && s.y < engine::Screen::Height() - 1;
}

// A probe on a drawn solid: the first of its candidate points that is on the screen, under
// no UI, and where the main camera's ray meets one of `owned` colliders first. It carries
// the colour the solid should be drawn in (lit, the pixel is a shade of it): `expected`,
// not the colour the 3D view's list holds. Null when no point qualifies.
json SolidProbe(const std::string& name, const std::vector<const engine::desktop::WorldSolid*>& solids,
                const std::function<bool(const engine::Collider*)>& owned, const engine::desktop::DrawList& drawn,
                const engine::Color& expected) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return nullptr;
    for (const engine::desktop::WorldSolid* solid : solids) {
        engine::Vector3 centre = solid->a;
        if (solid->shape == engine::desktop::SolidShape::Box || solid->shape == engine::desktop::SolidShape::Mesh)
            centre = solid->model.GetPosition();
        else if (solid->shape == engine::desktop::SolidShape::Capsule) centre = (solid->a + solid->b) * 0.5f;
        const engine::Vector3 s = cam->WorldToScreenPoint(centre);
        if (!OnScreen(s) || drawn.TopAt({s.x, s.y})) continue;
        const engine::Collider* hit = FirstHit(*cam, s);
        if (!hit || !owned(hit)) continue;
        json probe = WorldProbe(name, centre);
        probe["solid"] = NameOf(solid->object);
        probe["hit"] = NameOf(hit->GetGameObject());
        probe["shadeOf"] = Colour(expected);
        return probe;
    }
    return nullptr;
}

// The hero: the active character, else the first live creature of the player's side.
Creature* Hero() {
    if (Creature* c = GamePlayer::ActiveCharacter()) return c;
    return Creature::EntitySet.FindOne([](Creature* c) {
        return c->CreatureType == CreatureType::Character && c->TeamType == TeamType::Self &&
               c->GetGameObject()->ActiveInHierarchy();
    });
}

bool Under(const engine::GameObject* go, const engine::Transform* root) {
    for (const engine::Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
        if (t == root) return true;
    return false;
}

// The mission's world probes: the hero, a cover and the sky.
void MissionProbes(const engine::desktop::DesktopWindow& window, json& probes) {
    const engine::desktop::DrawList& drawn = window.Drawn();
    const engine::desktop::WorldList& world = window.World();
    if (Creature* hero = Hero()) {
        std::vector<const engine::desktop::WorldSolid*> own;
        for (const engine::desktop::WorldSolid& s : world.Solids())
            if (!s.wire && Under(s.object, hero->GetTransform())) own.push_back(&s);
        const engine::Transform* root = hero->GetTransform();
        json probe = SolidProbe(
            "hero", own, [&](const engine::Collider* c) { return Under(c->GetGameObject(), root); }, drawn,
            GamePainters::TeamColor(hero->TeamType));
        if (!probe.is_null()) probes.push_back(probe);
        else engine::Log::Warning("game: no point of the hero is in sight for its probe");
    } else {
        engine::Log::Warning("game: no hero for its probe");
    }
    // Covers: solids on the cover layers, or whose parent holds a cover trigger; the
    // ray must meet a collider under the same parent (the cover's pieces).
    std::vector<const engine::desktop::WorldSolid*> covers;
    for (const engine::desktop::WorldSolid& s : world.Solids()) {
        if (s.wire || !s.object) continue;
        const int layer = s.object->Layer();
        if (layer == Layers::CoverChr || layer == Layers::CoverMonster || s.object->Name() == "SingleMesh")
            covers.push_back(&s);
    }
    json cover;
    for (const engine::desktop::WorldSolid* s : covers) {
        const engine::Transform* parent = s->object->GetTransform()->Parent();
        const engine::Transform* group = parent ? parent : s->object->GetTransform();
        // A cover is grey-box: its renderer's colour, else its layer's.
        engine::Color colour = engine::desktop::WorldPainters::LayerColor(s->object->Layer());
        const auto* renderer = s->object->GetComponent<engine::Renderer>();
        if (const auto material = renderer ? renderer->SharedMaterial() : nullptr;
            material && material->HasProperty("_Color"))
            colour = material->GetColor("_Color");
        cover = SolidProbe(
            "cover", {s}, [&](const engine::Collider* c) { return Under(c->GetGameObject(), group); }, drawn, colour);
        if (!cover.is_null()) break;
    }
    if (!cover.is_null()) probes.push_back(cover);
    else engine::Log::Warning("game: no cover is in sight for its probe");
    // The sky: a point of the upper screen under no UI where the main camera's ray meets
    // nothing; it shows the gradient of the camera's clear.
    if (engine::Camera* cam = engine::Camera::Main()) {
        const engine::Rect r = cam->PixelRect();
        bool found = false;
        for (float v = 0.95f; v > 0.5f && !found; v -= 0.05f)
            for (float u = 0.1f; u < 0.95f && !found; u += 0.2f) {
                const engine::Vector3 s{r.x + r.width * u, r.y + r.height * v, 1};
                if (drawn.TopAt({s.x, s.y}) || FirstHit(*cam, s)) continue;
                json probe{{"name", "sky"}, {"point", json::array({s.x, s.y})}};
                if (cam->clearFlags == engine::CameraClearFlags::Skybox)
                    probe["color"] = Colour(engine::desktop::SkyColor(cam->backgroundColor, v));
                else
                    probe["color"] = Colour(
                        {cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1});
                probes.push_back(probe);
                found = true;
            }
        if (!found) engine::Log::Warning("game: no open sky for its probe");
    }
}

// Up to `limit` plain images drawn on top at their centre and taking touches (the HUD's
// buttons and bars): their colour and the raycast are checked there.
void WidgetProbes(const engine::desktop::DrawList& drawn, size_t limit, json& probes) {
    size_t n = 0;
    for (const engine::desktop::UiDraw& d : drawn.Draws()) {
        if (n >= limit) break;
        const auto* image = d.graphic ? d.graphic->As<engine::Image>() : nullptr;
        if (!image || d.kind != engine::desktop::UiDrawKind::Solid || !image->raycastTarget) continue;
        auto* rt = image->GetTransform()->As<engine::RectTransform>();
        if (!rt) continue;
        const engine::Vector2 c = ScreenRect(*rt).Center();
        if (!OnScreen({c.x, c.y, 1}) || drawn.TopAt(c) != image) continue;
        probes.push_back(Probe("widget-" + NameOf(image->GetGameObject()), *rt, drawn, false));
        ++n;
    }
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
    if (at_ == At::MainCity || at_ == At::StartScreen || at_ == At::Mission) {
        // Every text drawn on top of its first character's cell, so its ink can be checked.
        size_t texts = 0;
        for (const engine::desktop::UiDraw& d : drawn.Draws()) {
            const auto* text = d.graphic->As<engine::Text>();
            if (d.kind != engine::desktop::UiDrawKind::Text || !text || d.quadCount == 0 || texts >= 24) continue;
            const engine::desktop::UiQuad& q = drawn.Quads()[d.firstQuad];
            const engine::Vector2 c = (q.position[0] + q.position[2]) * 0.5f;
            if (!OnScreen({c.x, c.y, 1}) || drawn.TopAt(c) != d.graphic || text->GetText().empty()) continue;
            auto* rt = text->GetTransform()->As<engine::RectTransform>();
            // Its probe point (the rect's centre) is on the screen too.
            const engine::Vector2 centre = rt ? ScreenRect(*rt).Center() : engine::Vector2{};
            if (rt && OnScreen({centre.x, centre.y, 1})) {
                probes.push_back(Probe("text-" + NameOf(text->GetGameObject()), *rt, drawn, false));
                ++texts;
            }
        }
    }
    if (at_ == At::Mission) {
        WidgetProbes(drawn, 12, probes);
        MissionProbes(*window_, probes);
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
