// The auto-attack and auto-select switches: shown only when the mission's record allows
// their mode, every TryShow turning the mode on again; a click decides from the state at
// the press-down; the look and tip follow the switch, also when the mission changes it.

#include <gtest/gtest.h>

#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/EventSystem.h"
#include "game/config/G.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

class AutoBtnTest : public HudBarsTest {
protected:
    AutoBtnTest() {
        MissionDataMgr::ResetForTesting();
        MissionDataMgr::CreateMissionData(1, 1, 1);
        Off();
    }
    ~AutoBtnTest() override { Off(); }
    static void Off() {
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = false;
    }
    static bool Shown(const engine::Component* w) {
        return engine::CanvasGroup::EffectiveAlpha(w->GetGameObject()) > 0;
    }
    template <class V>
    V* Loaded() {
        V* v = XUI_Manager::GetInstance<V>();
        return v && v->Bind() && v->InOpen() ? v : nullptr;
    }
    // Press-down and release on the button, through its pointer handlers.
    static void Press(XUI_Button* b) {
        engine::PointerEventData e;
        b->OnPointerDown(e);
    }
};

}  // namespace

TEST_F(AutoBtnTest, ARecordThatDoesNotAllowTheModeNeverShowsItsSwitch) {
    hp::ScopedPatch tries("UiAutoAttackBtn.TryShow", [](hp::Call& call) { call.Body(); });
    UiAutoAttackBtn::TryShow();
    UiAutoSelectBtn::TryShow();
    kit.Step(10);
    EXPECT_EQ(XUI_Manager::GetInstance<UiAutoAttackBtn>(), nullptr);
    EXPECT_EQ(XUI_Manager::GetInstance<UiAutoSelectBtn>(), nullptr);
    EXPECT_FALSE(MissionAutoPlayMgr::AutoPlay);
    EXPECT_FALSE(MissionAutoPlayMgr::AutoSelect);
    EXPECT_EQ(tries.calls, 1);
}

TEST_F(AutoBtnTest, TryShowTurnsTheModeOnEveryTimeAndTheLookFollowsTheSwitch) {
    MissionDataMgr::Data().AutoAttack = true;
    UiAutoAttackBtn::TryShow();
    ASSERT_TRUE(StepUntil([this] { return Loaded<UiAutoAttackBtn>() != nullptr; }));
    UiAutoAttackBtn* v = Loaded<UiAutoAttackBtn>();
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay);
    EXPECT_TRUE(v->LastChoose());
    EXPECT_TRUE(Shown(v->Bind()->ImageSelect.Get()));
    EXPECT_FALSE(Shown(v->Bind()->Image.Get()));
    EXPECT_EQ(v->Bind()->ClickTips->GetText(), G::R("点击关闭"));

    // Switched off by the mission: redrawn in the next frame.
    MissionAutoPlayMgr::StopAutoPlay();
    kit.Step(1);
    EXPECT_FALSE(v->LastChoose());
    EXPECT_TRUE(Shown(v->Bind()->Image.Get()));
    EXPECT_EQ(v->Bind()->ClickTips->GetText(), G::R("点击开始"));

    // Already shown: on again.
    UiAutoAttackBtn::TryShow();
    kit.Step(2);
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay);
    EXPECT_TRUE(Shown(v->Bind()->ImageSelect.Get()));
}

TEST_F(AutoBtnTest, AClickDecidesFromTheStateAtThePressDown) {
    MissionDataMgr::Data().AutoChoose = true;
    UiAutoSelectBtn::TryShow();
    ASSERT_TRUE(StepUntil([this] { return Loaded<UiAutoSelectBtn>() != nullptr; }));
    UiAutoSelectBtn* v = Loaded<UiAutoSelectBtn>();
    XUI_Button* btn = v->Bind()->Btn.Get();
    ASSERT_TRUE(MissionAutoPlayMgr::AutoSelect);

    // Down while on; the mission switches it off before the release: the click still turns it off.
    Press(btn);
    MissionAutoPlayMgr::StopAutoSelect();
    btn->onClick.Invoke();
    EXPECT_FALSE(MissionAutoPlayMgr::AutoSelect);

    // Down while off: the click turns it on.
    Press(btn);
    btn->onClick.Invoke();
    EXPECT_TRUE(MissionAutoPlayMgr::AutoSelect);
    kit.Step(1);
    EXPECT_EQ(v->Bind()->ClickTips->GetText(), G::R("点击关闭"));
}
