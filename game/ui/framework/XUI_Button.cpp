/*
 * Extends the engine button with a click sound, a press animation, long press, greying out and
 * hiding in non-debug builds. Pointer events start and end a press, while OnUpdate watches the
 * time for the long press, and a long press that fired swallows the click that follows. The press
 * animation scales the image chosen in SetUpButton and returns it to a scale recorded at the first
 * press. The ad button adds an icon and records once that it was visible and reachable.
 */
#include "game/ui/framework/XUI_Button.h"

#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/platform/Platform.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(XUI_Button) {
    r.Field("EnableSound", &XUI_Button::EnableSound);
    r.Field("soundId", &XUI_Button::soundId);
    r.Field("UseTween", &XUI_Button::UseTween);
    r.Field("isDebug", &XUI_Button::isDebug);
}

ENGINE_REGISTER_COMPONENT(XUI_AdButton) {
    r.Field("AdType", &XUI_AdButton::AdType);
    r.Field("AdIcon", &XUI_AdButton::AdIcon);
}

void XUI_Button::isEnable(bool value) {
    HOTFIX(XUI_Button, isEnable, value);
    // The material and the interactable state are touched only on a change; setting the current
    // value again does nothing.
    if (value != m_isEnable) SetButtonEnable(value);
    m_isEnable = value;
}

void XUI_Button::SetButtonEnable(bool enable) {
    HOTFIX(XUI_Button, SetButtonEnable, enable);
    // Takes effect even when there is no image or material set to show the greyed look.
    SetInteractable(enable);
    XUI_Image* image = DisplayImage.Get();
    if (!image) return;
    DefaultMaterials* materials = GameWorld::Materials.Get();
    if (!materials) return;
    image->SetMaterial(enable ? materials->ImageDefualt.Shared() : materials->ImageGray.Shared());
}

engine::CanvasGroup* XUI_Button::CanvasGroup() {
    HOTFIX(XUI_Button, CanvasGroup);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
    _canvasGroup = XUI_Utility::CreateCanvasGroup(GetGameObject());
    return _canvasGroup.Get();
}

engine::RectTransform* XUI_Button::RectTransform() {
    HOTFIX(XUI_Button, RectTransform);
    if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    return _rectTransform.Get();
}

void XUI_Button::SetActiveByCanvasGroup(bool b) {
    HOTFIX(XUI_Button, SetActiveByCanvasGroup, b);
    // A debug button refuses to be shown outside a debug build, while hiding it is always allowed.
    if (b && isDebug && !Dbg::isDebugBuild) return;
    GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), b);
}

void XUI_Button::SetActiveSafe(bool b) {
    HOTFIX(XUI_Button, SetActiveSafe, b);
    if (b && isDebug && !Dbg::isDebugBuild) return;
    GameObjectTools::SetActiveSafe(GetGameObject(), b);
}

bool XUI_Button::GetActive() {
    HOTFIX(XUI_Button, GetActive);
    engine::CanvasGroup* group = CanvasGroup();
    // Judges by the canvas group's alpha and not by the object's active flag: 0.99 in the middle
    // of a fade counts as inactive. The call creates the group if there is none.
    return group && group->Alpha() >= 1.0f;
}

void XUI_Button::SetLongPress(std::function<void()> action, bool longTipView) {
    HOTFIX(XUI_Button, SetLongPress, action, longTipView);
    _longPressAction = std::move(action);
}

void XUI_Button::RemoveLongPress() {
    HOTFIX(XUI_Button, RemoveLongPress);
    _longPressAction = nullptr;
}

void XUI_Button::SetUseTween(bool b) {
    HOTFIX(XUI_Button, SetUseTween, b);
    UseTween = b;
    // The press animation scales the display image, so switching it on also switches that use on.
    // Switching it off leaves the setting as it is.
    if (b) SetButtonUseDisplayImage(true);
}

// Tells whether a touch at the button's position would reach it, by casting a ray through its
// screen point. A button named BgBtn skips the test.
bool XUI_Button::CanClick() {
    HOTFIX(XUI_Button, CanClick);
    if (Name() == "BgBtn") return true;
    if (!XUI_Manager::Camera3D()) return false;
    // The button's screen point as its canvas draws it: an overlay canvas lays its widgets
    // out in screen pixels, a camera canvas through its own camera.
    engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    const engine::Vector3 world = GetTransform()->Position();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    std::vector<engine::RaycastResult>& hits = XUI_Manager::GetRayCastResult({screen.x, screen.y});
    if (hits.empty()) return false;
    // The first hit must be this very object; a hit on anything in front, even a child of the
    // button, gives false.
    return hits.front().gameObject.Get() == GetGameObject();
}

void XUI_Button::OnCreate() {
    HOTFIX(XUI_Button, OnCreate);
    engine::Button::OnCreate();
    SetUpButton();
}

void XUI_Button::SetUpButton() {
    HOTFIX(XUI_Button, SetUpButton);
    XUI_Image* display = nullptr;
    // Prefers the first child image with the name ImageName, and falls back to the image on the
    // button's own object.
    for (XUI_Image* image : GetGameObject()->GetComponentsInChildren<XUI_Image>()) {
        if (image->Name() == ImageName) {
            display = image;
            break;
        }
    }
    if (!display) display = GetComponent<XUI_Image>();
    DisplayImage = display;
    // Hides through the canvas group, so the object itself stays active.
    if (isDebug && !Dbg::isDebugBuild && !Platform::ForceShowDebugButton) {
        GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), false);
    }
}

