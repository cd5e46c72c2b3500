// The active-reload bar: the outcome of a press along the bar (zones [0.3, 0.6] good and
// [0.4, 0.5] perfect over a 2 s reload) with what each press calls; edges counted inside;
// the bar without zones; a second press ignored; a close during the perfect press's glow
// still flying the bonus; the end and fade; the heat count-down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UIReloadAni.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/battle/tests/ReloadBtnFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/weapons/guns/GunClipMgr.h"

namespace {

using Result = UIReloadAni::EReloadResult;
constexpr float ReloadTime = 2.0f;

// A missing widget counts as not shown.
bool Shown(const engine::Component* widget) {
    return widget && engine::CanvasGroup::EffectiveAlpha(widget->GetGameObject()) > 0;
}

// A flying text of the bonus ("伤害+{0}" in the current language) with that percentage.
bool FlyingText(const std::string& percent) {
    // Looks for the number alone, so the check holds in whatever language the text is in.
    for (XUI_Text* t : engine::GameObject::FindObjectsOfType<XUI_Text>())
        if (t->GetGameObject()->Name() == "Flying Text" && t->GetText().find(percent) != std::string::npos) return true;
    return false;
}

// Reads the group on the object itself and ignores those above it; an object without a group
// counts as fully opaque.
float OwnAlpha(const engine::Component* widget) {
    const auto* group = widget->GetGameObject()->GetComponent<engine::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

class ReloadAniTest : public ReloadControlsTest {
protected:
    // An ASSERT inside ArmHero leaves just that function, so the rifle is checked again here to
    // stop the test.
    void SetUp() override {
        ArmHero();
        ASSERT_TRUE(rifle);
    }
    // A fresh bar of the rifle's zones (or none), open and running from now.
    UIReloadAni* Start(bool noHighReload = false, float lowStart = 0.3f, float lowEnd = 0.6f, float highStart = 0.4f,
                       float highEnd = 0.5f) {
        // The zones are passed as good start and end, then perfect start and end, unlike the rifle
        // row's list, which is in ascending order. EndTime is above 0 once the bar runs, and RunTo
        // needs it.
        UIReloadAni::ShowNormal(noHighReload, ReloadTime, lowStart, lowEnd, highStart, highEnd);
        UIReloadAni* bar = nullptr;
        EXPECT_TRUE(StepUntil([&bar] {
            bar = XUI_Manager::GetInstance<UIReloadAni>();
            return bar && bar->InOpen() && bar->EndTime() > 0;
        }));
        return bar;
    }
    // Steps until the bar has run that many seconds.
    void RunTo(UIReloadAni* bar, float seconds) {
        // The start is worked back from the end, so this fits bars of ReloadTime only. The small
        // tolerance keeps float rounding from costing an extra frame, which would move the pointer
        // by 1% of the bar.
        const float start = bar->EndTime() - ReloadTime;
        StepUntil([&] { return engine::Time::GameTime() - start >= seconds - 1e-4f; }, 400);
    }
};

TEST_F(ReloadAniTest, APressAlongTheBarIsPerfectGoodOrAFailureWithItsCalls) {
    struct Case {
        float at;
        Result result;
        std::vector<int32_t> sounds;
        std::vector<HapticTypes> haptics;
        // After the reload's 0.1 s: the clip refilled, and loaded as a high-damage clip.
        bool refilled;
        bool highClip;
    };
    // Divided by the 2 s reload, the presses fall at 0.15, 0.35, 0.45, 0.55 and 0.75 of the bar:
    // before the zones, good, perfect, good again behind the perfect zone, and past both.
    const std::vector<Case> cases = {
        {0.30f, Result::Fail, {43}, {}, false, false},
        {0.70f, Result::LowSuccess, {42}, {HapticTypes::MediumImpact}, true, false},
        {0.90f, Result::HighSuccess, {41, 75}, {HapticTypes::HeavyImpact}, true, true},
        {1.10f, Result::LowSuccess, {42}, {HapticTypes::MediumImpact}, true, false},
        {1.50f, Result::Fail, {43}, {}, false, false},
    };
    int fails = 0, lows = 0, highs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Each pass starts from a clip of 3, so a count above 3 later proves a refill. The flag is
        // cleared because the perfect case sets it.
        rifle->ClipMgr()->SetClipCount(3);
        rifle->ClipMgr()->IsHighDamageClip = false;
        // After the failed first case the old bar is still open, so this also restarts a running
        // bar.
        UIReloadAni* bar = Start();
        ASSERT_TRUE(bar);
        RunTo(bar, c.at);
        // The result follows the pointer before any press; it is what a press at this moment would
        // give.
        ASSERT_EQ(bar->ReloadResult(), c.result);
        EXPECT_EQ(bar->BtnLightShow(), c.result == Result::HighSuccess);
        // Cleared right before the press, so the lists below hold that press's calls alone.
        uiSounds.ids.clear();
        ClearHaptics();
        kit.effectsCreated.clear();
        bar->OnClickBtn();
        EXPECT_EQ(uiSounds.ids, c.sounds);
        EXPECT_EQ(PlayedHaptics(), c.haptics);
        EXPECT_FALSE(bar->BtnShown());
        EXPECT_EQ(kit.effectsCreated, c.result == Result::HighSuccess
                                          ? std::vector<std::string>{"effect/Ui/ui_nengliang02.prefab"}
                                          : std::vector<std::string>{});
        fails += c.result == Result::Fail;
        lows += c.result == Result::LowSuccess;
        highs += c.result == Result::HighSuccess;
        // Past the 0.1 s after which the clip is refilled, but before the 0.5 s at which a good
        // press closes the bar.
        kit.StepSeconds(0.15f);
        EXPECT_TRUE(bar->InOpen());
        EXPECT_EQ(rifle->ClipMgr()->ClipCount() > 3, c.refilled);
        EXPECT_EQ(rifle->ClipMgr()->IsHighDamageClip, c.highClip);
        if (c.result == Result::Fail) {
            // The bar turns red and white and runs on; the pointer keeps moving.
            EXPECT_TRUE(bar->InOpen());
            EXPECT_NE(bar->Bind()->Bg->GetColor(), engine::Color::White);
            EXPECT_FALSE(Shown(bar->Bind()->Area.Get()));
            EXPECT_FALSE(Shown(bar->Bind()->AreaHigh.Get()));
        } else if (c.result == Result::LowSuccess) {
            EXPECT_TRUE(bar->InLowBrightness());
            EXPECT_NE(bar->LowAreaMaterial()->GetFloat("_Brightness"), 1.0f);
        }
        // A good press closes the bar 0.5 s after the press, a perfect one 0.2 s later.
        if (c.result != Result::Fail) {
            // Added to the 0.15 s above this makes 0.55 s for a good press and 0.75 s for a
            // perfect one, just past their closing times of 0.5 s and 0.7 s.
            kit.StepSeconds(c.result == Result::LowSuccess ? 0.4f : 0.6f);
            EXPECT_FALSE(bar->InOpen());
        }
    }
    // The counters are split over two records: total and perfect in the mission's, failed and good
    // in the wave's. The five cases give two failures, two good and one perfect.
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.ReloadCountTotal, 5);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.ReloadCountFail, fails);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.ReloadCountLow, lows);
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.ReloadCountHigh, highs);
}

