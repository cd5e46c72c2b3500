// The wave conditions: the wave's start (normal and debug), its win, the death of one or
// several enemy groups, the end of another event and the hero's creation; what each
// answers when its reference is missing, and the names the authoring step gives them.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionMonsterRegionRoot.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/WaveScriptTree.h"
#include "game/missions/waves/MissionAllDieCondition.h"
#include "game/missions/waves/MissionBoxShootWinCondition.h"
#include "game/missions/waves/MissionChrCreateCompleteCondition.h"
#include "game/missions/waves/MissionEventFinishCondition.h"
#include "game/missions/waves/MissionGroupAllDieCondition.h"
#include "game/missions/waves/MissionMoreGroupAllDieCondition.h"
#include "game/missions/waves/MissionWaveDebugStartCondition.h"
#include "game/missions/waves/MissionWaveStartCondition.h"
#include "game/missions/waves/MonsterGroupData.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"

namespace {

// Gives the tests a switchable hero on top of the kit. The active character and the HUD flag are
// static, so the destructor resets them, and it does so before the base class releases the
// creature.
class WaveConditionTest : public CombatTest {
protected:
    ~WaveConditionTest() override {
        GamePlayer::SetActiveCharacter(nullptr);
        UIMonsterInfoBtn::Ready = false;
    }
    // The creature is spawned on the first request and reused afterwards. Without a hero it stays
    // alive but is no longer the active character, which is what the conditions look at.
    void SetHero(bool present) {
        if (present && !hero) hero = kit.SpawnCreature({.name = "Hero", .team = TeamType::Self});
        GamePlayer::SetActiveCharacter(present ? hero : nullptr);
    }
    Creature* hero = nullptr;
};

TEST_F(WaveConditionTest, WaveStartHoldsOnceStartedWithHeroAndHudAndDebugStartOnlyOnDebugStarts) {
    WaveScriptTree tree;
    auto* wave = tree.Add<MissionWaveRoot>("Wave1");
    engine::GameObject* script = tree.Node("Script", wave->GetGameObject());
    auto* start = tree.Add<MissionWaveStartCondition>("s", script);
    auto* debugStart = tree.Add<MissionWaveDebugStartCondition>("d", script);
    auto* outside = tree.Add<MissionWaveStartCondition>("o");  // below no wave root
    // The tree has to be complete before this call, because the wave roots and names checked below
    // are filled in from it.
    tree.Activate();
    EXPECT_EQ(start->WaveRoot.Get(), wave) << "the nearest wave root above";
    EXPECT_EQ(debugStart->WaveRoot.Get(), wave);
    EXPECT_EQ(outside->WaveRoot.Get(), nullptr);
    EXPECT_EQ(start->Name(), "本关开始");
    EXPECT_EQ(debugStart->Name(), "跳关开始()");

    // The first four flags are the inputs and the last two the expected answers. The normal start
    // needs the wave started, the hero and the HUD, and ignores the debug flag. The debug start
    // needs the debug flag and the hero but not the HUD, as the last row shows.
    const struct {
        const char* name;
        bool started, debug, hero, hud;
        bool start, debugStart;
    } cases[] = {
        {"normal play", true, false, true, true, true, false},       {"resumed", true, true, true, true, true, true},
        {"not started yet", false, false, true, true, false, false}, {"no hero", true, true, false, true, false, false},
        {"HUD still loading", true, true, true, false, false, true},
    };
    // One tree serves all the rows. Every input is written anew in each round, so no row depends
    // on the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wave->bStarted = c.started;
        wave->bDebugStart = c.debug;
        SetHero(c.hero);
        UIMonsterInfoBtn::Ready = c.hud;
        EXPECT_EQ(start->CheckReadied(), c.start);
        EXPECT_EQ(debugStart->CheckReadied(), c.debugStart);
        EXPECT_FALSE(outside->CheckReadied()) << "a wave-watching condition without its wave never holds";
    }
}

