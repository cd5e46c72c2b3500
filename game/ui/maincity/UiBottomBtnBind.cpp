/*
 * Runs one button of a bar: a click hands the button's stored index to a handler supplied from
 * outside, and the selected look is applied by a separate call. The click listener is attached on
 * creation, but clicks do nothing until Init has stored a handler. A click doesn't change the look
 * itself; that waits for SetSelect, which swaps the labels and restarts the scale tween. That
 * tween's handle is the state shared between selecting and destruction, so both go through
 * KillTween.
 */
#include "game/ui/maincity/UiBottomBtnBind.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiBottomBtnBind) {
    r.Field("Btn", &UiBottomBtnBind::Btn);
    r.Field("RectTransform", &UiBottomBtnBind::RectTransform);
    r.Field("Text", &UiBottomBtnBind::Text);
    r.Field("Icon", &UiBottomBtnBind::Icon);
    r.Field("RedDot", &UiBottomBtnBind::RedDot);
    r.Field("RedDotNew", &UiBottomBtnBind::RedDotNew);
    r.Field("UnLockImg", &UiBottomBtnBind::UnLockImg);
    r.Field("Root", &UiBottomBtnBind::Root);
    r.Field("TextSize", &UiBottomBtnBind::TextSize);
    r.Field("DefaultAnchorY", &UiBottomBtnBind::DefaultAnchorY);
    r.Field("textHighlighted", &UiBottomBtnBind::textHighlighted);
}

void UiBottomBtnBind::OnCreate() {
    HOTFIX(UiBottomBtnBind, OnCreate);
    if (XUI_Button* btn = Btn.Get()) btn->onClick.AddListener(this, &UiBottomBtnBind::OnBtnClick);
    // Overwrites the registered field with the rect's current height; with no rect the field keeps
    // its value.
    if (engine::RectTransform* rect = RectTransform.Get()) DefaultAnchorY = rect->AnchoredPosition().y;
}

void UiBottomBtnBind::OnDestroyed() {
    HOTFIX(UiBottomBtnBind, OnDestroyed);
    KillTween();
}

void UiBottomBtnBind::Init(ClickAction onClick, ESystemType type, int32_t index) {
    HOTFIX(UiBottomBtnBind, Init, onClick, type, index);
    OnClickAction = std::move(onClick);
    Type = type;
    _index = index;
}

void UiBottomBtnBind::OnBtnClick() {
    HOTFIX(UiBottomBtnBind, OnBtnClick);
    if (OnClickAction) {
        ClickAction action = OnClickAction;  // the handler may replace it
        action(_index);
    }
}

void UiBottomBtnBind::SetSelect(bool selected, float normalWidth, float selectedWidth) {
    HOTFIX(UiBottomBtnBind, SetSelect, selected, normalWidth, selectedWidth);
    SetTextStyle(selected);
    engine::Transform* t = GetGameObject()->GetTransform();
    // Deselecting snaps straight back to 1, while selecting grows from 1 to 1.2, so repeated
    // selection can't build up scale.
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    KillTween();
    if (selected) {
        _tween2 = engine::Tweens::Scale(t, 1.2f, 0.2f).SetUpdate(true);
        // Deselecting leaves both dots as they are, so showing them again is up to other code.
        if (XUI_Image* dot = RedDot.Get()) dot->SetActiveByCanvasGroup(false);
        if (XUI_Image* dot = RedDotNew.Get()) dot->SetActiveByCanvasGroup(false);
    }
    if (XUI_Image* icon = Icon.Get())
        engine::UiTweens::AnchorPos(icon->GetGameObject()->GetComponent<engine::RectTransform>(), {0.0f, 23.0f}, 0.1f);
    // The selected button is disabled until another SetSelect call passes false.
    if (XUI_Button* btn = Btn.Get()) btn->isEnable(!selected);
}

void UiBottomBtnBind::SetTextStyle(bool selected) {
    HOTFIX(UiBottomBtnBind, SetTextStyle, selected);
    if (XUI_Text* text = Text.Get()) {
        text->SetActiveByCanvasGroup(!selected);
        text->SetFontSize(27);
    }
    if (XUI_Text* text = textHighlighted.Get()) {
        text->SetActiveByCanvasGroup(selected);
        text->SetFontSize(27);
    }
}

void UiBottomBtnBind::KillTween() {
    HOTFIX(UiBottomBtnBind, KillTween);
    if (_tween2) _tween2.Kill(false);
    // Dropping the handle makes a second call harmless.
    _tween2 = engine::Tween();
}
