// The death screens on the real-time clock: the count-down and the final death, taps that
// hurry it, the ad and free revives, the delayed pause that a quick revive leaves unset,
// and the versus screen's own revive, payment and end of match.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/presentation/CameraGray.h"
#include "game/presentation/Sound.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIPVPDeadView.h"
#include "game/ui/panels/UiMissionDead.h"
#include "game/ui/panels/tests/PanelsFixture.h"

namespace {

// Opens the two death screens over the shared panel fixture and checks them at chosen moments of
// unscaled time. Each Open() shows a screen, steps frames until it reports InOpen and stores that
// moment in opened, so every At(x) is measured from the finished opening and not from the call to
// Show. Presses, ad answers and events then drive the screen, and the tests read its labels, the
// pause bits, the music and the names gathered in calls. Most checks sit just before and just
// after an expected moment, so changing a delay in a screen means moving both sides of the pair.
class MissionDeadTest : public PanelsFixture {
protected:
    UiMissionDead* Open() {
        // Reset here because one test opens the screen several times; closes then counts only the
        // callbacks of the latest opening.
        closes = 0;
        UiMissionDead::Show("", [this] { ++closes; });
        // EXPECT and not ASSERT, since gtest's ASSERT macros need a function returning void. A
        // failed opening therefore still returns, and each caller has to check the pointer itself.
        EXPECT_TRUE(StepUntil([] {
            UiMissionDead* v = XUI_Manager::GetInstance<UiMissionDead>();
            return v && v->InOpen();
        }));
        opened = engine::Time::UnscaledTime();
        return XUI_Manager::GetInstance<UiMissionDead>();
    }
    // Steps until the real time since opening reaches seconds.
    void At(float seconds) { StepReal(opened + seconds - engine::Time::UnscaledTime()); }
    // Reads the label and not a counter of the view, so the tests check the digit on display.
    static std::string Shown(UiMissionDead* v) { return v->Bind()->WaitTime->GetText(); }
    // A button counts as hidden through its canvas group's alpha, whatever its active flag says.
    static bool Visible(const engine::Ref<XUI_Button>& b) { return b->CanvasGroup()->Alpha() > 0.5f; }
    // Null means either no 3D camera or no grey component on it. A test that wants to prove the
    // grey was removed must first have seen it here, as the count-down test does.
    static CameraGray* GrayOnCamera() {
        engine::Camera* camera = XUI_Manager::Camera3D();
        return camera ? camera->GetGameObject()->GetComponent<CameraGray>() : nullptr;
    }

    // Unscaled time at which InOpen was first seen true; the zero point of At().
    float opened = 0;
    int closes = 0;
};

// Sound rows for the fight's music (1102) and the death music (1202), and the fight's
// music playing.
void PlayFightMusic() {
    for (int32_t id : {1102, 1202}) {
        auto row = std::make_unique<SoundDeploy>();
        row->id = id;
        row->resource = "sound/music/" + std::to_string(id) + ".ogg";
        row->volume = 1;
        TableMgr::GetTable<SoundDeploy>().SetSection(id, std::move(row));
    }
    // Has to run before the screen opens: the revive tests expect this id back, and the screen can
    // only restore music that was playing when it took over.
    Sound::PlayMusic(1102);
}

// The timeline: 9 at 0 s, one step per second down to 0 at 9 s, three more steps with 0 standing
// until 12 s, then 5 s to the end at 17 s.
TEST_F(MissionDeadTest, CountsNineToZeroHoldsThreeStepsAndEndsTheMissionFiveSecondsAfterTheFinalDeath) {
    UiMissionDead* v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(Shown(v), "9");
    EXPECT_FALSE(Paused(EPauseFrom::Dead)) << "the fight runs on for a second";
    At(1.1f);
    EXPECT_EQ(Shown(v), "8");
    EXPECT_TRUE(Paused(EPauseFrom::Dead)) << "paused one game second after opening";
    // The Dead pause has been set since about 1 s, yet the label still gets from 8 to 0 on
    // schedule, so the count must not depend on the fight's clock.
    At(9.1f);
    EXPECT_EQ(Shown(v), "0");
    // 0.1 s before the third held step ends; the label looks the same as at 9.1 s, and only
    // ReadDead() tells the two phases apart.
    At(11.9f);
    EXPECT_EQ(Shown(v), "0");
    EXPECT_FALSE(v->ReadDead());
    At(12.1f);
    EXPECT_TRUE(v->ReadDead()) << "the final death 12 s after opening";
    ASSERT_TRUE(GrayOnCamera()) << "the grey effect on the UI camera";
    EXPECT_EQ(GrayOnCamera(), v->Gray());
    // Kept to compare with the amount at 14 s. Only growth is checked, so the speed of the fade
    // can change freely.
    const float grey = GrayOnCamera()->GrayScaleAmount;
    At(14.0f);
    EXPECT_GT(GrayOnCamera()->GrayScaleAmount, grey) << "turning grey";
    EXPECT_TRUE(calls.empty());
    At(16.9f);
    EXPECT_TRUE(calls.empty()) << "the end waits 5 s of real time";
    At(17.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"GameOver"}));
    EXPECT_FALSE(v->InOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Dead));
    EXPECT_FALSE(GrayOnCamera()) << "the grey goes with the screen";
}

