// The lucky-ad offer after a wave: the waves that may have one, the hit-point threshold,
// once per mission, normal missions only, the debris test a patch can turn on, and the
// weighted draws of the offered hit points and rewards.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/modes/LuckyAdMgr.h"

namespace {

// Each test calls Start itself, since scene type, mission id and odds differ per test. The mission
// and mgr pointers come from the current kit, so they are stale after kit.reset() until Start runs
// again. A test that starts twice resets first, because the assignment in Start builds the new kit
// before it destroys the old one.
class LuckyAdMgrTest : public ::testing::Test {
protected:
    // With the defaults, mission 1 has certain odds (prob 1) and a hit-point table holding only
    // its header line.
    void Start(ESceneType type = ESceneType::Normal, int32_t missionId = 1, const std::string& hpRows = "",
               const std::string& prob = "1") {
        // The seed is made from the test's name, so the counted draws do not depend on which tests
        // ran before. Row 1 starts at wave 3 and skips wave 4, and row 5 has wave 0.
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{
                {"battle/luckyInfo/lucky_ad", "id\twave\tno_show_wave\r\n1\t3\t[4]\r\n5\t0\t[]\r\n"},
                {"battle/luckyInfo/lucky_ad_prob", "id\ttype\tcondition\tprob\r\n1\tRecoverHp\t30\t" + prob + "\r\n"},
                {"battle/luckyInfo/lucky_ad_hp", "id\tpercent\tprob\r\n" + hpRows},
                {"battle/luckyInfo/lucky_ad_reward",
                 "id\titem_id\tcount\tprob\ttype\r\n1\t20001\t1\t1\tDebris\r\n2\t20002\t1\t3\tDebris\r\n"
                 "3\t1\t200\t50\tOther\r\n"}});
        mission = kit->StartMission({.id = missionId, .type = type, .waveCount = 7});
        // The record is reached through a static call and not through the kit, so it is cleared
        // here; a 1 left in it would suppress the offers.
        MissionDataMgr::Data().BEnterLuckyAd = 0;
        mgr = mission->LuckyAdMgr();
    }
    void TearDown() override {
        // The patch is installed by name, outside the kit, so it is removed here even for tests
        // that never set it. Left in place, it would bring debris offers into later tests.
        hp::InstallPatch("LuckyAdMgr.BShowDebrisEvent", nullptr);
        kit.reset();
    }
    // The offer after that wave (the wave manager at that wave).
    ELuckyAd After(int32_t waveId, float hp) {
        MissionWaveMgr::WaveMgr()->CurWave = kit->MissionWave(waveId);
        // Starting from Debris catches a call that returns false without writing the type: made
        // would be false while type is still not None.
        ELuckyAd type = ELuckyAd::Debris;
        const bool made = mgr->BShowAdEvent(waveId, hp, type);
        EXPECT_EQ(made, type != ELuckyAd::None) << "wave " << waveId;
        return type;
    }

    std::unique_ptr<CombatTestKit> kit;
    Mission* mission = nullptr;
    LuckyAdMgr* mgr = nullptr;
};

TEST_F(LuckyAdMgrTest, OffersComeFromTheRowsWaveOnSkippingItsNoShowWavesAndNeverAfterTheLast) {
    Start();
    std::vector<int32_t> offered;
    for (int32_t wave = 1; wave <= 7; ++wave)
        if (After(wave, 0.25f) == ELuckyAd::RecoverHp) offered.push_back(wave);
    // Waves 1 and 2 come before the row's wave 3, wave 4 is in its no-show list, and 7 is the last
    // of the seven waves.
    EXPECT_EQ(offered, (std::vector<int32_t>{3, 5, 6}));
}

TEST_F(LuckyAdMgrTest, TheHitPointOfferNeedsTheHeroAtOrBelowTheThreshold) {
    Start();
    struct Case {
        float hp;
        ELuckyAd offer;
    };
    // The row's condition is 30, in percent, while hp is a fraction. The cases 0.31 and 0.29
    // bracket the limit and leave 0.30 itself untested, where float rounding could decide.
    for (const Case c : {Case{0.35f, ELuckyAd::None}, Case{0.31f, ELuckyAd::None}, Case{0.29f, ELuckyAd::RecoverHp},
                         Case{0.25f, ELuckyAd::RecoverHp}, Case{0.0f, ELuckyAd::RecoverHp}})
        EXPECT_EQ(After(3, c.hp), c.offer) << c.hp;

    // The offer comes with the row's chance.
    kit.reset();
    Start(ESceneType::Normal, 1, "", "0.5");
    int made = 0;
    // Asking does not use up the offer, so the same wave can be drawn 400 times. With prob 0.5
    // about 200 offers are expected, with a deviation of 10, so the bounds lie five deviations
    // out.
    for (int i = 0; i < 400; ++i) made += After(3, 0.25f) == ELuckyAd::RecoverHp;
    EXPECT_GT(made, 150);
    EXPECT_LT(made, 250);
}