// With the clock held the pointer stays at the bar's left end, exactly on the edge of a
// zone that starts (or starts and ends) at 0.
TEST_F(ReloadAniTest, ZoneEdgesCountAsInsideAndThePerfectZoneWinsWhereTheyOverlap) {
    struct Case {
        const char* what;
        float lowStart, lowEnd, highStart, highEnd;
        Result result;
    };
    // The pointer stands at 0, so a zone from 0 to 0 still holds it, while one starting at 0.01
    // does not. Where both zones hold it the result is perfect, so the order in which they are
    // tested matters.
    for (const Case& c : {Case{"good zone of no width at the edge", 0, 0, 0.5f, 0.6f, Result::LowSuccess},
                          Case{"perfect zone of no width at the edge", 0.5f, 0.6f, 0, 0, Result::HighSuccess},
                          Case{"both zones hold the pointer", 0, 0.5f, 0, 0.2f, Result::HighSuccess},
                          Case{"just before both zones", 0.01f, 0.5f, 0.02f, 0.2f, Result::Fail}}) {
        // The bar is shown at normal speed and the clock stopped before the next frame, so the
        // pointer has no time to leave 0. The pass before left the scale at 0.
        engine::Time::SetTimeScale(1);
        UIReloadAni::ShowNormal(false, ReloadTime, c.lowStart, c.lowEnd, c.highStart, c.highEnd);
        engine::Time::SetTimeScale(0);
        UIReloadAni* bar = nullptr;
        // Frames still run at a time scale of 0, so the view can finish loading while game time
        // stands still.
        ASSERT_TRUE(StepUntil([&bar] {
            bar = XUI_Manager::GetInstance<UIReloadAni>();
            return bar && bar->InOpen() && bar->EndTime() > 0;
        }));
        kit.Step(2);
        EXPECT_EQ(bar->ReloadResult(), c.result) << c.what;
    }
    // The time scale is global and would hold up whatever steps the clock next.
    engine::Time::SetTimeScale(1);
}

