// The versus settlement on the bundled tiers (0, 300 and 600 cups, each reward with item 23):
// the cup change in single precision with its tier floor, the tie rule, the rewards with the
// daily box progress and the timed boxes, the upload of the own log, the first-time reward
// of the match that finishes the street task and the interrupted match.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/ModeDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetTask.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/ui/modes/UIPVPEnd.h"

namespace {

// Global because the listener is a plain function and cannot capture the fixture; SetUp sets it
// back to 0 for each test.
int pvpEnds = 0;
void OnPvpEnd(const EventArg&) { ++pvpEnds; }

// Adds up all entries of the item, since the same item may be listed more than once; an item that
// is not there gives 0.
int64_t CountOf(const std::vector<ItemIconData>& list, int32_t id) {
    int64_t n = 0;
    for (const ItemIconData& e : list)
        if (e.ItemId == id) n += e.ItemCount;
    return n;
}

// Returns the first value under the key. The marker for a missing key keeps it apart from a key
// that was sent with an empty value.
std::string Field(const Net::FormParams& form, const std::string& key) {
    for (const auto& [k, v] : form)
        if (k == key) return v;
    return "<none>";
}

// Fixture with a running versus mission, a hero and a network that answers at once. Settle() plays
// a match through the manager's own sequence; the tests then read the static state of PVPMgr, the
// sent requests and the recorded logs.
class PVPSettleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed comes from the test's name, so a test draws the same numbers whether it runs
        // alone or after others.
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        mission = kit->StartMission({.id = 2001, .type = ESceneType::PVP});
        GamePlayer::SetActiveCharacter(kit->SpawnHero({.name = "Hero"}));
        MissionDataMgr::Data().LastStreetMissionId = PVPMgr::PVP_STREET_MISSION_ID;
        // The callback is called inside the request, so an upload is already in the sent list when
        // OnMatchOver returns. A request without a form is stored with an empty one.
        Net::SetResponder(
            [this](const std::string& command, const std::optional<Net::FormParams>& form, Net::Callback done) {
                sent.push_back({command, form ? *form : Net::FormParams{}});
                done(true, "ok");
            });
        GameEventCenter::AddListener("PvPEnd", &OnPvpEnd);
        pvpEnds = 0;
        EquipDataMgr::CreateEmptyData(4);
        LogMgr::RecordForTesting = true;
    }
    // The listener, the recording switch and the responder are global, and the responder holds
    // this fixture's pointer, so they are undone here. The active character is cleared before the
    // kit that spawned it goes away.
    void TearDown() override {
        GameEventCenter::RemoveListener("PvPEnd", &OnPvpEnd);
        LogMgr::RecordForTesting = false;
        EquipDataMgr::ResetForTesting();
        Net::Reset();
        GamePlayer::SetActiveCharacter(nullptr);
        kit.reset();
    }
    // A match of those scores against an opponent of those cups, settled.
    void Settle(int32_t myCup, int32_t enemyCup, int64_t score, int64_t enemyScore) {
        // The cups come first because the settlement starts from them, and the scores are written
        // last, just before OnMatchOver compares them. Rewards do not add up over several calls: a
        // later match shows its own alone.
        PlayerDataMgr::SetCup(myCup);
        PVPMgr::MatchResult = {"rival", 1, enemyCup, {}};
        PVPMgr::Init();
        PVPMgr::OnEnterPVPScene();
        PVPMgr::StartMatch();
        PVPMgr::Score = score;
        PVPMgr::EnemyScore = enemyScore;
        PVPMgr::OnMatchOver();
    }
    std::unique_ptr<CombatTestKit> kit;
    Mission* mission = nullptr;
    struct Sent {
        std::string command;
        Net::FormParams form;
    };
    std::vector<Sent> sent;
};

