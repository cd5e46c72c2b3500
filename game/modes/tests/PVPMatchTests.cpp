// The versus match against a recorded opponent: the replay on the unscaled clock and the end
// at pktime, the checks on an opponent's log (another player's upload), the own steps of
// scoring, kills and hit points, the pre-match buffs and the match request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHostage.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/storage/Net.h"
#include "game/ui/battle/UIHurtNumberScore.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// Writes each step as "type:value" and leaves out its time, so expected steps can be given as
// plain strings such as "5:1".
std::vector<std::string> Values(const std::vector<FightStep>& steps) {
    std::vector<std::string> out;
    for (const FightStep& s : steps) out.push_back(std::to_string(static_cast<int>(s.type)) + ":" + s.value);
    return out;
}

// PVPMgr keeps its state in statics that outlive a test, so the tests set MatchResult and call
// Init before they rely on its counters. The network is replaced by a responder that answers from
// answerOk and answer and logs each request in calls.
class PVPMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        mission = kit->StartMission({.id = 2001, .type = ESceneType::PVP});
        hero = kit->SpawnHero({.name = "Hero", .hp = 1000});
        GamePlayer::SetActiveCharacter(hero);
        MissionDataMgr::Data().LastStreetMissionId = PVPMgr::PVP_STREET_MISSION_ID;
        // The responder calls done before it returns, so a test can read the result straight after
        // OnMatch. Commands other than pvp_match get the plain text "ok".
        Net::SetResponder(
            [this](const std::string& command, const std::optional<Net::FormParams>& form, Net::Callback done) {
                calls.push_back({command, form ? *form : Net::FormParams{}});
                done(answerOk, command == "pvp_match" ? answer : std::string("ok"));
            });
    }
    void TearDown() override {
        // The responder captures this fixture, so it is removed before the fixture is destroyed.
        Net::Reset();
        GamePlayer::SetActiveCharacter(nullptr);
        kit.reset();
    }
    // A prepared match against that log, running: buffs applied and the goal panel done.
    void Start(std::vector<FightStep> log) {
        // The opponent goes in first, because the calls below take the log to replay from it.
        PVPMgr::MatchResult = {"rival", 2, 1000, std::move(log)};
        PVPMgr::Init();
        PVPMgr::OnEnterPVPScene();
        PVPMgr::StartMatch();
        // Entering the scene records own steps, such as the buffs; they are dropped so that a test
        // sees only the steps it causes.
        PVPMgr::server.fsSend.clear();
    }
    // One frame of the running mission (which ticks the match), returning its unscaled time.
    float Frame() {
        kit->Step(1);
        return engine::Time::UnscaledDeltaTime();
    }
    // Returns null if the spawn fails, so a caller that needs the monster checks it first.
    MonsterBase* Enemy(int64_t hp, bool elite = false) {
        MonsterBase* m = kit->SpawnMonster({.name = "M", .position = {0, 0, 5}, .hp = hp});
        if (m && elite) m->Deploy()->elite = true;
        return m;
    }

    std::unique_ptr<CombatTestKit> kit;
    Mission* mission = nullptr;
    TestCreature* hero = nullptr;
    struct Call {
        std::string command;
        Net::FormParams form;
    };
    // Every request in order, with an empty form where none was sent.
    std::vector<Call> calls;
    bool answerOk = true;
    // The body returned for pvp_match, set by a test before it calls OnMatch.
    std::string answer;
};

