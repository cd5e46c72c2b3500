// The tutorial's hooks on the fixture guide table, with the overlays, the mission and the
// screens they reach replaced by recorders: the home-guide rules and their one reward-queue
// entry, the street-map chain on the controlled clock, step 1004 entering mission 1, the
// street view's 601, the scope's hint, the scripted buff batch and the ornament flag.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/hero/ConsumeData.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/tutorial/tests/GuideFixture.h"
#include "game/ui/maincity/UIStreetMapView.h"

using namespace guidetest;

namespace {

// Calls GuideMgr's hooks directly and checks what they reach. While a test runs, the Patch members
// take over the calls named in their strings: they push step ids into shown, keep callbacks in
// alerts, or answer with the fixture's own fields. A test sets those fields, calls a hook, ends
// the step on screen with CloseShown and compares the recorded lists. The reward queue and the
// last mission are static, so they are reset around the tests.
class HookTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        // The reward manager is static: a queue entry or a running reward left by an earlier test
        // would distort the counts checked here.
        AutoRewardMgr::ResetForTesting();
    }
    void TearDown() override {
        AutoRewardMgr::ResetForTesting();
        // This pointer outlives the test. If it stayed set, the next OnBackToHome would queue an
        // entry where a test expects none.
        GuideMgr::lastMissionDeploy = nullptr;
        GuideFixture::TearDown();
    }

    // Ids of the opened steps in order, from the forced and the light overlay alike, so the list
    // does not tell which of the two was used.
    std::vector<int32_t> shown;
    // Only the id of the row in argument 1 is kept. No view opens here, so a step stays current
    // until the test closes it.
    Patch forced{"UIGuide.Show", [this](hp::Call& c) { shown.push_back(c.Arg<GuideDeploy>(1).id); }};
    Patch light{"UINoForceGuide.ShowWin", [this](hp::Call& c) { shown.push_back(c.Arg<GuideDeploy>(1).id); }};
    // The alert of rule 2: its stored action, run by the test.
    std::vector<std::function<void()>> alerts;
    Patch alert{"UIMainCityEvent.Show", [this](hp::Call& c) { alerts.push_back(c.Arg<std::function<void()>>(0)); }};
    // The patches below capture this and read the fields at the moment of the call, so a test can
    // change an answer between two hook calls by plain assignment.
    int32_t street = 1;
    Patch streetId{"StreetDataMgr.GetCurrentStreetId", [this](hp::Call& c) { c.SetResult(street); }};
    int32_t battles = 0;
    Patch battleCount{"PlayerDataMgr.GetBattleCount", [this](hp::Call& c) { c.SetResult(battles); }};
    int32_t enters = 0;
    Patch enterCount{"PlayerDataMgr.GetMissionEnterCount", [this](hp::Call& c) { c.SetResult(enters); }};
    int32_t missionId = 0, waveId = 0, left = 0;
    Patch mission{"GuideMgr.ActiveMissionId", [this](hp::Call& c) { c.SetResult(missionId); }};
    Patch wave{"GuideMgr.CurrentWaveId", [this](hp::Call& c) { c.SetResult(waveId); }};
    Patch leftCount{"GuideMgr.CurWaveLeftMonsterCount", [this](hp::Call& c) { c.SetResult(left); }};

    // The overlay's close of the step on screen, then the frames of the chain's re-show.
    void CloseShown() {
        GuideMgr::OnGuideClose();
        StepSeconds(0.1);
    }
    static const MissionDeploy* Row(int32_t id) { return TableMgr::GetDeploy<MissionDeploy>(id); }
};

