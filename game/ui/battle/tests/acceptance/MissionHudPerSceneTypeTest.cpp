// The battle HUD of the bundled missions, entered through the scene flow and the
// mission's start-up on the controlled clock: the views each scene type opens, in order,
// and the root's plates (the normal mission 1, the endless mission, and the versus and
// box-shooting missions in their small bare scenes); in mission 1 the first wave waiting
// for the new-enemy button, the tracking arrow of every new enemy, the progress label, the
// new enemy's button and panel, a pausing wave banner, an enemy's edge arrow off screen, a
// gold pick-up pulsing the counter, and the mission's success closing every view the HUD
// opened.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/G.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/ui/battle/UIMonsterArrow.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/battle/UIMonsterInfoView.h"
#include "game/ui/battle/UIWaveProgress.h"
#include "game/ui/battle/UIWaveStarBind.h"
#include "game/ui/battle/UIWaveStart.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

using Names = std::vector<std::string>;

struct Seen {
    std::vector<bool> buttonReadyAtWaveStart;
    std::vector<engine::Ref<MonsterBase>> created;
};
Seen* seen = nullptr;

void OnWaveStart(const EventArg&) {
    seen->buttonReadyAtWaveStart.push_back(UIMonsterInfoBtn::IsUIMonsterInfoBtnReady());
}
void OnMonsterCreate(const EventArg& arg) {
    if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit) seen->created.emplace_back(*unit);
}

bool Shown(const engine::Component* widget) { return engine::CanvasGroup::EffectiveAlpha(widget->GetGameObject()) > 0; }
bool Paused(EPauseFrom bit) { return (GamePause::_stateFrom & bit) != EPauseFrom::None; }

class MissionHudPerSceneType : public MissionContentFixture {
protected:
    void SetUp() override {
        launcherUiRoot = true;
        MissionContentFixture::SetUp();
        seen = &log;
        GameEventCenter::AddListener(GameEventName::WaveStart, &OnWaveStart);
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        GameWorld::CRC32 = 1;
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::WaveStart, &OnWaveStart);
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        MissionContentFixture::TearDown();
        GameWorld::CRC32 = 0;
        seen = nullptr;
    }
    static Names Opened() {
        Names out;
        for (const engine::Ref<XUI_Instance>& v : UiMissionView::AllMissionUi)
            out.push_back(v.Get() ? v.Get()->GetType().Name() : "(gone)");
        return out;
    }
    static std::vector<bool> Plates() {
        UIMissionViewBind* b = XUI_Manager::GetInstance<UiMissionView>()->Bind();
        return {Shown(b->Bg.Get()), Shown(b->GoldBg.Get()), Shown(b->Setting.Get())};
    }

    Seen log;
};

const Names kNormal = {"UiMissionView", "UiChrHp2D",   "UIWaveProgress",   "UiMissionDebugBtns", "UiBattleGold",
                       "UIBossHpBar",   "UiFpsMemory", "UIMissionRollBtn", "UIBattleExp",        "UiGunList",
                       "UiReloadBtn",   "UiSkillBtn",  "UIMonsterInfoBtn"};
const Names kEndless = {"UiMissionView", "UiChrHp2D",   "UIWaveProgress",   "UiMissionDebugBtns",
                        "UIBossHpBar",   "UiFpsMemory", "UIMissionRollBtn", "UIBattleEndless",
                        "UiGunList",     "UiReloadBtn", "UiSkillBtn",       "UIMonsterInfoBtn"};
const Names kVersus = {"UiMissionView", "UiChrHp2D",   "UIWaveProgress",   "UiMissionDebugBtns",
                       "UIBossHpBar",   "UiFpsMemory", "UIMissionRollBtn", "UIBattlePVP",
                       "UiGunList",     "UiReloadBtn", "UiSkillBtn",       "UIMonsterInfoBtn"};
const Names kBoxShoot = {"UiMissionView", "UIBattleBoxShoot", "UiMissionDebugBtns", "UIBossHpBar",
                         "UiFpsMemory",   "UIMissionRollBtn", "UiGunList",          "UiReloadBtn",
                         "UiSkillBtn",    "UIMonsterInfoBtn"};

}  // namespace

