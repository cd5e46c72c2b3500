// The battle HUD root: the views each scene type opens and in what order, the plates
// after the load and on the boss-bar and wave-end events, a view the manager refuses,
// the close of everything it opened, the settings button, the arrow for a hit from off
// screen and the tracking arrows of new enemies.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/testing/AutoPlayCalls.h"
#include "game/ui/battle/UIMonsterArrow.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/battle/UiBeHitArrow.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/panels/UIGameSettingView.h"

namespace {

using Names = std::vector<std::string>;

// Shown through its visibility group (a widget never hidden has none).
bool Shown(const engine::Component* widget) { return engine::CanvasGroup::EffectiveAlpha(widget->GetGameObject()) > 0; }

// The defaulted comparison lets a test check the three plates as one value, so a wrong one fails
// together with the state of the others.
struct Plates {
    bool bg, goldBg, setting;
    bool operator==(const Plates&) const = default;
};

class MissionViewTest : public HudBarsTest {
protected:
    // AllMissionUi is static and outlives a test, so the views are closed here. This body runs
    // before the base fixture is destroyed.
    ~MissionViewTest() override { UiMissionView::CloseAll(); }
    // Starts a mission of the type and runs the HUD load to its end.
    void Load(ESceneType type) {
        kit.StartMission({.type = type});
        // Cleared before the start, or a second Load in one test would see the true left by the
        // first and return at once.
        done = false;
        engine::Routines::StartOnWorld(Run());
        ASSERT_TRUE(StepUntil([&] { return done; }, 200)) << "the HUD load never ended";
    }
    // Wraps the load in a routine of its own, because the flag can only turn true after co_await
    // has resumed, which is the end of the whole load.
    engine::Routine Run() {
        engine::Routine load = UiMissionView::LoadMissionUi(kit.MissionRow());
        co_await load;
        done = true;
    }
    static Names Opened() {
        Names out;
        // A destroyed view keeps its place as "(gone)", so the names after it stay at their own
        // positions in the opening order.
        for (const engine::Ref<XUI_Instance>& v : UiMissionView::AllMissionUi)
            out.push_back(v.Get() ? v.Get()->GetType().Name() : "(gone)");
        return out;
    }
    static UiMissionView* Root() { return XUI_Manager::GetInstance<UiMissionView>(); }
    static Plates PlatesNow() {
        // Root() is used without a null check, so call this only after a load that made the root
        // view.
        UIMissionViewBind* b = Root()->Bind();
        return {Shown(b->Bg.Get()), Shown(b->GoldBg.Get()), Shown(b->Setting.Get())};
    }

    bool done = false;
};

// Four scene types open these views first and kAfter last, with their own views between. The scene
// table calls Join while it is initialised, so both lists must stay defined above it.
const Names kBefore = {"UiMissionView", "UiChrHp2D", "UIWaveProgress", "UiMissionDebugBtns"};
const Names kAfter = {"UiGunList", "UiReloadBtn", "UiSkillBtn", "UIMonsterInfoBtn"};

// Takes head by value, so kBefore itself is not changed. For Normal the result is 4 + 5 + 4 = 13
// names.
Names Join(Names head, const Names& middle) {
    head.insert(head.end(), middle.begin(), middle.end());
    head.insert(head.end(), kAfter.begin(), kAfter.end());
    return head;
}

}  // namespace

// One row of the table. The three plate states belong to one running mission and are read in this
// order, so afterWaveEnd is the state after a wave end that follows the boss event, not after a
// fresh load.
struct SceneCase {
    ESceneType type;
    Names views;
    Plates loaded, afterBoss, afterWaveEnd;
    bool heroBar;
};

// WithParamInterface is mixed in so that the parameterised test can reuse the fixture of the plain
// ones.
class MissionViewPerSceneType : public MissionViewTest, public ::testing::WithParamInterface<SceneCase> {};

// Written out in full because this scene has no UiChrHp2D or UIWaveProgress at its head, so Join
// with kBefore cannot build it.
const Names kBoxShoot = {"UiMissionView", "UIBattleBoxShoot", "UiMissionDebugBtns", "UIBossHpBar",
                         "UiFpsMemory",   "UIMissionRollBtn", "UiGunList",          "UiReloadBtn",
                         "UiSkillBtn",    "UIMonsterInfoBtn"};
