#include "apps/game/PersonDriver.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/WorldList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::desktop::DesktopWindow;

constexpr int kSettleFrames = 12;
// A finger moves at most this far in a frame.
constexpr float kMaxStep = 25;
// Firing at an enemy this long without a flash: something stands in the way.
constexpr int kNoFlashFrames = 60;
constexpr int kLeaveAloneFrames = 240;

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

float Clamp(float v, float limit) { return std::clamp(v, -limit, limit); }

}  // namespace

DrawnTeam TeamByColor(const engine::Color& c) {
    if (std::min({c.r, c.g, c.b}) > 0.55f) return DrawnTeam::Flash;
    if (c.b > c.r && c.b > c.g) return DrawnTeam::Hero;
    if (c.r > c.g + 0.3f) return DrawnTeam::Enemy;
    return DrawnTeam::Other;
}

DrawnScreen DrawnScreen::Read(const engine::desktop::DrawList& ui, const engine::desktop::WorldList& world,
                              Vector2 size) {
    DrawnScreen screen;
    screen.size = size;
    // A graphic drawn last frame may be gone by now: only the live ones are asked their names.
    std::unordered_set<const engine::Graphic*> live;
    for (const engine::Graphic* g : engine::GameObject::FindObjectsOfType<engine::Graphic>(false)) live.insert(g);
    const auto& quads = ui.Quads();
    const auto& glyphs = ui.Glyphs();
    for (const engine::desktop::UiDraw& d : ui.Draws()) {
        if (!d.graphic || !live.contains(d.graphic) || d.quadCount == 0 ||
            d.kind == engine::desktop::UiDrawKind::MaskPush || d.kind == engine::desktop::UiDrawKind::MaskPop ||
            !d.colorWrite)
            continue;
        DrawnWidget w;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (uint32_t q = d.firstQuad; q < d.firstQuad + d.quadCount && q < quads.size(); ++q) {
            for (const Vector2& p : quads[q].position) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            if (d.kind == engine::desktop::UiDrawKind::Text && q < glyphs.size() && glyphs[q].codePoint != 0 &&
                glyphs[q].kind == engine::TextCharKind::Glyph)
                engine::utf8::Append(w.text, glyphs[q].codePoint);
        }
        if (x1 < x0) continue;
        w.rect = Rect::MinMaxRect(x0, y0, x1, y1);
        const engine::GameObject* go = d.graphic->GetGameObject();
        w.name = go->Name();
        if (const engine::Transform* parent = go->GetTransform()->Parent()) w.parent = parent->GetGameObject()->Name();
        w.touch = d.graphic->raycastTarget;
        screen.widgets.push_back(std::move(w));
    }
    // What a touch at a widget's centre reaches: the last drawn widget there that takes touches.
    for (DrawnWidget& w : screen.widgets) {
        const Vector2 at = Centre(w.rect);
        const DrawnWidget* top = nullptr;
        for (const DrawnWidget& other : screen.widgets)
            if (other.touch && other.rect.Contains(at)) top = &other;
        w.reached = top != nullptr && (top == &w || !w.touch);
    }
    for (const engine::desktop::WorldFigure& f : world.Figures())
        screen.figures.push_back({f.root, f.color, f.rect, f.largest});
    // The crosshair: the meshes drawn over the scene, where their camera puts them.
    float sx = 0, sy = 0;
    int n = 0;
    for (const engine::desktop::WorldSolid& s : world.Solids()) {
        if (!s.overlay) continue;
        for (auto it = world.Passes().rbegin(); it != world.Passes().rend(); ++it) {
            const engine::desktop::WorldPass& pass = *it;
            if (!pass.Sees(s.layer)) continue;
            const engine::Vector3 at = s.model.MultiplyPoint3x4(engine::Vector3::Zero);
            const engine::Vector4 p = pass.projection * pass.view * engine::Vector4(at.x, at.y, at.z, 1.0f);
            if (p.w > 1e-4f) {
                sx += pass.pixelRect.x + (p.x / p.w + 1) * 0.5f * pass.pixelRect.width;
                sy += pass.pixelRect.y + (p.y / p.w + 1) * 0.5f * pass.pixelRect.height;
                ++n;
            }
            break;
        }
    }
    screen.crosshairDrawn = n > 0;
    screen.crosshair = n > 0 ? Vector2{sx / static_cast<float>(n), sy / static_cast<float>(n)} : size * 0.5f;
    return screen;
}

