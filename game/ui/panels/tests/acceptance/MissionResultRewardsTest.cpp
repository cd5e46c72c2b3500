// Lucky steps and the end of street mission 1 in the bundled scene on the controlled clock,
// as the lucky-story chain and the mission call them: between waves, the prize wheel under
// automatic choices grants diamonds through its dialog and a trial gun goes to the hero's
// temporary slot; then every wave is passed, the result screen's ad doubles the rewards
// and the city follows, with the diamonds and the doubled gold kept.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/boot/GamePlayer.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/tests/acceptance/MissionEndResultResumeFixture.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/SeasonTask.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/panels/UILuckyZhuanPan.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UITryWeapon.h"

namespace {

Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }
bool LuckyPaused() { return (GamePause::_stateFrom & EPauseFrom::Lucky) != EPauseFrom::None; }

class MissionResultRewards : public MissionEndResultResume {
protected:
    void SetUp() override {
        MissionEndResultResume::SetUp();
        AdAnswers::Reset();
        BattleLogMgr::PickEvents.clear();
        EndlessMgr::ZhuanpanCount = 0;
    }
    void TearDown() override {
        MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = false;
        AdAnswers::Reset();
        MissionEndResultResume::TearDown();
    }
    static void AutoSelect(bool on) { MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = on; }
    // Every slot of the wheel becomes the bundled diamond slot, so the spin stops on diamonds.
    static void DiamondWheel() {
        TableT<LuckyZhuanPanDeploy> wheel = TableMgr::GetTable<LuckyZhuanPanDeploy>();
        const LuckyZhuanPanDeploy* diamonds = wheel.GetSection(9201);
        ASSERT_TRUE(diamonds);
        ASSERT_EQ(diamonds->Key, LuckyZhuanPanDeploy::ELuckyZhuanPanKey::Money);
        std::vector<int32_t> ids;
        for (LuckyZhuanPanDeploy* row : wheel) ids.push_back(row->id);
        for (int32_t id : ids) {
            auto copy = std::make_unique<LuckyZhuanPanDeploy>(*diamonds);
            copy->id = id;
            wheel.SetSection(id, std::move(copy));
        }
    }
};

TEST_F(MissionResultRewards, LuckyStepsThenAFullPassWithTheAdDoubling) {
    ASSERT_TRUE(EnterMission(1, 1, 1));
    Mission* mission = Mission::ActiveMission();
    ASSERT_TRUE(PlayUntil([] { return MissionWaveMgr::WaveMgr()->StartedWave == 2; })) << "wave 2 never started";

    // ---- Between waves: the wheel stops on diamonds, granted through the dialog ----
    killing = false;
    DiamondWheel();
    AutoSelect(true);
    const int64_t diamonds = PlayerDataMgr::Money();
    int steps = 0;
    UILuckyZhuanPan::ShowInfo([&] { ++steps; });
    ASSERT_TRUE(PlayUntil([&] { return steps == 1; }, 30 * 10)) << "the wheel's chain never went on";
    UILuckyZhuanPan* wheel = XUI_Manager::GetInstance<UILuckyZhuanPan>();
    ASSERT_TRUE(wheel);
    ASSERT_GE(wheel->ChosenIndex(), 0);
    const int64_t prize = wheel->Rewards()[static_cast<size_t>(wheel->ChosenIndex())].GiveGold;
    EXPECT_GT(prize, 0);
    EXPECT_EQ(PlayerDataMgr::Money(), diamonds + prize);
    EXPECT_EQ(EndlessMgr::ZhuanpanCount, 1) << "reported";

    // ---- A trial gun goes to the temporary slot ----
    UITryWeapon::ShowInfo([&] { ++steps; });
    ASSERT_TRUE(PlayUntil([&] { return steps == 2; }, 30 * 10)) << "the trial gun's step never ended";
    ASSERT_EQ(BattleLogMgr::PickEvents.size(), 1u);
    const int32_t gun = BattleLogMgr::PickEvents[0].id;
    EXPECT_TRUE(gun == 10002 || gun == 10003) << gun;
    ASSERT_TRUE(Hero() && Hero()->EquipsData);
    const auto& slots = Hero()->EquipsData->LoadedEquips;
    auto temporary = slots.find(EEquipSlot::WeaponTemporary);
    ASSERT_NE(temporary, slots.end());
    ASSERT_TRUE(temporary->second);
    EXPECT_EQ(temporary->second->ItemId, gun);
    AutoSelect(false);
    Tick(5);
    EXPECT_FALSE(LuckyPaused()) << "no lucky panel left the game paused";

    // ---- Every wave passed, the result, the ad doubling and the city ----
    killing = true;
    ASSERT_TRUE(MissionDataMgr::StreetTask);
    MissionDataMgr::StreetTask->DoProgress(MissionDataMgr::StreetTask->TotalProgress);
    ASSERT_TRUE(PlayUntil([&] { return !mission->SucceededAt.empty(); })) << "the mission was never won";
    MissionDataMgr::Data().LastStreetMissionId = 2;  // a later street mission offers the ad
    ASSERT_TRUE(PlayUntil([this] { return !results.empty(); }, 300));
    const Mission::MissionEndData& won = results.back();
    EXPECT_TRUE(won.PassedAll);
    ASSERT_TRUE(StepUntil([] { return LastView<UIMissionEnd>() && LastView<UIMissionEnd>()->AnimDone(); }, 30 * 20));
    int64_t gold = 0;
    for (const ItemIconData& r : won.NormalRewards) gold += r.ItemId == 1 ? r.ItemCount : 0;
    for (const ItemIconData& r : won.FirstRewards) gold += r.ItemId == 1 ? r.ItemCount : 0;
    const int64_t before = ItemMgr::GetItemCount(1);
    UIMissionEnd* end = LastView<UIMissionEnd>();
    end->Bind()->BtnAd->onClick.Invoke();
    ASSERT_TRUE(AdAnswers::FinishAd(true));
    const float until = engine::Time::UnscaledTime() + 1.2f;
    while (engine::Time::UnscaledTime() < until) Tick();
    EXPECT_EQ(ItemMgr::GetItemCount(1), before + gold) << "the mission's gold granted once more";
    end->Bind()->BtnBack->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return Mission::ActiveMission() == nullptr && GameScene::ActiveScene(); }, 900))
        << "back in the main city";
    Tick(40);
    EXPECT_EQ(PlayerDataMgr::Money(), diamonds + prize) << "the wheel's diamonds are kept";
}

}  // namespace
