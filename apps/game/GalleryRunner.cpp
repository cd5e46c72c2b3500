/*
 * Walks a fixed list of shots through the running game and writes a screenshot and a JSON
 * description of each. Shots builds the list, the constructor keeps the wanted group, and Step,
 * called once a frame, takes each shot through the stages Place, Page, Open, Settle and Close. The
 * sets of instance ids gathered on the way tell the page's own views from those to close again,
 * and which were already told to close. Write joins the picture with Probes, which reads the
 * window's draw list and the live objects. A failed shot marks the run as failed but does not stop
 * it.
 */
#include "apps/game/GalleryRunner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/game/RunnerScreens.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/GlyphCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/RechargeData.h"
#include "game/progress/EquipIconData.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/RankListItemData.h"
#include "game/progress/RankRewardData.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIMainCityEvent.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/tutorial/UIOperateGuide.h"
#include "game/tutorial/UIStreetMapBossGuide.h"
#include "game/ui/battle/UIBossWaveStart.h"
#include "game/ui/battle/UIHeadHitDie.h"
#include "game/ui/battle/UIMonsterInfoView.h"
#include "game/ui/battle/UIReloadAni.h"
#include "game/ui/battle/UISelfTalkTips.h"
#include "game/ui/battle/UIWaveEnd.h"
#include "game/ui/battle/UIWaveStart.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"
#include "game/ui/battle/UiQuickdrawTime.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UIDialogTop.h"
#include "game/ui/framework/UISelect.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_FullView.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/herogun/UIHeroReward.h"
#include "game/ui/herogun/UILevelChangedView.h"
#include "game/ui/herogun/UiGunLevelUp.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiHeroAbilityListView.h"
#include "game/ui/herogun/UiHeroInfo.h"
#include "game/ui/herogun/UiHeroLevelUp.h"
#include "game/ui/herogun/UiHeroSkinView.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UICommentView.h"
#include "game/ui/maincity/UIFeedbackView.h"
#include "game/ui/maincity/UIMailView.h"
#include "game/ui/maincity/UIMainBoxPreview.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UIStreetBoxPreview.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/modes/UIBoxShootEnd.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UIEndlessRewardView.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/ui/modes/UIPVPInvite.h"
#include "game/ui/modes/UIPVPRule.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UIRankRewardList.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/UiSeasonRankGet.h"
#include "game/ui/modes/UiSeasonRewardGet.h"
#include "game/ui/modes/UiSeasonTaskFinishTips.h"
#include "game/ui/modes/UiSeasonView.h"
#include "game/ui/panels/UIAdTryWeapon.h"
#include "game/ui/panels/UIEndlessBuffPanel.h"
#include "game/ui/panels/UIGameSettingView.h"
#include "game/ui/panels/UILuckyAd.h"
#include "game/ui/panels/UILuckyAngel.h"
#include "game/ui/panels/UILuckyBuffGeted.h"
#include "game/ui/panels/UILuckyDevil.h"
#include "game/ui/panels/UILuckyEvent.h"
#include "game/ui/panels/UILuckyZhuanPan.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionEndLink.h"
#include "game/ui/panels/UIMissionWin.h"
#include "game/ui/panels/UIPVPBuffPanel.h"
#include "game/ui/panels/UIPVPDeadView.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"
#include "game/ui/panels/UITryWeapon.h"
#include "game/ui/panels/UiMissionDead.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemInfo.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiShopSell.h"
#include "game/ui/shop/UiShopWindow.h"
#include "game/ui/shop/UiTimingBox.h"

