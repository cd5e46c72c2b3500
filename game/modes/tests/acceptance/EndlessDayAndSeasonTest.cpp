// The endless day and the seasons against the local game server over HTTP, with the wall
// clock fixed and moved by the test:
//   1. The endless entry's refresh draws the day; the player's best and two rivals' reach
//      the day's list on the server.
//   2. A day later the next refresh files the day, asks the server for that day's list and
//      grants the rank reward behind its pop-up.
//   3. After the sync the season refresh opens the bundled season; a triggered task
//      finishes (score, "rank_set" received); the reached box is granted behind its pop-up.
//   4. Past the season's end it moves to Over; "rank_get" answers a rank and the rank
//      reward is granted once.
// Then an endless run in the booted game: the entry's refresh draws the day, the loadout of
// street mission 101 enters mission 1000, stages 1 to 6 follow scripted wave ends (a round's
// wall scene and path graph loaded only when the round changes), kills score, the hero's
// game over ends the run with its rewards and the end screen takes the game back to the
// city; a day later the entry's refresh files the day and grants its rank reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGraph.h"
#include "engine/net/TestServer.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/Character.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MissionStarNextWave.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/platform/Platform.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UIEndlessRewardView.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/UiSeasonRankGet.h"
#include "game/ui/modes/UiSeasonRewardGet.h"
#include "game/ui/modes/testing/RankChangedCalls.h"
#include "game/ui/modes/testing/SeasonPopupCalls.h"
#include "game/ui/panels/UiMissionDead.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

class World {
public:
    World() : engine(engine::EngineOptions{.fast = true, .frameStep = 0.1}) {}
    void Frame() {
        engine.Step();
        AutoRewardMgr::Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bool Until(const std::function<bool()>& done, int wallMs = 30000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
        }
        return true;
    }
    engine::Engine engine;
};

// The device clock fixed at a Unix second (its zone that of the server).
void FixClock(int64_t unixSeconds) {
    engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
    engine::WallClock::SetFixedUtc(engine::DateTime(TimeUtility::Ticks1970 + unixSeconds * TimeUtility::TicksPerSecond,
                                                    engine::DateTimeKind::Utc));
}