// In these cases a win gives between 30 and 50 cups and a loss takes between 10 and 30, unless the
// floor of the player's tier stops it earlier.
TEST_F(PVPSettleTest, CupChangeIsSinglePrecisionWithinItsBoundsAndTheTierFloor) {
    struct Case {
        bool win;
        int32_t my, enemy, delta;
    };
    // 1100 against 1000 and 649 against 590 are both a ratio of 1.1, and both wins give 39. A loss
    // at 20 cups takes 20 and ends at 0, the lowest tier's floor; a loss at 310 ends at 300. The
    // loss at 650 ends at 620, above the floor of 600, so -30 there is the bound itself.
    const Case cases[] = {
        {true, 1000, 1100, 39}, {false, 1000, 1100, -30}, {true, 1000, 800, 30},   {false, 1000, 800, -10},
        {false, 20, 30, -20},   {false, 310, 310, -10},   {true, 590, 649, 39},    {false, 0, 0, 0},
        {true, 0, 100000, 50},  {false, 500, 0, -10},     {false, 650, 2000, -30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PVPMgr::CalcAddCup(c.win, c.my, c.enemy), c.delta) << c.win << " " << c.my << " v " << c.enemy;
}

// Follows one lost match through everything it leaves behind. The cups go from 1000 to 970, and
// that new value is the one uploaded.
TEST_F(PVPSettleTest, EqualScoresLoseAndTheResultIsUploadedWithTheOwnLog) {
    PVPMgr::PVPData().leftTimes = 10;
    PlayerDataMgr::SetCup(1000);
    PVPMgr::MatchResult = {"rival", 1, 1100, {}};
    PVPMgr::Init();
    PVPMgr::OnEnterPVPScene();
    PVPMgr::StartMatch();
    // Scored through AddScore and not by assignment, so that the log gets the step which is looked
    // up in the upload below.
    PVPMgr::AddScore(2000);
    PVPMgr::EnemyScore = 2000;
    // Cleared here so that the calls examined at the end come from the settlement and not from
    // entering or starting the match.
    SDKUtils::Calls.clear();
    PVPMgr::OnMatchOver();

    EXPECT_FALSE(PVPMgr::IsWin);
    // A tie is settled by giving the opponent ten points and one kill, so the result shown and
    // uploaded never has equal scores on the losing side: 2000 against 2010.
    EXPECT_EQ(PVPMgr::EnemyScore, 2010);
    EXPECT_EQ(PVPMgr::EnemyKilled, 1);
    EXPECT_EQ(PlayerDataMgr::Cup(), 970);
    EXPECT_EQ(pvpEnds, 1);
    ASSERT_EQ(UIPVPEnd::Shown.size(), 1u);
    EXPECT_EQ(UIPVPEnd::Shown[0].addCup, -30);
    // The 600-cup tier's lose reward: 40 gold and 2 of the box progress, no timed box.
    EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, 1), 40);
    EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, 23), 2);
    // The 2 of box progress come out of the day's allowance: 10 less 2 is 8.
    EXPECT_EQ(PVPMgr::PVPData().leftTimes, 8);
    EXPECT_TRUE(PVPMgr::PVPData().rewardBoxesList.empty());

    // Looked up by name, because the match may send other requests as well.
    auto result = std::find_if(sent.begin(), sent.end(), [](const Sent& s) { return s.command == "pvp_result"; });
    ASSERT_NE(result, sent.end());
    ASSERT_EQ(result->form.size(), 6u);
    const char* order[] = {"log", "pid", "cup", "mission", "my_score", "enemy_score"};
    // The form is a list of pairs and keeps its order, so the order of the fields is checked along
    // with their names.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(result->form[i].first, order[i]);
    EXPECT_EQ(Field(result->form, "cup"), "970");
    EXPECT_EQ(Field(result->form, "mission"), "2001");
    EXPECT_EQ(Field(result->form, "my_score"), "2000");
    EXPECT_EQ(Field(result->form, "enemy_score"), "2010");
    // The uploaded log reads back as an opponent's log: the buffs at 0, then the score.
    const std::optional<s2c_pvp_match> back = s2c_pvp_match::FromJson(R"({"nick":"x","face":1,"cup":0,"log":)" +
                                                                      Field(result->form, "log") + "}");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->log.size(), 2u);
    EXPECT_EQ(back->log[0].type, FightStepType::BUFF);
    EXPECT_EQ(back->log[1].value, "2000");

    // "TrackPvpEnd" before the rewards and again at the very end.
    std::vector<std::string> tracked;
    for (const auto& call : SDKUtils::Calls)
        if (call.prefix.rfind("Track", 0) == 0) tracked.push_back(call.prefix);
    // Without this bound, front() and back() on an empty list would be undefined.
    ASSERT_GE(tracked.size(), 2u);
    EXPECT_EQ(tracked.front(), "TrackPvpEnd");
    EXPECT_EQ(tracked.back(), "TrackPvpEnd");
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "TrackPvpEnd"), 2);
}

