// A new device's first start, as the game executable runs it headless on the bundled
// content with the local game server answering: the start screen logs in and enters the
// main city; then every street-1 mission is passed and the game returns to the city as a
// finished mission does: street 2 opens, street 1's reward comes first and the street
// map's opening step follows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/FirstScene.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/UpdateDialog.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/Platform.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

int fightEntries = 0;
void OnFightView(const EventArg&) { ++fightEntries; }

class FirstEntryAndStreetPass : public HeadlessCity {
protected:
    void SetUp() override {
        // Street 2's hero joins by street progress here, so the opening step can select it
        // (the bundled one comes with the sign-in).
        ASSERT_NO_FATAL_FAILURE(PrepareData("first-entry-device", [](const std::string& content) {
            const std::string heroes = content + "/tables/battle/character/character.tab";
            engine::IoResult<std::string> text = engine::File::ReadAllText(heroes);
            ASSERT_TRUE(text);
            std::string t = text.value;
            const size_t row = t.find("\r\n2001\t");
            ASSERT_NE(row, std::string::npos);
            const size_t end = t.find("\r\n", row + 2);
            const size_t way = t.rfind("\tSignUp\t", end);
            ASSERT_TRUE(way != std::string::npos && way > row);
            t.replace(way, 8, "\tStreet\t");
            ASSERT_TRUE(engine::File::WriteAllText(heroes, t));
        }));
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        UiRewardView::ResetForTesting();
        fightEntries = 0;
        GameEventCenter::AddListener("OnSwitchToFightView", &OnFightView);

        Start();
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("OnSwitchToFightView", &OnFightView);
        HeadlessCity::TearDown();
    }

    static std::vector<std::string> LoadTypes() {
        std::vector<std::string> types;
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == "log_maincity_load" && e.pairs.size() > 1) types.push_back(e.pairs[1]);
        return types;
    }
    static std::vector<std::string> QueueComments() {
        std::vector<std::string> comments;
        for (const AutoRewardMgr::AutoRewardGetData& d : AutoRewardMgr::RewardGetQueue) comments.push_back(d.Comment);
        return comments;
    }

    RewardViewCalls rewardGrids;  // the reward grids opened
};

TEST_F(FirstEntryAndStreetPass, ANewDeviceEntersThenPassingStreetOneOpensStreetTwo) {
    // The first start: an account, the city with its five pages and Fight opened. The headless
    // city skips the tutorial, so no story leads on to the street map.
    ASSERT_TRUE(RunUntil(InCity));
    ASSERT_TRUE(RunUntil([] { return fightEntries >= 2; }, 120));
    ASSERT_EQ(server.Accounts().size(), 1u);
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    for (int32_t i = 0; i < UiMainCityView::TabCount; ++i) EXPECT_NE(city->GetViewByIdx(i), nullptr) << i;
    EXPECT_EQ(city->CurTabIdx(), static_cast<int32_t>(UiMainCityView::EMainCityTab::Fight));
    EXPECT_EQ(GuideMgr::guideData().storyStep, 1);
    EXPECT_EQ(fightEntries, 2);
    EXPECT_EQ(LoadTypes(), std::vector<std::string>{"1"});
    UiGoldPower* bar = XUI_Manager::GetInstance<UiGoldPower>();
    ASSERT_TRUE(bar && bar->Bind());
    EXPECT_EQ(bar->Bind()->GoldTxt->GetText(), XUI_Utility::TransNumTo_K_M(PlayerDataMgr::Gold()));
    EXPECT_EQ(bar->Bind()->MoneyTxt->GetText(), XUI_Utility::TransNumTo_K_M(PlayerDataMgr::Money()));
    EXPECT_EQ(bar->Bind()->PowerTxt->GetText(), std::to_string(ItemMgr::GetItemCount(6)));

    // Every street-1 mission passed; back to the city as a finished mission goes.
    const std::vector<StreetMissionDeploy*>* street1 = StreetDataMgr::GetStreetList(1);
    ASSERT_TRUE(street1 && !street1->empty());
    for (const StreetMissionDeploy* m : *street1)
        PlayerDataMgr::GetMissionSaveData(m->MissionDataIndex)->BattleCount = 1;
    const int64_t money = PlayerDataMgr::Money();
    const int32_t entriesBefore = fightEntries;
    GamePlayer::EnterMainCity(nullptr);
    MissionDataMgr::ClearMissionData();
    StreetDataMgr::CheckStreetPass();
    const int32_t opened = StreetDataMgr::GetStreetInfo(2)->FirstOpenTime;
    EXPECT_GT(opened, 0);
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(2)->LastRewardTime, opened);
    StreetDataMgr::CheckStreetPass();
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(2)->FirstOpenTime, opened) << "stamped once";
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(1)->FirstOpenTime, 0) << "street 1 never";

    ASSERT_TRUE(RunUntil([&] { return InCity() && fightEntries >= entriesBefore + 2; }));
    city = XUI_Manager::GetInstance<UiMainCityView>();
    EXPECT_EQ(LoadTypes(), (std::vector<std::string>{"1", "2"}));
    // Street 1's reward granted once; its pop-up first, the opening step behind it.
    EXPECT_EQ(PlayerDataMgr::Money(), money + 50);
    EXPECT_TRUE(StreetDataMgr::GetStreetInfo(1)->GotReward);
    ASSERT_TRUE(RunUntil([] { return UiRewardView::IsOpen(); }, 300));
    EXPECT_EQ(rewardGrids.shown.size(), 1u);
    const std::vector<std::string> queue = QueueComments();
    ASSERT_GE(queue.size(), 2u);
    EXPECT_EQ(queue[0], "UiRewardView.Show");
    EXPECT_EQ(queue[1], "OnEnterMainView");
    EXPECT_EQ(city->CurTabIdx(), 2);

    // Collecting the reward lets the opening step run: street 2's hero, the street map.
    ASSERT_TRUE(UiRewardView::Close());
    ASSERT_TRUE(RunUntil([&] { return city->CurTabIdx() == 0; }, 300));
    const StreetListDeploy* street2 = TableMgr::GetDeploy<StreetListDeploy>(2);
    ASSERT_TRUE(street2);
    EXPECT_EQ(HeroDataMgr::GetCurEquipHero(), street2->heroId);
    EXPECT_EQ(PlayerDataMgr::Money(), money + 50) << "paid once";
    EXPECT_EQ(rewardGrids.shown.size(), 1u);
}

}  // namespace
