// The versus HUD on a small versus mission, with the versus mode's state scripted on the
// controlled clock: the set-up at load, the opening that starts the match clock, the
// refresh, the tug-of-war bar, the four notices, the time pulse, the buff rows, the
// floating score numbers and the death screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/PVPMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/battle/UIPVPScoreNum.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIPVPDeadView.h"
#include "game/ui/panels/UiMissionDead.h"

namespace {

// Drives the versus HUD by writing the static match state in PVPMgr, stepping the kit's clock and
// reading back what the view's bind shows. Open prepares the mission, the wave and the opponent
// before it shows the view, because the set-up at load reads them. At then plants one moment of
// the match and runs a single frame, while Notices and Numbers collect what is on screen at that
// point. The state is static and outlives a view, so the fixture resets it before and after a
// test.
bool Shown(const engine::Component* c) { return engine::CanvasGroup::EffectiveAlpha(c->GetGameObject()) > 0; }

class BattlePVPTest : public HudBarsTest {
protected:
    BattlePVPTest() { Reset(); }
    ~BattlePVPTest() override {
        Reset();
        // The opening test pauses the game and never resumes it, so the pause is lifted here
        // before another test runs.
        GamePause::Revert();
    }
    static void Reset() {
        PVPMgr::Score = PVPMgr::EnemyScore = PVPMgr::EnemyHP = PVPMgr::EnemyFullHP = 0;
        PVPMgr::CurrTime = 0;
        PVPMgr::bSelectBuff = true;  // the clock reads as set (buffs applied)
        PVPMgr::EnemyBuff.clear();
        PVPMgr::PlayerKilled = PVPMgr::EnemyKilled = 0;
        PVPMgr::MatchResult = {};
        // The opening test needs this to start as true: it watches the flag turn false when
        // StartMatch runs.
        PVPMgr::OutsideMatch = true;
    }
    // The versus mission 2001 (180 s a match) in its wave `wave`, the opponent "rival"
    // with face 2.
    UIBattlePVP* Open(int32_t wave = 2) {
        kit.StartMission({.id = 2001, .type = ESceneType::PVP, .waveCount = 3});
        // Must come before Show: the add-on panel is filled from the current wave, where wave 2
        // shows row 1 of the add-ons and wave 1 shows no panel.
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(wave);
        PVPMgr::MatchResult = {"rival", 2, 0, {}};
        UIBattlePVP* got = nullptr;
        XUI_Manager::Show<UIBattlePVP>([&got](UIBattlePVP* v) { got = v; });
        // A view that never arrives is reported here without ending the test, so Open can return
        // null and callers assert on its result before using it.
        EXPECT_TRUE(StepUntil([&got] { return got != nullptr; }));
        return got;
    }
    // The notices shown, as a string of their indexes.
    static std::string Notices(UIBattlePVP* v) {
        std::string out;
        // Goes by effective opacity. Notices 0 and 2 together would give "02", and an empty string
        // means that none is up.
        for (size_t i = 0; i < v->Bind()->noticeImages.size(); ++i)
            if (Shown(v->Bind()->noticeImages[i].Get())) out += std::to_string(i);
        return out;
    }
    // One frame at match time t with the scores s : e.
    void At(float t, int64_t s, int64_t e) {
        // All three values are written before the step, so the frame sees the time and both scores
        // of the same moment.
        PVPMgr::CurrTime = t;
        PVPMgr::Score = s;
        PVPMgr::EnemyScore = e;
        kit.Step(1);
    }
    static std::vector<UIPVPScoreNum*> Numbers(engine::Transform* under) {
        std::vector<UIPVPScoreNum*> out;
        // The search also meets numbers that went back to the pool, so InCache drops those. The
        // parent tells the two sides apart, as a number hangs under the score it belongs to.
        for (UIPVPScoreNum* n : engine::GameObject::FindObjectsOfType<UIPVPScoreNum>(true))
            if (!n->InCache && n->GetTransform()->Parent() == under) out.push_back(n);
        return out;
    }
};

}  // namespace

