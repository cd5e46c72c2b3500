// A versus match from the loadout of street mission 102 against the local game server's
// recorded opponent, headless on the bundled content with the controlled clock (the boot
// answered in memory, the city's calls then over HTTP to an engine::TestServer): Fight
// tapped, three cards marked on the buff panel and confirmed, the matching (the recorded
// log), the versus mission, the buffs, the match. The opponent's steps replay in order at
// their times, three kills (a gunman, an elite by a head shot, a hostage) are recorded as
// own steps, the settlement at pktime uploads the own log, and back in the city the box
// animations are queued. A second match is served the uploaded log.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/script/HotfixSlots.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHostage.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/Platform.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIPVPBuffPanel.h"
#include "game/ui/shop/UiRewardView.h"

namespace {

constexpr int32_t HostageRow = 65200, EliteRow = 65201, GunmanRow = 1;

std::vector<std::string> queued;
int pvpEnds = 0;
void OnPvpEnd(const EventArg&) { ++pvpEnds; }

std::vector<std::string> Steps(const std::vector<FightStep>& steps) {
    std::vector<std::string> out;
    for (const FightStep& s : steps) out.push_back(std::to_string(static_cast<int>(s.type)) + ":" + s.value);
    return out;
}

class PvpMatchAgainstRecordedLog : public HeadlessCity {
protected:
    void SetUp() override {
        PrepareData("pvp-match-device");
        if (HasFatalFailure()) return;
        // The wall clock stands at one instant: the game seeds its draws from it, and a
        // draw of cards that fight by themselves (the air strike) would score kills of
        // their own beside the ones this match makes.
        engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 2, 10, 0, 0));
        battlelog::Record();
        // A phone held upright.
        engine::DisplayFacts& display = engine::Platform::StandIns().display.facts;
        display.width = 1080;
        display.height = 1920;
        display.safeArea = {0, 0, 1080, 1920};
        display.resolution = {1080, 1920, 60};
        UiRewardView::ResetForTesting();
        queued.clear();
        ASSERT_TRUE(hp::InstallPatch(
            "AutoRewardMgr.TryAddRewardQueue",
            [](hp::Call& call) {
                queued.push_back(call.Arg<std::string>(2));
                call.Body();
            },
            nullptr));
        GameEventCenter::AddListener("PvPEnd", &OnPvpEnd);
        Start();
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("PvPEnd", &OnPvpEnd);
        hp::InstallPatch("AutoRewardMgr.TryAddRewardQueue", nullptr);
        HeadlessCity::TearDown();
        Net::Reset();
        engine::WallClock::Reset();
    }

    static UIPVPBuffPanel* BuffPanel() {
        std::vector<UIPVPBuffPanel*> views = engine::GameObject::FindObjectsOfType<UIPVPBuffPanel>(false);
        UIPVPBuffPanel* p = views.empty() ? nullptr : views.back();
        return p && p->InOpen && p->Bind() ? p : nullptr;
    }
    // A unit of that row at level 10 (460 hit points: 5 points a kill) in front of the hero.
    MonsterBase* Spawn(int32_t row) {
        MonsterBase* made = nullptr;
        MonsterFactory::CreateMonster(row, ::TeamType::Monster, 10, MonsterIntensity::Normal, {0, 0, 6}, nullptr, false,
                                      [&made](MonsterBase* m) { made = m; });
        RunUntil([&] { return made != nullptr; }, 120);
        return made;
    }
    // A hit by the hero worth far more than the unit's hit points.
    static void KillByHero(MonsterBase* unit, bool head) {
        Creature* hero = GamePlayer::ActiveCharacter();
        DamageParam* hit = DamageParamPool::Create(1, 1'000'000'000, hero);
        ASSERT_NE(hit, nullptr);
        hit->HitHead = head;
        hit->DamageType = EDamageType::Bullet;
        unit->Hit(hero, 0, hero->Center(), hit, EDamageType::Bullet);
    }
    // Frames until the match clock reaches t.
    void RunClockTo(float t) {
        ASSERT_TRUE(RunUntil([t] { return static_cast<float>(PVPMgr::CurrTime) >= t || PVPMgr::IsOutsideMatch(); },
                             static_cast<int>(t * 70) + 600));
    }

    engine::TestServer http;
};

