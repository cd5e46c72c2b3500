// The end of a fight: what follows the hero's death, the two revives, the loss by scene
// type, the booking of the result, the win with and without the full-screen ad, and the
// return to the main city; on a mission made by the combat kit.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/G.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SettingsBySvr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

using Patch = hp::ScopedPatch;

// The end screens' static entries, recorded instead of shown (the kit has no UI root): the
// death screen's reasons, the results, the banner's shows and whether "ShowMissionEndUI"
// has closed it since.
struct EndScreens {
    std::vector<std::string> deadReasons;
    std::vector<Mission::MissionEndData> results;
    int winShows = 0;
    bool winOpen = false;
    // The patches are declared after the lists they fill, so they are removed before the lists are
    // destroyed. They capture this, so the struct must stay where it was built.
    Patch dead{"UiMissionDead.Show", [this](hp::Call& call) { deadReasons.push_back(call.Arg<std::string>(0)); }};
    Patch end{"UIMissionEnd.ShowInfo",
              [this](hp::Call& call) { results.push_back(call.Arg<Mission::MissionEndData>(1)); }};
    Patch win{"UIMissionWin.Show", [this](hp::Call&) {
                  ++winShows;
                  winOpen = true;
              }};
    // The listener is a plain static function, so that the destructor can remove exactly what was
    // added here. It carries no object and finds the recorder through current.
    EndScreens() { GameEventCenter::AddListener("ShowMissionEndUI", &OnEnd); }
    ~EndScreens() { GameEventCenter::RemoveListener("ShowMissionEndUI", &OnEnd); }
    static void OnEnd(const EventArg&) {
        // The fixture clears current before this recorder is destroyed, so an event sent in
        // between finds null and is ignored.
        if (current) current->winOpen = false;
    }
    // Besides emptying the records, this makes the recorder the current one. Until it has been
    // called, the end event changes nothing.
    void Reset() {
        deadReasons.clear();
        results.clear();
        winShows = 0;
        winOpen = false;
        current = this;
    }
    static inline EndScreens* current = nullptr;
};

class MissionEndTest : public ::testing::Test {
protected:
    ButtonClicks clickCalls;  // the presses reported to the click telemetry

public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    // The recorders are members, so they are in place before the kit is built. What building the
    // kit may have recorded is cleared afterwards, and the global mission data is brought to a
    // known state with the record switched on.
    MissionEndTest() {
        NewKit();
        screens.Reset();
        hurtCalls.tips.clear();
        MissionDataMgr::ClearMissionData();
        MissionDataMgr::EnableData(true);
        MissionDataMgr::StreetTask = nullptr;
        clickCalls.clicks.clear();
        // Without server settings the full-screen ad is off, so a win goes straight to the banner
        // unless a test sets them.
        GamePlayer::SvrSettings = nullptr;
        PlayerDataMgr::ClearMissionSaveData();
    }
    ~MissionEndTest() override {
        // Time scale, pause and the active hero are global. They are put back here and not at the
        // end of the tests, because a failed ASSERT leaves a test early.
        engine::Time::SetTimeScale(1.0f);
        GamePause::Revert();  // the result screen pauses the game
        GamePlayer::SvrSettings = nullptr;
        GamePlayer::SetActiveCharacter(nullptr);
        EndScreens::current = nullptr;
    }

    // A fresh kit (the former one goes first), with ad settings row 1 (minAd 3).
    void NewKit() {
        GamePlayer::SetActiveCharacter(nullptr);
        // The old kit is destroyed first. Assigning the new one directly would build it while the
        // old one still exists.
        kit.reset();
        // The seed comes from the test's name, so a test meets the same random numbers in each
        // run, whatever order the tests run in.
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"ui/ad/adSettings", "id\tminAd\r\n1\t3\r\n"}});
    }
    // Starts a mission and makes a new hero the active one, which is how the mission finds him.
    // adReborn is the number of revives allowed: with 1 the first death brings the death screen,
    // with 0 the mission is lost at once.
    Mission* Start(int32_t id, ESceneType type = ESceneType::Normal, int32_t waves = 5, int32_t adReborn = 1) {
        Mission* mission = kit->StartMission({.id = id, .type = type, .waveCount = waves});
        kit->MissionRow()->AdRebornCount = adReborn;
        hero = kit->SpawnCharacter({.name = "Hero", .team = TeamType::Self});
        GamePlayer::SetActiveCharacter(hero);
        return mission;
    }
    // Moves only the current-wave pointer; the wave itself is not started.
    void SetWave(int32_t waveId) { kit->MissionWaves()->CurWave = kit->MissionWave(waveId); }

    // Still null while the members below are built; the constructor's body makes the kit. On
    // destruction the recorders below go first and the kit after them.
    std::unique_ptr<CombatTestKit> kit;
    // A plain pointer to a character spawned by the kit; it is not owned here and goes stale when
    // the kit is replaced.
    Character* hero = nullptr;
    EndScreens screens;
    GuideCalls guides;
};

