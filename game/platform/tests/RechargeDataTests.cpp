// The purchase record: offer conditions, timed boxes at their checkpoints and their
// expiry, the grant of a verified purchase, and the record on the profile.

#include <functional>
#include <string>
#include <vector>

#include "game/config/ItemDeploy.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/tests/RechargeFixture.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/HttpConfig.h"

namespace {

// Row writes its values in exactly this order: seven columns describing the product, then twelve
// conditions from RegDayLimit to BuyCount. A column added here needs a value in Row and in every
// condition string.
const char* const kHeader =
    "id\tsdkName\tTitle\tType\tDoller\tDollerMark\tItems\tRegDayLimit\tStreetLimit\tPKLoseCon\tPkLose\tMissionId"
    "\tFightLose\tHasPay\tPayCount\tRechargeSuccessId\tHasItems\tHasGunRairty\tBuyCount\n";

// One purchase row: the type, then the offer columns from RegDayLimit to BuyCount.
std::string Row(int32_t id, const char* type, const char* doller, const std::string& conditions,
                const char* items = "[]") {
    // Row(71014, "Timing", "1.99", kNone, "[[2,100]]") becomes id 71014, store name p.71014, title
    // Pack, Timing, 1.99, $, the items and then the conditions. The conditions must hold eleven
    // tabs; an empty HasItems still needs its two, or the last two columns shift.
    return std::to_string(id) + "\tp." + std::to_string(id) + "\tPack\t" + type + "\t" + doller + "\t$\t" + items +
           "\t" + conditions + "\n";
}
//                        Reg Str PKC PKL Mis FL HasPay PayCnt RSId HasItems Rar Buy
const char* const kNone = "0\t0\t0\t0\t0\t0\t0\t0\t0\t\t0\t0";

// The trailing underscore keeps the fixture apart from RechargeData, the record type that D()
// returns. Apart from 71000, each purchase row sets at most one condition, so a refusal points at
// a single rule.
class RechargeData_ : public RechargeTest {
protected:
    void SetUp() override {
        // The base fills the fake store from the bundled purchase table before the rows below
        // replace it. These tests therefore call OnRechargeSuccess directly instead of buying
        // through the store.
        RechargeTest::SetUp();
        // Box ids and purchase ids are separate numberings that overlap: box 71001 sells purchase
        // 71014, while purchase 71001 is a shop product. CheckTiming names the checkpoint at which
        // a box may open, and ContSec is how many seconds it stays open.
        UseTables({{"ui/recharge/recharge.tab",
                    std::string(kHeader) + Row(71000, "Normal", "0.99", "0\t99\t9\t9\t12\t9\t1\t99\t5\t[999]\t5\t1") +
                        Row(71001, "Shop", "1", "0\t0\t0\t0\t0\t0\t0\t0\t0\t\t0\t1") +
                        Row(71002, "Shop", "1", "3\t0\t0\t0\t0\t0\t0\t0\t0\t\t0\t0") +
                        Row(71003, "Shop", "1", "0\t2\t0\t0\t0\t0\t0\t0\t0\t\t0\t0") +
                        Row(71004, "Shop", "1", "0\t0\t2\t0\t0\t0\t0\t0\t0\t\t0\t0") +
                        Row(71005, "Shop", "1", "0\t0\t0\t3\t0\t0\t0\t0\t0\t\t0\t0") +
                        Row(71006, "Timing", "1", "0\t0\t0\t0\t12\t0\t0\t0\t0\t\t0\t0") +
                        Row(71007, "Shop", "1", "0\t0\t0\t0\t0\t0\t1\t0\t0\t\t0\t0") +
                        Row(71008, "Shop", "1", "0\t0\t0\t0\t0\t0\t2\t0\t0\t\t0\t0") +
                        Row(71009, "Shop", "1", "0\t0\t0\t0\t0\t0\t0\t5\t0\t\t0\t0") +
                        Row(71010, "Shop", "1", "0\t0\t0\t0\t0\t0\t0\t0\t0\t\t3\t0") +
                        Row(71011, "Shop", "1", "0\t0\t0\t0\t0\t0\t0\t0\t71020\t\t0\t0") +
                        Row(71012, "Shop", "1", "0\t0\t0\t0\t0\t0\t0\t0\t0\t[2,20003]\t0\t0") +
                        Row(71013, "Shop", "1", "0\t0\t0\t0\t0\t3\t0\t0\t0\t\t0\t0") +
                        Row(71014, "Timing", "1.99", kNone, "[[2,100]]") + Row(71015, "Timing", "2.99", kNone) +
                        Row(71016, "Timing", "1", "0\t0\t0\t0\t0\t0\t0\t0\t0\t\t0\t1") +
                        Row(71017, "Normal", "0.125", kNone) + Row(71018, "Normal", "0.375", kNone) +
                        Row(71019, "Timing", "1", kNone) + Row(71020, "Normal", "4.99", kNone, "[[2,330]]")},
                   {"ui/recharge/recharge_timing_box.tab",
                    "id\tIcon\tTitle\tTitle2\tContSec\tDesc\tCheckTiming\tRechargeId\n"
                    "71000\ti\tt\tt\t600\td\tEnterMainView\t71006\n"
                    "71001\ti\tt\tt\t600\td\tEnterShop\t71014\n"
                    "71002\ti\tt\tt\t300\td\tEnterShop\t71015\n"
                    "71003\ti\tt\tt\t60\td\tMissionFailed\t71016\n"
                    "71004\ti\tt\tt\t60\td\tRechargeSuccess\t71011\n"}});
        // D() dereferences Data() unchecked, so a missing profile has to stop the test here.
        ASSERT_NE(RechargeDataMgr::Data(), nullptr);
    }
    static RechargeData& D() { return *RechargeDataMgr::Data(); }
    static std::vector<int32_t> OpenBoxes() {
        // Reads the record itself, because GetTimingBoxList drops expired boxes and would change
        // what is being looked at.
        std::vector<int32_t> ids;
        for (const TimingBoxData& b : D().TimingBox) ids.push_back(b.Id);
        return ids;
    }
    // The reward queue opens each queued window; the recorded window closes at once.
    std::vector<int32_t> WindowsShown() {
        // Ten updates give several queued windows their turn, one after another. The recorded list
        // is emptied only in SetUp, so a second call also returns the windows shown before.
        for (int i = 0; i < 10; ++i) AutoRewardMgr::Update();
        std::vector<int32_t> ids;
        for (const TimingBoxData& b : timingBoxes) ids.push_back(b.Id);
        return ids;
    }
};

TEST_F(RechargeData_, EachOfferConditionInItsOrder) {
    struct Case {
        const char* what;
        int32_t id;
        std::function<void()> arrange;
        bool offered;
    };
    // The rows share one profile and nothing is undone between them, so their order matters: "both
    // items held" relies on item 2 added by the row before it. A limit of 3 failures looks at a
    // single mission, so one failure on each of three missions is refused, and three on mission 2
    // is accepted.
    const Case cases[] = {
        {"a plain product whatever its limits", 71000, [] { D().BuyCount[71000] = 5; }, true},
        {"not bought yet", 71001, [] {}, true},
        {"bought as often as allowed", 71001, [] { D().BuyCount[71001] = 1; }, false},
        {"registration time never synced", 71002, [] { D().RegTime = 0; }, true},
        {"registered two days ago", 71002, [] { D().RegTime = kNow - 2 * 86400; }, false},
        {"registered three days ago", 71002, [] { D().RegTime = kNow - 3 * 86400; }, true},
        {"on street 1 of 2", 71003, [] { StreetDataMgr::CurrentStreetId = 1; }, false},
        {"on street 2", 71003, [] { StreetDataMgr::CurrentStreetId = 2; }, true},
        {"one PVP loss in a row of two", 71004, [] { D().PKLoseCon = 1; }, false},
        {"two PVP losses in a row", 71004, [] { D().PKLoseCon = 2; }, true},
        {"two PVP losses of three", 71005, [] { D().PkLose = 2; }, false},
        {"three PVP losses", 71005, [] { D().PkLose = 3; }, true},
        {"a mission offer outside its mission's pass", 71006, [] {}, false},
        {"paid nothing yet, offer for payers", 71007, [] { D().TotalPay = 0; }, false},
        {"paid, offer for payers", 71007, [] { D().TotalPay = 0.99f; }, true},
        {"paid, offer for first payers", 71008, [] { D().TotalPay = 0.99f; }, false},
        {"paid nothing, offer for first payers", 71008, [] { D().TotalPay = 0; }, true},
        {"paid 4.99 of 5", 71009, [] { D().TotalPay = 4.99f; }, false},
        {"paid 5", 71009, [] { D().TotalPay = 5; }, true},
        {"best gun of rarity 2 of 3", 71010, [] { D().MaxGunRarity = 2; }, false},
        {"best gun of rarity 3", 71010, [] { D().MaxGunRarity = 3; }, true},
        {"an offer after a purchase, outside its grant", 71011, [] {}, false},
        {"one of two items held", 71012, [] { ItemMgr::AddItem(2, 5, "test"); }, false},
        {"both items held", 71012, [] { ItemMgr::AddItem(20003, 1, "test"); }, true},
        {"three missions failed once each", 71013,
         [] { D().FightLoseCount[1] = D().FightLoseCount[2] = D().FightLoseCount[3] = 1; }, false},
        {"one mission failed three times", 71013, [] { D().FightLoseCount[2] = 3; }, true},
    };
    for (const Case& c : cases) {
        c.arrange();
        // 71006 and 71011 are refused because they hold only during a mission pass and during a
        // grant, and this loop is in neither.
        EXPECT_EQ(RechargeDataMgr::CheckCondition(c.id), c.offered) << c.what;
    }
    // Opened after the loop, so the message can only come from the id that has no row.
    engine::LogCapture log;
    EXPECT_FALSE(RechargeDataMgr::CheckCondition(99999));
    EXPECT_TRUE(log.Contains("recharge 表找不到ID：99999"));
    // CurrentStreetId is static and the fixture's TearDown leaves it alone, so street 2 would
    // otherwise carry over into later tests.
    StreetDataMgr::CurrentStreetId.reset();
}

TEST_F(RechargeData_, AMissionOfferOpensOnlyWhenItsMissionIsPassed) {
    // Nothing opens yet: box 71000 sells purchase 71006, whose MissionId of 12 is met only while
    // that mission is being passed. Passing 11 leaves it closed as well.
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterMainView);  // the fight page shown
    RechargeDataMgr::OnMissionPass(11);
    EXPECT_TRUE(OpenBoxes().empty());
    RechargeDataMgr::OnMissionPass(12);
    EXPECT_EQ(OpenBoxes(), (std::vector<int32_t>{71000}));
    // ContSec is 600 for this box, counted from the server time the fixture set.
    EXPECT_EQ(D().TimingBox[0].EndTime, kNow + 600);
    RechargeDataMgr::OnMissionPass(12);
    EXPECT_EQ(OpenBoxes(), (std::vector<int32_t>{71000})) << "a box is open once at a time";
    EXPECT_EQ(WindowsShown(), (std::vector<int32_t>{71000}));
    EXPECT_EQ(timingBoxAuto, (std::vector<bool>{true}));
    EXPECT_EQ(Events("log_gift"),
              (std::vector<std::vector<std::string>>{{"gift_id", "71000", "timing", "1", "type", "1"}}));
    ASSERT_EQ(Dispatched("TrackGiftLog").size(), 1u);
    // any_cast throws on a type mismatch, so this also fixes the argument as a std::string, not a
    // number.
    EXPECT_EQ(std::any_cast<std::string>(Dispatched("TrackGiftLog")[0].args[2]), "1");
}