TEST_F(WaveConditionTest, AllDieFollowsTheWaveWinAndNeedsAMonsterRootAndBoxShootWinNeverHolds) {
    WaveScriptTree tree;
    auto* wave = tree.Add<MissionWaveRoot>("Wave1");
    auto* bare = tree.Add<MissionWaveRoot>("Wave2");
    auto* win = tree.Add<MissionAllDieCondition>("w", wave->GetGameObject());
    auto* bareWin = tree.Add<MissionAllDieCondition>("w", bare->GetGameObject());
    auto* box = tree.Add<MissionBoxShootWinCondition>("b", wave->GetGameObject());
    // The first wave gets a monster root and the second stays without one, which is the one
    // difference that the two win conditions see.
    wave->MonsterRoot = tree.Add<MissionMonsterRegionRoot>("Monsters", wave->GetGameObject());
    tree.Activate();
    EXPECT_EQ(win->Name(), "达成关卡胜利条件");
    EXPECT_EQ(box->Name(), "打箱子关卡胜利条件");
    EXPECT_EQ(box->WaveRoot.Get(), wave) << "gathered though not read";
    SetHero(true);
    // A time-limit wave is won by surviving its time.
    wave->WaveType = bare->WaveType = EWaveType::TIME_LIMIT;
    // The limit is one second, so a current time of 1 wins the wave and 0 does not.
    wave->MaxTimeSeconds = bare->MaxTimeSeconds = 1;
    // Going back to false shows that the answer is worked out on each call and not remembered from
    // the win.
    for (bool won : {false, true, false}) {
        wave->CurrTimeSeconds = bare->CurrTimeSeconds = won ? 1 : 0;
        EXPECT_EQ(win->CheckReadied(), won) << "it lapses again with the win";
        EXPECT_FALSE(bareWin->CheckReadied()) << "a wave without a monster region root";
        EXPECT_FALSE(box->CheckReadied());
    }
}

TEST_F(WaveConditionTest, GroupConditionsWaitForTheirGroupsAndTreatMissingOnesAsDone) {
    WaveScriptTree tree;
    engine::GameObject* wave = tree.Node("Wave1");
    // The conditions come first in tree order: their names quote the events' final names.
    auto* group = tree.Add<MissionGroupAllDieCondition>("g", wave);
    auto* unset = tree.Add<MissionGroupAllDieCondition>("g0", wave);
    auto* more = tree.Add<MissionMoreGroupAllDieCondition>("m", wave);
    auto* withNull = tree.Add<MissionMoreGroupAllDieCondition>("mn", wave);
    auto* empty = tree.Add<MissionMoreGroupAllDieCondition>("me", wave);
    auto* a = tree.Add<MissionCreateMonsterEvent>("A", wave);
    auto* b = tree.Add<MissionCreateMonsterEvent>("B", wave);
    group->CreateMonsterEvent = a;
    more->CreateMonsterEvent = {a, b};
    withNull->CreateMonsterEvent = {a, nullptr};
    // The delay is set before the names are made, because the event's name shows it and the
    // condition's name quotes that one.
    a->Delay = 2;

    // The capture must be open before the tree is activated, since the errors about missing
    // references are logged during it.
    engine::LogCapture log;
    tree.Activate();
    EXPECT_EQ(group->Name(), "一批怪死亡_【[2延迟]刷怪_未配置点】");
    EXPECT_EQ(unset->Name(), "一批怪死亡_【未配置】");
    // The number is the count of listed events. A null entry replaces it with a notice, and an
    // empty list shows 0.
    EXPECT_EQ(more->Name(), "多批怪死亡_【2】");
    EXPECT_EQ(withNull->Name(), "多批怪死亡_【配置元素为空】");
    EXPECT_EQ(empty->Name(), "多批怪死亡_【0】");
    // The path ends in the condition's final name, so the error can be matched with the renamed
    // node.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件或事件未配置：Root/Wave1/一批怪死亡_【未配置】/"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件或事件未配置：Root/Wave1/多批怪死亡_【配置元素为空】/"));
    log.Clear();
    // Names are built from scratch and not added to, so authoring an already authored tree is
    // harmless to them.
    tree.Author();
    EXPECT_EQ(group->Name(), "一批怪死亡_【[2延迟]刷怪_未配置点】") << "a second run changes nothing";

    // One counted enemy of each event still alive.
    a->AliveCount = b->AliveCount = 1;
    // Both hold while a and b still have enemies: with no event to wait for, there is nothing left
    // to be done.
    EXPECT_TRUE(unset->CheckReadied());
    EXPECT_TRUE(empty->CheckReadied());
    EXPECT_FALSE(group->CheckReadied());
    // With a at zero the single condition holds, while the one that lists both events still waits
    // for b.
    a->AliveCount = 0;
    EXPECT_TRUE(group->CheckReadied());
    EXPECT_FALSE(more->CheckReadied()) << "B still has living or unspawned enemies";
    // Without its null entry this list is just a, whose count is zero.
    EXPECT_TRUE(withNull->CheckReadied()) << "the null entry is skipped";
    b->AliveCount = 0;
    EXPECT_TRUE(more->CheckReadied());

    auto* chosen = tree.Add<MonsterGroupData>("Group", wave);
    a->MonsterGroupData = chosen;
    // The single condition passes on the group its event has chosen. The one for several events
    // answers null even though a is in its list.
    EXPECT_EQ(group->GetSelectMonsterGroupData(), chosen);
    EXPECT_EQ(unset->GetSelectMonsterGroupData(), nullptr);
    EXPECT_EQ(more->GetSelectMonsterGroupData(), nullptr);
}