TEST(EndlessDayAndSeasonAcceptance, AgainstTheLocalServer) {
    SeasonPopupCalls popups;
    RankChangedCalls rankUps;
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    LocalGameServer game;
    game.Serve(http);

    storagetest::UsePersistent();
    const std::string httpTab = "id\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" + http.Url("/config") +
                                "?channel={0}&platform={1}\t" + http.Url("/log") + "\t" + http.Url("/upload") + "\r\n";
    // The address table of the package, aimed at the test's server.
    EndlessPatch addresses("ResourcesDatabase.GetResourceText", [&httpTab](hp::Call& call) {
        if (call.Arg<std::string>(0).ends_with("system/http.tab")) call.SetResult(std::string(httpTab));
        else call.Body();
    });
    TableSource::SetReader(TableSource::Folder("content"));
    // The item lists the reward pop-ups queue behind the season pop-ups: counted (the test
    // has no views).
    EndlessPatch itemLists("UiRewardView.Show");
    TableDatabase::UnLoadAll();
    HttpConfig::ResetForTests();
    Net::Reset();
    Platform::ForceOnline = true;
    // Noon of the 27th in the server's zone.
    const int64_t day0 = TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(2027, 1, 27, 12));
    FixClock(day0);

    World world;
    PlayerDataMgr::ResetForTesting();
    PlayerDataMgr::CreatePlayerData(5001, "acceptance");
    PlayerDataMgr::SetNick("me");
    EquipDataMgr::CreateEmptyData(4);
    StreetDataMgr::CurrentStreetId = 1;
    {
        std::optional<bool> ok;
        engine::LogCapture log(true);
        HttpConfig::Instance()->InitHttpConfig([&](bool success) { ok = success; });
        ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
        ASSERT_TRUE(world.Until([&] { return log.Contains("first sync tm "); }));
    }

    // 1. The entry screen refreshes: today's day is drawn.
    std::optional<bool> refreshed;
    EndlessMgr::Refresh([&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(world.Until([&] { return refreshed.has_value(); }));
    EXPECT_TRUE(*refreshed);
    ::EndlessData& day = *EndlessMgr::endlessData();
    EXPECT_EQ(day.maxScoreDt, "2027-01-27");
    EXPECT_EQ(day.streetId, 1);
    // A run's best, uploaded by the end screen; two rivals, one above and one below.
    day.maxScore = 1500;
    day.maxScoreTime = static_cast<int32_t>(day0);
    bool uploaded = false;
    EndlessMgr::SubmitRankScore([&] { uploaded = true; });
    ASSERT_TRUE(world.Until([&] { return uploaded; }));
    for (auto [pid, score] : {std::pair{"7001", "2000"}, std::pair{"7002", "900"}})
        game.Call("rank_endless_set", {{"pid", pid},
                                       {"face", "1"},
                                       {"nick", pid},
                                       {"dt", "2027-01-27"},
                                       {"keyword", "endless_street1"},
                                       {"score", score}});
    std::optional<int32_t> rank;
    EndlessMgr::GetRankList([&](bool ok, std::vector<RankListItemData>* rows, RankListItemData* own) {
        ASSERT_TRUE(ok && rows && own);
        EXPECT_EQ(rows->size(), 3u) << "the rivals and the own row";
        rank = own->rank;
    });
    ASSERT_TRUE(world.Until([&] { return rank.has_value(); }));
    EXPECT_EQ(*rank, 2);
    EXPECT_EQ(day.lastRank, 2);
    ASSERT_TRUE(world.Until([&] { return rankUps.shown.size() == 1; })) << "100 -> 2 announced";
    EXPECT_EQ(rankUps.shown[0].rank, 2);
    rankUps.shown[0].onClose();

    // 2. A day later: the day is filed and its rank reward (rank 2) granted behind its pop-up.
    FixClock(day0 + 86400);
    const int64_t money = PlayerDataMgr::Money();
    const int32_t asks = game.CommandCount("rank_endless_get");
    refreshed.reset();
    EndlessMgr::Refresh([&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(world.Until([&] { return refreshed.has_value() && popups.endlessRewards.size() == 1; }));
    EXPECT_EQ(day.maxScoreDt, "2027-01-28");
    EXPECT_EQ(day.maxScore, 0);
    EXPECT_GT(game.CommandCount("rank_endless_get"), asks);
    EXPECT_EQ(popups.endlessRewards[0].row.rank, 2);
    EXPECT_GT(PlayerDataMgr::Money(), money);
    ASSERT_TRUE(day.rewardBox);
    EXPECT_TRUE(day.rewardBox->empty());
    popups.endlessRewards[0].onClose();

    // 3. The season refresh opens the bundled season; two endless entries finish its task
    //    twice (20 each), the score reaches the box at 30; the day loop's task of its second
    //    group (days 4 to 7) finishes once.
    SeasonDataMgr::Refresh();
    ASSERT_TRUE(world.Until([] { return SeasonDataMgr::SeasonInited; }));
    SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(1);
    ASSERT_NE(season, nullptr);
    const int32_t sets = game.CommandCount("rank_set");
    TaskTrigger::Trigger_OnEnterMission(0, EndlessMgr::ENDLESS_MISSION_ID);
    TaskTrigger::Trigger_OnEnterMission(0, EndlessMgr::ENDLESS_MISSION_ID);
    EXPECT_EQ(season->Score, 40);
    ASSERT_NE(SeasonDataMgr::GetSeasonInfo(66001), nullptr);
    EXPECT_EQ(SeasonDataMgr::GetSeasonInfo(66001)->Score, 50);
    ASSERT_TRUE(world.Until([&] { return game.CommandCount("rank_set") == sets + 3; }));
    const int64_t gold = PlayerDataMgr::Gold();
    SeasonDataMgr::OnEnterMainView();
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 300);
    ASSERT_TRUE(world.Until([&] { return popups.seasonRewards.size() == 1; }));
    EXPECT_EQ(popups.seasonRewards[0].seasonId, 1);
    EXPECT_EQ(itemLists.calls, 1) << "its item list queued behind it";
    popups.seasonRewards[0].onClose();

    // 4. Past the ends both seasons are over; the server ranks the player first in each;
    //    each rank reward is granted once (100 and 200), behind its pop-up.
    FixClock(season->End + 60);
    const int64_t moneyBefore = PlayerDataMgr::Money();
    SeasonDataMgr::Refresh();
    ASSERT_TRUE(
        world.Until([&] { return popups.seasonRanks.size() == 1 && PlayerDataMgr::Money() == moneyBefore + 300; }));
    EXPECT_TRUE(SeasonDataMgr::SeasonData()->Over.empty());
    EXPECT_EQ(popups.seasonRanks[0].rank, 1);
    SeasonDataMgr::OnEnterMainView();
    world.Until([] { return false; }, 300);
    EXPECT_EQ(PlayerDataMgr::Money(), moneyBefore + 300) << "granted once";
    const std::vector<int32_t>& fin = SeasonDataMgr::SeasonData()->Fin;
    EXPECT_EQ(std::count(fin.begin(), fin.end(), 1), 1) << "the once-only season never opens again";

    SeasonDataMgr::ResetForTesting();
    engine::WallClock::Reset();
    Net::Reset();
}

// ---- The endless run in the booted game ----

class EndlessRunAcceptance : public HeadlessCity {
protected:
    void SetUp() override {
        // Noon of the 27th in the server's zone, as the day half sees it.
        day0 = TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(2027, 1, 27, 12));
        FixClock(day0);
        EndlessMgr::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        UIEndlessEnd::Opened.clear();
        PrepareData("endless-run-device");
        Start();
    }
    void TearDown() override {
        HeadlessCity::TearDown();
        Net::Reset();
        engine::WallClock::Reset();
    }

    // Frames until done, bounded by the wall clock: answers over HTTP and loads may take
    // many frames on a loaded machine.
    bool WaitFor(const std::function<bool()>& done, int wallSeconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    static EndlessMgr* Endless() {
        Mission* mission = Mission::ActiveMission();
        return mission && mission->MissionDeploy() && mission->MissionDeploy()->id == EndlessMgr::ENDLESS_MISSION_ID
                   ? mission->EndlessMgr()
                   : nullptr;
    }
    // The stage's wave has really started: its round's scenery is in place.
    static bool StageStarted(int32_t stage) {
        EndlessMgr* endless = Endless();
        MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
        MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
        return endless && wave && wave->bStarted && endless->currentEndlessWave.stageId == stage &&
               wave->WaveId == endless->currentEndlessWave.waveId && !UiLoadingView::IsShowing();
    }
    // The wave's script reaches its next-wave event.
    static void EndWave() {
        MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
        ASSERT_NE(wave, nullptr);
        std::vector<MissionStarNextWave*> next = wave->GetGameObject()->GetComponentsInChildren<MissionStarNextWave>(
            true);
        ASSERT_FALSE(next.empty()) << "wave " << wave->WaveId << " has no next-wave event";
        next[0]->DoEvent();
    }
    MonsterBase* Spawn(int32_t row) {
        MonsterBase* made = nullptr;
        MonsterFactory::CreateMonster(row, ::TeamType::Monster, 10, MonsterIntensity::Normal, {0, 0, 6}, nullptr, false,
                                      [&made](MonsterBase* m) { made = m; });
        RunUntil([&] { return made != nullptr; }, 120);
        return made;
    }
    static void KillByHero(MonsterBase* unit) {
        Creature* hero = GamePlayer::ActiveCharacter();
        DamageParam* hit = DamageParamPool::Create(1, 1'000'000'000, hero);
        ASSERT_NE(hit, nullptr);
        hit->DamageType = EDamageType::Bullet;
        unit->Hit(hero, 0, hero->Center(), hit, EDamageType::Bullet);
    }
    static size_t Count(const engine::LogCapture& log, const std::string& prefix) {
        size_t n = 0;
        for (const engine::LogMessage& m : log.Messages()) n += m.text.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    static std::string SceneName(const EndlessRoundDeploy* round) {
        std::string name = round->ScenePath.substr(round->ScenePath.rfind('/') + 1);
        name.resize(name.rfind('.'));
        return name;
    }
    // The round scene loaded beside the mission's, with its path graph the only one.
    static void ExpectScenery(const EndlessRoundDeploy* round) {
        ASSERT_NE(round, nullptr);
        const std::string name = SceneName(round);
        EXPECT_NE(engine::Scenes::ByName("Endless1"), nullptr) << "the mission's scene stays";
        engine::Scene* scene = engine::Scenes::ByName(name);
        ASSERT_TRUE(scene && scene->IsLoaded()) << name;
        EXPECT_EQ(engine::Scenes::Active(), scene) << name;
        for (engine::GameObject* root : scene->Roots()) EXPECT_NE(root->Name(), "RegionRoot") << name;
        const std::vector<engine::NavGraph*> graphs = engine::GameObject::FindObjectsOfType<engine::NavGraph>(true);
        ASSERT_EQ(graphs.size(), 1u) << name;
        EXPECT_NE(graphs[0]->GetGameObject()->Name().find(name), std::string::npos)
            << graphs[0]->GetGameObject()->Name();
    }

    int64_t day0 = 0;
    SeasonPopupCalls popups;
    RankChangedCalls rankUps;
};

TEST_F(EndlessRunAcceptance, FromTheLoadoutThroughSixStagesToTheEndAndTheNextDaysClaim) {
    ASSERT_TRUE(WaitFor(InCity, 120));
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    RunFor(1.5f);
    // From here the game talks to the local game server over HTTP.
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    server.Serve(http);
    LocalGameServer::UninstallResponder();
    Net::Init(http.Url("/api"));
    // The package's address table, aimed at the test's server: the time sync asks it.
    const std::string httpTab = "id\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" + http.Url("/config") +
                                "?channel={0}&platform={1}\t" + http.Url("/log") + "\t" + http.Url("/upload") + "\r\n";
    EndlessPatch addresses("ResourcesDatabase.GetResourceText", [&httpTab](hp::Call& call) {
        if (call.Arg<std::string>(0).ends_with("system/http.tab")) call.SetResult(std::string(httpTab));
        else call.Body();
    });
    HttpConfig::ResetForTests();
    Platform::ForceOnline = true;
    {
        std::optional<bool> ready;
        HttpConfig::Instance()->InitHttpConfig([&](bool ok) { ready = ok; });
        ASSERT_TRUE(WaitFor([&] { return ready.has_value() && TimeUtility::FirstSynced; }));
        ASSERT_TRUE(*ready);
    }

    // The endless entry refreshes: the day is drawn (a new player: street 1, its hero).
    UiEndlessView::Show(nullptr);
    ::EndlessData& day = *EndlessMgr::endlessData();
    ASSERT_TRUE(WaitFor([&] { return day.maxScoreDt == "2027-01-27"; }))
        << day.maxScoreDt << " last refresh " << day.lastDayRefresh << " now " << TimeUtility::ServerTimeStamp();
    EXPECT_EQ(day.streetId, 1);
    EXPECT_EQ(day.heroID, TableMgr::GetDeploy<StreetListDeploy>(1)->heroId);
    EXPECT_EQ(TableMgr::GetDeploy<ItemDeploy>(day.gunId)->StreetId, 1) << "the lucky gun is one of the street's";
    PlayerDataMgr::Data()->RoleId = day.heroID;

    // The loadout of the endless street mission enters mission 1000; stage 1 starts on the
    // first round's wall scene.
    engine::LogCapture log(true);
    struct LoadingViews {
        int shown = 0;
    } loading;
    EndlessPatch views("EndlessMgr.ShowLoading", [&loading](hp::Call& call) {
        ++loading.shown;
        call.Body();
    });
    UIBeforeFight::EnterFight(day.streetId, EndlessMgr::ENDLESS_STREET_MISSION_ID, EndlessMgr::ENDLESS_MISSION_ID,
                              nullptr);
    UIBeforeFight* loadout = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        std::vector<UIBeforeFight*> open = engine::GameObject::FindObjectsOfType<UIBeforeFight>(false);
        loadout = open.empty() ? nullptr : open.back();
        return loadout && loadout->InOpen && loadout->Bind() && loadout->Bind()->Fight;
    }));
    loadout->Bind()->Fight->onClick.Invoke();
    ASSERT_TRUE(WaitFor([] { return StageStarted(1) && GamePlayer::ActiveCharacter(); }))
        << "the endless run never started its first stage";
    EXPECT_EQ(MissionDataMgr::Data().LastStreetMissionId, EndlessMgr::ENDLESS_STREET_MISSION_ID);
    const std::vector<int32_t> rounds = MissionDataMgr::Data().RoundList.value_or(std::vector<int32_t>{});
    ASSERT_EQ(rounds.size(), 2u) << "the two bundled rounds, in the day's order";
    EXPECT_EQ(rounds, EndlessMgr::GetRoundList()) << "the mission record keeps the day's order";
    const EndlessAddonDeploy* first = EndlessMgr::GetAddonDeploy();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->firstShow, 1) << "the first block of a first entry";

    // Stages 1 to 6 by scripted wave ends: a wall scene loads at stage 1 and whenever the
    // round changes, behind the loading view after the first.
    const EndlessRoundDeploy* shownRound = nullptr;
    size_t expectedLoads = 0;
    for (int32_t stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        if (stage > 1) {
            EndWave();
            ASSERT_TRUE(WaitFor([stage] { return StageStarted(stage); })) << "never started";
        }
        const EndlessWave& wave = Endless()->currentEndlessWave;
        const EndlessWave mapped = Endless()->GetEndlessWave(stage);
        EXPECT_EQ(wave.deploy, mapped.deploy);
        EXPECT_EQ(wave.waveId, mapped.waveId);
        if (wave.deploy != shownRound) {
            ++expectedLoads;
            // The previous round's scene goes (its unloading is not awaited).
            if (shownRound)
                EXPECT_TRUE(WaitFor([name = SceneName(shownRound)] { return !engine::Scenes::ByName(name); }, 10));
        }
        shownRound = wave.deploy;
        EXPECT_EQ(Count(log, "load wall "), expectedLoads);
        EXPECT_EQ(loading.shown, static_cast<int>(expectedLoads) - 1);
        ExpectScenery(wave.deploy);
        ASSERT_NE(GamePlayer::ActiveCharacter(), nullptr) << "the hero fell before the run's end";
    }
    EXPECT_EQ(expectedLoads, 3u) << "rounds of 3 and 2 nodes: a change at stage 1, inside 2 to 5 and at 6";
    // Block 2 drew its own add-on at its wave start, after its scene load emptied the cache.
    EXPECT_TRUE(log.Contains("endlessAddon stage:6 addon:"));
    ASSERT_NE(EndlessMgr::GetAddonDeploy(), nullptr);

    // Scripted kills score: hit points times the lucky factors of street mission 101.
    const EndlessCfgDeploy* cfg = TableMgr::GetDeploy<EndlessCfgDeploy>(1);
    ASSERT_NE(cfg, nullptr);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    ASSERT_NE(hero, nullptr);
    const Gun* gun = hero->GunMgr() ? hero->GunMgr()->GetMasterGun() : nullptr;
    const float gunFactor = gun && gun->Deploy &&
                                    ItemDeploy::GetDropItemIdByTableId(EItemType::Gun, gun->Deploy->id) == day.gunId
                                ? cfg->luckyGunFactor
                                : 1.0f;
    const float heroFactor = hero->Deploy() && hero->Deploy()->id == day.heroID ? cfg->luckyHeroFactor : 1.0f;
    EXPECT_EQ(heroFactor, cfg->luckyHeroFactor) << "the day's hero plays";
    const int64_t before = EndlessMgr::Score;
    int64_t expected = before;
    for (int i = 0; i < 2; ++i) {
        MonsterBase* unit = Spawn(1);
        ASSERT_NE(unit, nullptr);
        const float p = static_cast<float>(unit->AttrMgr()->GetFullHp()) * cfg->scoreFactor * gunFactor * heroFactor;
        expected += std::max<int64_t>(1, static_cast<int64_t>(p));
        KillByHero(unit);
    }
    EXPECT_EQ(EndlessMgr::Score, expected);
    EXPECT_GT(EndlessMgr::Score, before);
    EXPECT_EQ(day.maxScore, EndlessMgr::Score);

    // The hero's game over ends the run: its rewards, the end screen, back to the city.
    const int64_t gold = PlayerDataMgr::Gold(), money = PlayerDataMgr::Money();
    hero->HitMgr()->DirectDie(EDamageType::DirectDie, true);
    ASSERT_TRUE(WaitFor([] {
        if (UiMissionDead* dead = XUI_Manager::GetInstance<UiMissionDead>()) dead->OnClickBg();
        return !UIEndlessEnd::Opened.empty();
    })) << "the game over never ended the run";
    const UIEndlessEnd::Shown& end = UIEndlessEnd::Opened[0];
    EXPECT_EQ(end.stage, 6);
    EXPECT_TRUE(end.newRecord);
    // Row 0's money once; the id-1 row's gold at stage 5, its interval.
    ASSERT_EQ(end.items.size(), 2u);
    EXPECT_EQ(end.items[0].ItemId, 2);
    EXPECT_EQ(end.items[0].ItemCount, 5);
    EXPECT_EQ(end.items[1].ItemId, 1);
    EXPECT_EQ(end.items[1].ItemCount, 100);
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 100);
    EXPECT_EQ(PlayerDataMgr::Money(), money + 5);
    EXPECT_EQ(day.lastMaxScore, EndlessMgr::Score);
    // The end screen uploads the day's best; a rival beats it on the server.
    bool uploaded = false;
    EndlessMgr::SubmitRankScore([&] { uploaded = true; });
    ASSERT_TRUE(WaitFor([&] { return uploaded; }));
    server.Call("rank_endless_set", {{"pid", "7001"},
                                     {"face", "1"},
                                     {"nick", "7001"},
                                     {"dt", "2027-01-27"},
                                     {"keyword", "endless_street1"},
                                     {"score", std::to_string(day.maxScore + 1000)}});
    {
        hp::ScopedPatch endlessShow("UiEndlessView.Show", [](hp::Call& call) { call.Body(); });
        end.onClose(0);
        ASSERT_TRUE(WaitFor([] { return InCity() && !Mission::ActiveMission(); })) << "never back in the city";
        EXPECT_EQ(endlessShow.calls, 1) << "back on the endless screen";
    }

    // A day later the entry's refresh files the day, asks for that day's list and grants
    // rank 2's reward behind its pop-up.
    RunFor(1.0f);
    const int64_t filedScore = day.maxScore;
    FixClock(day0 + 86400);
    const int64_t moneyBefore = PlayerDataMgr::Money();
    const int32_t asks = server.CommandCount("rank_endless_get");
    UiEndlessView::Show(nullptr);
    ASSERT_TRUE(WaitFor([this] {
        // The rank-up pop-ups the entry's list fetches announce are dismissed as they come.
        for (const RankChangedCalls::Shown& up : rankUps.shown) up.onClose();
        return popups.endlessRewards.size() == 1;
    }));
    EXPECT_EQ(day.maxScoreDt, "2027-01-28");
    EXPECT_EQ(day.maxScore, 0);
    EXPECT_GT(server.CommandCount("rank_endless_get"), asks);
    EXPECT_EQ(popups.endlessRewards[0].row.rank, 2);
    EXPECT_EQ(popups.endlessRewards[0].row.score, filedScore);
    EXPECT_EQ(PlayerDataMgr::Money(), moneyBefore + 50);
    ASSERT_TRUE(day.rewardBox);
    EXPECT_TRUE(day.rewardBox->empty());
    popups.endlessRewards[0].onClose();
}

}  // namespace
