#pragma once
// The switch of the mission's auto-attack (auto-play): shown only when the mission's record allows
// automatic attack, and showing it turns the mode on. A click turns the mode off when it
// was on at the press-down, else on; the look and the tip ("点击关闭" / "点击开始") follow
// the switch, also when the mission changes it.
//
//   UiAutoAttackBtn::TryShow();   // the auto-attack consumable, a resumed mission

#include "engine/core/Ref.h"
#include "game/ui/battle/UiAutoPlayBtnBind.h"
#include "game/ui/framework/XUI_Instance.h"

class UiAutoAttackBtn : public XUI_Instance {
    ENGINE_COMPONENT(UiAutoAttackBtn, XUI_Instance)
public:
    // Shows the switch when the mission's record allows it; every call turns the mode on.
    // Without a UI root only recorded.
    static void TryShow();

    void OnBtnDown();
    void OnClick();
    // Draws the switch's state.
    void UpdateText();

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;

    UiAutoPlayBtnBind* Bind() const { return _uiBind.Get(); }
    bool LastChoose() const { return _lastChoose; }
    bool DownAutoPlay() const { return _downAutoPlay; }

    // What was asked of TryShow: whether the record allowed it once, and how often.
    static inline bool Shown = false;
    static inline int TryShowCount = 0;
    static void ResetForTesting() {
        Shown = false;
        TryShowCount = 0;
    }

private:
    static bool SwitchOn();

    engine::Ref<UiAutoPlayBtnBind> _uiBind;
    bool _lastChoose = false;
    bool _downAutoPlay = false;
};