TEST_F(WaveConditionTest, GroupConditionWithoutItsEventLetsItsEventsFireAfterTheirDelays) {
    WaveScriptTree tree;
    auto* unset = tree.Add<MissionGroupAllDieCondition>("g");
    auto* event = tree.Add<MissionBaseEvent>("e", unset->GetGameObject());
    // The delay tells two cases apart: the condition holds from the start, but its event must
    // still wait a second.
    event->Delay = 1;
    tree.Activate();
    ASSERT_EQ(event->MissionBaseCondition.Get(), unset);
    event->DoReset();
    kit.StepSeconds(0.5f);
    EXPECT_FALSE(event->PreFinish);
    // That makes 1.5 seconds since the reset, past the delay of 1. The check at 0.5 seconds came
    // too early.
    kit.StepSeconds(1.0f);
    EXPECT_TRUE(event->PreFinish && event->IsFinish);
}

TEST_F(WaveConditionTest, EventFinishWaitsForTheEventAndItsSonsAndReportsWithDebug) {
    WaveScriptTree tree;
    auto* finish = tree.Add<MissionEventFinishCondition>("f");
    auto* unset = tree.Add<MissionEventFinishCondition>("f0");
    auto* watched = tree.Add<MissionBaseEvent>("W");
    // The son hangs below the watched event, and the condition counts it along with that event.
    auto* son = tree.Add<MissionBaseEvent>("S", watched->GetGameObject());
    auto* spawn = tree.Add<MissionCreateMonsterEvent>("Spawn", finish->GetGameObject());
    // An inactive event can't fire, but the debug report further down must still list it.
    spawn->GetGameObject()->SetActive(false);
    finish->MissionBaseEvent = watched;
    engine::LogCapture log;
    tree.Activate();
    // The watched event has no delay and no condition name set, and the quoted text says both.
    EXPECT_EQ(finish->Name(), "事件结束_【[0延迟]未配置条件名称】");
    EXPECT_EQ(unset->Name(), "事件结束_【未配置】");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件或事件未配置：Root/事件结束_【未配置】/"));
    kit.Step(1);  // the events' start hooks clear their state

    EXPECT_TRUE(unset->CheckReadied());
    // The flags are set by hand after the step. Set any earlier, they would have been cleared by
    // it.
    watched->IsFinish = true;
    EXPECT_FALSE(finish->CheckReadied()) << "a son is still waiting";
    son->IsFinish = true;
    EXPECT_TRUE(finish->CheckReadied());

    log.Clear();
    // Two seconds are long enough for a report at one a second, so the silence comes from the
    // debug switch.
    kit.StepSeconds(2.0f);
    EXPECT_FALSE(log.Contains("[cw]")) << "quiet without debug";
    finish->debug = true;
    kit.StepSeconds(0.5f);
    // The expected line is put together from the watched event's current name, with the
    // component's type in brackets after it.
    const std::string eventLine = "[cw]MissionBaseEvent" + watched->Name() + " (MissionBaseEvent) IsFinish:True";
    EXPECT_TRUE(log.Contains(eventLine));
    EXPECT_TRUE(
        log.Contains("[cw]Children:\nname:" + spawn->Name() + " activeSelf:False PreFinish:False IsFinish:False\n"))
        << "hidden creation events below the node are listed";
    // The half second covers many frames, and a report on each of them would be counted here
    // several times. Counting by the line's beginning leaves the list of children out.
    size_t reports = 0;
    for (const engine::LogMessage& m : log.Messages()) reports += m.text.starts_with("[cw]MissionBaseEvent");
    EXPECT_EQ(reports, 1u) << "at most one report a second";
}

TEST_F(WaveConditionTest, ChrCreateCompleteWaitsForTheHero) {
    WaveScriptTree tree;
    auto* chr = tree.Add<MissionChrCreateCompleteCondition>("c");
    tree.Activate();
    EXPECT_EQ(chr->Name(), "等待主角创建完毕");
    // No hero has been spawned yet at this point, so the active character is null.
    SetHero(false);
    EXPECT_FALSE(chr->CheckReadied());
    SetHero(true);
    // No frame passes after the hero appears, so the condition looks at the active character at
    // the moment it is asked.
    EXPECT_TRUE(chr->CheckReadied());
}

}  // namespace
