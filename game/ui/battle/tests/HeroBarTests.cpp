// The hero's world bar (shown 3 s after a loss, a gain above a tenth, a shield change,
// low hit points or while a boss bar is up; the flash) and its screen bar (the text,
// written on change only, and hidden between the boss bar and the wave's end).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

namespace {

// Gives the bars a hero of 1000 hit points, so values read directly as fractions: 390 is 39 % and
// 700 fills 0.7.
class HeroBarTest : public HudBarsTest {
protected:
    // The bars follow the active character, so it is set before a test opens one. The base
    // fixture's destructor clears it again.
    HeroBarTest() {
        hero = kit.SpawnHero({.name = "Hero", .hp = 1000});
        GamePlayer::SetActiveCharacter(hero);
    }
    CreatureAttrMgr* Attr() { return hero->AttrMgr(); }
    // The bar arrives through a callback, possibly some frames after the request, so got is
    // polled. The result is null, with a failure recorded, when the wait runs out; callers check
    // it before use.
    UiChrHp* OpenWorldBar() {
        UiChrHp* got = nullptr;
        UiChrHp::Create([&got](UiChrHp* bar) { got = bar; });
        EXPECT_TRUE(StepUntil([&got] { return got != nullptr; }));
        return got;
    }
    UiChrHp2D* OpenScreenBar() {
        XUI_Manager::Show<UiChrHp2D>(nullptr);
        EXPECT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UiChrHp2D>() != nullptr; }));
        return XUI_Manager::GetInstance<UiChrHp2D>();
    }
    // One frame of the HUD root: the frame, then the bar after the camera.
    void Frames(UiChrHp* bar, int n) {
        for (int i = 0; i < n; ++i) {
            kit.Step(1);
            bar->AfterCameraUpdate();
        }
    }

    TestCreature* hero = nullptr;
};

TEST_F(HeroBarTest, TheWorldBarShowsForLossesLargeGainsShieldLowHitPointsAndTheBoss) {
    struct Case {
        const char* what;
        int64_t from, to, shield;
        bool boss;
        bool shown;
    };
    // Thresholds are tried from both sides. A gain must exceed a tenth of 1000: 50 does not show
    // the bar, 150 does. A loss of 10 is enough. Low means under 40 %, so 390 shows and exactly
    // 400 does not.
    const std::vector<Case> cases = {
        {"heal of 5 %", 500, 550, 0, false, false},    {"heal of 15 %", 500, 650, 0, false, true},
        {"loss of 1 %", 500, 490, 0, false, true},     {"39 %", 390, 390, 0, false, true},
        {"40 %", 400, 400, 0, false, false},           {"boss bar up", 500, 500, 0, true, true},
        {"shield gained", 500, 500, 100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the pool so that the next bar is a new one. A reused bar could compare the first
        // value of this case with the last value of the one before.
        XUI_CacheMissionUi::ClearAll();
        UiChrHp::showBoss = false;
        Attr()->SetShield(0);
        Attr()->SetHp(c.from);
        UiChrHp* bar = OpenWorldBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->Inited());
        Frames(bar, 2);  // the first frames only learn the values
        // The case starting at 390 is exempt, as low hit points show the bar without any change.
        EXPECT_FALSE(bar->CanShow() && c.from >= 400) << "shown before any change";
        Attr()->SetHp(c.to);
        Attr()->SetShield(c.shield);
        UiChrHp::showBoss = c.boss;
        Frames(bar, 1);
        EXPECT_EQ(bar->CanShow(), c.shown);
    }
}