// Each case hands a mission row to ShowHomeGuide and follows the callback that ends the queue
// entry. The rules seen here: 101 after a won mission 1, 301 after a won mission 2 while neither
// 301 nor 9301 is finished, 801 for mission 5 on street 2 once a battle is counted. Otherwise the
// callback runs at once.
TEST_F(HookTest, TheHomeGuideRulesEndTheirQueueEntryExactlyOnce) {
    struct Case {
        const char* name;
        int32_t mission;
        bool passed;
        std::vector<int32_t> finished;
        // battles is the answer of GetBattleCount whatever mission it is asked about; 0 makes
        // mission 5 count as never completed.
        int32_t street, battles;
        int32_t step;  // 0: none
    };
    // The lost mission 5 still gets 801: that rule looks at street 2, battles 1 and the absence of
    // 801, not at the result. For missions 1 and 2 the result does matter.
    const Case cases[] = {
        {"first win of mission 1", 1, true, {}, 1, 0, 101},
        {"mission 1 again", 1, true, {101}, 1, 0, 0},
        {"mission 1 lost", 1, false, {}, 1, 0, 0},
        {"first win of mission 2", 2, true, {}, 1, 0, 301},
        {"mission 2 with 301 but not 9301", 2, true, {301}, 1, 0, 0},
        {"mission 2 with 9301 but not 301", 2, true, {9301}, 1, 0, 0},
        {"mission 5 on street 2, lost", 5, false, {}, 2, 1, 801},
        {"mission 5 never completed", 5, true, {}, 2, 0, 0},
        {"mission 5 on street 1", 5, true, {}, 1, 1, 0},
        {"mission 5 after 801", 5, true, {801}, 2, 1, 0},
        {"mission 3", 3, true, {}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideMgr::FinishedGuides = c.finished;
        // The whole table runs inside one fixture, so the previous case's records must go before
        // the exact comparisons below.
        shown.clear();
        alerts.clear();
        street = c.street;
        battles = c.battles;
        int done = 0;
        // A local row with just the id set is enough for the rules. It lives to the end of this
        // pass, past the closes below.
        MissionDeploy row;  // mission 5 is not bundled
        row.id = c.mission;
        GuideMgr::ShowHomeGuide(c.passed, &row, [&] { ++done; });
        if (c.step == 0) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(done, 1) << "no rule: the entry ends at once";
            continue;
        }
        ASSERT_EQ(shown, std::vector<int32_t>{c.step});
        EXPECT_EQ(done, 0) << "the entry waits for the chain";
        CloseShown();
        // After 301 the end of the entry is handed on to the alert: the close leaves done at 0 and
        // the alert's stored action brings it to 1. The action is called twice to show that the
        // second call has no effect.
        if (c.step == 301) {
            ASSERT_EQ(alerts.size(), 1u) << "the chain's end opens the alert with the entry's end";
            EXPECT_EQ(done, 0);
            alerts[0]();
            alerts[0]();
        }
        // Rule 3 without the shop tab: the entry ends after 801.
        EXPECT_EQ(done, 1);
        // One more close after the entry has ended must not run the callback again.
        GuideMgr::OnGuideClose();
        EXPECT_EQ(done, 1) << "exactly once";
    }
}

// OnMissionOver stores the mission; OnBackToHome turns it into one queue entry and clears the
// pointer, which is why the second return adds nothing. The entry runs when AutoRewardMgr::Update
// reaches it and remains the current reward until step 101 is closed.
TEST_F(HookTest, OneQueueEntryPerReturnAndNoneWithoutAStoredMission) {
    GuideMgr::OnBackToHome();
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty()) << "no mission ended since the start";

    GuideMgr::OnMissionOver(true, Row(1));
    GuideMgr::OnBackToHome();
    GuideMgr::OnBackToHome();
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.front().Type, EAutoRewardType::AnonymousRank);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.front().Comment, "CheckHomeGuide");
    EXPECT_EQ(GuideMgr::lastMissionDeploy, nullptr);

    engine::LogCapture log;
    // Stops as soon as a step shows. The limit of five rounds lets a queue that never starts fail
    // at the assertion instead of looping forever.
    for (int i = 0; i < 5 && shown.empty(); ++i) {
        Step();
        AutoRewardMgr::Update();
    }
    ASSERT_EQ(shown, std::vector<int32_t>{101});
    // Checked before the close, because the closing line contains this same text followed by
    // "over".
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ShowHomeGuide True 1"));
    EXPECT_TRUE(AutoRewardMgr::IsGettingReward) << "the queue waits for the chain";
    CloseShown();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ShowHomeGuide True 1 over"));
    EXPECT_FALSE(AutoRewardMgr::IsGettingReward);
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
}