TEST_F(RechargeData_, ACheckpointOpensEveryBoxWhoseOfferHoldsInTableOrder) {
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterShop);
    // Purchases 71014 and 71015 have no conditions, so both EnterShop boxes open, in the order of
    // their rows.
    EXPECT_EQ(OpenBoxes(), (std::vector<int32_t>{71001, 71002}));
    EXPECT_EQ(WindowsShown(), (std::vector<int32_t>{71001, 71002}));
    ASSERT_EQ(RechargeDataMgr::GetMinTimeBox().has_value(), true);
    EXPECT_EQ(RechargeDataMgr::GetMinTimeBox()->Id, 71002) << "it closes first";
    // The boxes end at kNow + 600 and kNow + 300. Giving the second the first one's end makes the
    // tie checked next.
    D().TimingBox[1].EndTime = D().TimingBox[0].EndTime;
    EXPECT_EQ(RechargeDataMgr::GetMinTimeBox()->Id, 71001) << "on a tie the one opened first";
}

TEST_F(RechargeData_, GuidesHoldBackEveryCheckpointButALostMission) {
    // The two holds are tried one at a time: first the guide is unfinished with none on screen,
    // then it is finished while a forced guide is shown.
    GuideMgr::FinishedGuides.clear();  // guide 301 not finished
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterShop);
    GuideMgr::FinishedGuides = {301};
    UIGuide::Shown = true;  // a forced guide on screen
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterShop);
    EXPECT_TRUE(OpenBoxes().empty());
    GuideMgr::FinishedGuides.clear();
    // Both holds are in force here, guide 301 unfinished and a forced guide shown, and the lost
    // mission still opens its box.
    RechargeDataMgr::OnMissionFail(4);
    EXPECT_EQ(OpenBoxes(), (std::vector<int32_t>{71003}));
    EXPECT_EQ(D().FightLoseCount[4], 1);
}