const DrawnWidget* DrawnScreen::Find(const std::string& name, const std::string& parent) const {
    for (const DrawnWidget& w : widgets)
        if (w.reached && w.name == name && (parent.empty() || w.parent == parent)) return &w;
    return nullptr;
}

const DrawnWidget* DrawnScreen::FindText(const std::string& text) const {
    for (const DrawnWidget& w : widgets)
        if (w.reached && w.text == text) return &w;
    return nullptr;
}

bool DrawnScreen::Shows(const std::string& name) const {
    return std::any_of(widgets.begin(), widgets.end(), [&](const DrawnWidget& w) { return w.name == name; });
}

PersonDriver::PersonDriver(DesktopWindow& window) : window_(window), click_(window) {}

bool PersonDriver::TapAt(const Rect& rect, const char* what) {
    if (dragging_) {
        Lift();
        return false;
    }
    // The target must stand still (not slide in with its page) for a few frames.
    if (rect != lastTarget_ || lastWhat_ != what) {
        lastTarget_ = rect;
        lastWhat_ = what;
        stillFrames_ = 0;
        return false;
    }
    if (++stillFrames_ < kSettleFrames) return false;
    const Vector2 at = Centre(rect);
    click_.Press(at);
    stillFrames_ = 0;
    engine::Log::Infof("game: person driver: tapping {}", what);
    return true;
}

void PersonDriver::Lift() {
    if (!dragging_) return;
    window_.PostMouseButton(false, DesktopWindow::LeftButton, finger_.x, finger_.y);
    dragging_ = false;
    upFrames_ = 1;
}

void PersonDriver::Move(Vector2 to) {
    finger_ = to;
    window_.PostMouseMotion(finger_.x, finger_.y, DesktopWindow::LeftHeld);
}