TEST_F(BattlePVPTest, LoadingSetsTheNicksAvatarsAddonAndTheOpeningStartsTheClockAfterItsUnscaledSeconds) {
    // The player's nick and face are stored before Open because the view copies them into its left
    // side while loading.
    PlayerDataMgr::SetNick("me");
    PlayerDataMgr::SetFaceId(1);
    UIBattlePVP* view = Open(2);
    ASSERT_TRUE(view && view->Bind());
    UIBattlePVPBind* b = view->Bind();
    EXPECT_EQ(b->Nick[0]->GetBaseText(), "me");
    EXPECT_EQ(b->Nick[1]->GetBaseText(), "rival");
    EXPECT_EQ(b->Head[0]->SpriteName(), "face_default");
    EXPECT_EQ(b->Head[1]->SpriteName(), "face_agent");
    EXPECT_EQ(b->Tips[0]->CanvasGroup()->Alpha(), 0.0f);
    EXPECT_EQ(b->Tips[1]->CanvasGroup()->Alpha(), 0.0f);
    const EndlessAddonDeploy* addon = TableMgr::GetDeploy<EndlessAddonDeploy>(1);
    ASSERT_TRUE(addon);
    EXPECT_EQ(b->BuffTipsTitle->GetBaseText(), addon->title) << "wave 2's add-on";
    EXPECT_EQ(b->BuffTipsText->GetBaseText(), addon->info);

    // The opening runs through a pause: the clock starts after 5.9 s of unscaled time.
    GamePause::PauseGame(EPauseFrom::MonsterInfo);
    EXPECT_FALSE(b->topUI->ActiveSelf());
    EXPECT_FALSE(b->BuffTips->GetGameObject()->ActiveSelf());
    // The patch counts the calls and still runs the real body; without call.Body() the match would
    // stay outside and the checks after the opening would fail.
    hp::ScopedPatch started("PVPMgr.StartMatch", [](hp::Call& call) { call.Body(); });
    // 5.8 s stops just short of 5.9 s and the next 0.2 s reaches 6.0 s, so the two groups of
    // checks bracket the start of the clock.
    kit.StepSeconds(5.8f);
    EXPECT_EQ(started.calls, 0);
    EXPECT_TRUE(PVPMgr::IsOutsideMatch());
    EXPECT_TRUE(b->startAnim->GetGameObject()->ActiveSelf());
    kit.StepSeconds(0.2f);
    EXPECT_EQ(started.calls, 1);
    EXPECT_FALSE(PVPMgr::IsOutsideMatch());
    EXPECT_TRUE(b->topUI->ActiveSelf());
    EXPECT_TRUE(b->BuffTips->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->BuffTips->GetCurrentAnimatorStateInfo(0).IsName("show"));
    EXPECT_FALSE(b->startAnim->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(b->PVPGoalPanel.Get()));
}

TEST_F(BattlePVPTest, AWaveWithoutAnAddonHidesThePanel) {
    UIBattlePVP* view = Open(1);
    ASSERT_TRUE(view && view->Bind());
    EXPECT_FALSE(view->Bind()->BuffTips->GetGameObject()->ActiveSelf());
}

TEST_F(BattlePVPTest, TheRefreshWritesKillsTimeLeftAndTheOpponentsBar) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view && view->Bind());
    UIBattlePVPBind* b = view->Bind();
    PVPMgr::PlayerKilled = 4;
    PVPMgr::EnemyKilled = 7;
    // 180 − 100.7 leaves 79.3 s, which is written as the whole number 79.
    PVPMgr::CurrTime = 100.7f;
    UIBattlePVP::UpdateInfo();
    EXPECT_EQ(b->KilledEnemy[0]->GetBaseText(), "4");
    EXPECT_EQ(b->KilledEnemy[1]->GetBaseText(), "7");
    EXPECT_EQ(b->LeftTime->GetBaseText(), G::R("剩余时间：") + "79");
    // Full hit points are still 0 here, so the share 0 / 0 has no value and the bar stays full
    // instead.
    EXPECT_FLOAT_EQ(b->hpBar->FillAmount(), 1.0f) << "no replayed hit points yet";
    PVPMgr::EnemyHP = 50;
    PVPMgr::EnemyFullHP = 200;
    // 20 s past the end of the 180 s match: the time left would be −20 and is written as 0.
    PVPMgr::CurrTime = 200;
    UIBattlePVP::UpdateInfo();
    EXPECT_FLOAT_EQ(b->hpBar->FillAmount(), 0.25f);
    EXPECT_EQ(b->LeftTime->GetBaseText(), G::R("剩余时间：") + "0");
}