TEST_F(RechargeData_, SwitchedOffNothingIsCountedAndNoBoxOpens) {
    // This points at the loaded table row, so the edits below act on the game's switches at once.
    // They last until the tables are unloaded, which TearDown does.
    RechargeSwitchDeploy* switches = TableMgr::GetDeploy<RechargeSwitchDeploy>(1);
    ASSERT_NE(switches, nullptr);
    switches->Open = false;
    switches->OpenRechargeGift = false;
    RechargeDataMgr::OnPvpOver(false);
    RechargeDataMgr::OnMissionFail(4);
    RechargeDataMgr::OnMissionPass(12);
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterShop);
    EXPECT_EQ(D().PkLose, 0);
    EXPECT_TRUE(D().FightLoseCount.Empty());
    EXPECT_TRUE(OpenBoxes().empty());
    // Added by hand because no checkpoint opens a box now; it shows that the list hides boxes
    // already on the record.
    D().TimingBox.push_back({71001, kNow + 10});
    EXPECT_TRUE(RechargeDataMgr::GetTimingBoxList().empty()) << "no boxes while gifts are off";

    // Only Open is switched back on, which is enough for counting. Two losses bring both counters
    // to 2; the win then leaves the total at 2 and puts the losses in a row back to 0.
    switches->Open = true;
    RechargeDataMgr::OnPvpOver(false);
    RechargeDataMgr::OnPvpOver(false);
    EXPECT_EQ(D().PkLose, 2);
    EXPECT_EQ(D().PKLoseCon, 2);
    RechargeDataMgr::OnPvpOver(true);
    EXPECT_EQ(D().PkLose, 2);
    EXPECT_EQ(D().PKLoseCon, 0);
}

