// The new-enemy button and panel: the button shows the first new enemy of a wave only,
// flashes and pulses, records its tap and opens the panel, which pauses the game until
// it closes; mission 2's wave 6 opens the panel by itself until the one-time flag is
// set; the panel's title with and without the enemy's type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/battle/UIMonsterInfoView.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// Drives the new-enemy button and its panel through the same inputs the battle gives them: the
// MonsterCreate and WaveEnd events and the button's click handler. A test that uses the button
// sets the mission and wave, opens the button, and then lets an enemy appear. Views load over
// several frames, so the helpers step the clock until a view exists instead of expecting it at
// once. The record of seen enemies, the recorded clicks and the pause outlive a single step, so
// each check depends on what the earlier ones left there.
class MonsterInfoTest : public HudBarsTest {
protected:
    // The seen-enemy record is static. Left over from another test, it would make enemy 1 count as
    // known and keep the button hidden.
    MonsterInfoTest() {
        MissionDataMgr::ResetForTesting();
        clickCalls.clicks.clear();
    }
    // The pause is static too, so a test that stops at a failed ASSERT with the panel open would
    // otherwise leave it on for the next one.
    ~MonsterInfoTest() override { GamePause::Init(); }

    // The bundled mission 1 lists enemies 1 and 2 as new, mission 2 enemy 3.
    void StartIn(int32_t missionId, int32_t waveId, ESceneType type = ESceneType::Normal) {
        // The mission gets exactly as many waves as the wave asked for: StartIn(2, 6) builds six
        // and makes the sixth current.
        kit.StartMission({.id = missionId, .type = type, .waveCount = waveId});
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(waveId);
    }
    // Returns null, after a failed expectation, if the view does not arrive in time, so callers
    // assert the result before using it.
    UIMonsterInfoBtn* Open() {
        UIMonsterInfoBtn* got = nullptr;
        XUI_Manager::Show<UIMonsterInfoBtn>([&got](UIMonsterInfoBtn* v) { got = v; });
        EXPECT_TRUE(StepUntil([&got] { return got != nullptr; }));
        return got;
    }
    // Spawning alone is not relied on to notify the button; the event is sent here with the unit
    // as its argument.
    MonsterBase* Appear(int32_t row) {
        MonsterBase* unit = kit.SpawnMonsterOfRow(row, {.name = "M" + std::to_string(row), .position = {0, 0, 8}});
        EXPECT_NE(unit, nullptr);
        GameEventCenter::Send("MonsterCreate", unit);
        return unit;
    }
    // Needs both a visible button and an active intelligence panel. Any alpha above 0 counts, so
    // the flash's low point of 0.5 is still showing.
    static bool Showing(UIMonsterInfoBtn* btn) {
        return btn->Bind()->Btn->CanvasGroup()->Alpha() > 0 &&
               btn->Bind()->IntelligencePanel->GetGameObject()->ActiveSelf();
    }
    // A record that does not exist yet and a mission without an entry both give an empty list; the
    // check also keeps at() from throwing.
    static std::vector<int32_t> Recorded(int32_t missionId) {
        const auto& seen = MissionDataMgr::Data().NewMonster;
        if (!seen || !seen->contains(missionId)) return {};
        return seen->at(missionId);
    }
    // An instance can exist without being open, so null here means "no open panel", whether it was
    // never loaded or has closed.
    UIMonsterInfoView* Panel() {
        UIMonsterInfoView* panel = XUI_Manager::GetInstance<UIMonsterInfoView>();
        return panel && panel->XUI_Instance::InOpen() ? panel : nullptr;
    }
};

