// The trial pop-ups on their templates over mission 1's trial rows: the spare bullets, the
// gun draw without repetition and its fallback, the gun given to the temporary slot, the ad
// pop-up reusing its objects and declining in auto play, and the skill pop-up with its guide,
// its confirm button and its flight to the skill button.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/config/GunDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/input/MobileOperator.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/progress/ItemSourceData.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/panels/UIAdTryWeapon.h"
#include "game/ui/panels/UITrySkill.h"
#include "game/ui/panels/UITryWeapon.h"
#include "game/ui/panels/tests/LuckyFixture.h"

namespace {

using Pick = battlelog::PickEvent;
// These names are the keys under which a fixture puts its own table text in place of the bundled
// table.
constexpr const char* kWeaponTable = "battle/luckyInfo/lucky_tryWeapon";
constexpr const char* kSkillTable = "battle/luckyInfo/lucky_trySkill";

// Replaces the two pick-up calls with recorders, so a test sees exactly what a pop-up hands to the
// hero without needing real guns or skills in the slots.
class TrialTest : public LuckyTest {
protected:
    explicit TrialTest(std::map<std::string, std::string> tables = {}) : LuckyTest(std::move(tables)) {
        battlelog::Record();
        // The finished guides are static, and some tests here finish the skill guide. Left in
        // place, that entry would make UITrySkill end at once in a later test.
        GuideMgr::FinishedGuides.clear();
    }
    // The arguments of one PickUpGun call in their order; an item id of 0 stands for a call
    // without item data.
    struct Given {
        int32_t itemId;
        EEquipSlot slot;
        int32_t bullets;
        bool switchTo;
    };
    // Declared before the patch that fills it, so it is built earlier and destroyed later than the
    // handler that refers to it. The same holds for skills and skillPatch.
    std::vector<Given> guns;
    PanelPatch gunPatch{
        "Character.PickUpGun", [this](hp::Call& call) {
            const auto& data = call.Arg<std::shared_ptr<ItemSourceData>>(0);
            guns.push_back({data ? data->ItemId : 0, call.Arg<EEquipSlot>(1), call.Arg<int32_t>(2), call.Arg<bool>(3)});
        }};
    std::vector<std::pair<int32_t, EEquipSlot>> skills;
    PanelPatch skillPatch{"CharacterSkillMgr.PickUpSkill", [this](hp::Call& call) {
                              const auto& data = call.Arg<std::shared_ptr<ItemSourceData>>(0);
                              skills.push_back({data ? data->ItemId : 0, call.Arg<EEquipSlot>(1)});
                          }};
};

// 60 bullets with a clip of 30 leave 30. 20 bullets do not fill the clip, and the result stops at
// 0 instead of going to -10. A clip of 29.9 counts as 29, so 30 bullets leave 1.
TEST(TrialBulletsTest, SpareBulletsAreWhatIsLeftBeyondOneClip) {
    EXPECT_EQ(UITryWeapon::SpareBullets(60, 30.0f), 30);
    EXPECT_EQ(UITryWeapon::SpareBullets(20, 30.0f), 0);
    EXPECT_EQ(UITryWeapon::SpareBullets(30, 29.9f), 1) << "the clip size is truncated";
}

// Mission 1 offering two of three guns (the bundled rows offer one).
class TwoOfThreeTest : public TrialTest {
protected:
    // Each triple is gun id, bullet count and draw weight: [10003,20,50] is gun 10003 with 20
    // bullets and weight 50. ShowCount is 2, so one of the three guns is left out of each draw.
    TwoOfThreeTest()
        : TrialTest({{kWeaponTable,
                      "id\tMission\tGunItemId\tShowCount\tDesc\tAd\r\n"
                      "1\t1\t[[10002,60,50],[10003,20,50],[10005,20,30]]\t2\tx\t1\r\n"}}) {}
};

// Follows a chosen gun from the pop-up to the PickUpGun call. Which two guns appear depends on the
// draw, so the checks compare with the loaded row instead of fixed ids.
TEST_F(TwoOfThreeTest, TheChosenGunGoesToTheTemporarySlotWithItsSpareBullets) {
    StartLucky();
    AtWave(3);
    UITryWeapon::ShowInfo(Finish());
    UITryWeapon* pop = WaitOpen<UITryWeapon>();
    ASSERT_TRUE(pop);
    EXPECT_TRUE(Paused(EPauseFrom::Lucky));
    ASSERT_EQ(pop->Items().size(), 2u);
    // Two different guns of mission 1's trial row, each with the row's bullet count.
    std::map<int32_t, int32_t> rowBullets;
    // Read back from the loaded table, so the expected counts follow the row if the override text
    // changes. Entries of the table can be null.
    for (LuckyTryWeaponDeploy* row : TableMgr::GetTable<LuckyTryWeaponDeploy>())
        if (row && row->Mission == 1)
            for (const std::vector<int32_t>& gun : row->GunItemId) rowBullets[gun[0]] = gun[1];
    std::set<int32_t> ids;
    for (const auto& item : pop->Items()) {
        ids.insert(item->Info().itemDeploy->id);
        ASSERT_TRUE(rowBullets.count(item->Info().itemDeploy->id)) << item->Info().itemDeploy->id;
        EXPECT_EQ(item->Info().BulletCount, rowBullets[item->Info().itemDeploy->id]);
    }
    EXPECT_EQ(ids.size(), 2u);
    // Copied before the click, because the choices are gone by the time the call is checked.
    const TryWeaponInfo chosen = pop->Items()[0]->Info();
    pop->Items()[0]->Btn->onClick.Invoke();
    pop->Items()[0]->Btn->onClick.Invoke();
    ASSERT_EQ(guns.size(), 1u) << "one gun per showing";
    EXPECT_EQ(guns[0].itemId, chosen.itemDeploy->id);
    EXPECT_EQ(guns[0].slot, EEquipSlot::WeaponTemporary);
    const GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(chosen.itemDeploy->tableId);
    ASSERT_TRUE(gun);
    // The expected value has no lower bound of 0, unlike SpareBullets, so the row has to give each
    // gun at least one full clip.
    EXPECT_EQ(guns[0].bullets, chosen.BulletCount - static_cast<int32_t>(gun->clipCount)) << "beyond one clip";
    EXPECT_TRUE(guns[0].switchTo);
    // The numbers in the line are the mission, the wave set by AtWave(3) and the item id.
    EXPECT_EQ(battlelog::PickEvents(), (std::vector<Pick>{{"log_pickgun", 1, 3, chosen.itemDeploy->id}}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
    EXPECT_TRUE(pop->Items().empty()) << "the choices go with the close";
}

// With weights 50, 50 and 30, drawing with repetition would give a pair of equal guns about 35
// times in 100 (5900 / 16900). Forty draws without one are therefore strong evidence that a drawn
// gun leaves the pool.
TEST_F(TwoOfThreeTest, TheGunDrawNeverRepeatsAGun) {
    StartLucky();
    for (int i = 0; i < 40; ++i) {
        const std::vector<TryWeaponInfo> drawn = UITryWeapon::RandomWeapon();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_NE(drawn[0].itemDeploy, drawn[1].itemDeploy);
    }
}

// All weights are 0 and five guns are asked from three, which makes the order of the draw
// independent of the seed.
class ZeroWeightTest : public TrialTest {
protected:
    ZeroWeightTest()
        : TrialTest({{kWeaponTable,
                      "id\tMission\tGunItemId\tShowCount\tDesc\tAd\r\n"
                      "1\t1\t[[10001,40,0],[10002,60,0],[10003,20,0]]\t5\tx\t1\r\n"}}) {}
};

// With a total weight of 0 no gun can be reached by its share, so the draw falls back to the last
// one left: 10003, then 10002, then 10001. After the third the pool is empty and the draw ends,
// short of the five asked.
TEST_F(ZeroWeightTest, TheWholeTotalTakesTheLastGunLeftAndTheDrawStopsWhenNoneRemains) {
    StartLucky();
    const std::vector<TryWeaponInfo> drawn = UITryWeapon::RandomWeapon();
    ASSERT_EQ(drawn.size(), 3u) << "five asked, three rows";
    EXPECT_EQ(drawn[0].itemDeploy->id, 10003);
    EXPECT_EQ(drawn[1].itemDeploy->id, 10002);
    EXPECT_EQ(drawn[2].itemDeploy->id, 10001);
}

// Shows the pop-up twice. The fixed draw order makes the second object gun 10002, so the test can
// name the gun it expects.
TEST_F(ZeroWeightTest, TheAdPopUpReusesItsObjectsAndGivesOneGunPerClick) {
    StartLucky();
    UIAdTryWeapon::Show(Finish());
    UIAdTryWeapon* pop = WaitOpen<UIAdTryWeapon>();
    ASSERT_TRUE(pop);
    EXPECT_TRUE(pop->Bind()->CloseBtn->GetGameObject()->ActiveSelf()) << "Ad 1: the player may decline";
    ASSERT_EQ(pop->ItemPool().size(), 3u);
    std::vector<engine::GameObject*> first;
    for (const auto& go : pop->ItemPool()) first.push_back(go.Get());
    UITryWeaponItemBind* item = pop->ItemPool()[1]->GetComponent<UITryWeaponItemBind>();
    EXPECT_TRUE(item->IsAd());
    EXPECT_TRUE(item->AdBtn->GetActive());
    EXPECT_FALSE(item->Btn->GetActive());
    // The failed ad must neither give the gun nor use up the showing: the same button works on the
    // next click. Both attempts count as shown ads.
    AdAnswers::AnswerAtOnce(false);
    item->AdBtn->onClick.Invoke();
    EXPECT_TRUE(guns.empty()) << "a failed ad gives nothing";
    AdAnswers::AnswerAtOnce(true);
    item->AdBtn->onClick.Invoke();
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>(2, EAdType::TryWeapon));
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0].itemId, 10002);
    EXPECT_EQ(finished, 1);
    // The first showing has to be fully closed before the second, or WaitOpen could find the old
    // one still open.
    ASSERT_TRUE(StepUntil([this] { return Closed<UIAdTryWeapon>(); }));

