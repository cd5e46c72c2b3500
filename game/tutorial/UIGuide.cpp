/*
 * Puts one guide step over the screen and closes it again. Show asks XUI_Manager for the view, and
 * Refresh then picks one of three layouts: a hint that does not force, a dialog, or a mask with an
 * opening on the target's button. While the step is up and its target lives, Update aims the mask
 * each frame, and IsRaycastLocationValid decides which touches the guide keeps. _isShow is the
 * switch: Refresh sets it before the layout and CloseView works only while it is set, so the
 * resume, the close action and the GuideClose event happen once per closing.
 */
#include "game/tutorial/UIGuide.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/presentation/Sound.h"
#include "game/tutorial/GuideTarget.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIGuideBind) {
    r.Field("DialogRoot", &UIGuideBind::DialogRoot);
    r.Field("Dialog", &UIGuideBind::Dialog);
    r.Field("DialogBg", &UIGuideBind::DialogBg);
    r.Field("DialogButton", &UIGuideBind::DialogButton);
    r.Field("DialogStyle", &UIGuideBind::DialogStyle);
    r.Field("DialogText", &UIGuideBind::DialogText);
    r.Field("headIcon", &UIGuideBind::headIcon);
    r.Field("MaskRoot", &UIGuideBind::MaskRoot);
    r.Field("Finger", &UIGuideBind::Finger);
}

ENGINE_REGISTER_COMPONENT(UIGuide) {}

namespace {

const engine::Vector4 kZero{0, 0, 0, 0};

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

template <class C>
void SetShown(const engine::Ref<C>& widget, bool shown) {
    if (C* c = widget.Get()) c->GetGameObject()->SetActive(shown);
}

std::string TargetName(GuideTarget* target) { return target ? target->GetGameObject()->Name() : "null"; }

}  // namespace

void UIGuide::Show(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose) {
    HOTFIX_STATIC(UIGuide, Show, target, guide, onClose);
    const std::string text = "UIGuide.Show " + std::to_string(guide.id) + " " + TargetName(target);
    Dbg::Log(text);
    // Forgotten until the new view is delivered, so TryClose and IsShow do not look at the view of
    // the step before. The target is held by Ref because it may be destroyed in the meantime,
    // while the guide is captured by value.
    _view = nullptr;
    engine::Ref<GuideTarget> keep(target);
    XUI_Manager::Show<UIGuide>([text, keep, guide, onClose = std::move(onClose)](UIGuide* view) {
        Dbg::Log(text + " ok");
        _view = view;
        view->Refresh(keep.Get(), guide, onClose);
    });
}

void UIGuide::TryClose() {
    HOTFIX_STATIC(UIGuide, TryClose);
    if (UIGuide* view = _view.Get()) {
        Dbg::Log("Try close ok ");
        _view = nullptr;
        view->CloseView();
    } else {
        Dbg::Log("Try close null ");
    }
}

bool UIGuide::IsShow() {
    HOTFIX_STATIC(UIGuide, IsShow);
    if (Shown) return true;
    UIGuide* view = _view.Get();
    return view && view->_isShow && view->InOpen();
}

bool UIGuide::PauseMission() {
    HOTFIX_STATIC(UIGuide, PauseMission);
    if (!Mission::ActiveMission()) return false;
    GamePause::PauseGame(EPauseFrom::Guide);
    return true;
}

engine::Material* UIGuide::MaterialOf(XUI_Image* image) {
    HOTFIX_STATIC(UIGuide, MaterialOf, image);
    if (!image) return nullptr;
    // The first call gives the image a copy of its material, so the mask values written by this
    // view do not show on other images that share the original.
    if (!image->HasOwnMaterial()) image->SetMaterial(engine::Material::Copy(*image->GetMaterial()));
    return image->GetMaterial().get();
}

void UIGuide::FillDialog(UIGuideBind* bind, const GuideDeploy& guide) {
    HOTFIX_STATIC(UIGuide, FillDialog, bind, guide);
    // Shows the one dialog whose index equals tip_style and hides the others; a value outside the
    // list hides them all. The text goes into each style, so the visible one has it.
    for (size_t i = 0; i < bind->DialogStyle.size(); ++i)
        SetShown(bind->DialogStyle[i].Get(), static_cast<int32_t>(i) == guide.tip_style);
    if (engine::RectTransform* dialog = bind->Dialog.Get())
        dialog->SetAnchoredPosition({0, static_cast<float>(guide.offset_y)});
    for (const auto& text : bind->DialogText)
        if (XUI_Text* t = text.Get()) t->SetText(guide.tip_text);
}