TEST_F(MonsterInfoTest, OnlyTheFirstNewEnemyOfAWaveIsShownAndRecordedTheOtherInALaterWave) {
    StartIn(1, 1);
    EXPECT_FALSE(UIMonsterInfoBtn::IsUIMonsterInfoBtnReady());
    UIMonsterInfoBtn* btn = Open();
    ASSERT_TRUE(btn && btn->Bind());
    EXPECT_TRUE(UIMonsterInfoBtn::IsUIMonsterInfoBtnReady()) << "ready from its load";
    EXPECT_FALSE(Showing(btn));

    // Both enemies are new in mission 1. The second meets a button already in use, so it is
    // neither shown nor recorded and stays new for later.
    Appear(1);
    Appear(2);
    EXPECT_TRUE(Showing(btn));
    EXPECT_EQ(btn->monsterId, 1);
    const MonsterInfoDeploy* info = TableMgr::GetDeploy<MonsterInfoDeploy>(1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(btn->Bind()->NewMonsterNameText->GetBaseText(), info->name);
    EXPECT_EQ(btn->Bind()->IntelligenceText->GetBaseText(), info->intelligence);
    EXPECT_EQ(btn->Bind()->MonsterHead->SpriteName(), info->icon_head);
    EXPECT_EQ(Recorded(1), (std::vector<int32_t>{1})) << "the second is not recorded while one shows";
    EXPECT_EQ(Panel(), nullptr) << "no panel opens by itself in mission 1";

    // CurWave is left alone; the event by itself hides the button and frees it for the next new
    // enemy.
    GameEventCenter::Send("WaveEnd");
    EXPECT_FALSE(Showing(btn));
    Appear(1);
    EXPECT_FALSE(Showing(btn)) << "an enemy already seen";
    Appear(2);
    EXPECT_TRUE(Showing(btn));
    EXPECT_EQ(btn->monsterId, 2);
    EXPECT_EQ(Recorded(1), (std::vector<int32_t>{1, 2}));

    // Destroyed at once, not at the end of a frame, so the next line can check readiness without a
    // step.
    engine::Object::DestroyNow(btn->GetGameObject());
    EXPECT_FALSE(UIMonsterInfoBtn::IsUIMonsterInfoBtnReady()) << "until its destruction";
}

TEST_F(MonsterInfoTest, NoButtonInEndlessVersusAndBoxShootingMissions) {
    // The first pass creates the mission and the button, the later ones reuse both and change the
    // row's type in place. The type therefore has to be respected when the enemy appears, not just
    // when the button opens.
    for (ESceneType type : {ESceneType::Endless, ESceneType::PVP, ESceneType::ShootBox}) {
        SCOPED_TRACE(static_cast<int>(type));
        if (!kit.MissionRow()) StartIn(1, 1, type);
        kit.MissionRow()->SceneType = type;
        UIMonsterInfoBtn* btn = XUI_Manager::GetInstance<UIMonsterInfoBtn>();
        if (!btn) btn = Open();
        ASSERT_TRUE(btn);
        Appear(1);
        EXPECT_FALSE(Showing(btn));
        // An enemy recorded in one pass would be hidden as already seen in the next, and the type
        // would no longer be what is tested.
        EXPECT_TRUE(Recorded(1).empty());
    }
}

TEST_F(MonsterInfoTest, TheButtonFlashesThreeTimesThenPulsesItsBadgeThreeTimes) {
    StartIn(1, 1);
    UIMonsterInfoBtn* btn = Open();
    ASSERT_TRUE(btn && btn->Bind());
    engine::CanvasGroup* group = btn->Bind()->CanvasGroup.Get();
    engine::Transform* badge = btn->Bind()->NewImage->GetTransform();
    ASSERT_TRUE(group && badge);
    Appear(1);
    // Stops just short of the 0.5 s wait, so the 150 frames of 0.02 s below run from 0.45 s to
    // 3.45 s and take in the low point of each flash.
    kit.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "it waits 0.5 s first";
    float minAlpha = 1.0f, minScale = 1.0f;
    int dips = 0;
    bool low = false;
    // Three flashes of 1 s; the badge keeps its size meanwhile.
    for (int frame = 0; frame < 150; ++frame) {
        kit.Step();
        minAlpha = std::min(minAlpha, group->Alpha());
        minScale = std::min(minScale, badge->LocalScale().x);
        // Counts entries below 0.6, not frames: 1.0, 0.7, 0.55, 0.5, 0.55, 0.7 is one dip, because
        // low stays true until the value rises again.
        if (!low && group->Alpha() < 0.6f) ++dips;
        low = group->Alpha() < 0.6f;
    }
    EXPECT_EQ(dips, 3);
    EXPECT_NEAR(minAlpha, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(minScale, 1.0f);
    dips = 0;
    low = false;
    minScale = 1.0f;
    // 250 frames are 5 s, long enough for a fourth pulse to show up in the count if there were
    // one.
    for (int frame = 0; frame < 250; ++frame) {
        kit.Step();
        minScale = std::min(minScale, badge->LocalScale().x);
        if (!low && badge->LocalScale().x < 0.6f) ++dips;
        low = badge->LocalScale().x < 0.6f;
    }
    EXPECT_EQ(dips, 3) << "then three pulses, and no more";
    EXPECT_NEAR(minScale, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 1.0f);
}

TEST_F(MonsterInfoTest, ATapRecordsTheClickAndOpensThePanelWhichPausesUntilItCloses) {
    StartIn(1, 1);
    UIMonsterInfoBtn* btn = Open();
    ASSERT_TRUE(btn && btn->Bind());
    Appear(1);
    btn->Bind()->Btn->onClick.Invoke();
    EXPECT_EQ(clickCalls.clicks, (std::vector<EButtonType>{EButtonType::Monster_Info}));
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr; }));
    EXPECT_TRUE(GamePause::InPause());
    // _stateFrom holds one bit for each source of a pause, so this checks that the panel's own bit
    // is set, whatever else may be.
    EXPECT_NE(static_cast<int32_t>(GamePause::_stateFrom & EPauseFrom::MonsterInfo), 0);
    UIMonsterInfoView* panel = Panel();
    const MonsterInfoDeploy* info = TableMgr::GetDeploy<MonsterInfoDeploy>(1);
    ASSERT_TRUE(info && panel->Bind());
    EXPECT_EQ(panel->Bind()->Title->GetBaseText(),
              engine::Format(G::R("<color=#b42f23>{0}</color><color=#35343E>{1}{2}</color>"), info->name, "-",
                             info->monster_type));
    EXPECT_EQ(panel->Bind()->Des->GetBaseText(), info->des);
    EXPECT_EQ(panel->Bind()->MonsterImage->SpriteName(), info->icon_body);
    kit.StepSeconds(1.0f);
    EXPECT_TRUE(GamePause::InPause()) << "paused while it shows";
    // The pause ends within the click itself, while the panel is given another 0.5 s to disappear.
    panel->Bind()->CloseBtn->onClick.Invoke();
    EXPECT_FALSE(GamePause::InPause());
    kit.StepSeconds(0.5f);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(MonsterInfoTest, MissionTwoWaveSixOpensThePanelByItselfUntilTheOneTimeFlagIsSet) {
    StartIn(2, 6);
    // Mission 2 lists the gunman as new here (the bundled row lists the shield bearer).
    MissionNewMonsterDeploy* listed = TableMgr::GetDeploy<MissionNewMonsterDeploy>(2);
    ASSERT_NE(listed, nullptr);
    // Changed before the enemy appears, so that enemy 1 counts as new in this mission.
    listed->newMonster = {1};
    UIMonsterInfoBtn* btn = Open();
    ASSERT_TRUE(btn);
    Appear(1);
    // Nobody tapped: opening by itself records the same click as a tap does.
    EXPECT_EQ(clickCalls.clicks, (std::vector<EButtonType>{EButtonType::Monster_Info}));
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr; }));
    EXPECT_TRUE(GamePause::InPause());
    Panel()->CloseView();
    EXPECT_FALSE(GamePause::InPause());

    // With the flag set a new enemy only shows the button.
    PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::ShowShotFireMonster);
    // Without this enemy 1 would already be seen, and the button would stay hidden for that reason
    // instead of testing the flag.
    MissionDataMgr::ResetForTesting();
    GameEventCenter::Send("WaveEnd");
    kit.StepSeconds(0.5f);
    clickCalls.clicks.clear();
    Appear(1);
    EXPECT_TRUE(Showing(btn));
    EXPECT_TRUE(clickCalls.clicks.empty());
    // A panel takes some frames to load, so its absence means something only after a few steps.
    kit.Step(10);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(GamePause::InPause());
}

TEST_F(MonsterInfoTest, ATitleWithoutATypeHasNoSeparatorAndAMissingRowIsLogged) {
    StartIn(1, 1);
    MonsterInfoDeploy* info = TableMgr::GetDeploy<MonsterInfoDeploy>(2);
    ASSERT_NE(info, nullptr);
    // Emptied before Show, because the title is built when the panel is filled.
    info->monster_type.clear();
    UIMonsterInfoView::Show(2);
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr; }));
    UIMonsterInfoView* panel = Panel();
    // With no type both the separator and the type are empty, but the second colour tag pair stays
    // in the text.
    EXPECT_EQ(panel->Bind()->Title->GetBaseText(),
              engine::Format(G::R("<color=#b42f23>{0}</color><color=#35343E>{1}{2}</color>"), info->name, "", ""));

    engine::LogCapture log;
    // No row has this id. The panel logs the error and keeps enemy 2's contents.
    panel->Refresh(777);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "monster_info.tab配置表没有配置该id:777"));
    EXPECT_EQ(panel->Bind()->Des->GetBaseText(), info->des) << "nothing is filled";
    panel->CloseView();
    EXPECT_FALSE(GamePause::InPause());
}

}  // namespace