    UIAdTryWeapon::Show(Finish());
    pop = WaitOpen<UIAdTryWeapon>();
    ASSERT_TRUE(pop);
    std::vector<engine::GameObject*> second;
    for (const auto& go : pop->ItemPool()) second.push_back(go.Get());
    // Compared as sets, since the order in which objects are reused does not matter here; three
    // new objects beside the old ones would differ.
    EXPECT_EQ(std::set<engine::GameObject*>(first.begin(), first.end()),
              std::set<engine::GameObject*>(second.begin(), second.end()))
        << "the second showing reuses the first one's objects";
    pop->ItemPool()[0]->GetComponent<UITryWeaponItemBind>()->AdBtn->onClick.Invoke();
    EXPECT_EQ(guns.size(), 2u) << "each click gives one gun";
    EXPECT_EQ(finished, 2);
}

// The row asks for an ad (Ad is 1), so the automatic choice closes the pop-up and still reports
// the finish. Without that callback the step would never end.
TEST_F(ZeroWeightTest, AutomaticChoicesDeclineTheAdPopUp) {
    StartLucky();
    AutoSelect(true);
    UIAdTryWeapon::Show(Finish());
    ASSERT_TRUE(StepUntil([this] { return finished == 1; }, 120));
    EXPECT_TRUE(guns.empty());
    EXPECT_TRUE(AdAnswers::ShownAds().empty());
}

