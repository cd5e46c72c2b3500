// From a mission's result to rewards that survive a restart, in two child processes on one
// fresh data folder, against the local game server (over HTTP, kept by the parent test):
//   1. Setup: the device logs in and gets code 2 (a new account). Task conditions are made
//      from bundled task rows: gold added, a gun composed, mission 1 passed, and the street
//      task of street mission 1 (the mission makes it when it starts).
//   2. Mission: street mission 1 is entered through the scene flow, in the bundled scene on
//      the controlled clock. Between waves the lucky steps run as the lucky-story chain calls
//      them: the wheel, under automatic choices and seeded to stop on the diamond slot,
//      grants diamonds through its dialog; a trial gun goes to the temporary slot.
//   3. End: every wave passed; the mission's result grants the normal and first-pass
//      rewards ("OnMissionFinished"), whose full debris set becomes a second gun; the
//      banner, the result screen, its ad doubling, the close and the city follow; the save
//      ticks write and the process quits through the game world's quit.
//   4. Restart: a second process on the same folder reads the records back (balances, both
//      guns, mission 1's counters and its street task's progress) and uploads the save;
//      the server's stored copy holds the same.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/ChildProcess.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Format.h"
#include "engine/text/Hash.h"
#include "engine/text/Paths.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/PathUtility.h"
#include "game/config/G.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/config/TaskPoolDeploy.h"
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
#include "game/modes/StreetDataMgr.h"
#include "game/modes/StreetTask.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/platform/AdMgr.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/panels/UILuckyZhuanPan.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UITryWeapon.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kDevice = "rewards-restart-device";
constexpr int32_t kStarterGun = 10001, kSetGun = 10002, kRewardGun = 10003;
constexpr int32_t kMission = 1, kStreetMission = 1;
// The bundled task rows the conditions are made from: gold added, a gun composed, mission 1
// passed.
constexpr int32_t kGoldTask = 9250, kComposeTask = 9251, kPassTask = 9252;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void Say(const std::string& line) {
    const std::string out = line + "\n";
    if (::write(1, out.data(), out.size()) < 0) std::abort();
}

// The device's records in the shared folder, and the server's API address.
void UseDevice(const std::string& persistent) {
    engine::Paths::SetPersistentPath(persistent);
    PathUtility::Init();
    LocalStorage::ResetForTesting();
    engine::Platform::StandIns().device.facts.deviceId = kDevice;
    Net::Reset();
    Net::Init(Env("REWARDS_API"));
}

size_t Pieces(int32_t itemId) {
    size_t n = 0;
    for (const auto& s : EquipDataMgr::Data()->BagEquipData)
        if (s->ItemData && s->ItemData->ItemId == itemId) ++n;
    return n;
}

int64_t GoldIn(const std::vector<ItemIconData>& list) {
    int64_t gold = 0;
    for (const ItemIconData& r : list) gold += r.ItemId == 1 ? r.ItemCount : 0;
    return gold;
}

// The figures both runs and the server's copy are held against.
Json Figures() {
    const MissionSaveData& m = *PlayerDataMgr::GetMissionSaveData(kMission);
    return {{"pid", PlayerDataMgr::Pid()},
            {"gold", PlayerDataMgr::Gold()},
            {"money", PlayerDataMgr::Money()},
            {"guns",
             {{std::to_string(kStarterGun), Pieces(kStarterGun)},
              {std::to_string(kSetGun), Pieces(kSetGun)},
              {std::to_string(kRewardGun), Pieces(kRewardGun)}}},
            {"enters", m.EnterCount},
            {"battles", m.BattleCount},
            {"fails", m.FailCount},
            {"waves", m.WaveCount},
            {"taskProgress", m.TaskProgress}};
}

// ---- Run 1: login, the mission with its lucky steps, the end screens, the quit ----

class MissionResultRewardsRun : public MissionEndResultResume {
protected:
    // The wheel's reports to the endless mode, counted and kept.
    EndlessPatch zhuanpan{"EndlessMgr.OnZhuanpan", [](hp::Call& call) { call.Body(); }};
    void SetUp() override {
        MissionEndResultResume::SetUp();
        AdAnswers::Reset();
        battlelog::Record();
    }
    void TearDown() override {
        AutoSelect(false);
        AdAnswers::Reset();
        MissionEndResultResume::TearDown();
    }
    static void AutoSelect(bool on) { MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = on; }
    // The ad stand-in's answer to the open ad.
    static bool AnswerAd(bool watched) { return AdAnswers::FinishAd(watched); }