namespace {

using nlohmann::json;
using Where = GalleryRunner::Where;

// Frames the place (city or mission) must hold before a shot's view is opened, and the
// view before its shot: tweens and fades are done.
constexpr long PlaceFrames = 12;
// A shot's settleMore is added on top of this, for views whose own animations run longer.
constexpr long SettleFrames = 24;
// Frames a view may take to open (its template loads a frame or two later).
constexpr long OpenFrames = 240;
// Frames a page or a mission may take to come.
constexpr long PlaceLimit = 3000;

// The screen size the shots are named for when they carry no suffix.
constexpr int32_t PhoneWidth = 1080, PhoneHeight = 1920;

// Indices into the main city view's BtnList, which Step uses to find the tab to tap. A shot with
// page -1 taps no tab.
constexpr int32_t StreetMapPage = 0, HeroPage = 1, FightPage = 2, GunPage = 3, ShopPage = 4;
// The street mission the battle's views are shot in: street 1's first, entered as a player enters it.
constexpr int32_t GalleryStreet = 1, GalleryStreetMission = 1, GalleryMission = 1;

// The registered class's view, opened bare as the manager opens it (for views whose own
// code opens them with no data of their own).
void ShowBare(const std::string& name) {
    // Looked up by name, since these views have no Show call here to go through. An unknown name
    // is logged and nothing opens, so the shot later fails in its Open stage by running out of
    // frames.
    const auto it = XUI_Manager::RegisteredUi.find(name);
    const engine::TypeInfo* type = it == XUI_Manager::RegisteredUi.end() ? nullptr : it->second.ResolveType();
    if (!type) {
        engine::Log::Errorf("gallery: {} is not a registered view", name);
        return;
    }
    XUI_Manager::Show(*type, nullptr);
}

std::string TypeName(const XUI_Instance& view) { return view.GetType().FullName(); }

// The rect's corners on the screen in pixels (origin bottom-left): an overlay canvas lays
// its widgets out in screen pixels, a camera canvas through its camera.
engine::Rect ScreenRect(const engine::RectTransform& rt) {
    // Gives the upright box around the four corners, so a rotated or mirrored widget still yields
    // a rect with positive width and height. Without an event camera the world corners are taken
    // as pixels already.
    const std::array<engine::Vector3, 4> corners = rt.GetWorldCorners();
    const engine::Canvas* canvas = rt.GetGameObject()->GetComponentInParent<engine::Canvas>();
    engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    // Seeds far outside any screen, so the first corner replaces all four values.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& c : corners) {
        const engine::Vector3 s = camera ? camera->WorldToScreenPoint(c) : c;
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

// Written as x, y, width, height with y counted from the bottom. Picture rows count from the top,
// so on a 1920 pixel high picture a rect with y 100 and height 50 covers the rows from 1770 to
// 1820.
json RectJson(const engine::Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }

// The object's path below its view's root (or its canvas when it hangs in no view).
std::string PathOf(const engine::GameObject* go) {
    // Collected from the object upwards and joined in reverse. The walk ends at the first view or
    // canvas and includes its name: an Item in a List in a view object named Mail gives
    // Mail/List/Item. A canvas nested inside a view therefore also starts the path.
    std::vector<std::string> names;
    for (const engine::Transform* t = go->GetTransform(); t; t = t->Parent()) {
        const engine::GameObject* o = t->GetGameObject();
        names.push_back(o->Name());
        if (o->GetComponent<XUI_Instance>() || o->GetComponent<engine::Canvas>()) break;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

const XUI_Instance* ViewOf(const engine::GameObject* go) { return go->GetComponentInParent<XUI_Instance>(true); }

// The outermost view the object hangs in (a list item's page or window).
const XUI_Instance* RootViewOf(const engine::GameObject* go) {
    // Does not stop at the first hit: each view further up replaces the one before, so the last
    // one found is the outermost. Null when the object hangs in no view.
    const XUI_Instance* root = nullptr;
    for (const engine::Transform* t = go->GetTransform(); t; t = t->Parent())
        if (const auto* v = t->GetGameObject()->GetComponent<XUI_Instance>()) root = v;
    return root;
}

// Writes the fields that widgets and buttons share. The ids are instance ids, the same numbers the
// views list uses, so a reader can join the lists on them. An object outside any view gets an
// empty view name and the root -1.
void Owner(json& j, const engine::GameObject* go) {
    j["id"] = go->InstanceId();
    j["name"] = go->Name();
    j["path"] = PathOf(go);
    const XUI_Instance* view = ViewOf(go);
    j["view"] = view ? TypeName(*view) : std::string();
    const XUI_Instance* root = RootViewOf(go);
    j["root"] = root ? static_cast<int64_t>(root->GetGameObject()->InstanceId()) : -1;
}

bool WorldCanvas(const engine::GameObject* go) {
    // The mode is asked of the root canvas, not of the nearest one, as a nested canvas follows its
    // root. An object without a canvas counts as not in the world.
    const engine::Canvas* c = go->GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = c ? c->RootCanvas() : nullptr;
    return root && root->EffectiveRenderMode() == engine::RenderMode::WorldSpace;
}

// The nearest mask above the object (a stencil Mask or a RectMask2D): its screen rect; and
// whether the object is the moving content of a scroll view.
struct MaskInfo {
    // Empty when no mask lies above the object, and also when the nearest mask has no
    // RectTransform to measure.
    std::optional<engine::Rect> rect;
    bool scrolled = false;
};
MaskInfo MaskOf(const engine::GameObject* go) {
    // Two separate walks. The first starts at the parent, so that a mask is not reported as masked
    // by itself; the second starts at the object, which may be the scroll view's content itself.
    MaskInfo m;
    for (const engine::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent()) {
        const engine::GameObject* o = t->GetGameObject();
        if (o->GetComponent<engine::Mask>() || o->GetComponent<engine::RectMask2D>()) {
            if (const auto* rt = o->GetComponent<engine::RectTransform>()) m.rect = ScreenRect(*rt);
            // Only the nearest mask counts. The rects of masks further up are not intersected with
            // it.
            break;
        }
    }
    for (const engine::Transform* t = go->GetTransform(); t; t = t->Parent()) {
        const auto* scroll = t->GetGameObject()->GetComponent<engine::ScrollRect>();
        if (!scroll) continue;
        // Being below a scroll view is not enough: the object must be its content or lie under it.
        // A scroll bar or a frame beside the content stays where it is and is not marked as
        // scrolled. A scroll view without content marks nothing.
        for (const engine::Transform* u = go->GetTransform(); u; u = u->Parent())
            if (scroll->content.Get() && u == scroll->content->GetTransform()) m.scrolled = true;
        break;
    }
    return m;
}
// Both keys are left out when they do not apply, so a reader must take a missing key as no mask or
// not scrolled.
void Masking(json& j, const MaskInfo& m) {
    if (m.rect) j["mask"] = RectJson(*m.rect);
    if (m.scrolled) j["scrolled"] = true;
}

// Counts the UTF-8 bytes that are not continuation bytes (those of the form 10xxxxxx). "A小" has
// four bytes but counts as 2. TextProbe compares this with the number of character cells; counting
// bytes would make every Chinese text look cut off.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A text's layout: its ink on the screen, whether lines were cut off below its box, and
// the characters it shows that no face of the window's font draws.
void TextProbe(json& j, const engine::Text& text, const engine::RectTransform& rt,
               engine::desktop::GlyphCache* glyphs) {
    const std::string s = text.GetText();
    j["text"] = s;
    j["fontSize"] = text.FontSize();
    // The layout is read, not made, here: size, vertices and character styles below all come from
    // this one generator, so they belong to the same layout.
    const engine::TextGenerator& gen = text.CachedTextGenerator();
    // The size it is drawn at, in screen pixels: best fit may shrink it, a scaled parent too.
    {
        const engine::Canvas* canvas = rt.GetGameObject()->GetComponentInParent<engine::Canvas>();
        engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
        // Dividing by the pixels per unit turns the generator's size into the rect's local units.
        // The length is then carried through the transform as a vertical segment: a used size of
        // 40 at 2 pixels per unit is 20 units, and under a parent scale of 1.5 on an overlay
        // canvas it is drawn at 30 pixels.
        const float local = static_cast<float>(gen.FontSizeUsedForBestFit()) / text.PixelsPerUnit();
        engine::Vector3 a = rt.TransformPoint({0, 0, 0});
        engine::Vector3 b = rt.TransformPoint({0, local, 0});
        if (camera) a = camera->WorldToScreenPoint(a), b = camera->WorldToScreenPoint(b);
        j["drawnPx"] = std::abs(b.y - a.y);
    }
    // The ink: the cells of the characters that draw, not of spaces (one that ends a
    // wrapped line hangs past the box's edge, unseen), nor of tags.
    const std::vector<engine::UIVertex>& verts = gen.Verts();
    const std::vector<engine::UICharStyle>& styles = gen.CharacterStyles();
    bool inked = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Character k owns the four vertices from 4k to 4k + 3, so styles and vertices must be walked
    // together, skipped characters included. The second condition stops the loop when there are
    // fewer vertices than the styles would need.
    for (size_t k = 0; k < styles.size() && 4 * k + 3 < verts.size(); ++k) {
        const engine::UICharStyle& c = styles[k];
        if (c.kind == engine::TextCharKind::Tag || c.kind == engine::TextCharKind::Break) continue;
        // The code point is only looked at for glyphs. Characters of the remaining kinds, which
        // are neither tag, break nor glyph, count as ink whatever their code point.
        if (c.kind == engine::TextCharKind::Glyph && (c.codePoint < 0x20 || engine::utf8::IsWhiteSpace(c.codePoint)))
            continue;
        for (size_t v = 4 * k; v < 4 * k + 4; ++v) {
            const engine::Vector3& p = verts[v].position;
            // The first inked vertex seeds the box. Starting from the zeros above instead would
            // stretch every box to the rect's local origin.
            if (!inked) x0 = x1 = p.x, y0 = y1 = p.y, inked = true;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    const engine::Rect e = engine::Rect::MinMaxRect(x0, y0, x1, y1);
    // A text that is empty or holds nothing but spaces gets no ink key at all, rather than a rect
    // of zero size at the origin.
    if (inked && (e.width > 0 || e.height > 0)) {
        const engine::Canvas* canvas = rt.GetGameObject()->GetComponentInParent<engine::Canvas>();
        engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
        engine::Vector3 a = rt.TransformPoint({e.x, e.y, 0});
        engine::Vector3 b = rt.TransformPoint({e.x + e.width, e.y + e.height, 0});
        // Both corners go through the same camera. Afterwards either may be the lower or the left
        // one, as a parent with a negative scale swaps them, hence the minimum and maximum when
        // the rect is written.
        if (camera) a = camera->WorldToScreenPoint(a), b = camera->WorldToScreenPoint(b);
        j["ink"] = RectJson(
            engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
    }
    // Every character of the text has its cell unless lines fell below the box.
    j["cut"] = !s.empty() && gen.CharacterStyles().size() < CodePoints(s);
    // A set, so that a character repeated in the text is looked up and listed once, in code point
    // order. Without a glyph cache nothing is checked, so a missing missingGlyphs key does not
    // prove that every character can be drawn.
    std::set<char32_t> missing;
    if (glyphs)
        for (const engine::UICharStyle& c : gen.CharacterStyles())
            if (c.kind == engine::TextCharKind::Glyph && c.codePoint > 0x20 && !missing.contains(c.codePoint) &&
                !glyphs->Get(c.codePoint, 16, false, false))
                missing.insert(c.codePoint);
    // As U+XXXX, the checker names them.
    if (!missing.empty()) {
        // At least four hex digits, so 0x5C0F is written as U+5C0F and 0xB7 as U+00B7.
        json list = json::array();
        for (const char32_t c : missing) list.push_back(fmt::format("U+{:04X}", static_cast<uint32_t>(c)));
        j["missingGlyphs"] = list;
    }
}

const char* KindName(engine::desktop::UiDrawKind kind) {
    // There is no default case, so compilers that check switches over enums can point out a kind
    // added later. The return after the switch covers a value outside the enum.
    switch (kind) {
        case engine::desktop::UiDrawKind::Solid: return "solid";
        case engine::desktop::UiDrawKind::Sprite: return "sprite";
        case engine::desktop::UiDrawKind::Digit: return "digit";
        case engine::desktop::UiDrawKind::Text: return "text";
        case engine::desktop::UiDrawKind::MaskPush: return "mask";
        case engine::desktop::UiDrawKind::MaskPop: return "mask";
        case engine::desktop::UiDrawKind::Overlay: return "overlay";
    }
    return "";
}

bool Under(const engine::GameObject* go, const engine::GameObject* root) {
    // The root counts as being under itself, which matters for a button whose only graphic sits on
    // its own object. A null object gives false.
    for (const engine::Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
        if (t == root->GetTransform()) return true;
    return false;
}

// The button or toggle a tap at the hit object reaches: the nearest one at or above it.
const engine::Selectable* HandlerOf(const engine::GameObject* hit) {
    // Usually the hit object is a label or icon inside the button, so the walk starts there and
    // climbs. Null when the tap lands on something with no selectable above it, or on nothing.
    for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
        if (const auto* s = t->GetGameObject()->GetComponent<engine::Selectable>()) return s;
    return nullptr;
}

// Describes the frame as three lists: widgets from the draw list, views and buttons from the live
// objects. The widgets come first because they fill drawnObjects, from which the other two lists
// decide what is really on the screen.
json Probes(const engine::desktop::DrawList& drawn, engine::desktop::GlyphCache* glyphs) {
    json out = json::object();
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    out["screen"] = json::array({engine::Screen::Width(), engine::Screen::Height()});

    json widgets = json::array();
    size_t placeholders = 0;
    std::vector<const engine::GameObject*> drawnObjects;
    for (const engine::desktop::UiDraw& d : drawn.Draws()) {
        // A mask is drawn twice, pushed and popped; skipping the pop lists it once. Draws that
        // belong to no graphic have no object to describe.
        if (d.kind == engine::desktop::UiDrawKind::MaskPop || !d.graphic) continue;
        const engine::GameObject* go = d.graphic->GetGameObject();
        const auto* rt = go->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // A draw that writes no colour, such as a hidden mask shape, leaves nothing to see. It is
        // still listed as a widget, but does not make its view or button count as shown.
        if (d.colorWrite) drawnObjects.push_back(go);
        json w;
        Owner(w, go);
        w["kind"] = KindName(d.kind);
        w["rect"] = RectJson(ScreenRect(*rt));
        w["world"] = WorldCanvas(go);
        w["drawn"] = d.colorWrite;
        w["raycastTarget"] = d.graphic->raycastTarget;
        if (d.clipped) w["clip"] = RectJson(d.clip);
        Masking(w, MaskOf(go));
        if (const auto* image = d.graphic->As<engine::Image>()) {
            if (const auto& sprite = image->GetSprite()) w["sprite"] = sprite->AtlasName() + "/" + sprite->Name();
        }
        // A white placeholder: a sprite without pixels, or an image drawn without a sprite
        // that is no flat colour by design.
        const auto* image = d.graphic->As<engine::Image>();
        // Only an image drawn as a solid can be unbound; a text or a sprite draw is not.
        // FlatColour exempts images that are meant to be plain.
        const bool unbound = image && d.kind == engine::desktop::UiDrawKind::Solid && !image->FlatColour();
        if (d.colorWrite && ((d.kind == engine::desktop::UiDrawKind::Sprite && !d.texture) || unbound)) {
            w["placeholder"] = true;
            // Counted over the whole frame and reported once, so that a reader and the log line in
            // Write need not go through the widgets.
            ++placeholders;
        }
        if (const auto* text = d.graphic->As<engine::Text>()) TextProbe(w, *text, *rt, glyphs);
        widgets.push_back(w);
    }
    out["widgets"] = widgets;
    out["placeholders"] = placeholders;

    json views = json::array();
    for (XUI_Instance* view : engine::GameObject::FindObjectsOfType<XUI_Instance>()) {
        // Inactive views are left out, while an active one that shows nothing is kept and told
        // apart by its drawn flag below.
        if (!view->GetGameObject()->ActiveInHierarchy()) continue;
        json v{{"class", TypeName(*view)},
               {"id", view->GetGameObject()->InstanceId()},
               {"layer", XUI_LayerName(view->UiInfo.Layer)},
               {"fullScreen", view->IsA<XUI_FullView>() || view->IsA<XUI_MainCityTab>() ||
                                  view->UiInfo.Layer == XUI_Layer::Bg || TypeName(*view) == "UiMainCityView" ||
                                  TypeName(*view) == "UiMissionView"}};
        // One visible graphic anywhere below the view is enough, also one inside a nested view. A
        // page is therefore drawn as long as one of its list items is.
        v["drawn"] = std::any_of(drawnObjects.begin(), drawnObjects.end(),
                                 [&](const engine::GameObject* g) { return Under(g, view->GetGameObject()); });
        if (const auto* rt = view->GetGameObject()->GetComponent<engine::RectTransform>())
            v["rect"] = RectJson(ScreenRect(*rt));
        views.push_back(v);
    }
    out["views"] = views;

    json buttons = json::array();
    engine::EventSystem* es = engine::EventSystem::Current();
    for (engine::Selectable* s : engine::GameObject::FindObjectsOfType<engine::Selectable>()) {
        const engine::GameObject* go = s->GetGameObject();
        const auto* rt = go->GetComponent<engine::RectTransform>();
        // Buttons on a world space canvas are skipped, as the screen layout checks do not apply to
        // them; their graphics still appear among the widgets with world set.
        if (!rt || !s->IsActiveAndEnabled() || WorldCanvas(go)) continue;
        // Only what shows: a button none of whose graphics is drawn is not on the screen.
        bool shows = false;
        for (const engine::GameObject* g : drawnObjects)
            if (Under(g, go)) shows = true;
        if (!shows) continue;
        json b;
        Owner(b, go);
        b["kind"] = s->IsA<engine::Toggle>() ? "toggle" : "button";
        engine::Rect r = ScreenRect(*rt);
        // A list's button scrolled partly under its mask shows, and takes taps, only inside it;
        // one scrolled wholly out of the mask is not on the screen.
        if (const MaskInfo m = MaskOf(go); m.scrolled && m.rect) {
            const engine::Rect mask = *m.rect;
            if (!r.Overlaps(mask)) continue;
            // The rect becomes the part of the button left inside the mask, and its centre is
            // probed below. A button from y 180 to 220 under a mask that ends at 200 is probed at
            // 190; the centre of the full rect would lie right on the mask's edge.
            r = engine::Rect::MinMaxRect(std::max(r.XMin(), mask.XMin()), std::max(r.YMin(), mask.YMin()),
                                         std::min(r.XMax(), mask.XMax()), std::min(r.YMax(), mask.YMax()));
        }
        b["rect"] = RectJson(r);
        // Read separately from being active: a greyed-out button is still listed, with this false.
        b["interactable"] = s->IsInteractable();
        // Two percent of slack for rounding and scaling: on a 1080 by 1920 screen a button counts
        // as full from 1058.4 by 1881.6 pixels. Measured after the cut to the mask, so a large
        // button in a small list is not full.
        b["fullStretch"] = r.width >= screen.width * 0.98f && r.height >= screen.height * 0.98f;
        // Without an event system the top keys are missing, which is different from the empty
        // strings and -1 written when the probe hits nothing.
        if (es) {
            // Asks the event system what a tap at the centre of the visible part would hit, so
            // anything lying over the button shows up here.
            const engine::RaycastResult hit = es->RaycastTop(r.Center());
            const engine::GameObject* top = hit.IsValid() ? hit.GetGameObject() : nullptr;
            b["top"] = top ? PathOf(top) : std::string();
            // False when the tap is caught by something that shows nothing, such as a see-through
            // blocker over the button.
            b["topDrawn"] = top && std::find(drawnObjects.begin(), drawnObjects.end(), top) != drawnObjects.end();
            const XUI_Instance* topRoot = top ? RootViewOf(top) : nullptr;
            b["topRoot"] = topRoot ? static_cast<int64_t>(topRoot->GetGameObject()->InstanceId()) : -1;
            b["topView"] = top && ViewOf(top) ? TypeName(*ViewOf(top)) : std::string();
            const engine::Selectable* handler = HandlerOf(top);
            // Equal to the button's own id when a tap at its centre reaches it, even if the object
            // hit was a child label. Any other id names the button or toggle that takes the tap
            // instead; -1 means none does.
            b["topHandler"] = handler ? static_cast<int64_t>(handler->GetGameObject()->InstanceId()) : -1;
        }
        buttons.push_back(b);
    }
    out["buttons"] = buttons;
    return out;
}

bool InCity() {
    // The explicit null check is needed: with neither a scene nor a main city root the comparison
    // alone would be true. The tab view must exist as well, since the Page stage taps its buttons.
    return GameScene::ActiveScene() != nullptr && GameScene::ActiveScene() == Loader::MainCityRoot() &&
           !UiLoadingView::IsShowing() && engine::GameObject::FindObjectOfType<UiMainCityViewBind>();
}

bool InMission() {
    // The loading view and the set-up flag are tested before the hero is fetched, so a mission
    // still being built does not count.
    if (UiLoadingView::IsShowing() || !Mission::ActiveMission() || !Mission::InitFinish) return false;
    Creature* hero = GamePlayer::ActiveCharacter();
    // A dead hero counts as not in a mission. Step then starts counting the held frames again, and
    // Place enters the mission anew.
    return hero && !hero->InDie();
}

ItemIconData Item(int32_t id, int64_t count) {
    ItemIconData d;
    d.ItemId = id;
    d.ItemCount = count;
    return d;
}

}  // namespace

// The order of the list is the order of the run: start screen, city, then mission. Place moves the
// game on only when its place differs from the next shot's, so keeping each place together saves
// scene loads. Every call builds a new list.
std::vector<GalleryRunner::Shot> GalleryRunner::Shots() {
    std::vector<Shot> s;
    auto city = [&](const char* name, const char* group, int32_t page, std::function<void()> open) {
        s.push_back({name, group, Where::City, page, std::move(open)});
    };
    // The battle helper captures this variable by reference, so changing it further down moves all
    // later battle shots to the other group.
    const char* battleGroup = "mission";
    auto battle = [&](const char* name, std::function<void()> open) {
        s.push_back({name, battleGroup, Where::Mission, -1, std::move(open)});
    };
    // Must stay first: Place enters the city or a mission but has no way back to the start screen.
    s.push_back({"UIStartGame", "city", Where::Start, -1, nullptr});
    // The main city and its tab pages, tapped open as a player taps them.
    city("UiMainCityView", "city", FightPage, nullptr);
    // No open function: tapping the tab is what brings the view up. The constructor also relies on
    // this, as it treats only views with an open function as strays, so these pages are never
    // closed.
    city("UIStreetMapView", "city", StreetMapPage, nullptr);
    city("UiHeroView", "city", HeroPage, nullptr);
    city("UiGunView", "city", GunPage, nullptr);
    city("UiShopView", "city", ShopPage, nullptr);
    // The Fight page's windows.
    city("UIPlayerInfoView", "city", FightPage, [] { ShowBare("UIPlayerInfoView"); });
    city("UiChangeNick", "city", FightPage, [] { ShowBare("UiChangeNick"); });
    city("UiChangeHead", "city", FightPage, [] { ShowBare("UiChangeHead"); });
    city("UIMailView", "city", FightPage, [] { UIMailView::Show(nullptr); });
    city("UIFeedbackView", "city", FightPage, [] { UIFeedbackView::Show(); });
    city("UICommentView", "city", FightPage, [] { UICommentView::Show(nullptr); });
    city("UIGameSettingView", "city", FightPage, [] { UIGameSettingView::Show(false); });
    // The Fight page's modes and boxes, and the street map's windows.
    city("UIMainBoxPreview", "street", FightPage, [] { UIMainBoxPreview::Show(); });
    city("UiEndlessView", "street", FightPage, [] { UiEndlessView::Show(nullptr); });
    city("UiEndlessRule", "street", FightPage, [] { UiEndlessRule::Show(); });
    city("UIPVPRule", "street", FightPage, [] { UIPVPRule::Show(); });
    city("UIPVPInvite", "street", FightPage, [] { UIPVPInvite::Show(102, nullptr); });
    city("UiSeasonView", "street", FightPage, [] { UiSeasonView::Show(1); });
    city("UI7DayView", "street", FightPage, [] { UI7DayView::Show(); });
    city("UIStreetView", "street", StreetMapPage, [] { UIStreetView::Show(1, nullptr); });
    // Applies to the shot added last, so it has to follow its line directly; a shot put in between
    // would take the extra frames.
    s.back().settleMore = 60;  // its missions pop in one by one (0.2 s each), then the task panel
    city("UIStreetBoxPreview", "street", StreetMapPage, [] { UIStreetBoxPreview::Show(1); });
    city("UIBeforeFight", "street", StreetMapPage, [] { UIBeforeFight::EnterFight(1, 1, 1, nullptr); });
    city("UIStreetMapBossGuide", "street", StreetMapPage, [] { UIStreetMapBossGuide::Show(nullptr); });
    city("UIMainCityEvent", "street", FightPage, [] { UIMainCityEvent::Show(nullptr); });
    city("UIFirstGameGuide", "street", FightPage, [] { UIFirstGameGuide::DebugShow(); });
    // The hero and gun pages' windows.
    city("UiHeroInfo", "heroes", HeroPage, [] { UiHeroInfo::Show(1001); });
    city("UiHeroLevelUp", "heroes", HeroPage, [] { UiHeroLevelUp::Show(1, nullptr); });
    city("UiHeroAbilityListView", "heroes", HeroPage, [] { UiHeroAbilityListView::Show(1); });
    city("UiHeroSkinView", "heroes", HeroPage, [] { UiHeroSkinView::Show(1, nullptr); });
    city("UIHeroReward", "heroes", HeroPage, [] { UIHeroReward::Show(1001, 10001, nullptr); });
    city("UILevelChangedView", "heroes", FightPage, [] { UILevelChangedView::Show(2, nullptr); });
    city("UiGunLevelUp", "heroes", GunPage,
         [] { UiGunLevelUp::Show(EquipIconData(10002, 0, nullptr).Model, 20, 22, nullptr); });
    city("UiGunReward", "heroes", GunPage, [] { UiGunReward::Show(EquipIconData(10002, 0, nullptr), nullptr); });
    city("UIRankRewardList", "heroes", FightPage, [] {
        UIRankRewardList::Show(
            {RankRewardData{1, 1, {Item(2, 100)}}, RankRewardData{2, 10, {Item(2, 50), Item(1, 500)}}});
    });
    city("UIEndlessRewardView", "heroes", FightPage, [] {
        UIEndlessRewardView::Show(RankListItemData{"", 1, 1200, 3, 0}, {Item(2, 30), Item(1, 800)}, nullptr);
    });
    city("UiSeasonHelp", "heroes", FightPage, [] { ShowBare("UiSeasonHelp"); });
    city("UiTimingBox", "heroes", FightPage, [] { UiTimingBox::Show(TimingBoxData{1, 0}, false, nullptr); });
    // Items, rewards and the shop's windows.
    city("UiItemInfo", "shop", FightPage, [] { UiItemInfo::Show(10001); });
    city("UiItemDrop", "shop", FightPage, [] { UiItemDrop::Show(20001, nullptr); });
    city("UiItemNotEnough", "shop", FightPage, [] { UiItemNotEnough::Show(1, 10, 100); });
    city("UiRewardView", "shop", FightPage, [] {
        UiRewardView::Show({Item(1, 100), Item(2, 10), Item(20001, 5)}, false, nullptr);
    });
    city("UiShopWindow", "shop", ShopPage, [] { UiShopWindow::Show(UiShopWindow::EShopId::Diamond); });
    city("UiShopSell", "shop", ShopPage, [] { UiShopSell::Show(1, 20001); });
    city("UiBoxHelp", "shop", ShopPage, [] { ShowBare("UiBoxHelp"); });
    city("UiShopHelp_1", "shop", ShopPage, [] { ShowBare("UiShopHelp_1"); });
    city("UiShopHelp_2", "shop", ShopPage, [] { ShowBare("UiShopHelp_2"); });
    city("UiShopHelp_3", "shop", ShopPage, [] { ShowBare("UiShopHelp_3"); });
    city("UIRankChangedView", "dialogs", FightPage, [] { UIRankChangedView::Show("", 3, nullptr); });
    city("UiSeasonRewardGet", "dialogs", FightPage, [] { UiSeasonRewardGet::Show(1, 1, nullptr); });
    city("UiSeasonRankGet", "dialogs", FightPage, [] { UiSeasonRankGet::Show(1, 1, 100, 1, nullptr); });
    city("UiSeasonTaskFinishTips", "dialogs", FightPage, [] {
        // Replaces the four characters of {TP} in whatever text G::R returns. A text without the
        // token is shown as it is.
        std::string task = G::R("击败{TP}个敌人");
        if (const size_t at = task.find("{TP}"); at != std::string::npos) task.replace(at, 4, "20");
        UiSeasonTaskFinishTips::ShowInfo(task, 3.0f, nullptr);
    });
    city("UIPVPEnd", "ends", FightPage, [] {
        // The opponent's card shows the matched player.
        PVPMgr::MatchResult.nick = "Player40217";
        PVPMgr::MatchResult.face = 2;
        PVPMgr::MatchResult.cup = 30;
        UIPVPEnd::Show(20, {Item(1, 100)});
    });
    // With the 24 frames each view gets, this makes 224 before the picture is taken.
    s.back().settleMore = 200;  // its cards and rank bar slide in over about 3 s
    city("UIBoxShootEnd", "ends", FightPage, [] {
        // As a box-shoot run ends: its score, and fragments for it (score / 100 + 1).
        BoxShootModeMgr::Score = 350;
        // In whole numbers 350 / 100 + 1 is 3 + 1, the count of 4 passed here, so the score and
        // the reward agree in the picture.
        UIBoxShootEnd::Show(false, {Item(32, 4)}, nullptr);
    });
    s.back().settleMore = 300;  // the score counts down, then the rewards and Back pop in, over about 5 s
    city("UIEndlessEnd", "ends", FightPage, [] {
        UIEndlessEnd::Show(12, true, "", {Item(1, 600), Item(2, 20)}, nullptr);
    });
    s.back().settleMore = 200;  // its score and rewards slide in over about 3 s
    // The framework's dialogs, tips and selections.
    city("UIDialog", "dialogs", FightPage, [] {
        UIDialog::Show(G::R("是否删除所有已读邮件？"), UIDialog::StrTitle(), UIDialog::Sure(), UIDialog::Cancel(),
                       nullptr, nullptr);
    });
    city("UIDialogTop", "dialogs", FightPage,
         [] { UIDialogTop::ShowSingle(G::R("网络连接失败"), UIDialog::StrTitle(), UIDialog::Sure(), nullptr); });
    city("UiPanelTips", "dialogs", FightPage, [] { UiPanelTips::ShowNoGold(); });
    city("UISelect", "dialogs", FightPage, [] {
        UISelect::Show({UIDialog::Sure(), "1", UIDialog::Cancel(), "2"}, nullptr);
    });

    // A running street mission: its HUD, then the battle's windows over it.
    battle("UiMissionView", nullptr);
    battle("UIWaveStart", [] { UIWaveStart::ShowInfo(1, 3.0f, false, nullptr); });
    battle("UIBossWaveStart", [] { UIBossWaveStart::Show(nullptr); });
    battle("UIWaveEnd", [] { UIWaveEnd::ShowInfo(G::R("关卡通过"), 3.0f, nullptr); });
    battle("UISelfTalkTips", [] { UISelfTalkTips::Show(); });
    battle("UiQuickdrawTime", [] { UiQuickdrawTime::Show(5.0f); });
    battle("UIHeadHitDie", [] { UIHeadHitDie::Show(); });
    battle("UIReloadAni", [] { UIReloadAni::ShowHotClip(2.0f); });
    battle("UIMonsterInfoView", [] { UIMonsterInfoView::Show(1); });
    battle("UIRougeLikeBuffPanel", [] { UIRougeLikeBuffPanel::ShowInfo(nullptr); });
    battle("UIEndlessBuffPanel", [] { UIEndlessBuffPanel::ShowInfo(nullptr, 0, false); });
    battle("UILuckyBuffGeted", [] { UILuckyBuffGeted::ShowInfo(8, "", nullptr, 0); });
    // Last of its group: the two switches turn automatic play on for the rest of the mission.
    battle("UiAutoAttackBtn", [] {
        // These flags are mission data, not part of a window, so CloseExtras does not turn them
        // back.
        MissionDataMgr::Data().AutoAttack = true;
        MissionDataMgr::Data().AutoChoose = true;
        UiAutoAttackBtn::TryShow();
        UiAutoSelectBtn::TryShow();
    });
    // The lucky events' windows, the death and end screens and the guide's tips.
    battleGroup = "panels";
    battle("UITryWeapon", [] { UITryWeapon::ShowInfo(nullptr); });
    battle("UILuckyAngel", [] { UILuckyAngel::ShowInfo(nullptr); });
    battle("UILuckyDevil", [] { UILuckyDevil::ShowInfo(nullptr); });
    battle("UILuckyZhuanPan", [] { UILuckyZhuanPan::ShowInfo(nullptr); });
    battle("UILuckyEvent", [] { UILuckyEvent::Show(1, nullptr); });
    battle("UILuckyAd", [] { UILuckyAd::Show(ELuckyAd::RecoverHp, nullptr); });
    battle("UIAdTryWeapon", [] { UIAdTryWeapon::Show(nullptr); });
    battle("UIPVPBuffPanel", [] { UIPVPBuffPanel::Show(nullptr); });
    battle("UiMissionDead", [] { UiMissionDead::Show("", nullptr); });
    battle("UIPVPDeadView", [] { UIPVPDeadView::Show(); });
    battle("UIMissionWin", [] { UIMissionWin::Show(); });
    battle("UIMissionEndLink", [] { UIMissionEndLink::Show(GalleryMission); });
    battle("UIOperateGuide", [] { UIOperateGuide::Show(nullptr); });
    battle("UINoviceTeaching", [] { UINoviceTeaching::Show(); });
    // The part after the dash only names the shot. The view's class is what comes before it, and
    // the suffix keeps these files apart from those of the city's shot of the same view.
    battle("UIGameSettingView-mission", [] { UIGameSettingView::Show(true); });
    // Last: the end screen takes the main city's pages up over the mission.
    battle("UIMissionEnd", [] {
        // Made-up results for a won mission, handed over directly, so the end screen can be shown
        // without playing the mission through.
        Mission::MissionEndData data;
        data.WaveId = 3;
        data.PassedAll = true;
        data.NormalRewards = {Item(1, 300), Item(2, 5)};
        UIMissionEnd::ShowInfo(TableMgr::GetDeploy<MissionDeploy>(GalleryMission), data);
    });
    s.back().settleMore = 360;  // its panels and icons pop in one after another over about 5 s
    return s;
}

GalleryRunner::GalleryRunner(const GameArgs& args, const engine::desktop::DesktopWindow* window)
    : dir_(args.gallery), screenWidth_(args.screenWidth), screenHeight_(args.screenHeight), window_(window) {
    // No folder means no gallery: no shots, no glyph cache and no log line.
    if (dir_.empty()) return;
    // An empty group keeps every shot. No shot carries the group "sizes"; that name picks three
    // views by their own names, for runs that repeat them at several screen sizes.
    for (Shot& shot : Shots())
        if (args.galleryGroup.empty() || shot.group == args.galleryGroup ||
            (args.galleryGroup == "sizes" &&
             (shot.name == "UiMainCityView" || shot.name == "UiMissionView" || shot.name == "UiItemInfo")))
            shots_.push_back(std::move(shot));
    if (shots_.empty()) {
        engine::Log::Errorf("gallery: no shots in the group {}", args.galleryGroup);
        failed_ = true;
    }
    // Built from a fresh full list, not from the chosen group: a view of another group can also
    // open by itself over a page. The name is cut at the dash to get the class name.
    for (const Shot& shot : Shots())
        if (shot.open) strays_.insert(shot.name.substr(0, shot.name.find('-')));
    // Views that open by themselves but that the loop may not add, as UIGuide and UINoForceGuide
    // have no shot of their own.
    for (const char* name : {"UiTimingBox", "UIGuide", "UINoForceGuide"}) strays_.insert(name);
    // With an error code the call does not throw. A folder that cannot be made shows later, when
    // the shots' files cannot be written.
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    glyphs_ = std::make_unique<engine::desktop::GlyphCache>();
    // Without a usable font the run goes on and TextProbe leaves out its search for missing
    // glyphs.
    if (!glyphs_->Open()) glyphs_.reset();
    engine::Log::Infof("gallery: {} shots into {}", shots_.size(), dir_);
}

GalleryRunner::~GalleryRunner() = default;

// One differing dimension is enough for the suffix: at 720 by 1280 UiItemInfo becomes
// UiItemInfo@720x1280, at 1080 by 1920 it stays plain. Runs at several sizes can so share a folder
// without overwriting each other.
std::string GalleryRunner::FileName(const Shot& shot) const {
    std::string name = shot.name;
    // Named for the phone's screen it shows (the game may render at a lower resolution).
    if (screenWidth_ != PhoneWidth || screenHeight_ != PhoneHeight)
        name += "@" + std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_);
    return name;
}

bool GalleryRunner::Placed(const Shot& shot) {
    switch (shot.where) {
        // The start screen has to have been shown at least once, and the loading view must be
        // gone.
        case Where::Start: return UIStartGame::ShowCount > 0 && !UiLoadingView::IsShowing();
        case Where::City: return InCity();
        case Where::Mission: return InMission();
    }
    return false;
}

bool GalleryRunner::HoldsStartScreen() const {
    // True until the shot of the start screen has been passed, written or failed. A main loop that
    // taps the start screen away can ask this first; tapping too early would lose the one chance
    // for that shot.
    return Active() && next_ < shots_.size() && shots_[next_].where == Where::Start;
}

void GalleryRunner::Place(const Shot& shot) {
    // A scene change is already under way; asking for another one now would interfere with it.
    if (UiLoadingView::IsShowing()) return;
    if (shot.where == Where::Mission && !InMission()) {
        // A mission that is there but not ready yet is left to finish its start. It is entered
        // only when there is none, or again when the hero has died.
        if (!Mission::ActiveMission() || (GamePlayer::ActiveCharacter() && GamePlayer::ActiveCharacter()->InDie())) {
            // Step raises frames_ before this runs, so the request goes out on frame 1 and again
            // on frames 31, 61 and so on. A request that had no effect is repeated, without
            // sending one every frame.
            if (frames_ % 30 == 1)
                SceneLoader::EnterMission(GalleryStreet, GalleryStreetMission, GalleryMission, nullptr);
        }
    } else if (shot.where == Where::City && !InCity() && Mission::ActiveMission()) {
        // Reached only while a mission runs. With no mission and no city yet, nothing is asked for
        // here and the game comes to the city by itself or by the main loop's taps.
        if (frames_ % 30 == 1) SceneLoader::EnterMainCity(nullptr);
    }
}

bool GalleryRunner::ViewOpen(const std::string& name) const {
    // An existing but inactive view does not count, as windows may be kept hidden. The name must
    // match the class name exactly, so callers cut off the part after the dash first.
    for (XUI_Instance* view : engine::GameObject::FindObjectsOfType<XUI_Instance>())
        if (view->GetGameObject()->ActiveInHierarchy() && TypeName(*view) == name) return true;
    return false;
}

// Every view that was not open before the shot's own is closed again, as its close button
// would: the next shot starts from its page alone.
void GalleryRunner::CloseExtras() {
    // A view stays if it is in base_, recorded as the shot's place was ready, or if its layer is
    // Main, Bg or SelfHurt. A closing view can still be found while it fades, so closing_
    // remembers its id and Close is called on it once only.
    for (XUI_Instance* view : engine::GameObject::FindObjectsOfType<XUI_Instance>())
        if (view->GetGameObject()->ActiveInHierarchy() && !base_.contains(view->GetGameObject()->InstanceId()) &&
            view->UiInfo.Layer != XUI_Layer::Main && view->UiInfo.Layer != XUI_Layer::Bg &&
            view->UiInfo.Layer != XUI_Layer::SelfHurt && closing_.insert(view->GetGameObject()->InstanceId()).second)
            XUI_Manager::Close(view, nullptr);
}

// Windows that open by themselves over a page (a queued reward, the sign-in, a guide
// step, a wave banner) are closed before the shot's own view opens: the page is shot alone.
bool GalleryRunner::CloseStrays() {
    bool closed = false;
    for (XUI_Instance* view : engine::GameObject::FindObjectsOfType<XUI_Instance>()) {
        if (!view->GetGameObject()->ActiveInHierarchy()) continue;
        // Must be tested before strays_: the three banners have shots of their own and so are in
        // that set too, and would be closed there.
        const std::string name = TypeName(*view);
        // A mission's banners hold its waves until they close by themselves: waited for.
        if (name == "UIWaveStart" || name == "UIWaveEnd" || name == "UIBossWaveStart") {
            closed = true;
        } else if (strays_.contains(name)) {
            // The view still counts as open after its Close call, on every frame until it is gone.
            // Step therefore starts its count of quiet frames only once the stray has really left,
            // not when it was told to.
            if (closing_.insert(view->GetGameObject()->InstanceId()).second) {
                engine::Log::Infof("gallery: closing {}, which opened by itself", name);
                XUI_Manager::Close(view, nullptr);
            }
            closed = true;
        }
    }
    return closed;
}

bool GalleryRunner::Write(const Shot& shot) {
    const std::string file = dir_ + "/" + FileName(shot);
    // The picture comes first; if it fails, no JSON is written, so a JSON file from this run has
    // its picture. Running without a window fails every shot here.
    if (!window_ || !window_->SaveScreenshot(file + ".png")) {
        engine::Log::Errorf("gallery: cannot write {}.png", file);
        return false;
    }
    // The draw list is the window's own record of what it drew, so the description and the picture
    // refer to the same frame as long as both are taken in this call.
    json out = Probes(window_->Drawn(), glyphs_.get());
    out["shot"] = FileName(shot);
    out["view"] = shot.name.substr(0, shot.name.find('-'));
    out["frame"] = engine::Time::FrameCount();
    std::ofstream f(file + ".json");
    f << out.dump(1) << "\n";
    // One test for both failures: a stream that could not be opened ignores the output and stays
    // failed.
    if (!f) {
        engine::Log::Errorf("gallery: cannot write {}.json", file);
        return false;
    }
    engine::Log::Infof("gallery: {} ({} widgets, {} buttons, {} placeholders)", FileName(shot), out["widgets"].size(),
                       out["buttons"].size(), out["placeholders"].get<size_t>());
    return true;
}

// Does one frame's work and returns true once the whole list has been gone through, with or
// without failures. Each stage either waits, moves on through advance or gives up through fail.
bool GalleryRunner::Step() {
    if (!Active() || stage_ == Stage::Done) return stage_ == Stage::Done;
    // An empty list, from an unknown group, ends on the first call: 0 written equals 0 planned, so
    // it is the constructor's failed_ that marks the run as failed.
    if (next_ >= shots_.size()) {
        engine::Log::Infof("gallery: {} of {} shots written into {}", written_, shots_.size(), dir_);
        if (written_ != shots_.size()) failed_ = true;
        stage_ = Stage::Done;
        return true;
    }
    const Shot& shot = shots_[next_];
    ++frames_;
    // Every change of stage goes through here, so frames_ is 1 on the first frame of each stage.
    // The limits and the single-frame tests below depend on that.
    auto advance = [&](Stage s) {
        stage_ = s;
        frames_ = 0;
    };
    // Goes to Close rather than straight to the next shot, so that whatever did open is gone
    // before the next page is prepared.
    auto fail = [&](const char* why) {
        engine::Log::Errorf("gallery: {}: {}", shot.name, why);
        failed_ = true;
        CloseExtras();
        advance(Stage::Close);
    };
    switch (stage_) {
        case Stage::Place:
            // A run that starts on the start screen, with the story or the guide up, gets
            // past them as a returning player does (the main loop taps).
            held_ = Placed(shot) ? held_ + 1 : 0;
            if (held_ == 0) Place(shot);
            // A stray restarts the count, so the 12 frames must be in a row with the place ready
            // and no stray or wave banner on it.
            if (held_ > 0 && CloseStrays()) held_ = 0;
            if (held_ >= PlaceFrames) {
                // Taken after the strays are gone and before the shot opens anything, so views
                // that come up from here on count as extras.
                base_.clear();
                for (XUI_Instance* view : engine::GameObject::FindObjectsOfType<XUI_Instance>())
                    if (view->GetGameObject()->ActiveInHierarchy()) base_.insert(view->GetGameObject()->InstanceId());
                advance(Stage::Page);
            } else if (frames_ > PlaceLimit) {
                fail("its page never came");
            }
            break;
        case Stage::Page: {
            // Shots of the start screen and of a mission have no tab to tap, and neither has a
            // city shot with page -1.
            if (shot.page < 0 || shot.where != Where::City) {
                advance(Stage::Open);
                break;
            }
            // Asked before another tap is made: once the earlier tap has been lifted the stage is
            // over, and tapping again would only disturb the page that is coming.
            if (finger_.Lift()) {
                held_ = 0;
                advance(Stage::Open);
                break;
            }
            auto* view = engine::GameObject::FindObjectOfType<UiMainCityViewBind>();
            const size_t i = static_cast<size_t>(shot.page);
            // The view, its list entry or the entry's button may not be there yet. Then nothing is
            // tapped and the next frame tries again, until the limit of 240 frames is passed.
            if (view && i < view->BtnList.size() && view->BtnList[i] && view->BtnList[i]->Btn)
                finger_.Tap(view->BtnList[i]->Btn.Get());
            if (frames_ > OpenFrames) fail("its tab never took a tap");
            break;
        }
        case Stage::Open:
            // The page the tab opened settles first.
            if (shot.page >= 0 && frames_ < PlaceFrames) break;
            // Compared for equality so that open runs exactly once: on frame 12 after a tab was
            // tapped, on frame 1 otherwise.
            if (frames_ == (shot.page >= 0 ? PlaceFrames : 1) && shot.open) shot.open();
            if (ViewOpen(shot.name.substr(0, shot.name.find('-')))) {
                advance(Stage::Settle);
            } else if (frames_ > PlaceFrames + OpenFrames) {
                // Comes on frame 253: the 12 frames the page may settle are added to the limit, so
                // they do not shorten the 240 the view has.
                fail("its view never opened");
            }
            break;
        case Stage::Settle:
            // The mission's end screen, for example, waits 24 + 360 = 384 frames.
            if (frames_ < SettleFrames + shot.settleMore) break;
            // A failed write is not tried again; the run goes on to the next shot and ends as
            // failed.
            if (Write(shot)) ++written_;
            else failed_ = true;
            CloseExtras();
            advance(Stage::Close);
            break;
        case Stage::Close:
            // Closing views fade out over a few frames.
            if (frames_ < 4) break;
            // A second pass for views that appeared after the first, for instance because closing
            // one window brought up another. Those already told to close are skipped.
            CloseExtras();
            held_ = 0;
            // Moved on only here, for written and failed shots alike, so each shot is handled
            // once.
            ++next_;
            advance(Stage::Place);
            break;
        case Stage::Done: break;
    }
    return false;
}
