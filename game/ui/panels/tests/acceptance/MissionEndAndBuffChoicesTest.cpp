// The in-mission choices and the end screens in the bundled mission 1 scene on the
// controlled clock, as the mission opens them. First a rogue-like choice with two picks due
// (the first doubled by an ad, the second plain, then the finish once) and the pause menu
// (a buff tip, a setting stored in the system record, continue). Then two deaths (revived by ad while the count-down
// runs in the pause, then for free inside the first second, leaving no Dead bit), a loss after wave 2 (the failure
// screen, the links, a hero link back to the city with its jump), and a first full pass
// (banner, result with first-pass and new-buff icons, the ad doubling, the city, the gold
// handed on). One trace of the screens' entries and the grants, in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/tests/acceptance/MissionEndResultResumeFixture.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/modes/SeasonTask.h"
#include "game/platform/AdMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/platform/testing/RechargeSwitches.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/battle/UiMissionBuffTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIGameSettingView.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionEndLink.h"
#include "game/ui/panels/UIMissionWin.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"
#include "game/ui/panels/UiMissionDead.h"
#include "game/ui/panels/UiSettingInfoBind.h"
#include "game/ui/shop/UiItemDropIconBind.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }
bool Dead() { return (GamePause::_stateFrom & EPauseFrom::Dead) == EPauseFrom::Dead; }
bool Paused(EPauseFrom bit) { return (GamePause::_stateFrom & bit) != EPauseFrom::None; }
int32_t Layers(int32_t buffId) {
    Buff* b = Hero() ? Hero()->BuffMgr()->GetBuffById(buffId) : nullptr;
    return b ? b->LayerCount : 0;
}
// The shown view of that class; a pop-up once its opening has ended.
template <class T>
T* OpenPopUp() {
    T* view = XUI_Manager::GetInstance<T>();
    if (!view || !view->GetGameObject()->ActiveSelf()) return nullptr;
    if constexpr (std::is_base_of_v<XUI_OpenView, T>) return view->XUI_OpenView::InOpen ? view : nullptr;
    return view;
}

class MissionEndAndBuffChoices : public MissionEndResultResume {
protected:
    void SetUp() override {
        MissionEndResultResume::SetUp();
        AdAnswers::Reset();
        EndlessMgr::TotalGold = 0;
        EndlessMgr::ShowGoldAnim = false;
    }
    void TearDown() override {
        rechargetest::SetOpenRecharge(false);
        AdAnswers::Reset();
        MissionEndResultResume::TearDown();
    }
    UiMissionDead* DeathScreen() {
        UiMissionDead* screen = XUI_Manager::GetInstance<UiMissionDead>();
        return screen && screen->InOpen() ? screen : nullptr;
    }
    // Real seconds of frames (the storage tick after each).
    void TickReal(float seconds) {
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) Tick();
    }

    std::vector<std::string> trace;
    NotedCall reborn{"Mission.RebornInLocal", [this](hp::Call&) { trace.push_back("revive"); }};
    NotedCall links{"UIMissionEndLink.Show", [this](hp::Call&) { trace.push_back("links"); }};
    NotedCall jump{"LockDataMgr.GoToView", [this](hp::Call& call) {
                       trace.push_back("jump " + std::to_string(static_cast<int32_t>(call.Arg<EGoto>(0))));
                   }};
    NotedCall doubled{"ItemMgr.MultipleItem", [this](hp::Call& call) {
                          trace.push_back("grant " + std::to_string(call.Arg<ItemIconData>(0).ItemId) + " " +
                                          call.Arg<std::string>(2));
                      }};
};