TEST_F(HeroBarTest, TheWorldBarHidesThreeSecondsAfterItsLastCauseAndTheDelayedFillFollows) {
    Attr()->SetHp(800);
    UiChrHp* bar = OpenWorldBar();
    ASSERT_NE(bar, nullptr);
    Frames(bar, 2);
    Attr()->SetHp(700);
    Frames(bar, 1);
    ASSERT_TRUE(bar->CanShow());
    // HpBar jumps to 700 / 1000 in the frame of the loss. HpFore is the fill that trails behind
    // it.
    EXPECT_FLOAT_EQ(bar->Bind()->HpBar->FillAmount(), 0.7f);
    Frames(bar, 20);  // 0.4 s: the delayed fill has caught up in 0.3 s
    EXPECT_NEAR(bar->Bind()->HpFore->FillAmount(), 0.7f, 1e-4f);
    Frames(bar, 125);  // 2.9 s after the loss
    EXPECT_TRUE(bar->CanShow());
    // With the earlier 1 + 20 + 125 frames this makes 156, or 3.12 s since the loss, just past the
    // 3 s limit.
    Frames(bar, 10);
    EXPECT_FALSE(bar->CanShow());
    // A boss bar keeps it up as long as it shows.
    UiChrHp::showBoss = true;
    // 200 frames are 4 s, longer than one showing lasts, so the boss flag must keep renewing the
    // time.
    Frames(bar, 200);
    EXPECT_TRUE(bar->CanShow());
    UiChrHp::showBoss = false;
    // The 3 s count from the last frame with the flag up; 160 frames are 3.2 s.
    Frames(bar, 160);
    EXPECT_FALSE(bar->CanShow());
}