TEST_F(RechargeData_, ABoxExpiresOneSecondAfterItsEndAndCountsAsBought) {
    RechargeDataMgr::OnMissionFail(4);
    ASSERT_EQ(OpenBoxes(), (std::vector<int32_t>{71003}));
    // Box 71003 lasts 60 seconds, so this is its exact end. The end itself still counts as open,
    // and only a later second closes it.
    TimeUtility::SetServerTimeStamp(kNow + 60);
    EXPECT_EQ(RechargeDataMgr::GetTimingBoxList().size(), 1u) << "still open at its end";
    TimeUtility::SetServerTimeStamp(kNow + 61);
    EXPECT_TRUE(RechargeDataMgr::GetTimingBoxList().empty());
    // Asking for the expired list also adds one to the count of purchase 71016. Its BuyCount limit
    // is 1, so its condition fails from now on and the next lost mission opens nothing.
    EXPECT_EQ(D().BuyCount[71016], 1);
    RechargeDataMgr::OnMissionFail(4);
    EXPECT_TRUE(OpenBoxes().empty()) << "a box sold once never opens again";
}

TEST_F(RechargeData_, AGrantGivesTheItemsCountsPaysClosesTheBoxAndTellsTheScreensLast) {
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterShop);
    (void)WindowsShown();
    // Opening the two boxes has already left events and dispatches, so both records are emptied to
    // leave only those of the grant.
    LogMgr::Events.clear();
    SDKUtils::Calls.clear();
    const int64_t diamonds = Diamonds();
    // The listener is a plain function pointer, made by the unary plus, and cannot capture, so its
    // result goes into a static. The -1 would show that it never ran.
    static int32_t boxesAtEvent = -1;
    GameEventCenter::AddListener("OnRechargeSuccess",
                                 EventListener(+[](const EventArg&) { boxesAtEvent = int32_t(D().TimingBox.size()); }));
    RechargeDataMgr::OnRechargeSuccess(71014);

    // The row's items are [[2,100]], which raises the money by 100 at once, before the reward view
    // is shown.
    EXPECT_EQ(Diamonds() - diamonds, 100);
    ASSERT_EQ(rewardGrids.shown.size(), 0u) << "the reward view waits for its turn in the queue";
    (void)WindowsShown();
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemCount, 100);
    EXPECT_EQ(rewardGrids.animated, (std::vector<bool>{true}));
    EXPECT_EQ(D().BuyCount[71014], 1);
    EXPECT_FLOAT_EQ(D().TotalPay, 1.99f);
    // Purchase 71014 belongs to box 71001, so that box closes and the unrelated 71002 stays open.
    EXPECT_EQ(OpenBoxes(), (std::vector<int32_t>{71002}));
    EXPECT_EQ(Events("log_gift"),
              (std::vector<std::vector<std::string>>{{"gift_id", "71001", "timing", "4", "type", "4"}}));
    ASSERT_EQ(Dispatched("RechargeTrack").size(), 1u);
    EXPECT_FLOAT_EQ(std::any_cast<float>(Dispatched("RechargeTrack")[0].args[1]), 1.99f);
    EXPECT_EQ(Granted(), (std::vector<int32_t>{71014}));
    EXPECT_EQ(boxesAtEvent, 1) << "the box is closed before the screens hear of it";

    // A purchase row that opens an offer of its own while it is granted.
    RechargeDataMgr::OnRechargeSuccess(71020);
    // Box 71004 waits for the RechargeSuccess checkpoint and sells 71011, whose RechargeSuccessId
    // is 71020. The condition therefore holds during this grant, and the new box goes behind the
    // one still open.
    EXPECT_EQ(OpenBoxes(), (std::vector<int32_t>{71002, 71004}));
    EXPECT_FALSE(RechargeDataMgr::CheckCondition(71011)) << "only while that purchase is granted";
}