// OnSwitch puts the mask on, hides the boss icons and shows 1001 after a wait. Closing 1001 opens
// the boss guide, whose callback brings the icons back and shows 1002. Closing 1002 removes the
// mask and leaves 1003 watched but not shown.
TEST_F(HookTest, TheStreetMapChainRunsTheBossGuideBetween1001And1002) {
    engine::GameObject* go = engine::GameObject::Create("Map");
    UIStreetMapView* map = go->AddComponent<UIStreetMapView>();  // its toggles are recorded
    std::vector<std::string> calls;
    // Answers with the component made above, so the hook finds a map without any view being
    // loaded.
    Patch loaded{"UIStreetMapView.Loaded", [map](hp::Call& c) { c.SetResult(map); }};
    Patch mask{"UIStreetMapView.ToggleStreet1stMask",
               [&](hp::Call& c) { calls.push_back(std::string("mask ") + (c.Arg<bool>(0) ? "on" : "off")); }};
    Patch icons{"UIStreetMapView.ToggleMapBossIcon",
                [&](hp::Call& c) { calls.push_back(std::string("icons ") + (c.Arg<bool>(0) ? "on" : "off")); }};
    std::function<void()> bossDone;
    Patch boss{"UIStreetMapBossGuide.Show", [&](hp::Call& c) {
                   calls.push_back("boss guide");
                   bossDone = c.Arg<std::function<void()>>(0);
               }};

    engine::Time::SetTimeScale(0);  // the first step waits on real time
    GuideMgr::OnSwitch();
    EXPECT_EQ(calls, (std::vector<std::string>{"mask on", "icons off"}));
    Step(12);  // 0.4 s of real time
    EXPECT_TRUE(shown.empty());
    // 22 frames in all, about 0.73 s at 30 frames a second, so the wait must end between 0.4 s and
    // 0.73 s.
    Step(10);
    ASSERT_EQ(shown, std::vector<int32_t>{1001});
    engine::Time::SetTimeScale(1);
    GuideMgr::OnSwitch();  // 1001 is finished now: a second switch changes nothing
    EXPECT_EQ(calls.size(), 2u);

    CloseShown();
    ASSERT_EQ(calls.back(), "boss guide");
    // Calling an empty std::function throws, so the test stops here if the guide was given no
    // callback.
    ASSERT_TRUE(bossDone);
    EXPECT_EQ(shown.size(), 1u) << "1002 waits for the boss guide";
    bossDone();
    EXPECT_EQ(calls.back(), "icons on");
    EXPECT_EQ(shown, (std::vector<int32_t>{1001, 1002}));
    CloseShown();
    EXPECT_EQ(calls.back(), "mask off");
    EXPECT_EQ(GuideMgr::watchingGuideId, 1003) << "1003 waits for street 1's button";
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 1003) << "a restart resumes at the map's street";
    engine::Object::Destroy(go);
}