TEST_F(LuckyAdMgrTest, OneOfferPerMissionKeptInTheMissionRecord) {
    Start();
    EXPECT_EQ(After(3, 0.1f), ELuckyAd::RecoverHp);
    // Only this call marks the offer as used; wave 5 would otherwise still get one, as the first
    // test shows.
    MissionDataMgr::RecordEnterLuckyAd();  // the panel showed it
    EXPECT_EQ(After(5, 0.1f), ELuckyAd::None);
    // A resumed mission reads the same record.
    kit.reset();
    Start();
    // Set after Start, which clears the field.
    MissionDataMgr::Data().BEnterLuckyAd = 1;
    EXPECT_EQ(After(5, 0.1f), ELuckyAd::None);
}

TEST_F(LuckyAdMgrTest, OnlyNormalMissionsWithARowAndAWaveGetOffers) {
    // Mission 1 has a row and wave 3 qualifies, so the scene type alone blocks the offer here.
    for (const ESceneType type : {ESceneType::Endless, ESceneType::PVP, ESceneType::ShootBox}) {
        Start(type);
        EXPECT_EQ(After(3, 0.1f), ELuckyAd::None) << static_cast<int>(type);
        kit.reset();
    }
    // Mission 2 has no row in the table: no offer, and an error that names the mission id.
    Start(ESceneType::Normal, 2);
    engine::LogCapture log;
    EXPECT_EQ(After(3, 0.1f), ELuckyAd::None);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "lucky_ad.tab表没配2这章"));
    kit.reset();
    Start(ESceneType::Normal, 5);
    EXPECT_EQ(After(3, 0.1f), ELuckyAd::None) << "wave 0: never";
}

TEST_F(LuckyAdMgrTest, TheDebrisOfferComesOnlyFromAPatchAndYieldsToTheHitPointOffer) {
    Start();
    EXPECT_FALSE(mgr->BShowDebrisEvent());
    hp::InstallPatch("LuckyAdMgr.BShowDebrisEvent", [](hp::Call& call) { call.SetResult(true); });
    // At 0.9 the hero is above the hit-point limit, so the patched debris test decides; at 0.1
    // both offers are possible and the hit-point one wins.
    EXPECT_EQ(After(3, 0.9f), ELuckyAd::Debris);
    EXPECT_EQ(After(3, 0.1f), ELuckyAd::RecoverHp);
}

TEST_F(LuckyAdMgrTest, RowsAreDrawnByProbAndAnEmptyTableGivesNone) {
    Start(ESceneType::Normal, 1, "1\t0.5\t100\r\n");
    std::map<int32_t, int> items;
    // The two Debris rows weigh 1 and 3, so item 20001 should come 2000 * 1 / 4 = 500 times. The
    // Other row's weight of 50 must stay out of that sum.
    for (int i = 0; i < 2000; ++i) {
        const LuckyAdRewardDeploy* row = mgr->GetRandomReward(ELuckyReward::Debris);
        ASSERT_TRUE(row);
        ++items[row->item_id];
    }
    EXPECT_EQ(items.size(), 2u) << "only the rows of that kind";
    EXPECT_GT(items[20001], 400);
    EXPECT_LT(items[20001], 600);
    const LuckyAdRewardDeploy* other = mgr->GetRandomReward(ELuckyReward::Other);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->item_id, 1);
    const LuckyAdHpDeploy* hp = mgr->GetRandomHp();
    ASSERT_TRUE(hp);
    EXPECT_FLOAT_EQ(hp->percent, 0.5f);

    engine::LogCapture log;
    // No row has the kind None, so the draw returns null and logs it. Callers have to expect null
    // from both draws.
    EXPECT_EQ(mgr->GetRandomReward(ELuckyReward::None), nullptr);
    EXPECT_TRUE(log.Contains("没有随机到碎片"));
    kit.reset();
    // The default hpRows leaves the table without rows, which gives the null case of GetRandomHp.
    Start();
    EXPECT_EQ(mgr->GetRandomHp(), nullptr);
    EXPECT_TRUE(log.Contains("没有随机恢复的血量"));
}

}  // namespace