    // Frames a little apart in real time while a web answer is due.
    bool WaitForServer(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The slot of the diamond prize (-1: none) among the wheel's slots.
    static int32_t DiamondSlot(int32_t& slots) {
        int32_t found = -1;
        slots = 0;
        for (LuckyZhuanPanDeploy* row : TableMgr::GetTable<LuckyZhuanPanDeploy>()) {
            if (found < 0 && row->Key == LuckyZhuanPanDeploy::ELuckyZhuanPanKey::Money &&
                row->Icon == "icon_zp_diamond")
                found = slots;
            ++slots;
        }
        return found;
    }
    // A seed whose first slot draw lands on the slot.
    static int32_t SeedStoppingOn(int32_t slot, int32_t slots) {
        const engine::Xoshiro128::State kept = engine::Random::GetState();
        int32_t seed = 1;
        for (; seed < 1000; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, slots) == slot) break;
        }
        engine::Random::SetState(kept);
        return seed;
    }
};

TEST_F(MissionResultRewardsRun, DISABLED_PlayAndQuit) {
    const std::string persistent = Env("REWARDS_PERSISTENT");
    ASSERT_FALSE(persistent.empty()) << "run by MissionResultRewards.SurviveARestart";

    // ---- 1. Setup: a fresh folder, a new account, the task conditions ----
    UseDevice(persistent);
    PlayerDataMgr::ResetForTesting();
    EquipDataMgr::ResetForTesting();
    MailDataMgr::ResetForTesting();
    MissionDataMgr::ResetForTesting();
    SaveDataMgr::PreloadGameData();
    ASSERT_EQ(PlayerDataMgr::Data(), nullptr) << "the folder is fresh";
    engine::LogCapture log(true);
    std::optional<bool> login;
    SaveDataMgr::Login(ApplicationUtility::GetDeviceId(), [&](bool ok) { login = ok; });
    ASSERT_TRUE(WaitForServer([&] { return login.has_value(); })) << "no answer to the login";
    ASSERT_TRUE(*login);
    EXPECT_TRUE(log.Contains("net login code=2")) << "a new account";
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Data()->Name, kDevice);
    EXPECT_EQ(Pieces(kStarterGun), 1u);
    EXPECT_EQ(Pieces(kSetGun) + Pieces(kRewardGun), 0u);
    const int64_t startGold = PlayerDataMgr::Gold();
    const int64_t startMoney = PlayerDataMgr::Money();
    // A new profile's hero id has no row in the bundled heroes: street 1's hero plays.
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(1);
    ASSERT_TRUE(street && TableMgr::GetDeploy<RoleDeploy>(street->heroId));
    PlayerDataMgr::Data()->RoleId = street->heroId;
    GuideMgr::guideData().storyStep = 1;  // the first-game story would hold the way back to the city

    std::vector<std::unique_ptr<StreetTask>> tasks;
    for (int32_t id : {kGoldTask, kComposeTask, kPassTask}) {
        tasks.push_back(StreetDataMgr::CreateStreetTask(id));
        ASSERT_TRUE(tasks.back() && tasks.back()->Condition()) << "task row " << id;
        EXPECT_FALSE(tasks.back()->Finished()) << "task row " << id;
    }

    // ---- 2. The mission and its lucky steps ----
    heroKills = true;  // the street task counts the hero's kills
    ASSERT_TRUE(EnterMission(1, kStreetMission, kMission));
    Mission* mission = Mission::ActiveMission();
    ASSERT_TRUE(MissionDataMgr::StreetTask) << "street mission 1's task";
    const StreetMissionDeploy* streetRow = TableMgr::GetDeploy<StreetMissionDeploy>(kStreetMission);
    ASSERT_TRUE(streetRow);
    EXPECT_EQ(MissionDataMgr::StreetTask->TotalProgress,
              TableMgr::GetDeploy<StreetTaskPoolDeploy>(streetRow->taskId)->TotalProgress);
    ASSERT_TRUE(PlayUntil([] { return MissionWaveMgr::WaveMgr()->StartedWave == 2; })) << "wave 2 never started";

    // The wheel stops on diamonds, granted through the dialog.
    killing = false;
    int32_t slots = 0;
    const int32_t slot = DiamondSlot(slots);
    ASSERT_GE(slot, 0);
    const int32_t seed = SeedStoppingOn(slot, slots);
    NotedCall seeded{"UILuckyZhuanPan.OnSure", [seed](hp::Call&) { engine::Random::InitState(seed); }};
    AutoSelect(true);
    int steps = 0;
    std::vector<std::pair<std::string, int>> dialogs;  // text, steps done when it opened
    NotedCall dialog{"UIDialog.ShowSingle",
                     [&](hp::Call& call) { dialogs.emplace_back(call.Arg<std::string>(0), steps); }};
    UILuckyZhuanPan::ShowInfo([&] { ++steps; });
    ASSERT_TRUE(PlayUntil([&] { return steps == 1; }, 30 * 10)) << "the wheel's chain never went on";
    UILuckyZhuanPan* wheel = XUI_Manager::GetInstance<UILuckyZhuanPan>();
    ASSERT_TRUE(wheel);
    ASSERT_EQ(wheel->ChosenIndex(), slot);
    const int64_t prize = wheel->Rewards()[static_cast<size_t>(slot)].GiveGold;
    EXPECT_GT(prize, 0);
    EXPECT_EQ(PlayerDataMgr::Money(), startMoney + prize);
    ASSERT_EQ(dialogs.size(), 1u) << "the diamonds' dialog";
    EXPECT_EQ(dialogs[0].first, engine::Format(G::R("获得钻石{0}"), prize));
    EXPECT_EQ(dialogs[0].second, 0) << "the dialog holds the chain until its button";
    EXPECT_EQ(zhuanpan.calls, 1) << "reported";

    // A trial gun goes to the temporary slot.
    UITryWeapon::ShowInfo([&] { ++steps; });
    ASSERT_TRUE(PlayUntil([&] { return steps == 2; }, 30 * 10)) << "the trial gun's step never ended";
    ASSERT_EQ(battlelog::PickEvents().size(), 1u);
    const int32_t trial = battlelog::PickEvents()[0].id;
    bool onTheRow = false;  // one of mission 1's trial guns
    for (LuckyTryWeaponDeploy* row : TableMgr::GetTable<LuckyTryWeaponDeploy>())
        if (row && row->Mission == 1)
            for (const std::vector<int32_t>& gun : row->GunItemId) onTheRow = onTheRow || gun[0] == trial;
    EXPECT_TRUE(onTheRow) << trial;
    Character* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    ASSERT_TRUE(hero && hero->EquipsData);
    const auto& worn = hero->EquipsData->LoadedEquips;
    auto temporary = worn.find(EEquipSlot::WeaponTemporary);
    ASSERT_NE(temporary, worn.end());
    ASSERT_TRUE(temporary->second);
    EXPECT_EQ(temporary->second->ItemId, trial);
    EXPECT_EQ(Pieces(trial), 0u) << "a trial gun is lent, not owned";
    AutoSelect(false);
    Tick(5);
    EXPECT_TRUE((GamePause::_stateFrom & EPauseFrom::Lucky) == EPauseFrom::None)
        << "no lucky panel left the game paused";

    // ---- 3. Every wave passed, the result, the ad doubling and the city ----
    killing = true;
    ASSERT_TRUE(PlayUntil([&] { return !mission->SucceededAt.empty(); })) << "the mission was never won";
    // Only a street mission after the first offers the result's ad.
    MissionDataMgr::Data().LastStreetMissionId = 2;
    ASSERT_TRUE(PlayUntil([this] { return !results.empty(); }, 300));
    EXPECT_GE(winShownAt, 0) << "the banner came";
    EXPECT_LE(winShownAt, resultShownAt) << "the banner, then the result";
    const Mission::MissionEndData won = results.back();
    EXPECT_TRUE(won.PassedAll);
    EXPECT_TRUE(won.FirstPass);
    // The first-pass rewards: gold, a gun and a full debris set, which arrived as its gun.
    ASSERT_EQ(won.FirstRewards.size(), 3u);
    EXPECT_EQ(won.FirstRewards[1].ItemId, kRewardGun);
    ASSERT_TRUE(won.FirstRewards[1].SlotInfo);
    EXPECT_EQ(won.FirstRewards[2].ItemId, kSetGun) << "the debris set composed on arrival";
    ASSERT_TRUE(won.FirstRewards[2].SlotInfo);
    EXPECT_EQ(Pieces(kRewardGun), 1u);
    EXPECT_EQ(Pieces(kSetGun), 1u);
    const int64_t gold = GoldIn(won.NormalRewards) + GoldIn(won.FirstRewards);
    EXPECT_EQ(PlayerDataMgr::Gold(), startGold + gold);

    ASSERT_TRUE(StepUntil([] { return LastView<UIMissionEnd>() && LastView<UIMissionEnd>()->AnimDone(); }, 30 * 20));
    UIMissionEnd* end = LastView<UIMissionEnd>();
    end->Bind()->BtnAd->onClick.Invoke();
    ASSERT_TRUE(AnswerAd(true));
    const float until = engine::Time::UnscaledTime() + 1.2f;
    while (engine::Time::UnscaledTime() < until) Tick();
    EXPECT_EQ(PlayerDataMgr::Gold(), startGold + 2 * gold) << "the mission's gold granted once more";
    EXPECT_EQ(Pieces(kRewardGun), 2u) << "the ad doubles the gun too";
    EXPECT_EQ(Pieces(kSetGun), 2u);
    end->Bind()->BtnBack->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return Mission::ActiveMission() == nullptr && GameScene::ActiveScene(); }, 900))
        << "back in the main city";
    Tick(40);
    EXPECT_EQ(PlayerDataMgr::Money(), startMoney + prize) << "the wheel's diamonds are not doubled";

    // Every task condition finished its task; the street task's progress (the hero's kills)
    // is kept at its total.
    int finished = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_TRUE(tasks[i]->Finished()) << "task " << i;
        finished += tasks[i]->Finished();
    }
    const MissionSaveData& counters = *PlayerDataMgr::GetMissionSaveData(kMission);
    const int64_t streetTotal = TableMgr::GetDeploy<StreetTaskPoolDeploy>(streetRow->taskId)->TotalProgress;
    EXPECT_EQ(counters.TaskProgress, streetTotal);
    finished += counters.TaskProgress >= streetTotal;
    // Street mission 1's counter slot is mission 1's own entry: the pass counts on it twice.
    ASSERT_EQ(streetRow->MissionDataIndex, kMission);
    EXPECT_EQ(counters.BattleCount, 2);
    EXPECT_EQ(counters.WaveCount, TableMgr::GetDeploy<MissionDeploy>(kMission)->WaveCount);
    EXPECT_EQ(counters.FailCount, 0);
    EXPECT_GE(counters.EnterCount, 1);

    // The save ticks write everything (the city runs unpaused), then the quit.
    EXPECT_EQ(static_cast<int32_t>(GamePause::_stateFrom), 0) << "nothing left paused";
    const float saved = engine::Time::GameTime() + 1.5f;
    while (engine::Time::GameTime() < saved) Tick();
    EXPECT_FALSE(PlayerDataMgr::NeedSave());
    EXPECT_FALSE(EquipDataMgr::NeedSave());
    GameWorld::OnApplicationQuit();
    ASSERT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));
    ASSERT_TRUE(LocalStorage::Contains(EquipDataMgr::Key));
    ASSERT_FALSE(::testing::Test::HasFailure());
    Json figures = Figures();
    figures["tasksFinished"] = finished;
    Say("RUN1 " + figures.dump());
}