void UIGuide::FillHeads(UIGuideBind* bind, const GuideDeploy& guide, bool ownAtlas) {
    HOTFIX_STATIC(UIGuide, FillHeads, bind, guide, ownAtlas);
    if (guide.sound > 0) Sound::PlayUIAudioOneShot(static_cast<UISoundId>(guide.sound));
    const float scale = guide.head_scale == 0 ? 1.0f : 1.5f;
    for (const auto& head : bind->headIcon) {
        XUI_Image* image = head.Get();
        if (!image) continue;
        image->GetTransform()->SetLocalScale({scale, scale, 1});
        XUI_Utility::SetSprite(image, ownAtlas ? guide.imagePath : EImagePath::IconHero, guide.headicon, false);
    }
}

void UIGuide::OnLoadFinish() {
    HOTFIX(UIGuide, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIGuideBind>();
    UIGuideBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UIGuide: the template has no UIGuideBind");
        return;
    }
    if (XUI_Button* button = bind->DialogButton.Get()) {
        button->onClick.AddListener(this, &UIGuide::CloseView);
        engine::Ref<UIGuide> self(this);
        button->OnDown = [self] {
            UIGuide* view = self.Get();
            if (view && view->_guide && view->_guide->down_close == 1) view->CloseView();
        };
    }
}

void UIGuide::Refresh(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose) {
    HOTFIX(UIGuide, Refresh, target, guide, onClose);
    _target = target;
    _guide = guide;
    _onClose = std::move(onClose);
    _canNotClickCount = 0;
    // A view refreshed while it still holds a pause does not ask again: a second answer of false,
    // when the mission has ended in between, would lose the resume.
    if (!_paused) _paused = PauseMission();
    // Must be set before the layout below, because both the empty text and the blocked button
    // close the step from in here, and CloseView ignores a view that is not shown.
    _isShow = true;
    GameEventCenter::Send("GuideShow");
    _tweener.Kill();
    UIGuideBind* bind = _uiBind.Get();
    if (!bind) return;
    XUI_Image* mask = bind->MaskRoot.Get();
    XUI_Image* bg = bind->DialogBg.Get();
    if (guide.not_force == 1) {
        if (!target) engine::Log::Error("target is null + " + std::to_string(guide.id));
        SetShown(bind->MaskRoot, true);
        if (engine::Material* m = MaterialOf(mask)) m->SetFloat("_Silder", 3000);
        SetShown(bind->DialogRoot.Get(), true);
        SetShown(bind->DialogBg, false);
        SetShown(bind->DialogButton, false);
        FillDialog(bind, guide);
        return;
    }
    if (!target || !guide.rect_name.empty()) {
        SetShown(bind->MaskRoot, false);
        SetShown(bind->DialogRoot.Get(), true);
        SetShown(bind->DialogButton, true);
        SetShown(bind->DialogBg, guide.tip_style == 0);
        if (engine::Material* m = MaterialOf(bg)) {
            m->SetVector("_Center", kZero);
            m->SetFloat("_Silder", guide.center_holl == 1 ? 100.0f : 0.0f);
        }
        if (engine::Material* m = MaterialOf(mask)) m->SetVector("_Rect", kZero);
        FillDialog(bind, guide);
        FillHeads(bind, guide, true);
        if (target) UpdateMaskRect();
        // An entry without text is closed as soon as it is laid out, so its close action still
        // runs and the guide does not wait for a tap.
        if (guide.tip_text.empty()) {
            Dbg::Log("skip null guide");
            CloseView();
        }
        return;
    }
    // A button step: the clear circle closes in on the target.
    SetShown(bind->MaskRoot, true);
    if (guide.tip_text.empty()) {
        SetShown(bind->DialogRoot.Get(), false);
    } else {
        SetShown(bind->DialogRoot.Get(), true);
        SetShown(bind->DialogBg, false);
        SetShown(bind->DialogButton, false);
        FillDialog(bind, guide);
        FillHeads(bind, guide, false);
    }
    UpdateMaskRect();
    if (!_isShow) return;  // the covered target already dropped the step
    engine::Material* m = MaterialOf(mask);
    if (!m) return;
    m->SetFloat("_Silder", 300);
    engine::Ref<XUI_Image> maskRef(mask);
    _tweener = engine::Tweens::To(
                   [maskRef] {
                       XUI_Image* image = maskRef.Get();
                       return image ? image->GetMaterial()->GetFloat("_Silder") : 100.0f;
                   },
                   [maskRef](float v) {
                       if (XUI_Image* image = maskRef.Get()) image->GetMaterial()->SetFloat("_Silder", v);
                   },
                   100.0f, 0.5f, this)
                   .SetUpdate(true);
}