TEST_F(HeroBarTest, TheWorldBarFloatsBeforeTheFirstPersonCameraAndAppearsOneFrameAfterItsCause) {
    engine::GameObject* rig = engine::GameObject::Create("BattleCamera");
    auto* main = rig->AddComponent<CameraMain>();
    engine::GameObject* arms = engine::GameObject::Create("FpsCamera");
    arms->GetTransform()->SetPosition({1, 1.6f, 2});
    // A quarter turn separates the camera's forward and right from the world's axes, so an offset
    // applied in world space would miss the expected point.
    arms->GetTransform()->SetEulerAngles({0, 90, 0});
    main->FpsCamera = arms->AddComponent<engine::Camera>();
    main->Init();  // no main camera here: only the instance is kept
    ASSERT_EQ(CameraMain::GetFpsCamera(), main->FpsCamera.Get());

    Attr()->SetHp(800);
    UiChrHp* bar = OpenWorldBar();
    ASSERT_NE(bar, nullptr);
    Frames(bar, 2);
    engine::Transform* cam = arms->GetTransform();
    // Offsets along the camera's own axes: 3.4 ahead, 0.35 down and 0.3 to the left.
    const engine::Vector3 expected = cam->Position() + cam->Forward() * 3.4f + cam->Up() * -0.35f +
                                     cam->Right() * -0.3f;
    const engine::Vector3 at = bar->GetTransform()->Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
    EXPECT_NEAR(bar->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
    engine::GameObject* root = bar->Bind()->Root->GetGameObject();
    EXPECT_FALSE(root->ActiveSelf());
    Attr()->SetHp(700);
    // Within one frame the bar is placed first and the loss noticed afterwards. CanShow is
    // therefore already true while the root object waits for the next placement.
    Frames(bar, 1);
    EXPECT_TRUE(bar->CanShow());
    EXPECT_FALSE(root->ActiveSelf()) << "placed before the cause is seen";
    Frames(bar, 1);
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(HeroBarTest, TheFlashPulsesAtThreePerSecondUnderFortyPercentAndHidesAbove) {
    Attr()->SetHp(390);
    UiChrHp* bar = OpenWorldBar();
    ASSERT_NE(bar, nullptr);
    XUI_Image* flash = bar->Bind()->HpFlash.Get();
    // A known start makes the pulse countable: 10 frames of 0.02 s at 3 per second give an alpha
    // of 0.6.
    flash->SetAlpha(0.0f);
    Frames(bar, 10);  // 0.2 s at 3 per second
    EXPECT_TRUE(flash->CanvasGroupIsActive);
    EXPECT_NEAR(flash->Alpha(), 0.6f, 0.01f);
    float highest = 0.0f;
    // Sampled frame by frame, because the peak lies inside this stretch. From 0.6 the alpha gains
    // 0.06 a frame, reaches 1 after about 7 frames and is falling by the end of the 20.
    for (int i = 0; i < 20; ++i) {
        Frames(bar, 1);
        highest = std::max(highest, flash->Alpha());
    }
    EXPECT_GE(highest, 1.0f);
    EXPECT_LT(flash->Alpha(), highest) << "fading out again";
    // Exactly 40 % is no longer low, so the flash goes off within a frame.
    Attr()->SetHp(400);
    Frames(bar, 1);
    EXPECT_FALSE(flash->CanvasGroupIsActive);
}

TEST_F(HeroBarTest, AFillWhoseQuotientIsNotANumberStaysAsItWas) {
    Attr()->SetHp(500);
    UiChrHp* bar = OpenWorldBar();
    ASSERT_NE(bar, nullptr);
    Frames(bar, 1);
    // A quotient such as 0 / 0 is not a number. SetFill must leave the image at 500 / 1000 = 0.5.
    UiChrHp::SetFill(bar->Bind()->HpBar.Get(), std::nanf(""));
    EXPECT_FLOAT_EQ(bar->Bind()->HpBar->FillAmount(), 0.5f);
    // Without a creature the fractions are not numbers either, so passing them to SetFill leaves a
    // bar at its last fill.
    EXPECT_TRUE(std::isnan(UiChrHp::HpFraction(nullptr)));
    EXPECT_TRUE(std::isnan(UiChrHp::ShieldFraction(nullptr)));
}

TEST_F(HeroBarTest, TheScreenTextIsHitPointsPlusShieldOverFullAndWrittenOnChangeOnly) {
    // The log's size is noted before the view opens, so the later comparison covers the first
    // write of the text.
    const size_t sent = PVPMgr::server.GetLog().size();
    Attr()->SetShield(200);
    UiChrHp2D* view = OpenScreenBar();
    ASSERT_NE(view, nullptr);
    XUI_NumberImage* text = view->Bind()->HpText.Get();
    ASSERT_NE(text, nullptr);
    // The expected text uses the same formatter as the view, so the test checks the sum and its
    // layout and not the K and M notation.
    const std::string full = XUI_Utility::TransNumTo_K_M(int64_t{1000});
    EXPECT_EQ(text->text(), XUI_Utility::TransNumTo_K_M(int64_t{1200}) + "/" + full);
    // The remembered value is the sum, 1000 + 200, so a change of shield alone also counts as a
    // change.
    EXPECT_EQ(view->PrevHp(), 1200);
    EXPECT_EQ(view->PrevMaxHp(), 1000);
    EXPECT_EQ(PVPMgr::server.GetLog().size(), sent) << "sent to the match in a versus mission only";
    // A planted text: it survives the three steps when neither the sum nor the maximum has
    // changed.
    text->SetText("1/1");
    kit.Step(3);
    EXPECT_EQ(text->text(), "1/1") << "no change, no write";
    Attr()->SetShield(0);
    Attr()->SetHp(950);
    kit.Step(1);
    EXPECT_EQ(text->text(), "950/" + full);
    // 20 frames are 0.4 s, time for the trailing fills to reach 950 / 1000 and 0.
    kit.Step(20);
    EXPECT_NEAR(view->Bind()->HpFore->FillAmount(), 0.95f, 1e-4f);
    EXPECT_NEAR(view->Bind()->ShieldFore->FillAmount(), 0.0f, 1e-4f);
}

TEST_F(HeroBarTest, TheScreenBarHidesBetweenTheBossBarAndTheWaveEndAndAnswersTheHealFlight) {
    UiChrHp2D* view = OpenScreenBar();
    ASSERT_NE(view, nullptr);
    engine::GameObject* barRoot = view->Bind()->Root->GetGameObject();
    EXPECT_TRUE(UiChrHp2D::IsOpen());
    // The heal's target is the Center transform, not the Root that the boss events switch off.
    EXPECT_EQ(UiChrHp2D::GetRootPos(), view->Bind()->Center->Position());
    // The root changes inside Send, so no step is needed. The view itself stays open, which is why
    // the wave's end can bring the bar back.
    GameEventCenter::Send("ShowBossHpBar");
    EXPECT_FALSE(barRoot->ActiveSelf());
    GameEventCenter::Send("WaveEnd");
    EXPECT_TRUE(barRoot->ActiveSelf());
    XUI_Manager::Close<UiChrHp2D>(nullptr);
    kit.Step(1);
    EXPECT_FALSE(UiChrHp2D::IsOpen());
}

}  // namespace