TEST_F(MissionEndAndBuffChoices, DeathsALossAndAFirstFullPass) {
    // Mission 90: mission 1's scene and waves with two revives on offer.
    MakeMissionNinety(2);

    // ---- 3. Two deaths ----
    ASSERT_TRUE(EnterMission(0, 0, 90));
    ASSERT_TRUE(PlayUntil([] { return MissionWaveMgr::WaveMgr()->StartedWave == 2; })) << "wave 2 never started";
    killing = false;
    rechargetest::SetOpenRecharge(true);
    Hero()->HitMgr()->DirectDie(EDamageType::None, true);
    ASSERT_TRUE(PlayUntil([this] { return DeathScreen() != nullptr; }, 300));
    trace.push_back("death screen");
    TickReal(3.05f);
    EXPECT_TRUE(Dead()) << "paused a game second after opening";
    EXPECT_LE(DeathScreen()->LeftWaitTime(), 7) << "the count-down runs in the pause";
    DeathScreen()->Bind()->AdBtn->onClick.Invoke();
    ASSERT_TRUE(AdAnswers::FinishAd(true));
    EXPECT_FALSE(Dead());
    ASSERT_TRUE(PlayUntil([] { return !Hero()->RealDead; }, 60)) << "revived by the ad";

    rechargetest::SetOpenRecharge(false);
    Hero()->HitMgr()->DirectDie(EDamageType::None, true);
    ASSERT_TRUE(PlayUntil([this] { return DeathScreen() != nullptr; }, 300));
    trace.push_back("death screen");
    Tick(5);
    DeathScreen()->Bind()->BtnFree->onClick.Invoke();
    TickReal(2.0f);
    EXPECT_FALSE(Dead()) << "a free revive inside the first second leaves no Dead bit";
    EXPECT_FALSE(Hero()->RealDead);
    EXPECT_TRUE(AdAnswers::ShownAds() == std::vector<EAdType>{EAdType::MissionReborn}) << "one ad, for the first death";

    // ---- 4. A loss after wave 2 ----
    killing = true;
    ASSERT_TRUE(PlayUntil([] { return MissionWaveMgr::WaveMgr()->StartedWave == 3; })) << "wave 3 never started";
    killing = false;
    Hero()->HitMgr()->DirectDie(EDamageType::None, true);
    ASSERT_TRUE(PlayUntil([this] { return !results.empty(); }, 300)) << "no revive left: the result";
    trace.push_back("result");
    EXPECT_EQ(results.back().WaveId, 2);
    EXPECT_FALSE(results.back().PassedAll);
    EXPECT_TRUE(Dead());
    ASSERT_TRUE(StepUntil([] { return LastView<UIMissionEnd>() && LastView<UIMissionEnd>()->AnimDone(); }, 30 * 20));
    EXPECT_TRUE(LastView<UIMissionEnd>()->Bind()->FailRoot->ActiveSelf());
    LastView<UIMissionEnd>()->Bind()->BtnBack->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return LastView<UIMissionEndLink>() != nullptr; }, 60));
    EXPECT_TRUE(Dead()) << "the links pause";
    EXPECT_FALSE(GameWorld::InBattle());
    UIMissionEndLink* linkView = LastView<UIMissionEndLink>();
    UiItemDropIconBind* heroLink = nullptr;
    size_t i = 0;
    for (MissionEndLinkDeploy* link : TableMgr::GetTable<MissionEndLinkDeploy>()) {
        if (link->JumpTo == 3 && i < linkView->Items().size()) heroLink = linkView->Items()[i].Get();
        ++i;
    }
    ASSERT_TRUE(heroLink);
    heroLink->Btn->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return Mission::ActiveMission() == nullptr && GameScene::ActiveScene(); }, 900))
        << "back in the main city";
    Step(5);
    EXPECT_FALSE(UIMissionEndLink::InShow);
    EXPECT_FALSE(Dead());

    // ---- 5. A first full pass ----
    killing = true;
    ASSERT_TRUE(EnterMission(1, 1, 1));
    Mission* mission = Mission::ActiveMission();
    // The street task (kill ten) is done, whatever the killer's timing made of the waves.
    ASSERT_TRUE(MissionDataMgr::StreetTask);
    MissionDataMgr::StreetTask->DoProgress(MissionDataMgr::StreetTask->TotalProgress);
    // (The tables are reloaded at each scene change.)
    // Mission 2 draws from a pool of its own with a buff no pool of mission 1 has, so mission
    // 1's pass shows it as new.
    auto pool = std::make_unique<RougeLikeMissionPoolDeploy>();
    pool->id = 2;
    pool->poolId = 14100;
    TableMgr::GetTable<RougeLikeMissionPoolDeploy>().SetSection(2, std::move(pool));
    auto buff = std::make_unique<RougeLikePoolDeploy>();
    buff->id = 14100;
    buff->buffId = 11;
    buff->poolId = 14100;
    buff->rarity = 1;
    TableMgr::GetTable<RougeLikePoolDeploy>().SetSection(14100, std::move(buff));
    ASSERT_TRUE(PlayUntil([&] { return !mission->SucceededAt.empty(); })) << "the mission was never won";
    ASSERT_TRUE(PlayUntil([this] { return winShownAt >= 0; }, 300));
    trace.push_back("banner");
    EXPECT_FALSE(Dead()) << "the banner does not pause";
    MissionDataMgr::Data().LastStreetMissionId = 2;  // a later street mission offers the ad
    ASSERT_TRUE(PlayUntil([this] { return results.size() == 2; }, 300));
    trace.push_back("result");
    const Mission::MissionEndData& won = results.back();
    EXPECT_TRUE(won.FirstPass);
    ASSERT_TRUE(StepUntil([] { return LastView<UIMissionEnd>() && LastView<UIMissionEnd>()->AnimDone(); }, 30 * 20));
    UIMissionEnd* end = LastView<UIMissionEnd>();
    EXPECT_EQ(end->RewardIcons().size(), won.NormalRewards.size() + won.FirstRewards.size());
    EXPECT_EQ(end->NewBuffIcons().size(), 1u) << "buff 11 comes with mission 2";
    int64_t gold = 0;
    for (const ItemIconData& r : won.NormalRewards) gold += r.ItemId == 1 ? r.ItemCount : 0;
    for (const ItemIconData& r : won.FirstRewards) gold += r.ItemId == 1 ? r.ItemCount : 0;
    EXPECT_EQ(EndlessMgr::TotalGold, gold);
    EXPECT_EQ(EndlessMgr::ShowGoldAnim, gold > 0);
    const int64_t before = ItemMgr::GetItemCount(1);
    end->Bind()->BtnAd->onClick.Invoke();
    ASSERT_TRUE(AdAnswers::FinishAd(true));
    TickReal(1.2f);
    EXPECT_EQ(ItemMgr::GetItemCount(1), before + gold) << "each reward granted once more";
    EXPECT_EQ(EndlessMgr::TotalGold, gold) << "the total before the bonus";
    end->Bind()->BtnBack->onClick.Invoke();
    EXPECT_FALSE(Dead());
    ASSERT_TRUE(StepUntil([] { return Mission::ActiveMission() == nullptr && GameScene::ActiveScene(); }, 900))
        << "back in the main city after a full pass";

    std::vector<std::string> expected = {"death screen", "revive", "death screen", "revive", "result",
                                         "links",        "jump 3", "banner",       "result"};
    for (size_t k = 0; k < won.NormalRewards.size() + won.FirstRewards.size(); ++k) {
        const ItemIconData& r = k < won.NormalRewards.size() ? won.NormalRewards[k]
                                                             : won.FirstRewards[k - won.NormalRewards.size()];
        expected.push_back("grant " + std::to_string(r.ItemId) + " AD_MissionRewardDouble");
    }
    EXPECT_EQ(trace, expected);
}