// ---- Run 2: the restart reads the records back and uploads them ----

TEST(MissionResultRewardsRestart, DISABLED_ReadAndUpload) {
    const std::string persistent = Env("REWARDS_PERSISTENT");
    const std::string expectedText = Env("REWARDS_FIGURES");
    ASSERT_FALSE(persistent.empty() || expectedText.empty()) << "run by MissionResultRewards.SurviveARestart";
    const Json expected = Json::parse(expectedText);
    TableSource::SetReader(TableSource::Folder("content"));
    engine::Engine engine(engine::EngineOptions{.fast = true});
    UseDevice(persistent);
    SaveDataMgr::PreloadGameData();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    const Json read = Figures();
    EXPECT_EQ(read, expected);
    for (int32_t gun : {kStarterGun, kSetGun, kRewardGun}) EXPECT_GE(Pieces(gun), 1u) << gun;
    EXPECT_FALSE(EquipDataMgr::Data()->EquipData.Find(EEquipSlot::WeaponTemporary)) << "the trial gun stayed behind";

    // The start screen with a save uploads it.
    const Json records = {{"playerData", Json::parse(PlayerDataMgr::Data()->ToJson())},
                          {"equipData", Json::parse(EquipDataMgr::Data()->ToJson())},
                          {"mailData", Json::parse(MailDataMgr::Data()->ToJson())}};
    std::optional<bool> uploaded;
    SaveDataMgr::Upload([&](bool ok) { uploaded = ok; });
    for (int i = 0; i < 3000 && !uploaded; ++i) {
        engine.Step();
        SaveDataMgr::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(uploaded.has_value()) << "no answer to the upload";
    EXPECT_TRUE(*uploaded);
    ASSERT_FALSE(::testing::Test::HasFailure());
    Say("RECORDS " + records.dump());
    Say("uploaded");
}

// ---- The parent: the server and the two runs ----

struct ChildRun {
    std::vector<std::string> lines;
    int status = 0;
};

ChildRun RunChild(const std::string& filter) {
    engine::testing::ChildProcess child(
        {engine::testing::ChildProcess::SelfPath(), "--gtest_filter=" + filter, "--gtest_also_run_disabled_tests"});
    ChildRun run;
    EXPECT_TRUE(child.Started());
    run.lines = child.ReadAll();
    run.status = child.Wait();
    return run;
}

std::optional<Json> Tagged(const ChildRun& run, const std::string& tag) {
    for (const std::string& line : run.lines)
        if (line.rfind(tag + " ", 0) == 0) return Json::parse(line.substr(tag.size() + 1));
    return std::nullopt;
}

void Print(const char* name, const ChildRun& run) {
    for (const std::string& line : run.lines) std::printf("  %s | %s\n", name, line.c_str());
}

TEST(MissionResultRewards, SurviveARestart) {
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    LocalGameServer game;
    game.Serve(http);
    const std::string persistent = engine::testing::TempDir().string() + "/device";
    setenv("REWARDS_PERSISTENT", persistent.c_str(), 1);
    setenv("REWARDS_API", http.Url("/api").c_str(), 1);

    // Run 1: login, mission, end screens, quit.
    const ChildRun first = RunChild("MissionResultRewardsRun.DISABLED_PlayAndQuit");
    const std::optional<Json> figures = Tagged(first, "RUN1");
    if (first.status != 0 || !figures) Print("run 1", first);
    ASSERT_EQ(first.status, 0) << "run 1 failed (its output is above)";
    ASSERT_TRUE(figures);
    EXPECT_EQ((*figures)["tasksFinished"], 4) << "run 1 saw every task condition finish its task";
    ASSERT_EQ(game.Accounts().size(), 1u) << "one new account";
    EXPECT_EQ(game.Accounts()[0].pid, (*figures)["pid"].get<int64_t>());
    EXPECT_TRUE(game.Accounts()[0].save.empty()) << "nothing uploaded yet";

    // Run 2: the restart on the same folder.
    Json expected = *figures;
    expected.erase("tasksFinished");
    setenv("REWARDS_FIGURES", expected.dump().c_str(), 1);
    const ChildRun second = RunChild("MissionResultRewardsRestart.DISABLED_ReadAndUpload");
    const std::optional<Json> records = Tagged(second, "RECORDS");
    if (second.status != 0 || !records) Print("run 2", second);
    ASSERT_EQ(second.status, 0) << "the restart failed (its output is above)";
    ASSERT_TRUE(records);

    // The server's stored save holds the same.
    const LocalGameServer::Account account = game.Accounts().at(0);
    ASSERT_FALSE(account.save.empty());
    EXPECT_EQ(account.sign, engine::Md5Hex(account.save + SaveDataMgr::SignSalt));
    std::string why;
    std::unique_ptr<SaveDataMgr::ServerData> saved = SaveDataMgr::ServerData::FromJson(account.save, &why);
    ASSERT_TRUE(saved) << why;
    EXPECT_EQ(saved->playerData->Gold, expected["gold"].get<int64_t>());
    EXPECT_EQ(saved->playerData->Money, expected["money"].get<int64_t>());
    const MissionSaveData* counters = saved->playerData->MissionDatas.Find(kMission);
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->BattleCount, expected["battles"].get<int32_t>());
    EXPECT_EQ(counters->WaveCount, expected["waves"].get<int32_t>());
    EXPECT_EQ(counters->TaskProgress, expected["taskProgress"].get<int64_t>());
    EXPECT_EQ(counters->EnterCount, expected["enters"].get<int32_t>());
    EXPECT_EQ(counters->FailCount, expected["fails"].get<int32_t>());
    std::map<int32_t, size_t> guns;
    for (const auto& s : saved->equipData->BagEquipData)
        if (s->ItemData) ++guns[s->ItemData->ItemId];
    for (int32_t gun : {kStarterGun, kSetGun, kRewardGun})
        EXPECT_EQ(guns[gun], expected["guns"][std::to_string(gun)].get<size_t>()) << gun;
    Json server = Json::parse(account.save);
    Json local = *records;
    for (const char* record : {"playerData", "equipData", "mailData"})
        EXPECT_EQ(local[record], server[record]) << record;
}

}  // namespace