TEST_F(PVPMatchTest, ReplaysStepsInLogOrderOnceTheClockHasPassedThem) {
    // Queue order holds even against the times: the 3 s step waits behind the 5 s one.
    Start({{0, FightStepType::SCORE, "5"},
           {5, FightStepType::SCORE, "50"},
           {3, FightStepType::KILL, "1"},
           {250, FightStepType::SCORE, "999"}});
    const float dt = Frame();
    ASSERT_GT(dt, 0.0f);
    EXPECT_EQ(PVPMgr::EnemyScore, 5) << "a step at 0 goes in the first running frame";
    EXPECT_EQ(PVPMgr::server.fsRecv.size(), 3u);
    // After this frame the clock reads 5 - dt, which is past 3 s but short of 5 s. The step at the
    // head of the queue is not due, so nothing behind it may go.
    PVPMgr::CurrTime = 5.0f - 2 * dt;
    Frame();
    EXPECT_EQ(PVPMgr::EnemyKilled, 0) << "the late 3 s step waits for the 5 s step before it";
    // The next frame ends at 5 + dt. Both waiting steps are then due and are replayed in that one
    // frame.
    PVPMgr::CurrTime = 5.0f;
    Frame();
    // A score step carries the opponent's total, so 50 replaces the earlier 5 and is not added to
    // it.
    EXPECT_EQ(PVPMgr::EnemyScore, 50);
    EXPECT_EQ(PVPMgr::EnemyKilled, 1);
    EXPECT_EQ(PVPMgr::EnemyHeadKilled, 1);
    EXPECT_EQ(PVPMgr::server.fsRecv.size(), 1u) << "a step past pktime is never replayed";

    // A step whose time equals the clock waits: strictly below it only.
    PVPServer server;
    server.Init({{2.5f, FightStepType::KILL, "0"}});
    EXPECT_FALSE(server.Recv(2.5f));
    EXPECT_TRUE(server.Recv(2.5001f));
}

TEST_F(PVPMatchTest, TheClockRunsOnUnscaledTimeFromTheLaterOfBuffsAndStartAndEndsOnceAtPkTime) {
    PVPMgr::MatchResult = {"rival", 2, 1000, {}};
    PVPMgr::Init();
    // The match is started before the scene is entered, the reverse of Start(). The clock must
    // wait for whichever comes last.
    PVPMgr::StartMatch();
    Frame();
    EXPECT_EQ(static_cast<float>(PVPMgr::CurrTime), 0.0f) << "reads 0 until the buffs are applied";
    PVPMgr::OnEnterPVPScene();
    // At time scale 0 scaled time stands still, so the dt seen on the clock can only come from
    // unscaled time.
    engine::Time::SetTimeScale(0.0f);
    const float dt = Frame();
    EXPECT_FLOAT_EQ(PVPMgr::CurrTime, dt) << "a paused game does not stop the clock";
    engine::Time::SetTimeScale(1.0f);

    // 179.99 -> 180.01 ends it in that frame; the next frames do nothing.
    PVPMgr::CurrTime = 180.0f - dt / 2;
    // The clock goes from 180 - dt / 2 to 180 + dt / 2 in this frame.
    Frame();
    ASSERT_EQ(UIPVPEnd::Shown.size(), 1u);
    EXPECT_TRUE(PVPMgr::IsOutsideMatch());
    // The clock is kept to show that it stops with the match: a further frame adds nothing.
    const float over = PVPMgr::CurrTime;
    Frame();
    EXPECT_EQ(static_cast<float>(PVPMgr::CurrTime), over);
    EXPECT_EQ(UIPVPEnd::Shown.size(), 1u);
    PVPMgr::GiveUp();
    EXPECT_EQ(UIPVPEnd::Shown.size(), 1u) << "a give-up after the end settles nothing again";

    // A clock landing exactly on 180 ends it too.
    PVPMgr::Init();
    PVPMgr::OnEnterPVPScene();
    PVPMgr::StartMatch();
    const float before = 180.0f - dt;
    // Floating-point subtraction rounds, so 180 - dt + dt need not give 180 again. Without this
    // check the test could miss the limit by a hair and prove nothing about the exact case.
    ASSERT_EQ(before + dt, 180.0f) << "the frame must land exactly on the limit";
    PVPMgr::CurrTime = before;
    Frame();
    // The second panel shows that the limit is inclusive: reaching 180 is enough.
    EXPECT_EQ(UIPVPEnd::Shown.size(), 2u);
}