// Step 1004 opens only for argument 1 while the current street is 1. Closing it is what calls
// SceneLoader.EnterMission; showing it enters nothing yet.
TEST_F(HookTest, Step1004EntersMissionOneOnceWithoutConsumables) {
    struct Entry {
        int32_t street, streetMission, mission;
        size_t consumes;
    };
    std::vector<Entry> entries;
    int musicStops = 0;
    Patch enter{"SceneLoader.EnterMission", [&](hp::Call& c) {
                    // The consumables arrive as a pointer to a list. A null pointer is recorded as
                    // 99, so the later check for 0 passes only for a list that exists and is
                    // empty.
                    const auto* consume = c.Arg<const std::vector<ConsumeData>*>(3);
                    entries.push_back(
                        {c.Arg<int32_t>(0), c.Arg<int32_t>(1), c.Arg<int32_t>(2), consume ? consume->size() : 99u});
                }};
    Patch stop{"Sound.StopMusic", [&](hp::Call&) { ++musicStops; }};

    street = 2;
    GuideMgr::OnStreetViewFirstAnimEnd(1);
    EXPECT_TRUE(shown.empty()) << "only on the first street";
    street = 1;
    GuideMgr::OnStreetViewFirstAnimEnd(3);
    EXPECT_TRUE(shown.empty());
    GuideMgr::OnStreetViewFirstAnimEnd(1);
    ASSERT_EQ(shown, std::vector<int32_t>{1004});
    EXPECT_TRUE(entries.empty());
    CloseShown();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].street, 1);
    EXPECT_EQ(entries[0].streetMission, 1);
    EXPECT_EQ(entries[0].mission, 1);
    EXPECT_EQ(entries[0].consumes, 0u);
    EXPECT_EQ(musicStops, 1);

    // The repeated call shows nothing, so the close after it has no step of this chain to end and
    // must not enter the mission again.
    GuideMgr::OnStreetViewFirstAnimEnd(1);
    CloseShown();
    EXPECT_EQ(entries.size(), 1u) << "1004 finished: refused, nothing entered";
    EXPECT_EQ(shown.size(), 1u);
}

// 601 needs four things together: mission 2, an entry counted, no battle counted, and 201
// finished. The first case has them all and each other case changes just one, so a failing case
// points to the condition that broke.
TEST_F(HookTest, TheSecondMissionsRetryGuideNeedsAnEntryWithoutAWinAfter201) {
    struct Case {
        int32_t id, enters, battles;
        bool finished201;
        bool result;
    };
    const Case cases[] = {
        {2, 1, 0, true, true},  {1, 1, 0, true, false},  {2, 0, 0, true, false},
        {2, 1, 1, true, false}, {2, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.enters) + "/" + std::to_string(c.battles));
        // Assigning the whole list also drops whatever an earlier case marked as finished.
        GuideMgr::FinishedGuides = c.finished201 ? std::vector<int32_t>{201} : std::vector<int32_t>{};
        enters = c.enters;
        battles = c.battles;
        shown.clear();
        EXPECT_EQ(GuideMgr::OnCanGetStreetMissionID(c.id), c.result);
        EXPECT_EQ(shown, c.result ? std::vector<int32_t>{601} : std::vector<int32_t>{});
    }
}

// Four missions by three waves give twelve pairs, and only 2/3 may answer true. A rule that looked
// at the wave alone would fail at 1/3, one that looked at the mission alone at 2/1.
TEST_F(HookTest, TheScopesHintOpensExactlyInWaveThreeOfMissionTwo) {
    for (int32_t m : {0, 1, 2, 3})
        for (int32_t w : {1, 2, 3}) {
            missionId = m;
            waveId = w;
            EXPECT_EQ(GuideMgr::OpenMirrorTips(), m == 2 && w == 3) << m << "/" << w;
        }
}