void PersonDriver::Step() {
    if (done_) return;
    ++frame_;
    resultTapped_ = false;
    if (click_.Busy()) return;
    const DrawnScreen screen = DrawnScreen::Read(
        window_.Drawn(), window_.World(),
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    if (StepScreens(screen)) {
        idleFrames_ = 0;
        return;
    }
    // In a fight: the crosshair shows, or the hero does (drawn white while it flashes from a hit).
    const bool battle = screen.crosshairDrawn ||
                        std::any_of(screen.figures.begin(), screen.figures.end(), [](const DrawnScreen::Figure& f) {
                            return TeamByColor(f.color) == DrawnTeam::Hero;
                        });
    if (battle) {
        missionSeen_ = true;
        Aim(screen);
        return;
    }
    Lift();
    // Nothing it knows to answer: what shows is named once, for whoever teaches it more.
    if (++idleFrames_ == 300) {
        std::string shown;
        for (const DrawnWidget& w : screen.widgets)
            if (w.reached) shown += " " + w.parent + "/" + w.name + (w.text.empty() ? "" : "'" + w.text + "'");
        engine::Log::Warningf("game: person driver: nothing to answer; drawn:{}", shown);
    }
}

bool PersonDriver::StepScreens(const DrawnScreen& s) {
    // Back in the main city after the result: done.
    if (resultSeen_ && s.Find("BtnFight")) {
        engine::Log::Info("game: person driver: back in the main city");
        done_ = true;
        return true;
    }
    // A message's OK (the server out of reach, a prize).
    if (const DrawnWidget* ok = s.FindText("OK")) {
        TapAt(ok->rect, "OK");
        return true;
    }
    // The result: its Back.
    if (const DrawnWidget* back = s.Find("BtnBack"); back && missionSeen_) {
        if (TapAt(back->rect, "the result's Back")) {
            resultSeen_ = true;
            resultTapped_ = true;
        }
        return true;
    }
    // The death screen: given up by a tap above its offer.
    if (const DrawnWidget* bg = s.Find("BgBtn", "UiMissionDeadView")) {
        const Rect upper{bg->rect.x, bg->rect.y + bg->rect.height * 0.6f, bg->rect.width, bg->rect.height * 0.3f};
        TapAt(upper, "the death screen");
        return true;
    }
    // A forced guide step: where its finger points, else its dialog.
    if (s.Shows("Finger")) {
        for (const DrawnWidget& w : s.widgets)
            if (w.name == "Finger" && w.parent == "UIGuide") {
                TapAt(w.rect, "where the guide points");
                return true;
            }
    }
    if (const DrawnWidget* dialog = s.Find("DialogButton")) {
        TapAt(dialog->rect, "the guide's dialog");
        return true;
    }
    // The story: a tap anywhere.
    if (const DrawnWidget* bg = s.Find("Bg", "UIFirstGameGuide")) {
        TapAt(bg->rect, "the story");
        return true;
    }
    // The street's first-visit talk.
    if (const DrawnWidget* talk = s.Find("TalkText", "TalkTrans")) {
        TapAt(talk->rect, "the street's talk");
        return true;
    }
    // Between waves: the first buff card, the low-health offer let go, the wheel spun, a
    // trial gun taken, a lucky event's first choice and then its outcome's button.
    if (const DrawnWidget* card = s.Find("Item0", "UIRougeLikeBuffPanel")) {
        TapAt(card->rect, "a buff");
        return true;
    }
    for (const char* name : {"ExtraBuffBtn", "NoramlItem"})
        if (const DrawnWidget* take = s.Find(name)) {
            TapAt(take->rect, "the buff got");
            return true;
        }
    if (const DrawnWidget* leave = s.FindText("Give Up")) {
        TapAt(leave->rect, "Give Up");
        return true;
    }
    if (const DrawnWidget* spin = s.Find("Sure", "UILuckyZhuanPan")) {
        TapAt(spin->rect, "the wheel's spin");
        return true;
    }
    if (const DrawnWidget* gun = s.Find("Btn", "RewardIcon")) {
        TapAt(gun->rect, "a trial gun");
        return true;
    }
    for (const char* name : {"BtnA", "LeaveBtn", "GetBuffBtn", "AcceptBtn", "ConfirmBtn"})
        if (const DrawnWidget* answer = s.Find(name)) {
            TapAt(answer->rect, "the lucky event");
            return true;
        }
    // The start screen: a few keys typed first, as a restless player would, then a tap.
    if (const DrawnWidget* start = s.Find("BtnBg")) {
        if (!typed_) typed_ = window_.PostText("新兵") && window_.PostText("a");
        TapAt(start->rect, "the start screen");
        return true;
    }
    return false;
}

void PersonDriver::Aim(const DrawnScreen& s) {
    if (upFrames_ > 0) {
        --upFrames_;
        return;
    }
    // The enemy to shoot: the one aimed at while it shows, else the drawn one nearest the
    // crosshair (one left alone last).
    const DrawnScreen::Figure* enemy = nullptr;
    float best = 0;
    const Rect view{0, 0, s.size.x, s.size.y};
    for (const DrawnScreen::Figure& f : s.figures) {
        const DrawnTeam team = TeamByColor(f.color);
        if (team != DrawnTeam::Enemy && !(team == DrawnTeam::Flash && f.who == target_)) continue;
        // Only what shows: a figure projected off the screen is not seen.
        if (!view.Contains(Centre(f.body))) continue;
        const auto alone = leftAlone_.find(f.who);
        float score = (Centre(f.body) - s.crosshair).Magnitude();
        if (alone != leftAlone_.end() && alone->second > frame_) score += 1e5f;
        if (f.who == target_) score -= 200;
        if (!enemy || score < best) {
            enemy = &f;
            best = score;
        }
    }
    if (!enemy) {
        // None in front: turn to look for them, as a player would, the way the edge arrows
        // (which point at the enemies off the screen) showed when the search began, and
        // keep turning that way: the arrows swap sides as the view swings past them.
        target_ = nullptr;
        Vector2 sum;
        int arrows = 0;
        for (const DrawnWidget& w : s.widgets)
            if (w.parent.find("MonsterArrow") != std::string::npos && view.Contains(Centre(w.rect))) {
                sum += Centre(w.rect);
                ++arrows;
            }
        const Vector2 toward = arrows > 0 ? sum / static_cast<float>(arrows) - s.crosshair : Vector2{};
        if (!searching_) {
            searching_ = true;
            searchRight_ = arrows == 0 || toward.x >= 0;
        }
        // Level with the arrows while turning; a stroke's length of turn otherwise.
        const float up = Clamp(toward.y, s.size.y * 0.1f);
        Stroke(s, {(searchRight_ ? 1.0f : -1.0f) * s.size.x * 0.3f, up}, false);
        return;
    }
    searching_ = false;
    if (enemy->who != target_) {
        target_ = enemy->who;
        onTargetFrames_ = 0;
        aimPoint_ = headFirst_ ? 1 : 0;
        pointsTried_ = 1;
    }
    const Rect& body = enemy->body;
    Vector2 aim = Centre(body);
    // How far off the aim point still hits: most of the body's half width, or, higher up,
    // well inside the head (about a quarter of the body's width across).
    Vector2 slack{body.width * 0.4f, body.height * 0.35f};
    if (aimPoint_ == 1) {
        aim.y = enemy->rect.YMax() - std::min(enemy->rect.height * 0.12f, body.height * 0.25f);
        slack = {body.width * 0.12f, body.height * 0.1f};
    }
    // A head marker drawn on it says where to shoot; the head is about a third of the
    // marker's frame across. Of two markers on one figure (an enemy behind it) the larger,
    // the nearer one, is the figure's own.
    const DrawnWidget* marker = nullptr;
    for (const DrawnWidget& w : s.widgets)
        if (w.name == "AimIcon" && enemy->rect.Contains(Centre(w.rect)) &&
            (!marker || w.rect.width > marker->rect.width))
            marker = &w;
    if (marker) {
        aim = Centre(marker->rect);
        aimPoint_ = 1;
        slack = {marker->rect.width * 0.12f, marker->rect.height * 0.12f};
    }
    const Vector2 error = aim - s.crosshair;
    // On target: the aim point within its slack.
    const bool on = std::fabs(error.x) < std::max(3.0f, slack.x) && std::fabs(error.y) < std::max(3.0f, slack.y);
    if (TeamByColor(enemy->color) == DrawnTeam::Flash) {
        // A hit seen: where it landed is where the next enemy is aimed at first.
        onTargetFrames_ = 0;
        if (on) headFirst_ = aimPoint_ == 1;
    } else if (on && dragging_) {
        ++onTargetFrames_;
    }
    if (onTargetFrames_ > kNoFlashFrames) {
        // Fired at without a hit seen: the other point (higher up, over a cover, or the
        // body), then another enemy for a while.
        onTargetFrames_ = 0;
        if (pointsTried_++ < 2) {
            aimPoint_ = 1 - aimPoint_;
        } else {
            leftAlone_[target_] = frame_ + kLeaveAloneFrames;
            target_ = nullptr;
        }
        return;
    }
    Stroke(s, error, on);
}

void PersonDriver::Stroke(const DrawnScreen& s, Vector2 error, bool on) {
    const float w = s.size.x, h = s.size.y;
    if (!dragging_) {
        // The stroke starts on the side away from where it goes, where no widget takes it
        // (a touch that starts on the HUD is the HUD's).
        const float u0 = error.x > 0 ? 0.3f : error.x < 0 ? 0.7f : 0.5f;
        const float v0 = error.y > 0 ? 0.45f : 0.7f;
        for (float dv = 0; dv < 0.2f; dv += 0.05f)
            for (float du = 0; du < 0.3f; du += 0.05f)
                for (const Vector2 at : {Vector2{u0 + du, v0 + dv}, Vector2{u0 - du, v0 - dv}}) {
                    const Vector2 p{w * at.x, h * at.y};
                    const bool free = std::none_of(s.widgets.begin(), s.widgets.end(), [&](const DrawnWidget& x) {
                        return x.reached && x.rect.Contains(p) && x.rect.width < w * 0.9f;
                    });
                    if (!free) continue;
                    finger_ = p;
                    window_.PostMouseMotion(p.x, p.y, 0);
                    window_.PostMouseButton(true, DesktopWindow::LeftButton, p.x, p.y);
                    dragging_ = true;
                    strokeFrames_ = 0;
                    return;
                }
        return;
    }
    // The battle takes a finger's first movement and the frame after it as no turn: a stroke
    // begins with a nudge and a rest.
    if (strokeFrames_ < 2) {
        if (strokeFrames_++ == 0) Move(finger_ + Vector2{1, 0});
        return;
    }
    // On target the finger rests, held down: the hero fires.
    if (on) return;
    // About a third of the error a frame (the view moves about twice as far on the screen as
    // the finger), at least a few pixels (small moves turn the view less than in proportion)
    // and at most a stroke's step.
    const auto along = [](float e) {
        const float v = e * 0.35f;
        return Clamp(std::fabs(v) < 3 && std::fabs(e) > 1 ? std::copysign(3.0f, e) : v, kMaxStep);
    };
    const Vector2 step{along(error.x), along(error.y)};
    const Vector2 next = finger_ + step;
    if (next.x < w * 0.05f || next.x > w * 0.95f || next.y < h * 0.3f || next.y > h * 0.9f) {
        Lift();
        return;
    }
    Move(next);
}