TEST_F(MissionEndAndBuffChoices, ARogueLikeChoiceWithTwoPicksAndThePauseMenu) {
    pickChoices = false;  // this test makes the choices
    ASSERT_TRUE(EnterMission(1, 1, 1));
    AdMgr::canShowFightAd = true;  // in-fight ads as for a player who passed a wave of mission 1
    killing = false;
    RougeLikeMgr* mgr = Mission::ActiveMission()->RougeLikeMgr();
    ASSERT_TRUE(mgr);
    battlelog::Record();
    // Buff 10 stacks (the double is offered), buff 9 does not.
    static RougeLikePoolDeploy stacking, plain;
    stacking.id = 14190, stacking.buffId = 10, stacking.rarity = 1, stacking.weight = 10, stacking.masterId = 1;
    plain.id = 14191, plain.buffId = 9, plain.rarity = 1, plain.weight = 10, plain.masterId = 2;

    // ---- 1. Two picks due: the first doubled by an ad, the second plain, the finish once ----
    int finished = 0;
    mgr->LeftBuff = 2;
    UIRougeLikeBuffPanel::ShowInfo([&] { ++finished; });
    ASSERT_TRUE(StepUntil([] { return OpenPopUp<UIRougeLikeBuffPanel>() != nullptr; }, 120));
    EXPECT_TRUE(Paused(EPauseFrom::BuffSelect));
    UIRougeLikeBuffPanel* panel = OpenPopUp<UIRougeLikeBuffPanel>();
    mgr->BuffsCache = {RLBuffInfo{{&plain, &stacking}}};
    panel->UpdateItems();
    ASSERT_EQ(panel->Bind()->Items[1]->BuffId(), 10);
    panel->Bind()->Items[1]->BtnClick();
    ASSERT_TRUE(StepUntil([] { return OpenPopUp<UIRougeLikeBuffGeted>() != nullptr; }, 120)) << "the double";
    EXPECT_TRUE(Paused(EPauseFrom::BuffGet));
    AdAnswers::AnswerAtOnce(true);
    OpenPopUp<UIRougeLikeBuffGeted>()->Bind()->AdBtn->onClick.Invoke();
    EXPECT_EQ(Layers(10), 2) << "doubled by the ad";
    EXPECT_EQ(finished, 0) << "a pick is still due";

    ASSERT_TRUE(StepUntil([] { return OpenPopUp<UIRougeLikeBuffPanel>() != nullptr; }, 120)) << "the second choice";
    panel = OpenPopUp<UIRougeLikeBuffPanel>();
    mgr->BuffsCache = {RLBuffInfo{{&plain, &stacking}}};
    panel->UpdateItems();
    panel->Bind()->Items[0]->BtnClick();
    Tick(30);
    EXPECT_EQ(Layers(9), 1) << "taken plain";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mgr->LeftBuff, 0);
    EXPECT_FALSE(Paused(EPauseFrom::BuffSelect | EPauseFrom::BuffGet));
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>{EAdType::BuffDouble});
    int picks = 0;
    for (const battlelog::BuffEvent& e : battlelog::BuffEvents()) picks += e.event == "log_buff";
    EXPECT_EQ(picks, 3) << "two picks and the ad's double";

    // ---- 2. The pause menu: a buff tip, a setting stored, continue ----
    hp::ScopedPatch tipsAsked("UiMissionBuffTips.Show", [](hp::Call& c) { c.Body(); });
    UIGameSettingView::Show(true);
    ASSERT_TRUE(StepUntil([] { return OpenPopUp<UIGameSettingView>() != nullptr; }, 120));
    UIGameSettingView* menu = OpenPopUp<UIGameSettingView>();
    EXPECT_TRUE(Paused(EPauseFrom::Setting));
    ASSERT_FALSE(menu->BuffIcons().empty());
    menu->BuffIcons()[0]->Click();
    EXPECT_EQ(tipsAsked.calls, 1);
    UiSettingInfoBind* settings = menu->GetGameObject()->GetComponentInChildren<UiSettingInfoBind>();
    ASSERT_TRUE(settings);
    const bool shadow = SystemDataMgr::Data()->SettingData.EnableShadow;
    (shadow ? settings->ShadowOn : settings->ShadowOff)->onClick.Invoke();
    EXPECT_EQ(SystemDataMgr::Data()->SettingData.EnableShadow, !shadow) << "stored in the system record";
    menu->Bind()->Contiune->onClick.Invoke();
    EXPECT_FALSE(Paused(EPauseFrom::Setting));
}

}  // namespace