TEST_F(MissionHudPerSceneType, MissionOneOpensTheNormalHudAndClosesItOnSuccess) {
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    Mission* mission = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            mission = Mission::ActiveMission();
            return mission && Mission::InitFinish && MissionWaveMgr::WaveMgr() &&
                   MissionWaveMgr::WaveMgr()->StartedWave == 1;
        },
        900));
    EXPECT_EQ(Opened(), kNormal);
    EXPECT_EQ(Plates(), (std::vector<bool>{true, true, true}));
    // The first wave started only once the new-enemy button was up.
    ASSERT_FALSE(log.buttonReadyAtWaveStart.empty());
    EXPECT_TRUE(log.buttonReadyAtWaveStart.front());

    // Every enemy of the wave that the hero may damage is tracked by an arrow.
    ASSERT_TRUE(StepUntil([&] { return !log.created.empty(); }, 300));
    Step(1);
    for (const engine::Ref<MonsterBase>& ref : log.created) {
        MonsterBase* unit = ref.Get();
        ASSERT_TRUE(unit);
        int arrows = 0;
        for (UIMonsterArrow* a : engine::GameObject::FindObjectsOfType<UIMonsterArrow>())
            arrows += a->Monster() == unit;
        EXPECT_EQ(arrows, 1) << unit->Name();
    }

    // The progress label shows the wave against the mission's count.
    UIWaveProgress* progress = XUI_Manager::GetInstance<UIWaveProgress>();
    ASSERT_TRUE(progress && progress->Bind() && progress->Bind()->WaveText);
    const size_t waveCount = MissionWaveMgr::WaveMgr()->WaveList.size();
    EXPECT_EQ(progress->Bind()->WaveText->GetText(),
              engine::Format(G::R("关卡：<color=#36e613>{0}/{1}</color>"), 1, static_cast<int32_t>(waveCount)));

    // The new enemy's button shows; its panel pauses with MonsterInfo until it is closed.
    UIMonsterInfoBtn* button = XUI_Manager::GetInstance<UIMonsterInfoBtn>();
    ASSERT_TRUE(button && button->Bind() && button->Bind()->Btn);
    ASSERT_TRUE(StepUntil([&] { return Shown(button->Bind()->Btn.Get()); }, 120)) << "no new-enemy button";
    button->Bind()->Btn->onClick.Invoke();
    ASSERT_TRUE(StepUntil(
        [] {
            UIMonsterInfoView* v = XUI_Manager::GetInstance<UIMonsterInfoView>();
            return v && v->XUI_OpenView::InOpen;
        },
        120));
    EXPECT_TRUE(Paused(EPauseFrom::MonsterInfo));
    XUI_Manager::GetInstance<UIMonsterInfoView>()->Bind()->CloseBtn->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return !Paused(EPauseFrom::MonsterInfo); }, 120)) << "the panel resumes the game";

    // A pausing wave banner pauses with WaveStart at the end of its slide and resumes once.
    int bannerClosed = 0;
    UIWaveStart::ShowInfo(1, 10.0f, true, [&] { ++bannerClosed; });
    ASSERT_TRUE(StepUntil([] { return Paused(EPauseFrom::WaveStart); }, 60)) << "the banner never paused";
    ASSERT_TRUE(StepUntil([] { return !Paused(EPauseFrom::WaveStart); }, 30 * 5)) << "3 s of real time";
    ASSERT_TRUE(StepUntil([&] { return bannerClosed > 0; }, 30 * 4));
    Step(30);
    EXPECT_EQ(bannerClosed, 1);

    // An enemy moved off screen gets its edge arrow and leaves the limiter's control; back in
    // front of the camera the arrow hides and the unit is under control again.
    MonsterBase* walker = nullptr;
    for (const engine::Ref<MonsterBase>& ref : log.created)
        if (MonsterBase* unit = ref.Get(); unit && !unit->InDie() && !unit->InCache) walker = unit;
    ASSERT_TRUE(walker);
    UIMonsterArrow* arrow = nullptr;
    for (UIMonsterArrow* a : engine::GameObject::FindObjectsOfType<UIMonsterArrow>())
        if (a->Monster() == walker) arrow = a;
    ASSERT_TRUE(arrow);
    static int outs, controls;
    outs = controls = 0;
    ASSERT_TRUE(hp::InstallPatch("MonsterHitRateCenterMgr.OutScreen", [](hp::Call& call) {
        ++outs;
        call.Body();
    }));
    ASSERT_TRUE(hp::InstallPatch("MonsterHitRateCenterMgr.AddControl", [](hp::Call& call) {
        ++controls;
        call.Body();
    }));
    const engine::Vector3 home = walker->GetTransform()->Position();
    walker->GetTransform()->SetPosition(home + engine::Vector3{-400.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(Shown(arrow)) << "off screen: the edge arrow";
    EXPECT_GT(outs, 0);
    walker->GetTransform()->SetPosition(home);
    controls = 0;
    Step(2);
    EXPECT_FALSE(Shown(arrow)) << "on screen: hidden";
    EXPECT_GT(controls, 0);
    hp::InstallPatch("MonsterHitRateCenterMgr.OutScreen", nullptr);
    hp::InstallPatch("MonsterHitRateCenterMgr.AddControl", nullptr);

    // A gold pick-up pulses the counter's icon.
    UiBattleGold* gold = UiBattleGold::GetInstance();
    ASSERT_TRUE(gold && gold->Bind());
    mission->DropMgr()->AddMonsterGold(5);
    Step(2);
    EXPECT_GT(gold->Bind()->IconTrans->LocalScale().x, 1.0f);
    Step(15);
    EXPECT_FLOAT_EQ(gold->Bind()->IconTrans->LocalScale().x, 1.0f);

    // The fight to its win: every enemy dies a moment after it appears.
    std::vector<engine::Ref<XUI_Instance>> views = UiMissionView::AllMissionUi;
    for (int i = 0; i < 30 * 180 && mission->SucceededAt.empty(); ++i) {
        Step(1);
        for (const engine::Ref<MonsterBase>& ref : log.created) {
            MonsterBase* unit = ref.Get();
            if (unit && !unit->InDie() && !unit->InCache && unit->GetType().Name() != "DropItemCreator")
                unit->HitMgr()->DirectDie(EDamageType::DirectDie, true);
        }
    }
    ASSERT_FALSE(mission->SucceededAt.empty()) << "mission 1 was never won";
    Step(1);
    EXPECT_TRUE(UiMissionView::AllMissionUi.empty());
    for (const engine::Ref<XUI_Instance>& v : views) {
        if (XUI_Instance* view = v.Get()) EXPECT_FALSE(view->InOpen()) << view->GetType().Name();
    }
}

TEST_F(MissionHudPerSceneType, TheEndlessMissionOpensItsModeHudWithoutTheGoldCounter) {
    Step(40);
    SceneLoader::EnterMission(60, 101, 1000, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            Mission* m = Mission::ActiveMission();
            return m && Mission::InitFinish && UIMonsterInfoBtn::IsUIMonsterInfoBtnReady();
        },
        900));
    EXPECT_EQ(Opened(), kEndless);
    EXPECT_EQ(Plates(), (std::vector<bool>{true, false, true}));
    GameEventCenter::Send("WaveEnd", EventArg{});
    EXPECT_EQ(Plates(), (std::vector<bool>{true, false, true})) << "the wave's end leaves the gold plate hidden";
}

