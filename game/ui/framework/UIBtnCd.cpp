/*
 * Counts a button's cooldown down against server time and shows the rest on a label. SetCd stores
 * the end time, OnUpdate rewrites the label when the second changes, and UpdateLabel shows the
 * label or finishes the countdown. An end time of -1 means idle.
 */
#include "game/ui/framework/UIBtnCd.h"

#include <cmath>

#include "engine/script/Hotfix.h"
#include "game/kernel/TimeUtility.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIBtnCd) {
    r.Field("Label", &UIBtnCd::Label);
    r.Field("bShowHour", &UIBtnCd::bShowHour);
    r.Field("bShowZero", &UIBtnCd::bShowZero);
}

void UIBtnCd::SetCd(float leftTime) {
    HOTFIX(UIBtnCd, SetCd, leftTime);
    const int64_t now = TimeUtility::ServerTimeStamp();
    // A running countdown is neither extended nor shortened; Clear has to come first. Fractions
    // are cut, so 2.9 counts 2 seconds and 0.5 ends at the next update.
    if (now < EndTime) return;
    EndTime = now + static_cast<int64_t>(std::trunc(leftTime));
    // A running countdown never has 0 seconds left, so the first update always writes the label.
    lastSec = 0;
}

void UIBtnCd::Clear() {
    HOTFIX(UIBtnCd, Clear);
    EndTime = -1;
    if (XUI_Text* label = Label.Get()) label->SetActiveByCanvasGroup(false);
}

void UIBtnCd::SetShowHour(bool b) {
    HOTFIX(UIBtnCd, SetShowHour, b);
    bShowHour = b;
}

void UIBtnCd::SetShowZeroLabel(bool b) {
    HOTFIX(UIBtnCd, SetShowZeroLabel, b);
    bShowZero = b;
}

void UIBtnCd::SetLabelText(int64_t seconds) {
    HOTFIX(UIBtnCd, SetLabelText, seconds);
    XUI_Text* label = Label.Get();
    if (!label) return;
    label->SetText(bShowHour ? TimeUtility::ConvertSec2HHMMSS(seconds) : TimeUtility::ConvertSec2MMSS(seconds));
}

void UIBtnCd::OnUpdate() {
    HOTFIX(UIBtnCd, OnUpdate);
    if (EndTime <= 0) return;
    const int64_t remaining = EndTime - TimeUtility::ServerTimeStamp();
    if (remaining > 0) {
        if (remaining == lastSec) return;
        lastSec = static_cast<int32_t>(remaining);
        SetLabelText(remaining);
        if (UpdateLabelAction) UpdateLabelAction();
    }
    UpdateLabel();
}

void UIBtnCd::UpdateLabel() {
    HOTFIX(UIBtnCd, UpdateLabel);
    XUI_Text* label = Label.Get();
    const int64_t remaining = EndTime - TimeUtility::ServerTimeStamp();
    if (remaining > 0) {
        isOver = false;
        if (label) label->SetActiveByCanvasGroup(true);
        return;
    }
    if (bShowZero) {
        SetLabelText(0);
        isOver = false;
        if (label) label->SetActiveByCanvasGroup(true);
        if (UpdateLabelAction) UpdateLabelAction();
    } else {
        if (label) label->SetActiveByCanvasGroup(false);
        isOver = true;
    }
    // Reset before the action runs, so that a SetCd made inside it is not overwritten.
    EndTime = -1;
    if (EndAction) {
        // Runs a copy, so the action may replace or clear EndAction while it is executing.
        std::function<void()> action = EndAction;
        action();
    }
}