TEST_F(BattlePVPTest, TheScoresAreRewrittenOnAChangeAndTheBarIsClamped) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view && view->Bind());
    UIBattlePVPBind* b = view->Bind();
    const float full = b->EnergyBarRootRectTransform->GetRect().width;
    // With a width of 0 every share would give a bar of 0 and the cases below would prove nothing.
    ASSERT_GT(full, 0);
    struct Case {
        int64_t s, e;
        float share;
    } cases[] = {{0, 0, 0.5f}, {300, 100, 0.75f}, {900, 100, 0.75f}, {0, 50, 0.25f}, {100, 150, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s) + " : " + std::to_string(c.e));
        At(10, c.s, c.e);
        EXPECT_EQ(b->Score[0]->text(), std::to_string(c.s));
        EXPECT_EQ(b->Score[1]->text(), std::to_string(c.e));
        EXPECT_NEAR(b->BlueBarRectTrans->SizeDelta().x, c.share * full, 1e-3f);
    }
    At(10, 1500, 0);
    EXPECT_EQ(b->Score[0]->text(), "1.50K");
    // The view keeps the raw score next to the shortened text, so 1500 is held in full while
    // "1.50K" is drawn.
    EXPECT_EQ(view->PlayerTempScore, 1500);
}

TEST_F(BattlePVPTest, TheEarlyNoticeShowsOnceInsideItsWindow) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view && view->Bind());
    // Both ends of the window are excluded, so the same 210 : 100 lead gives nothing at exactly 30
    // or exactly 120.
    At(30, 210, 100);  // T = 180: the window is 30 < t < 120
    At(120, 210, 100);
    EXPECT_EQ(Notices(view), "");
    At(119, 210, 100);  // 61 s left
    EXPECT_EQ(Notices(view), "2");
    kit.StepSeconds(3.6f);  // the notice plays out on game time
    EXPECT_EQ(Notices(view), "");
    At(110, 210, 100);
    EXPECT_EQ(Notices(view), "") << "once per view";
    // Twenty seconds before the end the opponent is twice as far.
    At(160, 100, 210);
    // Time 160 is 180 − 20, and 210 is more than twice 100. The early notice being used up does
    // not stop this one, which has its own condition.
    EXPECT_EQ(Notices(view), "0");
}

TEST_F(BattlePVPTest, AGapOfSixtyThatClosesGivesTheCatchUpNoticesEveryTwentySeconds) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view && view->Bind());
    // A gap of 75 only arms the notice; it takes a later fall of the gap to show one.
    At(40, 175, 100);  // the gap reaches 75
    EXPECT_EQ(Notices(view), "");
    At(41, 140, 100);  // back to 40 with the player ahead
    EXPECT_EQ(Notices(view), "1");
    At(45, 100, 175);  // 75 the other way; the next gate is at 50
    At(46, 100, 140);
    // This is still the notice from time 41. Match time jumps by seconds, but each At runs one
    // frame of game time, so it has not played out yet.
    EXPECT_EQ(Notices(view), "1") << "before the gate";
    At(51, 100, 100);  // equal at the gate: nothing, the flag stays and the gate moves to 70
    EXPECT_EQ(Notices(view), "1");
    // Past the gate at 70 with a gap of 40 and the opponent ahead, so the flag raised at 45 is
    // spent now. Notice 3 takes the place of notice 1, which was still up a frame earlier.
    At(71, 100, 140);
    EXPECT_EQ(Notices(view), "3");
}

TEST_F(BattlePVPTest, TheTimePulseStartsOnlyWithinAHundredthOfTenSecondsLeftAndStopsAtTheEnd) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view && view->Bind());
    // 169.98 leaves 10.02 s and 170.02 leaves 9.98 s. Both are 0.02 from ten and miss the 0.01
    // margin, whereas 170.005 leaves 9.995 and hits it.
    At(169.98f, 0, 0);
    At(170.02f, 0, 0);  // a step over the moment
    EXPECT_FALSE(view->PulseStarted());
    At(170.005f, 0, 0);
    EXPECT_TRUE(view->PulseStarted());
    kit.StepSeconds(0.25f);
    const float scale = view->Bind()->LeftTime->GetTransform()->LocalScale().x;
    EXPECT_GT(scale, 1.0f);
    EXPECT_LT(scale, 1.4f);
    At(180, 0, 0);
    EXPECT_FALSE(view->PulseRunning());
    At(170, 0, 0);
    EXPECT_FALSE(view->PulseRunning()) << "once per view";
}