// Mission 1's bundled row offers one gun without an ad: an automatic choice in either
// pop-up always takes that gun.
TEST_F(TrialTest, EitherAutomaticPopUpTakesTheOnlyGunOfTheMissionsRow) {
    StartLucky();
    LuckyTryWeaponDeploy* row = UITryWeapon::MissionRow();
    ASSERT_TRUE(row);
    // These two checks guard the assumptions of the test: with more guns the automatic choice
    // could take another one, and with an ad required the ad pop-up would decline.
    ASSERT_EQ(row->GunItemId.size(), 1u);
    ASSERT_FALSE(row->NeedWatchAd());
    AutoSelect(true);
    UITryWeapon::ShowInfo(Finish());
    ASSERT_TRUE(StepUntil([this] { return finished == 1; }, 120));
    // Started after the first finish has come, so each pop-up accounts for exactly one entry in
    // guns.
    UIAdTryWeapon::Show(Finish());
    ASSERT_TRUE(StepUntil([this] { return finished == 2; }, 120));
    ASSERT_EQ(guns.size(), 2u);
    for (const Given& given : guns) {
        EXPECT_EQ(given.itemId, row->GunItemId[0][0]);
        EXPECT_EQ(given.slot, EEquipSlot::WeaponTemporary);
    }
    EXPECT_TRUE(AdAnswers::ShownAds().empty());
}

// The finish is checked before a single frame is stepped, so it has to come from inside ShowInfo.
TEST_F(TrialTest, AFinishedGuideEndsTheSkillStepAtOnceWithoutAPause) {
    StartLucky();
    GuideMgr::SetFinished(UITrySkill::GuideId);
    UITrySkill::ShowInfo(Finish());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
    // Normally the pop-up opens after one second, so 1.5 seconds are enough to show that no
    // delayed opening is still pending.
    StepReal(1.5f);
    EXPECT_TRUE(Closed<UITrySkill>());
}