TEST_F(RechargeData_, TheTotalPaidIsRoundedToCentsWithHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so both are true half cents: 12.5 goes to 12 and 37.5
    // to 38. Rounding halves up would give 0.13 here.
    RechargeDataMgr::OnRechargeSuccess(71017);  // 0.125
    EXPECT_FLOAT_EQ(D().TotalPay, 0.12f);
    // Without this the next sum would be 0.12 + 0.375, which is no half cent.
    D().TotalPay = 0;
    RechargeDataMgr::OnRechargeSuccess(71018);  // 0.375
    EXPECT_FLOAT_EQ(D().TotalPay, 0.38f);
}

TEST_F(RechargeData_, ATimedProductWithoutABoxRowGrantsAndLogsTheMissingBox) {
    engine::LogCapture log;
    // 71019 is of type Timing but no box row sells it. The grant still counts the purchase and
    // tells the listeners; only the gift event is left out.
    RechargeDataMgr::OnRechargeSuccess(71019);
    EXPECT_TRUE(log.Contains("充值成功后，boxId找不到是0？， rechargeId：71019"));
    EXPECT_EQ(D().BuyCount[71019], 1);
    EXPECT_TRUE(Events("log_gift").empty());
    EXPECT_EQ(Granted(), (std::vector<int32_t>{71019}));
}

