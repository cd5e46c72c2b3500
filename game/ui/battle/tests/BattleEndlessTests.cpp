// The endless HUD on a small endless mission: the score's two formats around the day's
// best, the wave bar (with a wave that creates nobody), the stage numbers and the add-on
// panel over a block of five stages.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/ui/battle/UIBattleEndless.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

class BattleEndlessTest : public HudBarsTest {
protected:
    // The add-on the endless mode hands out while the test runs (none unless a test sets it).
    const EndlessAddonDeploy* addonRow = nullptr;
    EndlessPatch addonPatch{"EndlessMgr.GetAddonDeploy", [this](hp::Call& call) { call.SetResult(addonRow); }};
    ~BattleEndlessTest() override {
        EndlessMgr::endlessData()->maxScore = 0;
        EndlessMgr::Score = 0;
    }
    // An endless mission with its first wave current: `created` enemies, `left` of them
    // still to kill.
    UIBattleEndless* Open(int32_t created, int32_t left) {
        kit.StartMission({.id = 1000, .type = ESceneType::Endless, .waveCount = 2});
        wave = kit.MissionWave(1);
        MissionWaveMgr::WaveMgr()->CurWave = wave;
        engine::GameObject* holder = engine::GameObject::Create("Spawner");
        holder->SetActive(false);
        spawner = holder->AddComponent<MissionCreateMonsterEvent>();
        spawner->OriginCount = created;
        spawner->SumCount = left;
        wave->CreateMonsterEvents.push_back(spawner);
        addon.title = "狂暴";
        addon.info = "敌人攻击提升";
        addonRow = &addon;
        UIBattleEndless* got = nullptr;
        XUI_Manager::Show<UIBattleEndless>([&got](UIBattleEndless* v) { got = v; });
        EXPECT_TRUE(StepUntil([&got] { return got != nullptr; }));
        return got;
    }
    static void SetStage(int32_t stage) { Mission::ActiveMission()->EndlessMgr()->currentEndlessWave.stageId = stage; }
    static std::string Text(const engine::Ref<XUI_Text>& t) { return t->GetBaseText(); }
    static bool TipsShown(UIBattleEndless* v) { return v->Bind()->BuffTips->GetGameObject()->ActiveSelf(); }
    static bool PlayingShow(UIBattleEndless* v) {
        return v->Bind()->BuffTips->GetCurrentAnimatorStateInfo(0).IsName("show");
    }

    MissionWaveRoot* wave = nullptr;
    MissionCreateMonsterEvent* spawner = nullptr;
    EndlessAddonDeploy addon;
};

}  // namespace

TEST_F(BattleEndlessTest, TheScoreIsPlainBelowTheBestOrAtZeroAndHighlightedFromTheBestOn) {
    UIBattleEndless* view = Open(20, 5);
    ASSERT_TRUE(view && view->Bind());
    const std::string plain = G::R("积分:{0}");
    const std::string best = G::R("<color=#3FDA3F>新高积分:{0}</color>");
    struct Case {
        int64_t score, maxScore;
        std::string text;
    } cases[] = {
        {0, 0, engine::Format(plain, "0")},
        {150, 1500, engine::Format(plain, "150")},
        {1500, 1500, engine::Format(best, "1.50K")},  // the best rises with the run
        {1501, 1501, engine::Format(best, "1.50K")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EndlessMgr::Score = c.score;
        EndlessMgr::endlessData()->maxScore = c.maxScore;
        UIBattleEndless::RefreshUI();
        EXPECT_EQ(Text(view->Bind()->Score), c.text);
    }
    // The add-on's texts are shown as stored.
    EXPECT_EQ(Text(view->Bind()->BuffTipsTitle), "狂暴");
    EXPECT_FALSE(view->Bind()->BuffTipsTitle->needLocalization);
}

TEST_F(BattleEndlessTest, TheBarShowsTheShareKilledAndTheStageAndTheNext) {
    UIBattleEndless* view = Open(20, 5);
    ASSERT_TRUE(view && view->Bind());
    SetStage(7);
    UIBattleEndless::RefreshUI();
    EXPECT_FLOAT_EQ(view->Bind()->Proc->FillAmount(), 0.75f);
    EXPECT_EQ(Text(view->Bind()->From), "7");
    EXPECT_EQ(Text(view->Bind()->To), "8");
    // A wave whose spawning creates nobody has nothing killed.
    spawner->OriginCount = 0;
    spawner->SumCount = 0;
    UIBattleEndless::RefreshUI();
    EXPECT_FLOAT_EQ(view->Bind()->Proc->FillAmount(), 0.0f);
}

TEST_F(BattleEndlessTest, TheAddonPanelComesAtTheFirstWaveStartPlaysAtABlocksStartAndGoesAtItsEnd) {
    UIBattleEndless* view = Open(10, 10);
    ASSERT_TRUE(view && view->Bind());
    EXPECT_FALSE(TipsShown(view)) << "hidden until the first wave starts";
    struct Step {
        const char* event;
        int32_t stage;
        bool shown, plays;
    } steps[] = {
        {"WaveStart", 7, true, false},                                 // inside a block: shown, not replayed
        {"WaveEnd", 7, true, false},   {"WaveEnd", 10, false, false},  // the block's last stage
        {"WaveStart", 11, true, true},                                 // the next block's first
        {"WaveEnd", 11, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.event) + " " + std::to_string(s.stage));
        SetStage(s.stage);
        if (std::string(s.event) == "WaveStart") view->Bind()->BuffTips->Play("Idle");
        GameEventCenter::Send(s.event, EventArg{});
        EXPECT_EQ(TipsShown(view), s.shown);
        if (s.shown) EXPECT_EQ(PlayingShow(view), s.plays);
    }
    EXPECT_EQ(Text(view->Bind()->From), "11") << "a wave start redraws";
}