// Where plates show after the load, the boss event hides both backgrounds and leaves the setting
// plate. The wave end then tells the types apart: Normal gets its gold background back, while
// Debug, with the same views, does not. Endless never shows gold, and PVP and ShootBox show no
// plate at any stage.
const SceneCase kSceneCases[] = {
    {ESceneType::Normal,
     Join(kBefore, {"UiBattleGold", "UIBossHpBar", "UiFpsMemory", "UIMissionRollBtn", "UIBattleExp"}),
     {true, true, true},
     {false, false, true},
     {true, true, true},
     true},
    {ESceneType::Debug,
     Join(kBefore, {"UiBattleGold", "UIBossHpBar", "UiFpsMemory", "UIMissionRollBtn", "UIBattleExp"}),
     {true, true, true},
     {false, false, true},
     {true, false, true},
     true},
    {ESceneType::Endless,
     Join(kBefore, {"UIBossHpBar", "UiFpsMemory", "UIMissionRollBtn", "UIBattleEndless"}),
     {true, false, true},
     {false, false, true},
     {true, false, true},
     true},
    {ESceneType::PVP,
     Join(kBefore, {"UIBossHpBar", "UiFpsMemory", "UIMissionRollBtn", "UIBattlePVP"}),
     {false, false, false},
     {false, false, false},
     {false, false, false},
     true},
    {ESceneType::ShootBox, kBoxShoot, {false, false, false}, {false, false, false}, {false, false, false}, false},
};

TEST_P(MissionViewPerSceneType, OpensItsViewsInOrderWithItsPlates) {
    const SceneCase& c = GetParam();
    // The pointer is static, so one left from an earlier case would satisfy the wait below without
    // this load having set it.
    UiMissionView::_uiChrHp = nullptr;
    Load(c.type);
    EXPECT_EQ(Opened(), c.views);
    ASSERT_TRUE(Root());
    EXPECT_EQ(PlatesNow(), c.loaded);
    EXPECT_TRUE(UIMonsterInfoBtn::IsUIMonsterInfoBtnReady());
    // The result is ignored on purpose: with heroBar false the wait is expected to run out, and
    // the next line checks either outcome.
    StepUntil([] { return UiMissionView::_uiChrHp.Get() != nullptr; }, 30);
    EXPECT_EQ(UiMissionView::_uiChrHp.Get() != nullptr, c.heroBar);
    // No step is taken between an event and the reading of the plates, so the handlers have to
    // change them within Send.
    GameEventCenter::Send("ShowBossHpBar", EventArg{});
    EXPECT_EQ(PlatesNow(), c.afterBoss);
    GameEventCenter::Send("WaveEnd", EventArg{});
    EXPECT_EQ(PlatesNow(), c.afterWaveEnd);

    // Every view goes, and a second close finds nothing left.
    UiMissionView::CloseAll();
    EXPECT_TRUE(UiMissionView::AllMissionUi.empty());
    // The root instance can still be found after the close and is only no longer open, which is
    // why it can be asked here.
    EXPECT_FALSE(Root()->InOpen());
    UiMissionView::CloseAll();
    EXPECT_TRUE(UiMissionView::AllMissionUi.empty());
}

INSTANTIATE_TEST_SUITE_P(SceneTypes, MissionViewPerSceneType, ::testing::ValuesIn(kSceneCases),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             // The name is the number of the scene type. GoogleTest needs unique
                             // names, so a second row with the same type would clash.
                             return std::to_string(static_cast<int>(info.param.type));
                         });

TEST_F(MissionViewTest, CloseAllClosesTheLiveViewsAndSkipsDestroyedOnes) {
    Load(ESceneType::Normal);
    // Copied first, because CloseAll empties the list and the test still has to look at the views
    // that were in it.
    std::vector<engine::Ref<XUI_Instance>> opened = UiMissionView::AllMissionUi;
    // Thirteen is the length of the Normal row, and it also guarantees that index 2,
    // UIWaveProgress, exists.
    ASSERT_GE(opened.size(), 13u);
    // One view is already gone by other means.
    engine::Object::DestroyNow(opened[2].Get()->GetGameObject());
    UiMissionView::CloseAll();
    EXPECT_TRUE(UiMissionView::AllMissionUi.empty());
    kit.Step(1);
    for (const engine::Ref<XUI_Instance>& v : opened) {
        // A reference that has become null is passed over, so a view counts as closed whether it
        // was destroyed or merely shut.
        if (XUI_Instance* view = v.Get()) EXPECT_FALSE(view->InOpen()) << view->GetType().Name();
    }
    EXPECT_FALSE(opened[2].Get());
}

TEST_F(MissionViewTest, AViewTheManagerRefusesIsSkippedAndTheLoadGoesOn) {
    // The table is static and shared with other tests, so the entry is copied before the erase and
    // put back as soon as the load has ended.
    const XUIInfo kept = XUI_Manager::RegisteredUi.at("UiGunList");
    XUI_Manager::RegisteredUi.erase("UiGunList");
    engine::LogCapture log;
    Load(ESceneType::Normal);
    XUI_Manager::RegisteredUi.emplace("UiGunList", kept);
    const Names opened = Opened();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "UiGunList"), 0);
    // UiGunList is the first of the four closing views, so finding the last of them shows that the
    // load went past the refusal.
    EXPECT_EQ(opened.back(), "UIMonsterInfoBtn");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UiGunList was not shown, the HUD load goes on"));
}