// CheckCustomBuff finds the wave row of the active mission, turns its ids into pool rows and
// appends them as one batch, returning whether it did. [1,2] is refused without an expected error
// and [1,2,99] with one, as 99 has no row. [1,2,4] is accepted although row 4 is of another pool;
// that only logs an error.
TEST_F(HookTest, TheScriptedBuffBatchTakesExactlyThreeRowsOrNothing) {
    // Waves of missions 1 and 2 with their scripted ids; rows 1-3 are of pool 1, row 4 of pool 2.
    const std::string waves =
        "id\tmission\twave\tcustomBuff\r\n"
        "1\t1\t1\t[1,2,3]\r\n"
        "2\t1\t2\t[1,2]\r\n"
        "3\t1\t3\t[1,2,99]\r\n"
        "4\t1\t4\t[1,2,4]\r\n"
        "5\t1\t5\t\r\n"
        "6\t2\t1\t[3,2,1]\r\n";
    // Replaces the wave table alone: the guide table stays the fixture's and the rest comes from
    // the content folder. The text is captured by copy because the stored reader can be called
    // after this function has returned.
    TableSource::SetReader([waves](const std::string& resource) -> std::optional<std::string> {
        if (resource.find("mission/mission_wave") != std::string::npos) return waves;
        if (resource.find("ui/guide/guide") != std::string::npos) return std::string(GuideTable());
        return TableSource::Folder("content")(resource);
    });
    // Tables loaded earlier would keep their old rows; after unloading, the next lookup goes
    // through the new reader.
    TableDatabase::UnLoadAll();
    struct Case {
        int32_t mission, wave;
        bool isAd;
        bool scripted;
        std::vector<int32_t> rows;
        const char* error;
    };
    const Case cases[] = {
        {1, 1, false, true, {1, 2, 3}, nullptr},
        {1, 1, true, true, {1, 2, 3}, nullptr},  // mission 1's re-roll: the same batch again
        {2, 1, false, true, {3, 2, 1}, nullptr},
        {2, 1, true, false, {}, nullptr},  // later missions re-roll at random
        {1, 2, false, false, {}, nullptr},
        {1, 3, false, false, {}, "定制buff的id没有对应的行:99"},
        {1, 4, false, true, {1, 2, 4}, "定制buff的id对应的pool:2,不属于本章的pool:1"},
        {1, 5, false, false, {}, nullptr},
        {9, 1, false, false, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + "/" + std::to_string(c.wave) + (c.isAd ? " ad" : ""));
        missionId = c.mission;
        waveId = c.wave;
        std::vector<RLBuffInfo> batches(1);  // a batch already pending stays
        // A fresh capture for each case, so an error logged by an earlier one cannot satisfy the
        // check below.
        engine::LogCapture log;
        EXPECT_EQ(GuideMgr::CheckCustomBuff(batches, 1, c.isAd), c.scripted);
        // The pending batch plus the scripted one make 2; a refusal must leave the pending one
        // alone.
        ASSERT_EQ(batches.size(), c.scripted ? 2u : 1u);
        if (c.scripted) {
            std::vector<int32_t> ids;
            for (const RougeLikePoolDeploy* row : batches.back().Buffs) ids.push_back(row->id);
            EXPECT_EQ(ids, c.rows);
            // Holds for the mission 1 case asked with isAd true as well: the flag of the request
            // is not copied into the batch.
            EXPECT_FALSE(batches.back().isAd);
        }
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        }
    }
}

// OnLevelUp receives the roll's result by reference and raises it to true for the first ornament,
// then sets a once-only flag. Another item type changes neither, so a helmet does not use up the
// one sure success.
TEST_F(HookTest, TheFirstOrnamentLevelUpSucceedsWhateverTheRoll) {
    ItemDeploy ornament;
    ornament.type = EItemType::Ornaments;
    ItemDeploy helmet;
    helmet.type = EItemType::Helmet;
    bool success = false;
    GuideMgr::OnLevelUp(&helmet, success);
    EXPECT_FALSE(success) << "not an ornament";
    EXPECT_FALSE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp));
    // Saves first, so that NeedSave below answers for the ornament's level-up alone.
    SaveNow();
    GuideMgr::OnLevelUp(&ornament, success);
    EXPECT_TRUE(success);
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp));
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    success = false;
    GuideMgr::OnLevelUp(&ornament, success);
    EXPECT_FALSE(success) << "later attempts keep their roll";
    // With the flag used up, a rolled success must pass through unchanged just as a failure does.
    success = true;
    GuideMgr::OnLevelUp(&ornament, success);
    EXPECT_TRUE(success);
}

}  // namespace