// An opponent's log is another player's upload: a malformed step is skipped (logged),
// numbers are read as 64-bit and hit points clamped, and a notice shows the number read.
TEST_F(PVPMatchTest, MalformedOpponentStepsAreSkippedAndNumbersChecked) {
    struct Case {
        const char* what;
        FightStep step;
        bool applied;
    };
    // Each row is one step and whether it may take effect. 4294967296 is 2 to the power of 32 and
    // would turn into 0 if cut to 32 bits, so it must be refused and not shortened.
    const Case cases[] = {
        {"64-bit score", {0, FightStepType::SCORE, "5000000000"}, true},
        {"score with text", {0, FightStepType::SCORE, "12abc"}, false},
        {"empty score", {0, FightStepType::SCORE, ""}, false},
        {"score too large", {0, FightStepType::SCORE, "99999999999999999999"}, false},
        {"hp clamped", {0, FightStepType::HP, "5000000000,-5000000000"}, true},
        {"hp one part", {0, FightStepType::HP, "700"}, false},
        {"tip kind out of range", {0, FightStepType::TIP, "9,10"}, false},
        {"tip text", {0, FightStepType::TIP, "1,<color=red>hi</color>"}, false},
        {"buff not an array", {0, FightStepType::BUFF, "{\"a\":1}"}, false},
        {"buff not integers", {0, FightStepType::BUFF, "[1,\"x\"]"}, false},
        {"buff beyond 32 bits", {0, FightStepType::BUFF, "[4294967296]"}, false},
        {"unknown type", {0, static_cast<FightStepType>(9), "1"}, false},
        {"type 0", {0, static_cast<FightStepType>(0), "1"}, false},
    };
    // Clears the opponent's values, as the expectations after the loop rest on the accepted rows
    // alone.
    PVPMgr::Init();
    for (const Case& c : cases) {
        // A new capture for each row, so a warning from one row cannot satisfy the check of the
        // next.
        engine::LogCapture log;
        EXPECT_EQ(PVPMgr::ProcessServerMessage(c.step), c.applied) << c.what;
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "opponent step"), !c.applied) << c.what;
    }
    // The value of the first row is still there, so the three refused scores after it changed
    // nothing.
    EXPECT_EQ(PVPMgr::EnemyScore, 5'000'000'000);
    // The pair 5000000000 and -5000000000 is clamped to the two ends of the 32-bit range, each
    // part on its own.
    EXPECT_EQ(PVPMgr::EnemyHP, INT32_MAX);
    EXPECT_EQ(PVPMgr::EnemyFullHP, INT32_MIN);
    // A refused list is not applied in part: "[1,"x"]" starts with a valid id, but that id is not
    // kept either.
    EXPECT_TRUE(PVPMgr::EnemyBuff.empty());
    EXPECT_TRUE(PVPMgr::ProcessServerMessage({0, FightStepType::BUFF, "[2,3]"}));
    EXPECT_EQ(PVPMgr::EnemyBuff, (std::vector<int32_t>{2, 3}));
}

TEST_F(PVPMatchTest, AMatchAnswerMustBeAMatchRecordAndItsNonStepsAreDropped) {
    // A recognisable opponent, to show that a refused answer leaves the stored one untouched.
    PVPMgr::MatchResult = {"kept", 7, 3, {}};
    struct Case {
        const char* text;
        bool ok;
    };
    // The refused records lack log, have a log that is no array, have a nick that is no string, or
    // have a cup beyond 32 bits. The accepted one comes last, because it replaces the kept
    // opponent.
    const Case cases[] = {
        {"not json", false},
        {"[1,2]", false},
        {R"({"nick":"a","face":1,"cup":5})", false},
        {R"({"nick":"a","face":1,"cup":5,"log":{}})", false},
        {R"({"nick":5,"face":1,"cup":5,"log":[]})", false},
        {R"({"nick":"a","face":1,"cup":9999999999,"log":[]})", false},
        {R"({"nick":"a","face":1,"cup":5,"log":[]})", true},
    };
    for (const Case& c : cases) {
        answer = c.text;
        // Starts as the opposite of the expected result, so a callback that never runs fails the
        // check.
        bool result = !c.ok;
        PVPMgr::OnMatch(2001, [&](bool ok) { result = ok; });
        EXPECT_EQ(result, c.ok) << c.text;
        if (!c.ok) EXPECT_EQ(PVPMgr::MatchResult.nick, "kept") << c.text;
    }
    // Of the six elements four are dropped: the bare 7, the time given as text, the type 1.5 and
    // the value that is a number. The first element and the one of type 9 stay.
    answer = R"({"nick":"b","face":2,"cup":40,"log":[{"time":1.5,"type":3,"value":"3,26"},7,
               {"time":"x","type":1,"value":"1"},{"time":2,"type":1.5,"value":"1"},
               {"time":2,"type":1,"value":5},{"time":4,"type":9,"value":"1"}]})";
    bool matched = false;
    engine::LogCapture log;
    PVPMgr::OnMatch(2001, [&](bool ok) { matched = ok; });
    ASSERT_TRUE(matched);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "4 log elements"));
    ASSERT_EQ(PVPMgr::MatchResult.log.size(), 2u) << "the unknown type is checked when replayed";
    EXPECT_FLOAT_EQ(PVPMgr::MatchResult.log[0].time, 1.5f);
    EXPECT_EQ(PVPMgr::MatchResult.log[0].value, "3,26");
    EXPECT_EQ(PVPMgr::MatchResult.cup, 40);

    // The request's fields; a failed call keeps the opponent.
    ASSERT_FALSE(calls.empty());
    const Net::FormParams& form = calls.back().form;
    // The fields are compared by position, so their order counts too. For pid and cup only the
    // names are checked.
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"mission", "2001"}));
    EXPECT_EQ(form[1].first, "pid");
    EXPECT_EQ(form[2].first, "cup");
    EXPECT_EQ(form[3], (std::pair<std::string, std::string>{"round", "1"}));
    // The body is still a valid record, so it is the failed call alone that makes the match fail.
    answerOk = false;
    PVPMgr::OnMatch(2001, [&](bool ok) { matched = ok; });
    EXPECT_FALSE(matched);
    EXPECT_EQ(PVPMgr::MatchResult.nick, "b");
}

