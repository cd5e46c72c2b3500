/*
 * Ties guide steps to a widget: each frame the watched step is matched against the anchor's ids,
 * and once the widget is ready the step is shown and a click listener is put on its button. The
 * click closes the step and takes the listener off again. OnUpdate, OnClick and OnDestroyed share
 * _listening, which says whether the listener is on the button.
 */
#include "game/tutorial/GuideTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(GuideTarget) {}

XUI_Button* GuideTarget::Button() {
    HOTFIX(GuideTarget, Button);
    if (!_initedBtn) {
        _initedBtn = true;
        _button = GetGameObject()->GetComponent<XUI_Button>();
    }
    return _button.Get();
}

engine::CanvasGroup* GuideTarget::Group() {
    HOTFIX(GuideTarget, Group);
    if (!_initCanvas) {
        _initCanvas = true;
        _canvasGroup = GetGameObject()->GetComponent<engine::CanvasGroup>();
    }
    return _canvasGroup.Get();
}

bool GuideTarget::IsReady() {
    HOTFIX(GuideTarget, IsReady);
    // A widget without a canvas group or without a button passes that test, so a plain picture can
    // carry a step too.
    if (engine::CanvasGroup* group = Group(); group && group->Alpha() <= 0) return false;
    if (XUI_Button* button = Button(); button && (!button->isEnable() || !button->CanClick())) return false;
    return true;
}

void GuideTarget::OnUpdate() {
    HOTFIX(GuideTarget, OnUpdate);
    const int32_t watching = GuideMgr::watchingGuideId;
    if (watching <= 0 || std::find(GuideId.begin(), GuideId.end(), watching) == GuideId.end()) return;
    if (!IsReady()) return;
    currGuideId = watching;
    GuideMgr::ShowGuide(watching, this);
    if (XUI_Button* button = Button(); button && !_listening) {
        Dbg::Log("addclick currGuideId=" + std::to_string(currGuideId) + " name:" + GetGameObject()->Name());
        _listening = true;
        button->onClick.AddListener(this, &GuideTarget::OnClick);
    }
}

void GuideTarget::OnClick() {
    HOTFIX(GuideTarget, OnClick);
    Dbg::Log("onclick currGuideId=" + std::to_string(currGuideId) + " name:" + GetGameObject()->Name());
    // A click that arrives while no guide is up leaves the listener on, so a later click can still
    // close the step.
    if (currGuideId <= 0 || !UIGuide::IsShow()) return;
    GuideMgr::CloseGuide(currGuideId);
    if (XUI_Button* button = Button()) button->onClick.RemoveListener(this, &GuideTarget::OnClick);
    _listening = false;
}

void GuideTarget::OnDestroyed() {
    HOTFIX(GuideTarget, OnDestroyed);
    // _button is read directly, since a listener can only exist after Button() has filled it.
    if (XUI_Button* button = _button.Get(); button && _listening)
        button->onClick.RemoveListener(this, &GuideTarget::OnClick);
    _listening = false;
}