// The versus and box-shooting missions enter small bare scenes of their own (the bundled
// rows name them); the HUD they open depends only on the scene type.
TEST_F(MissionHudPerSceneType, TheVersusMissionOpensItsModeHudAndHidesThePlatesForGood) {
    Step(40);
    SceneLoader::EnterMission(1, 1, 2001, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            Mission* m = Mission::ActiveMission();
            return m && Mission::InitFinish && UIMonsterInfoBtn::IsUIMonsterInfoBtnReady();
        },
        900));
    EXPECT_EQ(Mission::ActiveMission()->MissionDeploy()->SceneType, ESceneType::PVP);
    EXPECT_EQ(Opened(), kVersus);
    EXPECT_EQ(Plates(), (std::vector<bool>{false, false, false}));
    GameEventCenter::Send("WaveEnd", EventArg{});
    EXPECT_EQ(Plates(), (std::vector<bool>{false, false, false})) << "a wave's end brings none back";
    // The mode HUD's opening hides the hero's screen bar and starts the match clock at its end.
    UiChrHp2D* heroBar = XUI_Manager::GetInstance<UiChrHp2D>();
    ASSERT_TRUE(heroBar);
    EXPECT_EQ(heroBar->CanvasGroup()->Alpha(), 0.0f);
    EXPECT_TRUE(PVPMgr::IsOutsideMatch());
    EXPECT_TRUE(StepUntil([] { return !PVPMgr::IsOutsideMatch(); }, 30 * 8)) << "the match clock started";
    EXPECT_EQ(heroBar->CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(MissionHudPerSceneType, TheBoxShootingMissionOpensItsHudFirstWithoutHeroBarsOrWaveLine) {
    Step(40);
    SceneLoader::EnterMission(1, 1, 3001, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            Mission* m = Mission::ActiveMission();
            return m && Mission::InitFinish && UIMonsterInfoBtn::IsUIMonsterInfoBtnReady();
        },
        900));
    EXPECT_EQ(Mission::ActiveMission()->MissionDeploy()->SceneType, ESceneType::ShootBox);
    EXPECT_EQ(Opened(), kBoxShoot);
    EXPECT_FALSE(UiMissionView::_uiChrHp.Get()) << "no world-space hero bar";
    EXPECT_EQ(Plates(), (std::vector<bool>{false, false, false}));
    GameEventCenter::Send("WaveEnd", EventArg{});
    EXPECT_EQ(Plates(), (std::vector<bool>{false, false, false}));
    // Its opening holds the game until it ends.
    EXPECT_TRUE(Paused(EPauseFrom::BoxShootStart));
    EXPECT_TRUE(StepUntil([] { return !Paused(EPauseFrom::BoxShootStart); }, 30 * 8));
}