TEST_F(MissionDeadTest, TapsHurryTheCountAsTheirTimingSays) {
    struct Case {
        const char* what;
        float tapAt;        // seconds after opening
        float checkAt;      // seconds after opening
        std::string shown;  // at checkAt
        bool finalDeath;
        std::vector<std::string> calls;
    };
    // Without a tap the label would turn to 7 at 2 s, the final death would come at 12 s and
    // GameOver at 17 s. Every check is 0.06 s after its tap and well before those moments, so what
    // it sees is the tap's doing.
    const Case cases[] = {
        {"0.5 s after a step: one off at once", 1.5f, 1.56f, "7", false, {}},
        {"just after a step: nothing at once", 1.04f, 1.1f, "8", false, {}},
        {"when 0 is shown: the final death at once", 9.5f, 9.56f, "0", true, {}},
        {"after the final death: the mission ends at once", 12.5f, 12.56f, "0", true, {"GameOver"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        UiMissionDead* v = Open();
        ASSERT_TRUE(v);
        At(c.tapAt);
        Press(v->Bind()->BgBtn.Get());
        At(c.checkAt);
        EXPECT_EQ(Shown(v), c.shown);
        EXPECT_EQ(v->ReadDead(), c.finalDeath);
        EXPECT_EQ(calls, c.calls);
        // Whatever is still pending (the final death's end) runs out before the next case.
        StepReal(6.0f);
        // The first two cases are only about 7.6 s in and still counting, so they are closed by
        // hand. The third died at 9.5 s and ended by itself near 14.5 s, within the 6 s just
        // stepped.
        if (v->InOpen()) XUI_Manager::Close(v, nullptr);
        GamePause::Revert();
    }
}

TEST_F(MissionDeadTest, AFailedAdStopsTheTapsAndEndsOnlyByTheFiveSecondSchedule) {
    // Set before opening, because the choice between the ad button and the free one is checked as
    // soon as the screen is up.
    rechargetest::SetOpenRecharge(true);
    UiMissionDead* v = Open();
    ASSERT_TRUE(v);
    EXPECT_TRUE(Visible(v->Bind()->AdBtn));
    EXPECT_FALSE(Visible(v->Bind()->BtnFree));
    At(0.5f);
    Press(v->Bind()->AdBtn.Get());
    EXPECT_EQ(AdAnswers::ShownAds(), (std::vector<EAdType>{EAdType::MissionReborn}));
    EXPECT_FALSE(Visible(v->Bind()->BgBtn));
    // Four seconds in, an undisturbed count would be near 5; the 9 shows that it stopped at the
    // press.
    At(4.0f);
    EXPECT_EQ(Shown(v), "9") << "the count stands while the ad plays";
    Press(v->Bind()->BgBtn.Get());
    EXPECT_TRUE(AdAnswers::FinishAd(false));
    EXPECT_TRUE(v->ReadDead()) << "a failed ad is the final death";
    // The five seconds run from the failed ad and not from the opening: failing at 4 s puts the
    // end near 9 s.
    const float dead = engine::Time::UnscaledTime();
    // One second after the final death. In the tap test such a press ends the mission at once;
    // after a failed ad it must not.
    At(5.0f);
    Press(v->Bind()->BgBtn.Get());
    StepReal(0.1f);
    EXPECT_TRUE(calls.empty()) << "taps stay ignored";
    StepReal(dead + 5.1f - engine::Time::UnscaledTime());
    EXPECT_EQ(calls, (std::vector<std::string>{"GameOver"}));
}

TEST_F(MissionDeadTest, AWatchedAdRevivesInPlaceRestoresTheMusicAndReleasesThePause) {
    rechargetest::SetOpenRecharge(true);
    PlayFightMusic();
    UiMissionDead* v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(Sound::CurrentMusicId(), UiMissionDead::DeadMusic);
    // Past the one-second delay, so this revive has to release a pause that is already set. The
    // free revive below covers the other case, where the pause is still to come.
    At(2.0f);
    ASSERT_TRUE(Paused(EPauseFrom::Dead));
    Press(v->Bind()->AdBtn.Get());
    At(3.0f);
    EXPECT_TRUE(Paused(EPauseFrom::Dead)) << "the ad plays during the pause";
    // No frame is stepped between the answer and the checks below, so the revive, the music and
    // the closing must all happen inside the ad's callback.
    EXPECT_TRUE(AdAnswers::FinishAd(true));
    EXPECT_EQ(calls, (std::vector<std::string>{"RebornInLocal"}));
    EXPECT_EQ(Sound::CurrentMusicId(), 1102) << "the saved music again";
    EXPECT_FALSE(v->InOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Dead));
}

TEST_F(MissionDeadTest, AFreeReviveInsideTheFirstSecondLeavesNoDeadBit) {
    UiMissionDead* v = Open();
    ASSERT_TRUE(v);
    EXPECT_FALSE(Visible(v->Bind()->AdBtn)) << "purchases off: only the free button";
    EXPECT_TRUE(Visible(v->Bind()->BtnFree));
    At(0.5f);
    Press(v->Bind()->BtnFree.Get());
    EXPECT_EQ(calls, (std::vector<std::string>{"RebornInLocal"}));
    EXPECT_TRUE(AdAnswers::ShownAds().empty()) << "no ad";
    // Two seconds after the delayed pause would have struck; if closing left that delay alive, the
    // bit would be set here with no screen to clear it.
    At(3.0f);
    EXPECT_FALSE(Paused(EPauseFrom::Dead)) << "the delayed pause went with the screen";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The versus screen's Show takes no close callback, so this fixture keeps no close counter.
class VersusDeadTest : public PanelsFixture {
protected:
    UIPVPDeadView* Open() {
        UIPVPDeadView::Show();
        EXPECT_TRUE(StepUntil([] {
            UIPVPDeadView* v = XUI_Manager::GetInstance<UIPVPDeadView>();
            return v && v->InOpen();
        }));
        opened = engine::Time::UnscaledTime();
        return XUI_Manager::GetInstance<UIPVPDeadView>();
    }
    void At(float seconds) { StepReal(opened + seconds - engine::Time::UnscaledTime()); }
    float opened = 0;
};

// 5 at 0 s, 0 at 5 s and the revive at 6 s: here 0 stands for a single step and not for three.
TEST_F(VersusDeadTest, RevivesByItselfSixSecondsAfterOpeningWithoutPausing) {
    PlayFightMusic();
    UIPVPDeadView* v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Bind()->WaitTime->GetText(), "5");
    At(5.5f);
    EXPECT_EQ(v->Bind()->WaitTime->GetText(), "0");
    EXPECT_TRUE(calls.empty());
    // Asks for any pause at all, not just the Dead one.
    EXPECT_FALSE(GamePause::InPause());
    At(6.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"RebornInLocal"}));
    EXPECT_EQ(Sound::CurrentMusicId(), 1102);
    EXPECT_FALSE(v->InOpen());
}