// Four wins in a row on one profile, each starting from the cups the one before ended with: 590,
// 629, 659 and 689. The number of boxes ever given decides between the fixed first boxes and the
// draw by weight.
TEST_F(PVPSettleTest, AWinUpATierGivesItsWinAndTierUpRewardsAndTheFirstTimedBoxesInOrder) {
    const PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    ASSERT_TRUE(cfg && cfg->firstBoxes.size() == 2u);
    PVPMgr::PVPData().leftTimes = 3;
    // 590 plus 39 is 629, which crosses 600. The rewards are those of the tier reached, not of the
    // one the match began in.
    Settle(590, 649, 3400, 2100);
    EXPECT_TRUE(PVPMgr::IsWin);
    EXPECT_EQ(PlayerDataMgr::Cup(), 629);
    EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, 1), 200) << "the 600 tier's win reward";
    EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, 2), 50) << "and its tier-up reward";
    // The reward is 5 but the allowance is 3, so the smaller number is given and the allowance
    // ends at 0.
    EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, 23), 3) << "5 won, 3 times left today";
    EXPECT_EQ(PVPMgr::PVPData().leftTimes, 0);
    ASSERT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 1u);
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList[0].itemID, cfg->firstBoxes[0]);

    Settle(629, 629, 100, 50);
    EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, 23), 0) << "no times left until the daily reset";
    ASSERT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 2u);
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList[1].itemID, cfg->firstBoxes[1]);
    EXPECT_EQ(PVPMgr::PVPData().delayedBoxNumEver, 2);

    // The third win draws by weight; with every slot taken a win gives item 50 instead.
    Settle(659, 659, 100, 50);
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 3u);
    // Three boxes are waiting, so a limit of 3 leaves no slot. The replacement item does not count
    // as a box, and delayedBoxNumEver stays at 3.
    PVPMgr::PVPData().maxBoxesNum = 3;
    Settle(689, 689, 100, 50);
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 3u);
    EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, 50), 1);
    EXPECT_EQ(PVPMgr::PVPData().delayedBoxNumEver, 3);

    // The cup record's reason text.
    PlayerDataMgr::SetCup(1200);
    PVPMgr::MatchResult = {"rival", 1, 1150, {}};
    PVPMgr::Init();
    PVPMgr::Score = 3400;
    PVPMgr::EnemyScore = 2100;
    PVPMgr::OnMatchOver();
    const LogMgr::Event* cup = nullptr;
    // No early exit: the matches above have logged cups too, and the last such event is the one
    // wanted.
    for (const LogMgr::Event& e : LogMgr::Events)
        if (e.name == "log_cup") cup = &e;
    ASSERT_NE(cup, nullptr);
    // The text carries the cups from before the match, 1200 and not the new total, followed by the
    // two scores.
    EXPECT_EQ(cup->pairs.back(), "pvp|win|1200v1150|3400:2100");
}

// The first-time reward belongs to the match that finishes the street task when the street
// mission had no battle counted before it (the count is read before this match is recorded).
TEST_F(PVPSettleTest, TheFirstTimeRewardGoesWithTheMatchThatFinishesTheStreetTask) {
    StreetMissionDeploy* street = TableMgr::GetDeploy<StreetMissionDeploy>(1);
    ASSERT_TRUE(street && !street->rewards.empty() && street->taskId > 0);
    ASSERT_GE(street->rewards.size(), 2u);
    const int32_t firstItem = street->rewards[1][0];  // a gun: not among the tier rewards
    // The reward needs both conditions: the task finished and no battle counted before. Each case
    // below misses one of them or meets both.
    struct Case {
        const char* what;
        int32_t battlesBefore;
        bool finished;
        bool rewarded;
    };
    const Case cases[] = {{"unfinished, none before", 0, false, false},
                          {"finishes it, none before", 0, true, true},
                          {"finished again", 1, true, false}};
    for (const Case& c : cases) {
        MissionDataMgr::Data().LastStreetMissionId = 1;
        // A new task for each case, since the one from the case before may already be finished.
        MissionDataMgr::CreateStreetMissionTask(1);
        ASSERT_TRUE(MissionDataMgr::StreetTask);
        // Progress by the whole total finishes the task in one step.
        if (c.finished) MissionDataMgr::StreetTask->DoProgress(MissionDataMgr::StreetTask->TotalProgress);
        // Written again in each case and before the match, because settling counts a battle of its
        // own.
        PlayerDataMgr::GetMissionSaveData(street->MissionDataIndex)->BattleCount = c.battlesBefore;
        // A loss on purpose, 0 against 10: the first-time reward does not depend on winning, and
        // no win reward gets mixed in.
        Settle(0, 0, 0, 10);
        EXPECT_EQ(CountOf(PVPMgr::_rewardDatas, firstItem) > 0, c.rewarded) << c.what;
    }
}

// A match that was left open is charged when the game looks for a mission to resume. 500 becomes
// 490, 0 stays 0, and 305 stops at 300 because the tier floor holds here as well.
TEST_F(PVPSettleTest, AnInterruptedMatchCostsTenCupsAndLeavesNothingToResume) {
    struct Case {
        int32_t cups, after;
    };
    for (const Case c : {Case{500, 490}, Case{0, 0}, Case{305, 300}}) {
        PlayerDataMgr::SetCup(c.cups);
        MissionDataMgr::CreateMissionData(5, PVPMgr::PVP_STREET_MISSION_ID, 2001);
        PVPMgr::OnCheckInsertMission(2001);
        EXPECT_EQ(PlayerDataMgr::Cup(), c.after) << c.cups;
        // The stored mission must be gone after the charge; if it stayed, the next check could
        // take ten cups again.
        EXPECT_EQ(MissionDataMgr::CanInsertMission(), 0);
    }
}

}  // namespace