TEST_F(PVPMatchTest, KillsScoreByFullHitPointsWithTheLuckyGunAndRecordScoreTipKill) {
    Start({});
    struct Case {
        int64_t hp;
        bool elite, head;
        int64_t points;
        int kind;
    };
    // The points follow full hit points: 50 gives 1 and 10,000 gives 130, whether elite or head
    // shot. Those two choose the kind, which is 1, plus 1 for an elite, plus 2 for a head shot.
    const Case cases[] = {{50, false, false, 1, 1},
                          {10'000, false, true, 130, 3},
                          {10'000, true, false, 130, 2},
                          {10'000, true, true, 130, 4}};
    int64_t total = 0;
    for (const Case& c : cases) {
        MonsterBase* m = Enemy(c.hp, c.elite);
        ASSERT_NE(m, nullptr);
        // The points rest on full hit points, so the spawned monster must have exactly the value
        // of the case.
        ASSERT_EQ(m->AttrMgr()->GetFullHp(), c.hp);
        DamageParam hit;
        hit.HitHead = c.head;
        hit.DamageType = EDamageType::Bullet;
        PVPMgr::server.fsSend.clear();
        // Lives for one case, so it counts the drops of this kill only.
        DropEntryCalls dropEntries;
        PVPMgr::OnKillMonster(m, &hit);
        total += c.points;
        EXPECT_EQ(PVPMgr::Score, total) << c.hp;
        // The score step holds the running total and the tip the points of this kill. The third
        // case, with totals 1, 131, 261, gives "1:261", "3:2,130" and "5:0".
        EXPECT_EQ(Values(PVPMgr::server.fsSend),
                  (std::vector<std::string>{"1:" + std::to_string(total),
                                            "3:" + std::to_string(c.kind) + "," + std::to_string(c.points),
                                            std::string("5:") + (c.head ? "1" : "0")}));
        const size_t coins = dropEntries.entered.size();
        EXPECT_TRUE(coins == 3 || coins == 4) << coins;
    }
    EXPECT_EQ(PVPMgr::PlayerKilled, 4);
    EXPECT_EQ(PVPMgr::PlayerHeadKilled, 2);

    // An escape scores nothing; outside a versus scene nothing is recorded.
    DamageParam escape;
    // The damage type marks that the monster got away and was not killed, so no step may be
    // recorded.
    escape.DamageType = EDamageType::EnemyEscape;
    PVPMgr::server.fsSend.clear();
    PVPMgr::OnKillMonster(Enemy(10'000), &escape);
    EXPECT_TRUE(PVPMgr::server.fsSend.empty());
    // Changes the scene type of the running mission. A kill, a score and a hit-point change must
    // then all leave the match untouched.
    mission->MissionDeploy()->SceneType = ESceneType::Normal;
    DamageParam plain;
    PVPMgr::OnKillMonster(Enemy(10'000), &plain);
    PVPMgr::AddScore(10);
    PVPMgr::OnHpChanged(5, 10);
    EXPECT_TRUE(PVPMgr::server.fsSend.empty());
    // Still 391, the total of the four kills.
    EXPECT_EQ(PVPMgr::Score, total);
}

TEST_F(PVPMatchTest, AHostageKillOnlyAddsItsConfiguredPenaltyNeverBelowZero) {
    auto* hostage = kit->SpawnUnitOfRow<MonsterHostage>(65200);
    ASSERT_NE(hostage, nullptr);
    Start({});
    // Fewer points than the penalty, so that the lower bound comes into play: 20 - 50 would be
    // -30.
    PVPMgr::AddScore(20);
    PVPMgr::server.fsSend.clear();
    DamageParam hit;
    hit.HitHead = true;
    PVPMgr::OnKillMonster(hostage, &hit);
    EXPECT_EQ(PVPMgr::Score, 0) << "20 - 50 is stored as 0";
    // The step sends the stored 0 and not -30. No tip and no kill step follow, although the hit
    // was a head shot.
    EXPECT_EQ(Values(PVPMgr::server.fsSend), std::vector<std::string>{"1:0"});
    EXPECT_EQ(PVPMgr::PlayerKilled, 0);
    ASSERT_FALSE(UIHurtNumberScore::Shown.empty());
    // The number on screen is the full penalty of 50, not the 20 points really lost.
    EXPECT_EQ(UIHurtNumberScore::Shown.back().score, -50);
}

TEST_F(PVPMatchTest, EnteringTheSceneAppliesTheStoredChoiceOnceAndRecordsTheBuffsAtZero) {
    std::vector<RougeLikePoolDeploy*> rows;
    // Takes the first three pool rows whose buff exists, so the test does not depend on particular
    // ids in the table.
    for (RougeLikePoolDeploy* row : TableMgr::GetTable<RougeLikePoolDeploy>())
        if (row && TableMgr::GetDeploy<BuffDeploy>(row->buffId) && rows.size() < 3) rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    RandomBuffAndSelectInfo choice;
    for (size_t i = 0; i < 3; ++i) choice.nineBuffRougePoolID.push_back(rows[i]->id);
    // Index 7 lies beyond the cards (a damaged save): skipped.
    choice.selectedBuffIndexes = {0, 2, 7};
    // The indexes are positions in the list of cards and not ids, so 0 and 2 stand for rows[0] and
    // rows[2].
    PVPMgr::PVPData().RandomBuffAndSelectInfo = choice;
    PVPMgr::MatchResult = {"rival", 2, 1000, {}};
    PVPMgr::Init();
    // Recorded before the scene is entered, so this step must come ahead of the buff step in the
    // queue.
    PVPMgr::OnHpChanged(900, 1000);
    // Recording starts just before the scene is entered, so the log holds only the buffs applied
    // by that call.
    battlelog::Record();
    PVPMgr::OnEnterPVPScene();
    EXPECT_FALSE(PVPMgr::PVPData().RandomBuffAndSelectInfo) << "a choice is used once";
    const std::vector<battlelog::BuffEvent> buffs = battlelog::BuffEvents();
    // Two buffs are applied and leave four events, the second buff's beginning at index 2. A
    // skipped index 7 leaves none.
    ASSERT_EQ(buffs.size(), 4u);
    EXPECT_EQ(buffs[0].buffId, rows[0]->buffId);
    EXPECT_EQ(buffs[2].buffId, rows[2]->buffId);
    EXPECT_NE(hero->BuffMgr()->GetBuffById(rows[0]->buffId), nullptr);
    const std::vector<FightStep>& own = PVPMgr::server.fsSend;
    // One hit-point step and one buff step: the buffs share a single step, written as an array,
    // which is the form ProcessServerMessage accepts.
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].value, "900,1000");
    EXPECT_EQ(own[1].type, FightStepType::BUFF);
    EXPECT_EQ(own[1].time, 0.0f);
    EXPECT_EQ(own[1].value.front(), '[');
}

}  // namespace