// Goes from world to screen and from there into the parent's rectangle, or into the view's own
// when it has no parent. If the parent has no RectTransform, the raw screen point comes back.
engine::Vector2 UIGuide::ToParentPoint(const engine::Vector3& world) const {
    HOTFIX(UIGuide, ToParentPoint, world);
    engine::Transform* parent = GetTransform()->Parent();
    auto* rect = parent ? parent->As<engine::RectTransform>() : GetTransform()->As<engine::RectTransform>();
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, world);
    engine::Vector2 local{screen.x, screen.y};
    if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local);
    return local;
}

void UIGuide::UpdateMaskRect() {
    HOTFIX(UIGuide, UpdateMaskRect);
    GuideTarget* target = _target.Get();
    UIGuideBind* bind = _uiBind.Get();
    if (!target || !bind || !_guide) return;
    engine::Material* m = MaterialOf(bind->MaskRoot.Get());
    // The mask takes either a rectangle or a centre, and the other one is set to zero. Without a
    // button name the widget's corners are widened by 10 on each side: corners at (100, 40) and
    // (220, 90) give (90, 30, 230, 100). A step with both names is aimed as a button here, though
    // Refresh lays a forced one out as a dialog.
    if (_guide->button_name.empty()) {
        auto* rect = target->GetTransform()->As<engine::RectTransform>();
        if (!rect || !m) return;
        const auto corners = rect->GetWorldCorners();
        const engine::Vector2 bl = ToParentPoint(corners[0]);
        const engine::Vector2 tr = ToParentPoint(corners[2]);
        m->SetVector("_Center", kZero);
        m->SetVector("_Rect", {bl.x - 10, bl.y - 10, tr.x + 10, tr.y + 10});
        return;
    }
    const engine::Vector3 world = target->GetTransform()->Position();
    const engine::Vector2 at = ToParentPoint(world);
    if (m) {
        m->SetVector("_Center", {at.x, at.y, 0, 0});
        m->SetVector("_Rect", kZero);
    }
    if (engine::GameObject* finger = bind->Finger.Get()) finger->GetTransform()->SetPosition(world);
    XUI_Button* button = target->Button();
    // Counts frames in a row in which the button cannot be clicked; one good frame starts the
    // count again, so a short cover does not end the step. At the limit the step closes, for
    // QuietGuideId too, which only spares the log entry.
    if (button && !button->CanClick()) {
        if (++_canNotClickCount >= BlockedFramesToClose) {
            if (_guide->id != QuietGuideId) engine::Log::Error("force close guide " + std::to_string(_guide->id));
            CloseView();
        }
    } else {
        _canNotClickCount = 0;
    }
}

void UIGuide::Update() {
    HOTFIX(UIGuide, Update);
    XUI_FullView::Update();
    if (_isShow && _target) UpdateMaskRect();
}

// True means the guide takes the touch, false lets it through to what lies below. A step without a
// living target takes them all, a step that does not force takes none, a rect step takes all, and
// a button step leaves just the target's rectangle open.
bool UIGuide::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
    HOTFIX(UIGuide, IsRaycastLocationValid, screenPoint, eventCamera);
    GuideTarget* target = _target.Get();
    if (!target || !_guide) return true;
    if (_guide->not_force == 1) return false;
    if (!_guide->rect_name.empty()) return true;
    auto* rect = target->GetTransform()->As<engine::RectTransform>();
    return !rect || !engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, eventCamera);
}

void UIGuide::CloseView() {
    HOTFIX(UIGuide, CloseView);
    if (!_isShow) return;
    _isShow = false;
    const bool paused = std::exchange(_paused, false);
    // The resume waits in the close callback and uses a local copy, since _paused is already reset
    // and may belong to the next step by then.
    XUI_Manager::Close(this, [paused] {
        if (paused) GamePause::DoContionueGame(EPauseFrom::Guide);
    });
    // Moved out before the call, so an action that shows the next step can store its own _onClose
    // without it being wiped here.
    if (auto onClose = std::exchange(_onClose, nullptr)) onClose();
    _tweener.Kill();
    if (UIGuideBind* bind = _uiBind.Get())
        if (engine::Material* m = MaterialOf(bind->DialogBg.Get())) m->SetVector("_Center", kZero);
    GameEventCenter::Send("GuideClose");
}

void UIGuide::OnClose(CloseNotify notify) {
    HOTFIX(UIGuide, OnClose, notify);
    XUI_FullView::OnClose(std::move(notify));
}
