#pragma once
// The mode HUDs' opening goal panel, appended to the opening's sequence: the panel drops
// from y 100 to its rest height in 2.5 s, holds 2 s and shrinks away in 0.2 s; without a
// panel the same 4.7 s pass.

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/framework/XUI_Image.h"

inline void AppendGoalPanelIntro(engine::Sequence& sequence, XUI_Image* panel, float restY) {
    if (!panel) {
        sequence.AppendInterval(4.7f);
        return;
    }
    engine::RectTransform* rect = panel->RectTransform();
    panel->SetActiveByCanvasGroup(true);
    rect->SetLocalScale(engine::Vector3::One);
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, 100.0f});
    sequence.Append(engine::UiTweens::AnchorPosY(rect, restY, 2.5f))
        .AppendInterval(2.0f)
        .Append(engine::Tweens::Scale(rect, engine::Vector3::Zero, 0.2f));
}