TEST_F(ReloadAniTest, ABarWithoutZonesIsAPlainPointerThatTakesNoPress) {
    UIReloadAni* bar = Start(true, 0, 0, 0, 0);
    ASSERT_TRUE(bar);
    UIReloadAniBind* b = bar->Bind();
    EXPECT_FALSE(Shown(b->Area.Get()));
    EXPECT_FALSE(Shown(b->AreaHigh.Get()));
    EXPECT_FALSE(Shown(b->Btn.Get()));
    EXPECT_TRUE(Shown(b->Point.Get()));
    RunTo(bar, 1.0f);
    // Half of 2 s puts the pointer in the middle, where x is 0. One frame moves it by 0.02 / 2, or
    // 1% of the width, so the tolerance allows a single frame.
    EXPECT_NEAR(b->Point->GetTransform()->LocalPosition().x, 0, bar->NormalWidth() * 0.011f);
    // The usable width is the background's less its two margins.
    EXPECT_FLOAT_EQ(bar->NormalWidth(), b->Bg->RectTransform()->SizeDelta().x - 14);
    uiSounds.ids.clear();
    // The event takes the same way as a press of the reload button, and without zones it must stay
    // silent.
    GameEventCenter::Send("OnClickReloadBtn");
    EXPECT_TRUE(uiSounds.ids.empty());
}

TEST_F(ReloadAniTest, APressAfterAPressDoesNothing) {
    UIReloadAni* bar = Start();
    ASSERT_TRUE(bar);
    // 0.2 s is a tenth of the bar, well before the good zone, so this press fails.
    RunTo(bar, 0.2f);
    GameEventCenter::Send("OnClickReloadBtn");
    EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{43});
    RunTo(bar, 0.9f);
    // The pointer's result still becomes perfect after the failure, which shows that the second
    // press is refused because of the first and not because of its position.
    ASSERT_EQ(bar->ReloadResult(), Result::HighSuccess);
    GameEventCenter::Send("OnClickReloadBtn");
    EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{43}) << "the press area is gone after the failure";
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.ReloadCountHigh, 0);
}