void XUI_Button::OnDestroyed() {
    HOTFIX(XUI_Button, OnDestroyed);
    // PlayRelease puts a callback with a bare this pointer on the tween, so the tween must not
    // outlive the button.
    if (_pressTween.IsActive()) _pressTween.Kill(false);
    _pressTween = engine::Tween();
    engine::Button::OnDestroyed();
}

void XUI_Button::OnPointerDown(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Button, OnPointerDown, eventData);
    engine::Button::OnPointerDown(eventData);
    if (OnDown) OnDown();
    if (UseTween) PlayPress();
    // Each press starts a new long-press count, measured in game time from this moment.
    _longPressFired = false;
    _nextLongPressTime = engine::Time::GameTime() + LongPressInterval;
}

void XUI_Button::OnPointerUp(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Button, OnPointerUp, eventData);
    engine::Button::OnPointerUp(eventData);
    if (OnUp) OnUp();
    if (UseTween) PlayRelease();
    // Zero means no long press is pending. _longPressFired stays set, because OnPointerClick still
    // has to read it.
    _nextLongPressTime = 0;
}

void XUI_Button::OnPointerEnter(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Button, OnPointerEnter, eventData);
    engine::Button::OnPointerEnter(eventData);
    if (OnEnter) OnEnter();
}

void XUI_Button::OnPointerExit(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Button, OnPointerExit, eventData);
    engine::Button::OnPointerExit(eventData);
    if (OnExit) OnExit();
}

void XUI_Button::OnPointerClick(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Button, OnPointerClick, eventData);
    if (EnableSound && soundId != UISoundId::Empty) Sound::PlayUIAudioOneShot(soundId);
    // The sound above also plays after a long press; only the click listeners are skipped.
    if (_longPressFired) return;
    engine::Button::OnPointerClick(eventData);
}

void XUI_Button::OnUpdate() {
    HOTFIX(XUI_Button, OnUpdate);
    LongPressStep();
}

void XUI_Button::LongPressStep() {
    HOTFIX(XUI_Button, LongPressStep);
    if (_nextLongPressTime <= 0 || _longPressFired) return;
    // The time stays armed while no action is set, so an action added during a hold that is
    // already due fires on the next update.
    if (engine::Time::GameTime() < _nextLongPressTime || !_longPressAction) return;
    // Both are set before the action runs, so one hold fires it once.
    _longPressFired = true;
    _nextLongPressTime = 0;
    // A copy: the action may replace or remove itself.
    std::function<void()> action = _longPressAction;
    action();
}

void XUI_Button::PlayPress() {
    HOTFIX(XUI_Button, PlayPress);
    XUI_Image* image = DisplayImage.Get();
    if (!m_isEnable || !image) return;
    engine::Transform* t = image->GetTransform();
    // A press during a running shrink finds the image partly scaled, so it is put back to its
    // resting scale first.
    if (_pressTween.IsPlaying()) {
        _pressTween.Kill(false);
        t->SetLocalScale(_restingScale);
    }
    // The resting scale is recorded once, at the first press and not at creation. A scale that
    // other code sets later is replaced by this one at the next release.
    if (_firstPress) {
        _firstPress = false;
        _restingScale = t->LocalScale();
    }
    // Shrinks to 85 % in 0.1 s, so a resting scale of 2 goes to 1.7. Unscaled time keeps the press
    // independent of the game's time scale.
    _pressTween = engine::Tweens::Scale(t, _restingScale * 0.85f, 0.1f).SetUpdate(engine::TweenTime::Unscaled);
}

void XUI_Button::PlayRelease() {
    HOTFIX(XUI_Button, PlayRelease);
    if (!DisplayImage.Get()) return;
    if (!_pressTween.IsPlaying()) {
        ResetScale();
        return;
    }
    // On a quick tap the shrink is allowed to finish before the image snaps back: released after
    // 0.03 s, it resets about 0.07 s later. After a longer hold the reset above is immediate.
    _pressTween.OnComplete([this] { ResetScale(); });
}

void XUI_Button::ResetScale() {
    HOTFIX(XUI_Button, ResetScale);
    XUI_Image* image = DisplayImage.Get();
    if (!image) return;
    // A zero scale would make the image vanish, so it is replaced by one.
    if (_restingScale == engine::Vector3(0, 0, 0)) _restingScale = engine::Vector3(1, 1, 1);
    image->GetTransform()->SetLocalScale(_restingScale);
}

void XUI_AdButton::RefreshAdType(EAdType type) {
    HOTFIX(XUI_AdButton, RefreshAdType, type);
    AdType = type;
    RefreshStyle();
}

// The icon is the same for each ad type, and a button without an icon is left alone.
void XUI_AdButton::RefreshStyle() {
    HOTFIX(XUI_AdButton, RefreshStyle);
    if (XUI_Image* icon = AdIcon.Get()) XUI_Utility::SetSprite(icon, EImagePath::Icon, "icon_ad", false);
}

void XUI_AdButton::OnCreate() {
    HOTFIX(XUI_AdButton, OnCreate);
    XUI_Button::OnCreate();
    RefreshStyle();
}

void XUI_AdButton::OnUpdate() {
    HOTFIX(XUI_AdButton, OnUpdate);
    const float now = engine::Time::GameTime();
    if (now <= _nextCheckTime) return;
    // Set before the test, so a failed check also waits: one made at 12.3 is repeated after 13.3
    // at the earliest. This keeps the ray cast in CanClick from running every frame.
    _nextCheckTime = now + 1.0f;
    if (_reported || !CanClick()) return;
    // Once recorded, later checks stop before the ray cast. The type recorded is the one set at
    // the first successful check.
    _reported = true;
    AdMgr::RecordAdBtnShow(AdType);
}