TEST_F(VersusDeadTest, AnInstantReviveCostsTheDiamondsOrShowsTheTip) {
    const PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    ASSERT_TRUE(cfg && cfg->reviveCost > 0) << "the bundled versus row 1";
    // The purse is set relative to the row's price, so the test holds when the price changes. With
    // a price of 20, 19 is refused and 25 leaves 5.
    PlayerDataMgr::SetMoney(cfg->reviveCost - 1);
    UIPVPDeadView* v = Open();
    ASSERT_TRUE(v);
    Press(v->Bind()->DiamondBtn.Get());
    EXPECT_TRUE(calls.empty()) << "too few diamonds";
    EXPECT_EQ(PlayerDataMgr::Money(), cfg->reviveCost - 1);
    EXPECT_TRUE(v->InOpen());
    // The refused press left the screen open, so the second attempt uses the same view.
    PlayerDataMgr::SetMoney(cfg->reviveCost + 5);
    Press(v->Bind()->DiamondBtn.Get());
    EXPECT_EQ(calls, (std::vector<std::string>{"RebornInLocal"}));
    EXPECT_EQ(PlayerDataMgr::Money(), 5);
    EXPECT_FALSE(v->InOpen());
}

TEST_F(VersusDeadTest, TheEndOfTheMatchClosesItWithoutARevive) {
    UIPVPDeadView* v = Open();
    ASSERT_TRUE(v);
    At(2.0f);
    GameEventCenter::Send("PvPEnd");
    EXPECT_FALSE(v->InOpen());
    // Two seconds past the automatic revive at 6 s, which shows that the count ended with the
    // view.
    At(8.0f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