TEST_F(BattlePVPTest, TheBuffRowsAreRebuiltFromTheOpponentsBuffs) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view && view->Bind());
    PVPMgr::EnemyBuff = {1, 2};
    UIBattlePVP::UpdateBuff();
    ASSERT_EQ(view->EnemyBuffIcons().size(), 2u);
    EXPECT_TRUE(view->PlayerBuffIcons().empty());
    for (const engine::Ref<XUI_Image>& icon : view->EnemyBuffIcons())
        EXPECT_EQ(icon->GetTransform()->Parent(), view->Bind()->BuffRoot[1].Get());
    // A Ref reads null once its object is destroyed, which a raw pointer could not show.
    engine::Ref<XUI_Image> first = view->EnemyBuffIcons()[0];
    PVPMgr::EnemyBuff = {3};
    UIBattlePVP::UpdateBuff();
    kit.Step(1);
    EXPECT_EQ(view->EnemyBuffIcons().size(), 1u);
    EXPECT_FALSE(first.Get()) << "the old icons are destroyed";
}

TEST_F(BattlePVPTest, AScoreNumberRisesOverItsSideInTheLookOfItsKindAndGoesBackToThePool) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view && view->Bind());
    kit.StepSeconds(6.0f);  // past the opening: the scores are up
    // The first argument picks the side, 1 being the opponent, and the second the look: kind 4
    // gets the head-shot icon in yellow, kind 1 the kill icon in green. The plus sign is added by
    // the view.
    UIBattlePVP::PlayTips(1, 4, "120");
    UIBattlePVP::PlayTips(0, 1, "30");
    std::vector<UIPVPScoreNum*> enemy = Numbers(view->Bind()->Score[1]->GetTransform());
    std::vector<UIPVPScoreNum*> mine = Numbers(view->Bind()->Score[0]->GetTransform());
    ASSERT_EQ(enemy.size(), 1u);
    ASSERT_EQ(mine.size(), 1u);
    UIPVPScoreNumBind* head = enemy[0]->Bind();
    EXPECT_EQ(head->label->text(), "+120");
    EXPECT_TRUE(enemy[0]->HighPrecise());
    EXPECT_TRUE(Shown(head->HeadShotIcon.Get()));
    EXPECT_FALSE(Shown(head->KillIcon.Get()));
    EXPECT_EQ(head->label->Images().front()->GetColor(), engine::Color(1.0f, 0.92f, 0.016f, 1.0f));
    UIPVPScoreNumBind* plain = mine[0]->Bind();
    EXPECT_EQ(plain->label->text(), "+30");
    EXPECT_TRUE(Shown(plain->KillIcon.Get()));
    EXPECT_FALSE(Shown(plain->HeadShotIcon.Get()));
    EXPECT_EQ(plain->label->Images().front()->GetColor(), engine::Color(0, 1, 0, 1));

    EXPECT_TRUE(enemy[0]->InMove());
    EXPECT_FLOAT_EQ(head->RootRectTrans->AnchoredPosition().y, head->StartPosY);
    // The number passes through move, wait, fade and cache in that order. The frame limits make a
    // stuck state fail instead of looping forever.
    ASSERT_TRUE(StepUntil([&] { return enemy[0]->InWait(); }, 120));
    kit.StepSeconds(1.02f);
    EXPECT_TRUE(enemy[0]->InFade());
    ASSERT_TRUE(StepUntil([&] { return enemy[0]->InCache; }, 300)) << "faded out and recycled";
    // Recycling wipes the text and the position, so the next use of the pooled number does not
    // start with this one's.
    EXPECT_EQ(head->label->text(), "");
    EXPECT_EQ(head->RootRectTrans->AnchoredPosition(), engine::Vector2(0, 0));
}

TEST_F(BattlePVPTest, TheHerosDeathOpensTheDeathScreen) {
    UIBattlePVP* view = Open();
    ASSERT_TRUE(view);
    UIBattlePVP::ShowDead(true);
    // The death screen is not expected at once after ShowDead, so frames are run until the manager
    // has an instance.
    EXPECT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UIPVPDeadView>() != nullptr; }));
}