// ---- Death ----

enum class Outcome { ReviveWithTip, DeathScreen, Loss, VersusDead };

struct DeathCase {
    const char* what;
    int32_t missionId;
    ESceneType type;
    EDamageType damage;
    // The answer given by the patched trigger check. It is ignored for escapes and for time
    // running out, where the case still expects the death screen.
    bool triggerRevives;
    // The mission's allowance of revives, passed on to Start.
    int32_t adReborn;
    Outcome outcome;
    // Compared after localising. An empty string stands for a death screen without a text and is
    // not localised.
    const char* reason;  // the death screen's text before localising
};

// The order of the rules shows in pairs of cases. A trigger's revive beats the death screen,
// except for escape and time-up. Mission 1 revives even on time-up with no trigger and no
// allowance. An allowance of 0 turns the same ordinary death from a death screen into a loss.
// Versus goes its own way although a revive would be left.
const DeathCase kDeathCases[] = {
    {"a trigger revives", 5, ESceneType::Normal, EDamageType::None, true, 1, Outcome::ReviveWithTip, ""},
    {"escape is never revived by a trigger", 5, ESceneType::Normal, EDamageType::EnemyEscape, true, 1,
     Outcome::DeathScreen, "撤离的敌人过多,任务失败"},
    {"time-up is never revived by a trigger", 5, ESceneType::Normal, EDamageType::TimeIsUp, true, 1,
     Outcome::DeathScreen, "时间已结束,任务失败"},
    {"a hostage's death", 5, ESceneType::Normal, EDamageType::DirectDie, false, 1, Outcome::DeathScreen,
     "人质死亡，任务失败"},
    {"any other damage", 5, ESceneType::Normal, EDamageType::None, false, 1, Outcome::DeathScreen, ""},
    {"mission 1 always revives", 1, ESceneType::Normal, EDamageType::TimeIsUp, false, 0, Outcome::ReviveWithTip, ""},
    {"no revive left", 5, ESceneType::Normal, EDamageType::None, false, 0, Outcome::Loss, ""},
    {"versus", 5, ESceneType::PVP, EDamageType::None, false, 1, Outcome::VersusDead, ""},
};

// One test per case: each starts a mission on a fresh kit, which bakes its scenes anew.
class DeathEnd : public MissionEndTest, public ::testing::WithParamInterface<DeathCase> {};