// With one skill there is nothing to choose, and the confirm button gives it directly: the
// recorder has the skill right after the click, without the flight that a choice between two goes
// through.
TEST_F(TrialTest, ASingleSkillIsConfirmedWithTheSureButtonAfterASecond) {
    StartLucky();
    AtWave(2);
    UITrySkill::ShowInfo(Finish());
    StepReal(0.9f);
    EXPECT_TRUE(Closed<UITrySkill>()) << "one second of unscaled time first";
    UITrySkill* pop = WaitOpen<UITrySkill>();
    ASSERT_TRUE(pop);
    EXPECT_TRUE(Paused(EPauseFrom::Lucky));
    ASSERT_EQ(pop->Items().size(), 1u);
    const int32_t skill = pop->Items()[0]->SkillId();
    // Either id is accepted, because the draw decides which one is offered.
    EXPECT_TRUE(skill == 40001 || skill == 40002) << skill;
    EXPECT_TRUE(pop->Bind()->SureButton->GetActive());
    pop->Bind()->SureButton->onClick.Invoke();
    EXPECT_EQ(skills, (std::vector<std::pair<int32_t, EEquipSlot>>{{skill, EEquipSlot::Skill}}));
    EXPECT_EQ(battlelog::PickEvents(), (std::vector<Pick>{{"log_pickskill", 1, 2, skill}}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
}

// Two skills and a ShowCount of 2: both are offered each time, but their order depends on the
// draw, so the test reads the id instead of assuming it.
class TwoSkillTest : public TrialTest {
protected:
    TwoSkillTest()
        : TrialTest(
              {{kSkillTable, "id\tMission\tSkillId\tShowCount\tDesc\r\n1\t1\t[[40001,50],[40003,50]]\t2\tx\r\n"}}) {}
};

TEST_F(TwoSkillTest, TheChosenSkillFliesToTheSkillButtonAndFinishesTheGuide) {
    StartLucky();
    // Set to true beforehand so that the check for false at the end proves that the pop-up's flow
    // has released the camera.
    MobileOperator::BanCameraMove = true;
    // The skill button is the target of the flight, so it has to be visible before the choice is
    // made.
    XUI_Manager::Show<UiSkillBtn>(nullptr);
    ASSERT_TRUE(StepUntil([] {
        UiSkillBtn* b = XUI_Manager::GetInstance<UiSkillBtn>();
        return b && b->GetGameObject()->ActiveInHierarchy();
    }));
    // The handler calls the original body, so the guide step really runs; the patch is there to
    // count its calls.
    hp::ScopedPatch skillGuide("GuideMgr.GuideUseSkill", [](hp::Call& call) { call.Body(); });
    UITrySkill::ShowInfo(Finish());
    StepReal(1.0f);
    UITrySkill* pop = WaitOpen<UITrySkill>();
    ASSERT_TRUE(pop);
    ASSERT_EQ(pop->Items().size(), 2u);
    EXPECT_NE(pop->Items()[0]->SkillId(), pop->Items()[1]->SkillId());
    EXPECT_FALSE(pop->Bind()->SureButton->GetActive()) << "two choices: no confirm button";
    // Read before the click, which empties the list at once.
    const int32_t skill = pop->Items()[1]->SkillId();
    pop->Items()[1]->Btn->onClick.Invoke();
    EXPECT_TRUE(pop->Items().empty()) << "the choices go at once";
    EXPECT_FALSE(pop->Bind()->SureButton->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(pop->FlyingCopy());
    EXPECT_TRUE(skills.empty()) << "given when the copy arrives";
    // The time is split around the arrival: at 0.9 s the guide is still open, at 1.3 s the copy
    // has landed. Landing gives the skill, finishes the guide, releases the camera and the pause,
    // and reports the finish.
    StepReal(0.9f);
    EXPECT_FALSE(GuideMgr::IsFinished(UITrySkill::GuideId));
    StepReal(0.4f);
    EXPECT_FALSE(MobileOperator::BanCameraMove);
    EXPECT_TRUE(GuideMgr::IsFinished(UITrySkill::GuideId));
    EXPECT_EQ(skills, (std::vector<std::pair<int32_t, EEquipSlot>>{{skill, EEquipSlot::Skill}}));
    EXPECT_EQ(skillGuide.calls, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));

    // The second showing runs into the guide finished by the first, so the counter rises without a
    // frame being stepped.
    UITrySkill::ShowInfo(Finish());
    EXPECT_EQ(finished, 2) << "the guide is finished: the step ends at once";
}

}  // namespace