TEST_F(RechargeData_, TheRecordTravelsWithTheProfileAndTheDumpNamesIt) {
    D().RegTime = kNow;
    D().BuyCount[3] = 2;
    D().FightLoseCount[7] = 1;
    D().TotalPay = 1.99f;
    D().TimingBox.push_back({71001, kNow + 5});
    std::string error;
    // A second profile is built from the written text, so the checks below see only what survived
    // the JSON.
    std::unique_ptr<PlayerData> back = PlayerData::FromJson(PlayerDataMgr::Data()->ToJson(), &error);
    ASSERT_NE(back, nullptr) << error;
    ASSERT_TRUE(back->RechargeData.has_value());
    EXPECT_EQ(back->RechargeData->BuyCount[3], 2);
    EXPECT_EQ(back->RechargeData->FightLoseCount[7], 1);
    EXPECT_FLOAT_EQ(back->RechargeData->TotalPay, 1.99f);
    ASSERT_EQ(back->RechargeData->TimingBox.size(), 1u);
    EXPECT_EQ(back->RechargeData->TimingBox[0].EndTime, kNow + 5);
    // The key "x" is not a product id, and it makes the whole profile fail to load, not just that
    // one entry.
    EXPECT_EQ(PlayerData::FromJson(R"({"Pid":1,"RechargeData":{"BuyCount":{"x":1}}})", &error), nullptr);

    engine::LogCapture log;
    RechargeDataMgr::DebugLog();
    for (const char* line :
         {"总充值金额:1.99", "购买次数", "     id:3  count:2", "战斗失败", "     MissionId:7  count:1"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(RechargeData_, TheRegistrationTimeIsTheFirstServerTimeKnown) {
    HttpConfig::Instance()->SetServerList({"s1"});  // the server's address is known
    // RegTime is still 0, so the time is requested from the server with one "tm" command. The
    // fixture's still clock lets the stamp be compared to the second.
    RechargeDataMgr::InitRegTime();
    EXPECT_EQ(server.CommandCount("tm"), 1);
    EXPECT_GT(D().RegTime, 0);
    EXPECT_EQ(D().RegTime, TimeUtility::ServerTimeStamp());
    D().RegTime = 5;
    // A RegTime other than 0 is kept and sends no request, so the count stays at 1 and the 5
    // survives.
    RechargeDataMgr::InitRegTime();
    EXPECT_EQ(server.CommandCount("tm"), 1) << "known already";
    EXPECT_EQ(D().RegTime, 5);
    // The instance would otherwise keep the server list "s1" for later tests.
    HttpConfig::DestroyInstance();
}

TEST_F(RechargeData_, ThePlainProductsAndTheSalesOnOffer) {
    // Replaces both tables for this test, so the purchase rows from SetUp no longer apply.
    UseTables(
        {{"ui/recharge/shop_sales_box.tab",
          "id\tTitle1\tTitle2\tDisPriceMulti\tRechargeId\n1\ta\tb\t2\t71001\n2\ta\tb\t2\t71003\n3\ta\tb\t2\t71000\n"},
         {"ui/recharge/recharge.tab",
          std::string(kHeader) + Row(71000, "Normal", "1", kNone) + Row(71001, "Shop", "1", kNone) +
              Row(71003, "Shop", "1", "0\t2\t0\t0\t0\t0\t0\t0\t0\t\t0\t0") + Row(71004, "Normal", "1", kNone)}});
    // Sale 2 sells 71003, which needs street 2, so on street 1 it is left out and sales 1 and 3
    // remain.
    StreetDataMgr::CurrentStreetId = 1;
    std::vector<int32_t> plain, sales;
    for (RechargeDeploy* row : RechargeDataMgr::GetNormalItems()) plain.push_back(row->id);
    for (RechargeShopSalesDeploy* row : RechargeDataMgr::GetShopSalesBox()) sales.push_back(row->id);
    EXPECT_EQ(plain, (std::vector<int32_t>{71000, 71004}));
    EXPECT_EQ(sales, (std::vector<int32_t>{1, 3}));
    StreetDataMgr::CurrentStreetId.reset();
}

TEST_F(RechargeData_, WithoutAProfileNothingIsRecorded) {
    // Drops the profile the fixture made. From here D() would dereference null, so the test uses
    // only RechargeDataMgr and Granted().
    PlayerDataMgr::ResetForTesting();
    EXPECT_EQ(RechargeDataMgr::Data(), nullptr);
    RechargeDataMgr::OnMissionFail(4);
    RechargeDataMgr::OnRechargeSuccess(71014);
    // With a profile this purchase would be on offer, so the refusal comes from the missing
    // record.
    EXPECT_FALSE(RechargeDataMgr::CheckCondition(71001));
    EXPECT_TRUE(Granted().empty());
}

}  // namespace