// Sends the death event, checks that nothing happens before the delay is over, and then checks
// every possible ending. Each case thus proves both that its own outcome came and that the others
// did not.
TEST_P(DeathEnd, EndsInTheReviveTheScreenOrTheLossAsItsCaseSays) {
    const DeathCase& c = GetParam();
    Mission* mission = Start(c.missionId, c.type, 5, c.adReborn);
    ASSERT_TRUE(mission && hero);
    int asked = 0;
    // Replaces the triggers' answer with the one from the case and counts how often it is asked.
    Patch trigger("FightTriggerMgr.OnCheckResurgence", [&](hp::Call& call) {
        ++asked;
        call.SetResult(c.triggerRevives);
    });
    int losses = 0;
    // Replaces the loss, so it is only counted; booking it and leaving for the city are covered by
    // other tests.
    Patch loss("Mission.GameOver", [&](hp::Call&) { ++losses; });
    screens.deadReasons.clear();
    hurtCalls.tips.clear();
    // Later checks use differences, because these counters need not start at zero.
    const int32_t revives = hero->ResurgenceCount;
    const int32_t deaths = PlayerDataMgr::GetDieCount(c.missionId);
    // Body runs the patched function itself, so the versus screen's own code still executes while
    // the patch counts the call.
    Patch pvpDead("UIBattlePVP.ShowDead", [](hp::Call& call) { call.Body(); });

    GameEventCenter::Send("LocalCharacterDie", c.damage);
    // Checked before time moves on: the triggers are asked as soon as the event arrives, not when
    // the delay ends. They are asked for escape and time-up as well, where their answer does not
    // count.
    EXPECT_EQ(asked, c.missionId == 1 ? 0 : 1) << "the triggers are asked unless mission 1";
    // 2.9 s and then 3.2 s in total bracket the delay of 3 s with some room for the length of a
    // frame.
    kit->StepSeconds(2.9f);
    EXPECT_TRUE(screens.deadReasons.empty()) << "nothing before 3 s";
    EXPECT_EQ(losses, 0);
    kit->StepSeconds(0.3f);

    // All outcomes but the revive with a tip are real deaths, even the death screen, from which
    // the player can still come back.
    const bool real = c.outcome != Outcome::ReviveWithTip;
    EXPECT_EQ(hero->RealDead, real);
    EXPECT_EQ((MissionDataMgr::Data().Pid != 0), !real) << "a real death turns the record off";
    // The hero's own counter rises only for the free revive. A revive from the death screen is
    // counted in the mission data instead.
    EXPECT_EQ(hero->ResurgenceCount - revives, real ? 0 : 1);
    if (!real) {
        // The free revive announces itself with the "second life" tip and gives buff 3.
        ASSERT_EQ(hurtCalls.tips.size(), 1u);
        EXPECT_EQ(hurtCalls.tips[0].text, G::R("第二条命"));
        EXPECT_NE(hero->BuffMgr()->GetBuffById(3), nullptr) << "the revive buff";
    }
    EXPECT_EQ(screens.deadReasons, c.outcome == Outcome::DeathScreen
                                       ? std::vector<std::string>{c.reason[0] ? G::R(c.reason) : ""}
                                       : std::vector<std::string>{});
    // A death is added to the player's statistics only when the death screen appears, not for a
    // direct loss or in versus.
    EXPECT_EQ(PlayerDataMgr::GetDieCount(c.missionId) - deaths, c.outcome == Outcome::DeathScreen ? 1 : 0);
    EXPECT_EQ(losses, c.outcome == Outcome::Loss ? 1 : 0);
    EXPECT_EQ(pvpDead.calls, c.outcome == Outcome::VersusDead ? 1 : 0);
}