TEST_F(MissionViewTest, TheSettingsButtonStopsAutoSelectAndOpensTheSettingsWithTheWayHome) {
    Load(ESceneType::Normal);
    // Static so that the patch can reach it without a capture, and therefore emptied before use,
    // since it survives a repeated run.
    static std::vector<bool> shown;
    shown.clear();
    ASSERT_TRUE(hp::InstallPatch("UIGameSettingView.Show", [](hp::Call& call) {
        // The replacement only records the flag passed to Show. The single true expected below
        // stands for one opening with the way home.
        shown.push_back(call.Arg<bool>(0));
        call.SetVoidResult();
    }));
    AutoPlayCalls autoPlay;
    Root()->Bind()->Setting->onClick.Invoke();
    hp::InstallPatch("UIGameSettingView.Show", nullptr);
    EXPECT_EQ(autoPlay.stopSelect.calls, 1);
    EXPECT_EQ(shown, std::vector<bool>{true});
}

// Needs no fixture, as the angle depends only on the point and the screen size passed in.
TEST(MissionViewHurtArrow, OnlyAnAttackerOffScreenGivesAnArrowTurnedTowardsIt) {
    struct Case {
        float x, y;
        std::optional<float> z;
    };
    // A screen of 1280 × 720: the centre is (640, 360).
    const Case cases[] = {
        {-29, 300, std::nullopt},                        // inside the 30-pixel margin
        {-30, 360, 90.0f},                               // straight left
        {1309, 300, std::nullopt}, {1310, 360, -90.0f},  // straight right
        {640, -5, -180.0f},                              // straight below
        {640, 725, 0.0f},                                // straight above
        {640, 0, -180.0f},                               // y = 0 is off screen
        {640, 720, 0.0f},                                // and so is y = height
        {640, 360, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const std::optional<float> z = UiMissionView::HurtArrowAngle({c.x, c.y, 5}, 1280, 720);
        // Checked first so that c.z surely holds a value when it is read on the next line.
        ASSERT_EQ(z.has_value(), c.z.has_value());
        if (z) EXPECT_NEAR(*z, *c.z, 0.01f);
    }
}

TEST_F(MissionViewTest, AHitFromOffScreenShowsAnEdgeArrowAndNewEnemiesGetTrackingArrows) {
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    TestCreature* hero = kit.SpawnHero({.name = "Hero"});
    GamePlayer::SetActiveCharacter(hero);
    Load(ESceneType::Normal);

    auto arrows = [] { return engine::GameObject::FindObjectsOfType<UiBeHitArrow>().size(); };
    MonsterBase* inFront = kit.SpawnMonster({.name = "InFront", .position = {0, 0, 10}});
    // With 60 units sideways for 10 in depth the direction is about 80 degrees off the z axis, far
    // outside the view.
    MonsterBase* farLeft = kit.SpawnMonster({.name = "FarLeft", .position = {-60, 0, 10}});
    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(inFront));
    // Steps are taken before the zero is checked, to give an unwanted arrow time to appear.
    kit.Step(2);
    EXPECT_EQ(arrows(), 0u);
    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(farLeft));
    // A hit without an attacker must add nothing, so the count expected below stays at the one
    // arrow for FarLeft.
    GameEventCenter::Send("LocalCharacterHurt", static_cast<Creature*>(nullptr));
    EXPECT_TRUE(StepUntil([&] { return arrows() == 1; }, 30));

    // Counts by unit, so that arrows of other monsters cannot hide a missing or a doubled one.
    auto tracked = [](MonsterBase* unit) {
        int n = 0;
        for (UIMonsterArrow* a : engine::GameObject::FindObjectsOfType<UIMonsterArrow>()) n += a->Monster() == unit;
        return n;
    };
    MonsterBase* notEnemy = kit.SpawnMonster({.name = "NotEnemy", .position = {2, 0, 10}});
    // The immunity states are set before MonsterCreate is sent, since the handler decides on the
    // arrow when the event arrives.
    notEnemy->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    MonsterBase* noArrow = kit.SpawnMonster({.name = "NoArrow", .position = {4, 0, 10}});
    noArrow->ImmuneMgr()->Set(EImmuneState::Arrow, true);
    MonsterBase* friendly = kit.SpawnMonster({.name = "Friend", .position = {6, 0, 10}, .team = TeamType::Self});
    for (MonsterBase* unit : {inFront, notEnemy, noArrow, friendly}) GameEventCenter::Send("MonsterCreate", unit);
    // The ordinary enemy is the control: without it the three zeros would also pass if the event
    // did nothing.
    EXPECT_EQ(tracked(inFront), 1);
    EXPECT_EQ(tracked(notEnemy), 0);
    EXPECT_EQ(tracked(noArrow), 0);
    EXPECT_EQ(tracked(friendly), 0);
}