TEST_F(ReloadAniTest, AClosedBarStillShrinksAndFliesThePerfectBonusToTheGunSlot) {
    // The bonus text flies to the gun's slot, so the gun list is open before the press.
    UiGunList* list = Open<UiGunList>();
    ASSERT_TRUE(list);
    UIReloadAni* bar = Start();
    ASSERT_TRUE(bar);
    RunTo(bar, 0.9f);
    bar->OnClickBtn();
    // The glow is still running here: no text has started and the bar has its width, so what
    // follows is the work of the close.
    kit.StepSeconds(0.1f);
    EXPECT_FALSE(FlyingText("120%"));
    EXPECT_NE(bar->Bind()->Bg->RectTransform()->SizeDelta().x, 0);
    // Closing finishes the perfect press on the spot: with no step in between, the width is 0, the
    // perfect zone is faded out and the text is flying.
    XUI_Manager::Close(bar, nullptr);
    EXPECT_FALSE(bar->InOpen());
    EXPECT_FLOAT_EQ(bar->Bind()->Bg->RectTransform()->SizeDelta().x, 0);
    EXPECT_EQ(OwnAlpha(bar->Bind()->AreaHigh.Get()), 0);
    EXPECT_TRUE(FlyingText("120%"));
    EXPECT_FALSE(bar->InHighBrightness());
    // The next bar starts whole again.
    bar = Start();
    // The close left the width at 0, so a new bar has to restore it: the usable width plus the two
    // margins, 14 together.
    EXPECT_FLOAT_EQ(bar->Bind()->Bg->RectTransform()->SizeDelta().x, bar->NormalWidth() + 14);

    // A new reload during the glow completes it the same way, then runs its own bar.
    auto flights = [] {
        // Earlier texts may still be in flight, so the check compares counts before and after
        // instead of looking for any text.
        int n = 0;
        for (XUI_Text* t : engine::GameObject::FindObjectsOfType<XUI_Text>())
            n += t->GetGameObject()->Name() == "Flying Text";
        return n;
    };
    RunTo(bar, 0.9f);
    bar->OnClickBtn();
    const int before = flights();
    // Started while the glow runs: the old press must still give its one text, and none of its
    // finished state may carry over into the new bar.
    UIReloadAni::ShowNormal(false, ReloadTime, 0.3f, 0.6f, 0.4f, 0.5f);
    kit.Step(1);
    EXPECT_EQ(flights(), before + 1);
    EXPECT_TRUE(bar->InOpen());
    EXPECT_TRUE(bar->BtnShown());
    EXPECT_FALSE(bar->ReloadOver());
}

TEST_F(ReloadAniTest, TheBarEndsJustPastTheReloadAndFadesOut) {
    UIReloadAni* bar = Start();
    ASSERT_TRUE(bar);
    // Taken once while the bar runs, so the later times do not depend on what EndTime holds after
    // it closes.
    const float start = bar->EndTime() - ReloadTime;
    auto runTo = [&](float seconds) {
        StepUntil([&] { return engine::Time::GameTime() - start >= seconds - 1e-4f; }, 400);
    };
    // At 2.08 s the bar is still open but already fading; by 2.16 s it is closed.
    runTo(ReloadTime + 0.08f);
    EXPECT_TRUE(bar->InOpen());
    EXPECT_LT(bar->Bind()->Normal->Alpha(), 1.0f);
    runTo(ReloadTime + 0.16f);
    EXPECT_FALSE(bar->InOpen());
}

TEST_F(ReloadAniTest, AHeatClipCountsDownWithTheSecondsLeftAndTakesNoPress) {
    UIReloadAni::ShowHotClip(1.5f);
    UIReloadAni* bar = nullptr;
    ASSERT_TRUE(StepUntil([&bar] {
        bar = XUI_Manager::GetInstance<UIReloadAni>();
        return bar && bar->InOpen() && bar->EndTime() > 0;
    }));
    EXPECT_TRUE(bar->IsHotClip());
    EXPECT_EQ(bar->Bind()->Normal->Alpha(), 0);
    EXPECT_EQ(bar->Bind()->HotClip->Alpha(), 1);
    // This bar runs 1.5 s, so RunTo, which subtracts ReloadTime, would give the wrong start.
    const float start = bar->EndTime() - 1.5f;
    StepUntil([&] { return engine::Time::GameTime() - start >= 0.5f - 1e-4f; });
    // The gauge fills with the time gone while the text shows the time left: after 0.5 s of 1.5 s,
    // a third and 1.00.
    EXPECT_NEAR(bar->Bind()->HotBar->FillAmount(), 1.0f / 3, 0.02f);
    EXPECT_EQ(bar->Bind()->HotText->text(), "1.00");
    // Pressed directly and through the event; a heat clip answers neither.
    bar->OnClickBtn();
    GameEventCenter::Send("OnClickReloadBtn");
    EXPECT_TRUE(uiSounds.ids.empty());
    // About 1.1 s remain, or 55 frames, so 80 leave some room.
    StepUntil([&] { return !bar->InOpen(); }, 80);
    EXPECT_FALSE(bar->InOpen());
    // The count-down stays open at least 0.1 s beyond its time.
    EXPECT_GE(engine::Time::GameTime() - start, 1.5f + 0.1f - 1e-4f);
}

}  // namespace