TEST_F(PvpMatchAgainstRecordedLog, FromTheLoadoutThroughTheReplayToTheSettlementAndTheUploadedLogServedNext) {
    ASSERT_TRUE(RunUntil(InCity));
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    PlayerDataMgr::Data()->RoleId = TableMgr::GetDeploy<StreetListDeploy>(1)->heroId;
    RunFor(1.5f);

    // From here the game talks to the local game server over HTTP.
    server.Serve(http);
    LocalGameServer::UninstallResponder();
    Net::Init(http.Url("/api"));
    RunFor(0.5f);

    // The day's versus draw (the daily refresh after the server-time sync runs it).
    PVPMgr::OnCheckReset();
    PlayerDataMgr::SetCup(590);
    // The loadout of the versus street mission; Fight opens the buff panel.
    const int32_t street = PVPMgr::PVPData().streetId, missionId = PVPMgr::PVPData().missionId;
    ASSERT_GT(missionId, 0) << "the day's draw gave a versus mission";
    UIBeforeFight::EnterFight(street, PVPMgr::PVP_STREET_MISSION_ID, missionId, nullptr);
    ASSERT_TRUE(RunUntil([] { return Loadout() && Loadout()->InOpen; }, 300));
    Tap(Loadout()->Bind()->Fight.Get());
    ASSERT_TRUE(RunUntil([] { return BuffPanel() != nullptr; }, 300));

    // Three cards marked by taps, then the confirmation.
    UIPVPBuffPanel* panel = BuffPanel();
    RunFor(0.5f);
    for (int i : {0, 1, 2}) Tap(panel->Bind()->Items[static_cast<size_t>(i)]->Btn.Get());
    ASSERT_TRUE(PVPMgr::PVPData().RandomBuffAndSelectInfo);
    EXPECT_EQ(PVPMgr::PVPData().RandomBuffAndSelectInfo->selectedBuffIndexes, (std::vector<int32_t>{0, 1, 2}));
    std::vector<int32_t> chosen;
    for (int i : {0, 1, 2})
        chosen.push_back(TableMgr::GetDeploy<RougeLikePoolDeploy>(
                             PVPMgr::PVPData().RandomBuffAndSelectInfo->nineBuffRougePoolID[static_cast<size_t>(i)])
                             ->buffId);
    Tap(panel->Bind()->SelectButton.Get());

    // The matching asked the server (the recorded opponent), prepared the match and entered.
    ASSERT_TRUE(RunUntil([] { return Mission::ActiveMission() && Mission::InitFinish; }, 1200))
        << "the versus mission never loaded";
    EXPECT_EQ(server.CommandCount("pvp_match"), 1);
    EXPECT_EQ(PVPMgr::MatchResult.nick, "录像对手");
    EXPECT_EQ(Mission::ActiveMission()->MissionDeploy()->SceneType, ESceneType::PVP);
    ASSERT_TRUE(RunUntil([] { return GamePlayer::ActiveCharacter() != nullptr; }, 600)) << "the hero came";
    // The versus scene has no wave script yet: the first wave's buff-selection event is
    // played here (the entry the event calls).
    if (!PVPMgr::bSelectBuff) PVPMgr::OnEnterPVPScene();
    EXPECT_FALSE(PVPMgr::PVPData().RandomBuffAndSelectInfo) << "the choice is used";
    std::vector<int32_t> applied;
    for (const battlelog::BuffEvent& e : battlelog::BuffEvents())
        if (e.event == "log_buff" && e.value == "pvp") applied.push_back(e.buffId);
    EXPECT_EQ(applied, chosen) << "each marked card's buff went to the hero";
    ASSERT_TRUE(RunUntil([] { return !PVPMgr::IsOutsideMatch(); }, 60 * 10)) << "the HUD's opening starts the match";
    UIBattlePVP* hud = XUI_Manager::GetInstance<UIBattlePVP>();
    ASSERT_TRUE(hud);

    // The opponent's steps at their times, read on the HUD.
    RunClockTo(6.4f);
    EXPECT_EQ(hud->EnemyTempScore, 0);
    EXPECT_EQ(PVPMgr::EnemyBuff, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(PVPMgr::EnemyHP, 1000);
    RunClockTo(6.6f);
    EXPECT_EQ(hud->EnemyTempScore, 4);
    EXPECT_EQ(PVPMgr::EnemyKilled, 1);

    // Three kills, with one pause between them: the clock goes on through it. The day's
    // lucky guns follow the date; the kills are scored without one.
    PVPMgr::PVPData().gunIdList.clear();
    PVPMgr::server.fsSend.clear();
    MonsterBase* gunman = Spawn(GunmanRow);
    MonsterBase* elite = Spawn(EliteRow);
    auto* hostage = dynamic_cast<MonsterHostage*>(Spawn(HostageRow));
    ASSERT_TRUE(gunman && elite && hostage);
    // The hostage first: its penalty takes the score to 0, not below.
    KillByHero(hostage, false);
    KillByHero(gunman, false);
    GamePause::PauseGame(EPauseFrom::Setting);
    const float paused = PVPMgr::CurrTime;
    RunFor(1.0f);
    EXPECT_GT(static_cast<float>(PVPMgr::CurrTime), paused + 0.9f);
    GamePause::DoContionueGame(EPauseFrom::Setting);
    KillByHero(elite, true);
    std::vector<std::string> kills;
    for (const FightStep& s : PVPMgr::server.fsSend)
        if (s.type != FightStepType::HP) kills.push_back(Steps({s})[0]);
    ASSERT_EQ(kills.size(), 7u) << "the hostage's SCORE, then SCORE TIP KILL twice";
    EXPECT_EQ(kills[0], "1:0");
    EXPECT_EQ(kills[1], "1:5");
    EXPECT_EQ(kills[2], "3:1,5");
    EXPECT_EQ(kills[3], "5:0");
    EXPECT_EQ(kills[4], "1:10");
    EXPECT_EQ(kills[5], "3:4,5");
    EXPECT_EQ(kills[6], "5:1");
    EXPECT_EQ(PVPMgr::PlayerKilled, 2);
    EXPECT_EQ(PVPMgr::PlayerHeadKilled, 1);

    RunClockTo(41.3f);
    EXPECT_EQ(PVPMgr::EnemyScore, 9);
    EXPECT_EQ(PVPMgr::EnemyHeadKilled, 1);
    // The quiet rest of the match is skipped on the clock; the end comes at pktime.
    PVPMgr::CurrTime = 179.0f;
    const int64_t ownScore = PVPMgr::Score;
    ASSERT_TRUE(RunUntil([] { return PVPMgr::IsOutsideMatch(); }, 300));
    EXPECT_EQ(PVPMgr::server.fsRecv.size(), 1u) << "the step past pktime never replayed";

    // The settlement.
    EXPECT_EQ(pvpEnds, 1);
    ASSERT_EQ(UIPVPEnd::Shown.size(), 1u);
    EXPECT_EQ(ownScore, 10);
    EXPECT_TRUE(PVPMgr::IsWin) << "10 against the opponent's 9";
    const int32_t delta = UIPVPEnd::Shown[0].addCup;
    EXPECT_EQ(PlayerDataMgr::Cup(), 590 + delta);
    ASSERT_TRUE(RunUntil([this] { return server.PvpResults().size() == 1u; }, 600)) << "the result arrived";
    const std::vector<Net::FormParams> results = server.PvpResults();
    ASSERT_EQ(results[0][0].first, "log");
    const std::vector<FightStep> ownLog = PVPMgr::server.GetLog();
    EXPECT_EQ(results[0][0].second, PVPServer::LogToJson(ownLog));
    bool box = false;
    for (const ItemIconData& r : UIPVPEnd::Shown[0].rewards) box = box || r.ItemId == 65100;
    EXPECT_TRUE(box) << "a first win gives the first timed box";
    EXPECT_EQ(delta, 50) << "590 against 1100 cups: the most a win gives";

    // Back in the city: the box progress and the box animations are queued.
    ASSERT_TRUE(UIPVPEnd::Close());
    ASSERT_TRUE(RunUntil(InCity, 2000));
    RunFor(1.5f);
    EXPECT_NE(std::find(queued.begin(), queued.end(), "PVP box1"), queued.end());
    EXPECT_NE(std::find(queued.begin(), queued.end(), "PVP box2"), queued.end());

    // A second match is served the uploaded log: it replays the first match's own steps.
    bool matched = false;
    PVPMgr::OnMatch(missionId, [&matched](bool ok) { matched = ok; });
    ASSERT_TRUE(RunUntil([&matched] { return matched; }, 600));
    EXPECT_EQ(Steps(PVPMgr::MatchResult.log), Steps(ownLog));
    PVPMgr::Init();
    std::vector<FightStep> replayed;
    while (std::optional<FightStep> s = PVPMgr::server.Recv(1000.0f)) replayed.push_back(*s);
    EXPECT_EQ(Steps(replayed), Steps(ownLog));
}

}  // namespace