// Test names may hold only letters, digits and underscores. The separators are dropped and the
// next letter is raised: "time-up is never revived by a trigger" becomes
// "TimeUpIsNeverRevivedByATrigger". An apostrophe counts as a separator, so "hostage's" becomes
// "HostageS".
INSTANTIATE_TEST_SUITE_P(Cases, DeathEnd, ::testing::ValuesIn(kDeathCases),
                         [](const ::testing::TestParamInfo<DeathCase>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.what; *p; ++p) {
                                 if (*p == ' ' || *p == '\'' || *p == '-') {
                                     upper = true;
                                 } else {
                                     name += upper ? static_cast<char>(std::toupper(*p)) : *p;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

TEST_F(MissionEndTest, TheRevivesUsedCountAgainstTheMissionsAllowance) {
    Mission* mission = Start(5, ESceneType::Normal, 5, 1);
    int losses = 0;
    Patch loss("Mission.GameOver", [&](hp::Call&) { ++losses; });
    // With the triggers refusing, only the mission's allowance decides between the death screen
    // and the loss.
    Patch trigger("FightTriggerMgr.OnCheckResurgence", [](hp::Call& call) { call.SetResult(false); });
    GameEventCenter::Send("LocalCharacterDie", EDamageType::None);
    kit->StepSeconds(3.1f);
    ASSERT_TRUE(!screens.deadReasons.empty());
    mission->RebornInLocal();  // the screen's revive: in place, the allowance used up
    EXPECT_EQ(MissionDataMgr::GetResurgenceCount(), 1);
    EXPECT_TRUE((MissionDataMgr::Data().Pid != 0));
    // The revive is not finished when the call returns, so the hero is checked a little later.
    kit->StepSeconds(0.6f);
    EXPECT_FALSE(hero->RealDead);
    EXPECT_TRUE(hurtCalls.tips.empty()) << "no second-life tip for a paid revive";

    // The same death as before, but now one revive is used and one is allowed. That leaves none,
    // and the mission is lost without asking.
    GameEventCenter::Send("LocalCharacterDie", EDamageType::None);
    kit->StepSeconds(3.1f);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(screens.deadReasons.size(), 1u) << "no second death screen";
    (void)mission;
}

TEST_F(MissionEndTest, ReviveInPlaceRebuildsEveryHeroCoverAndEntersTheNearest) {
    Mission* mission = Start(5);
    // With the hero at the origin, the horizontal distances are 6 for "Far", 1 for "EnemyNear" and
    // 3 for both "NearHigh" and "Tie".
    hero->GetTransform()->SetPosition({0, 0, 0});
    engine::GameObject* common = kit->MissionWaves()->CommObject.Get();
    ASSERT_NE(common, nullptr);
    // Each cover is linked to its own destructible object; the rebuilds are counted by
    // the objects' resets.
    std::map<std::string, int> rebuilds;
    // Builds one cover with its destructible object under the wave manager's common object and
    // counts that object's resets under the cover's name.
    auto cover = [&](const char* name, engine::Vector3 at, CreatureType side) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The object is inactive while it is put together, so its components wake only after the
        // side and the link have been set.
        go->SetActive(false);
        go->GetTransform()->SetParent(common->GetTransform(), false);
        go->GetTransform()->SetPosition(at);
        FracturedObject* obj = go->AddComponent<FracturedObject>();
        obj->OnReset.Add([&rebuilds, name] { ++rebuilds[name]; });
        SceneCover* c = go->AddComponent<SceneCover>();
        c->CreatureType = side;
        c->FracturedObject = obj;
        go->SetActive(true);
        return c;
    };
    cover("Far", {6, 0, 0}, CreatureType::Character);
    cover("EnemyNear", {1, 0, 0}, CreatureType::Monster);
    // With height included it would be about 50 away and "Tie" would win, so choosing this cover
    // proves that the distance is horizontal.
    SceneCover* nearHigh = cover("NearHigh", {0, 50, 3}, CreatureType::Character);  // height does not count
    cover("Tie", {3, 0, 0}, CreatureType::Character);
    mission->RebornInLocal();
    kit->StepSeconds(0.7f);
    EXPECT_EQ(rebuilds["Far"], 1);
    EXPECT_EQ(rebuilds["NearHigh"], 1);
    EXPECT_EQ(rebuilds["Tie"], 1);
    // Reading a name the map does not have yet adds it with 0, so a cover that was not reset gives
    // 0 here.
    EXPECT_EQ(rebuilds["EnemyNear"], 0) << "only hero covers are offered";
    // "EnemyNear" is closer but belongs to the other side, and "Tie" is just as far away but was
    // created later.
    EXPECT_EQ(hero->CurrCover(), nearHigh) << "horizontal distance; ties keep the earlier";
    EXPECT_NE(hero->BuffMgr()->GetBuffById(3), nullptr);
}

TEST_F(MissionEndTest, ACoverlessReviveLeavesTheHeroWhereHeFellAndWithoutAHeroBothRevivesGoHome) {
    Mission* mission = Start(5);
    int homes = 0;
    // Counts the returns to the city without carrying them out, so the mission stays usable for
    // the rest of the test.
    Patch city("GamePlayer.EnterMainCity", [&](hp::Call&) { ++homes; });
    hero->GetTransform()->SetPosition({2, 0, 4});
    mission->RebornInLocal();
    kit->StepSeconds(0.7f);
    EXPECT_EQ(hero->CurrCover(), nullptr);
    EXPECT_LT((hero->GetTransform()->Position() - engine::Vector3(2, 0, 4)).Magnitude(), 0.01f);
    EXPECT_EQ(homes, 0);
    // Finding no cover does not make the revive free; it still uses up the allowance.
    EXPECT_EQ(MissionDataMgr::GetResurgenceCount(), 1);

    // With no hero there is nobody to revive. Both kinds of revive then take the player home,
    // which makes two returns.
    GamePlayer::SetActiveCharacter(nullptr);
    mission->RebornInLocal();
    mission->RebornInWaveStart();
    EXPECT_EQ(homes, 2);
}

TEST_F(MissionEndTest, ReviveAtWaveStartRestartsTheCurrentWave) {
    Mission* mission = Start(5);
    SetWave(2);
    std::vector<int32_t> switched;
    // The wave switch is recorded and not carried out; what matters is that it is asked for the
    // wave the hero died in.
    Patch wave("MissionWaveMgr.DebugSwitchWave", [&](hp::Call& call) { switched.push_back(call.Arg<int32_t>(0)); });
    // Sets up by hand what a real death leaves behind: the hero marked as dead and the mission
    // record switched off.
    hero->SetRealDead(true);
    MissionDataMgr::EnableData(false);
    mission->RebornInWaveStart();
    EXPECT_EQ(switched, (std::vector<int32_t>{2}));
    // No time is stepped here: unlike the revive in place, this one has brought the hero and the
    // record back when the call returns.
    EXPECT_FALSE(hero->RealDead);
    EXPECT_TRUE((MissionDataMgr::Data().Pid != 0));
    EXPECT_EQ(MissionDataMgr::GetResurgenceCount(), 1);
}

// ---- Loss ----

TEST_F(MissionEndTest, TheLossDependsOnTheSceneType) {
    {
        Mission* mission = Start(5, ESceneType::ShootBox);
        // The mode's own code still runs through Body; the patch only counts that the loss reached
        // it.
        Patch boxOver("BoxShootModeMgr.OnGameOver", [](hp::Call& call) { call.Body(); });
        mission->GameOver();
        EXPECT_EQ(boxOver.calls, 1);
    }
    // The type is changed on the running mission's row, so GameOver has to look it up when it is
    // called. No second mission needs to be started.
    kit->MissionRow()->SceneType = ESceneType::PVP;
    Patch giveUp("PVPMgr.GiveUp", [](hp::Call& call) { call.Body(); });
    Mission::ActiveMission()->GameOver();
    EXPECT_EQ(giveUp.calls, 1);
    kit->MissionRow()->SceneType = ESceneType::Endless;
    EndlessPatch finished("EndlessMgr.OnMissionFinished");
    Mission::ActiveMission()->GameOver();
    EXPECT_EQ(finished.calls, 1);
    // None of the three modes goes through the ordinary loss, so there is neither a result screen
    // nor a reported press of the city button.
    EXPECT_TRUE(screens.results.empty());
    EXPECT_TRUE(clickCalls.clicks.empty());
}

TEST_F(MissionEndTest, ALossInWaveOneGoesHomeWithoutAResultAndInWaveFourShowsThreePassedWaves) {
    Mission* mission = Start(5);
    // The telemetry's mission end, as the mission calls it: wave and type.
    std::vector<std::pair<int32_t, std::string>> logged;
    // Records the logged wave and type and then lets the real logging run.
    Patch finishLog("BattleLogMgr.OnFinishMission", [&](hp::Call& call) {
        logged.emplace_back(call.Arg<int32_t>(1), call.Arg<std::string>(3));
        call.Body();
    });
    std::function<void()> loaded;
    // Keeps the callback and loads no city, so the test itself decides when the city counts as
    // loaded.
    Patch city("GamePlayer.EnterMainCity", [&](hp::Call& call) { loaded = call.Arg<std::function<void()>>(0); });
    std::vector<int32_t> failedMissions;
    Patch failed("RechargeDataMgr.OnMissionFail",
                 [&](hp::Call& call) { failedMissions.push_back(call.Arg<int32_t>(0)); });
    // Lost in the first wave, no wave has been passed, so there is nothing to show and the player
    // goes straight home. The failure is still counted.
    SetWave(1);
    mission->GameOver();
    EXPECT_TRUE(screens.results.empty());
    EXPECT_EQ(PlayerDataMgr::GetBattleFailCount(5), 1);
    EXPECT_EQ(guides.missionsOver, (std::vector<std::pair<int32_t, bool>>{{5, false}}));
    EXPECT_EQ(clickCalls.clicks, (std::vector<EButtonType>{EButtonType::MainCity_BackEnter}));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(failedMissions.empty()) << "only once the city is loaded";
    // Plays the moment the city has finished loading. Only then is the failed mission reported to
    // the recharge data.
    loaded();
    EXPECT_EQ(failedMissions, (std::vector<int32_t>{5}));

    // Lost in wave 4, three waves have been passed, which is enough for a result screen.
    SetWave(4);
    MissionDataMgr::Data().LastWaveId = 3;
    mission->GameOver();
    ASSERT_EQ(screens.results.size(), 1u);
    EXPECT_EQ(screens.results[0].WaveId, 3);
    EXPECT_FALSE(screens.results[0].PassedAll) << "no street task";
    EXPECT_EQ(MissionDataMgr::Data().LastWaveId, 0) << "the result clears the record";
    // There is one entry although two losses were played: the loss in wave 1 is not logged as a
    // finished mission.
    EXPECT_EQ(logged, (std::vector<std::pair<int32_t, std::string>>{{3, "2"}}));
    EXPECT_EQ(PlayerDataMgr::GetMissionWavePassCount(5), 3);
}

// ---- The result ----

TEST_F(MissionEndTest, TheResultGrantsTheRewardsAndTheFirstPassOnlyWhenFullyPassed) {
    Mission* mission = Start(5);
    // Being the first play is not enough for a first pass: the lost run below has this flag too
    // and still reports none.
    mission->IsFirstPlay = true;
    // The run's gold is the normal reward; the kit's mission has no street-mission row, so no
    // first-pass reward (the drop manager's tests cover that list).
    mission->DropMgr()->TotalAddGold = 40;
    // The rewards are checked against this balance, because the call also books them to the player
    // and does not merely list them.
    const int64_t gold = PlayerDataMgr::Gold();

    Mission::MissionEndData lost = mission->ProcessOverData(2, false);
    EXPECT_EQ(lost.WaveId, 2);
    EXPECT_FALSE(lost.PassedAll);
    EXPECT_FALSE(lost.FirstPass);
    ASSERT_EQ(lost.NormalRewards.size(), 1u);
    EXPECT_EQ(lost.NormalRewards[0].ItemCount, 40);
    EXPECT_TRUE(lost.FirstRewards.empty());
    // A lost mission still pays out the gold collected so far.
    EXPECT_EQ(PlayerDataMgr::Gold() - gold, 40);

    mission->DropMgr()->TotalAddGold = 40;
    Mission::MissionEndData won = mission->ProcessOverData(5, true);
    EXPECT_TRUE(won.PassedAll);
    EXPECT_TRUE(won.FirstPass);
    EXPECT_TRUE(won.FirstRewards.empty());
    // 40 from the lost run and 40 from the won one.
    EXPECT_EQ(PlayerDataMgr::Gold() - gold, 80);

    mission->IsFirstPlay = false;
    // With no gold the list must be empty; an entry with a count of 0 would show up on the result
    // screen.
    mission->DropMgr()->TotalAddGold = 0;
    Mission::MissionEndData bare = mission->ProcessOverData(5, true);
    EXPECT_FALSE(bare.FirstPass) << "not a first play";
    EXPECT_TRUE(bare.NormalRewards.empty()) << "no gold, no entries";
}

// ---- The win ----

TEST_F(MissionEndTest, TheWinShowsTheBannerAfterOneSecondAndTheResultAfterFourOfRealTime) {
    Mission* mission = Start(5);
    // At half speed a delay in game time would last twice as long, with the banner at 2 s and the
    // result at 8 s, so the checks below would fail.
    engine::Time::SetTimeScale(0.5f);  // real time counts, not game time (the kit's frames are 0.02 s real)
    std::vector<int32_t> passedMissions;
    Patch passed("RechargeDataMgr.OnMissionPass",
                 [&](hp::Call& call) { passedMissions.push_back(call.Arg<int32_t>(0)); });

    mission->OnMissionSuccess(5);
    EXPECT_EQ(mission->SucceededAt, (std::vector<int32_t>{5}));
    EXPECT_TRUE(hero->InWinAction());
    EXPECT_EQ(passedMissions, (std::vector<int32_t>{5}));
    EXPECT_EQ(AdAnswers::FullAdShowing(), false) << "no ad without the server switch";
    // The checks fall at 0.9, 1.1, 3.9 and 4.1 s after the win, just before and just after the two
    // moments at 1 s and 4 s.
    kit->StepSeconds(0.9f);
    EXPECT_EQ(screens.winShows, 0);
    kit->StepSeconds(0.2f);
    EXPECT_EQ(screens.winShows, 1);
    EXPECT_TRUE(screens.winOpen);
    kit->StepSeconds(2.8f);  // 3.9 s
    EXPECT_TRUE(screens.results.empty());
    kit->StepSeconds(0.2f);
    ASSERT_EQ(screens.results.size(), 1u);
    EXPECT_EQ(screens.results[0].WaveId, 5);
    EXPECT_FALSE(screens.winOpen) << "the banner closes on the result";
    // Back to normal speed for the part that does not depend on time.
    engine::Time::SetTimeScale(1.0f);

    int homes = 0;
    // Both ways out are counted and not carried out, so the return does not change the scene
    // during the test.
    Patch city("GamePlayer.EnterMainCity", [&](hp::Call&) { ++homes; });
    int streets = 0;
    Patch opening("StreetDataMgr.CheckStreetPass", [&](hp::Call&) { ++streets; });
    mission->BackToCity(nullptr);  // the result's close after a full pass
    EXPECT_EQ(homes, 1);
    // The return also has to check for newly passed streets, since a win may open the next one.
    EXPECT_EQ(streets, 1);
}

TEST_F(MissionEndTest, WithTheFullScreenAdTheBannerAndResultCountFromTheAdsClose) {
    AdAnswers::Reset();
    Mission* mission = Start(5);
    // Fresh settings have the switch off, so this first check shows that the ad needs more than
    // the settings being there.
    GamePlayer::SvrSettings = std::make_shared<SettingsBySvr>();
    EXPECT_FALSE(mission->CheckNeedVideoAds()) << "server switch off";
    GamePlayer::SvrSettings->full_ad = 1;
    // The ad system's own lock is a further condition. If it were locked, the checks on the ad
    // count would prove nothing, so the test stops here.
    ASSERT_TRUE(LockDataMgr::CheckIsUnLocked(ESystemType::FullAdShow)) << "never locked";
    // The limit comes from the table row given to the kit. 3 ads reach it and none is shown; 2 are
    // still below it, and the ad is needed.
    PlayerDataMgr::Data()->AdCount = 3;
    EXPECT_FALSE(mission->CheckNeedVideoAds()) << "enough ads watched (minAd 3)";
    PlayerDataMgr::Data()->AdCount = 2;
    EXPECT_TRUE(mission->CheckNeedVideoAds());

    mission->OnMissionSuccess(5);
    ASSERT_TRUE(AdAnswers::FullAdShowing());
    // Longer than the 4 s after which the result would come, so a delay counted from the win would
    // have shown both screens by now.
    kit->StepSeconds(5.0f);
    EXPECT_EQ(screens.winShows, 0) << "nothing while the ad shows";
    // Closing the ad starts the count. The same four moments as in the test without an ad are now
    // measured from here.
    ASSERT_TRUE(AdAnswers::CloseFullAd());
    kit->StepSeconds(0.9f);
    EXPECT_EQ(screens.winShows, 0);
    kit->StepSeconds(0.2f);
    EXPECT_EQ(screens.winShows, 1);
    kit->StepSeconds(2.8f);
    EXPECT_TRUE(screens.results.empty());
    kit->StepSeconds(0.2f);
    EXPECT_EQ(screens.results.size(), 1u);
}

TEST_F(MissionEndTest, PassedAllFollowsTheStreetTaskAndIsFalseWithoutOne) {
    Mission* mission = Start(5);
    // Without a task the answer is false and not an error, so missions started directly for
    // development can still end.
    EXPECT_FALSE(mission->StreetTaskFinished()) << "a development entry has no task";
    // Has a progress of 0 out of 0, which counts as finished. Raising the total to 2 below leaves
    // 0 out of 2, which does not.
    StreetTask task;
    MissionDataMgr::StreetTask = &task;
    EXPECT_TRUE(mission->StreetTaskFinished()) << "a task of no progress to make is finished";
    task.TotalProgress = 2;
    EXPECT_FALSE(mission->StreetTaskFinished());
    // The global pointer refers to a local variable, so it is cleared before that variable goes
    // out of scope.
    MissionDataMgr::StreetTask = nullptr;
}

}  // namespace
