// Play events and task progress survive a kill and a restart, in two processes against one
// local game server whose play-event receiver refuses everything at first ("500"):
//   1. Play: tasks are made from the bundled season rows and register their conditions;
//      gold is gained and spent, enemies are killed with a blue sniper rifle and a white
//      pistol, debris is added. The matching tasks count and finish at their totals, the
//      others do not move. Every change queued its play event with the player's figures;
//      the save thread stores them in the "_logs" records while the upload fails. The
//      process is killed with SIGKILL.
//   2. Restart on the same folder with the receiver answering "ok": the upload thread
//      sends the stored events in queue order, in batches of at most 30, with their
//      original times and message ids, and the queue ends empty.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/ChildProcess.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/PathUtility.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/modes/SeasonTask.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/progress/TaskConditionBase.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"

namespace {

constexpr int kItemAdds = 40;
constexpr int kEvents = 4 + kItemAdds;  // four gold changes, forty item grants

// Polls (stepping the engine when given) until done or ms have passed.
bool Eventually(const std::function<bool()>& done, int ms, engine::Engine* engine = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (engine) engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void UseFolder(const std::string& persistent) {
    engine::Paths::SetPersistentPath(persistent);
    PathUtility::Init();
    LocalStorage::ResetForTesting();
    engine::Platform::StandIns().device.facts.deviceId = "acceptance-device";
}

// The bundled guns: a blue sniper rifle and a white pistol.
char blueSniper, whitePistol;
int32_t GunItem(const Gun* gun) {
    if (gun == reinterpret_cast<const Gun*>(&blueSniper)) return 10003;
    if (gun == reinterpret_cast<const Gun*>(&whitePistol)) return 10001;
    return 0;
}

void Say(const std::string& line) {
    const std::string out = line + "\n";
    if (::write(1, out.data(), out.size()) < 0) std::abort();
}

// ---- Phase 1, in the first child: play, store, wait to be killed ----

void PlayAndStore(const std::string& persistent, const std::string& api) {
    UseFolder(persistent);
    TableSource::SetReader(TableSource::Folder("content"));
    engine::Engine engine(engine::EngineOptions{.fast = true});
    PlayerDataMgr::CreatePlayerData(7001, "acceptance");
    PlayerDataMgr::Data()->Gold = 1000;
    FightNumberMgr::TotalAtk = 120;
    FightNumberMgr::TotalHp = 900;
    FightNumberMgr::TotalReduce = 15;
    TaskConditionBase::GunItemId = GunItem;
    Net::Init(api);

    TableT<SeasonTaskPoolDeploy> rows = SeasonTaskPoolDeploy::GetPoolTable(1);
    ASSERT_TRUE(rows);
    std::map<int32_t, std::unique_ptr<SeasonTask>> tasks;
    for (int32_t id = 1; id <= 7; ++id) {
        ASSERT_NE(rows.GetSection(id), nullptr) << id;
        tasks[id] = std::make_unique<SeasonTask>(rows.GetSection(id));
        ASSERT_NE(tasks[id]->Condition(), nullptr) << id;
        tasks[id]->EndTime = INT32_MAX;  // counting all along; no season takes the finishes
    }
    EndlessPatch finishes("SeasonDataMgr.OnTaskFinished");

    // Gold gained and spent, as every caller does it.
    ASSERT_TRUE(PlayerDataMgr::AddGold(300, "acceptance"));
    ASSERT_TRUE(PlayerDataMgr::AddGold(300, "acceptance"));
    ASSERT_TRUE(PlayerDataMgr::AddGold(-200, "acceptance"));
    ASSERT_TRUE(PlayerDataMgr::AddGold(-200, "acceptance"));
    // Kills by the hero: six with the blue sniper rifle, three with the white pistol.
    for (int i = 0; i < 6; ++i)
        TaskTrigger::Trigger_OnKill(ESceneType::Normal, reinterpret_cast<Gun*>(&blueSniper), nullptr, nullptr);
    for (int i = 0; i < 3; ++i)
        TaskTrigger::Trigger_OnKill(ESceneType::Normal, reinterpret_cast<Gun*>(&whitePistol), nullptr, nullptr);
    // Sniper debris granted one at a time, with the grant's play event.
    for (int i = 0; i < kItemAdds; ++i) {
        LogMgr::AddLog("log_item", {"item", "20003", "count", "1", "reason", "acceptance"});
        TaskTrigger::Trigger_OnAddItem(20003, 1);
    }
    engine.Step(2);

    struct Expect {
        int32_t id;
        int64_t progress;
        bool finished;
    };
    for (const Expect& e : {Expect{1, 9, false}, Expect{2, 0, false}, Expect{3, 5, true}, Expect{4, 500, true},
                            Expect{5, 300, true}, Expect{6, 10, true}, Expect{7, 6, false}}) {
        EXPECT_EQ(tasks[e.id]->GetCurProgress(), e.progress) << "task " << e.id;
        EXPECT_EQ(tasks[e.id]->Finished(), e.finished) << "task " << e.id;
    }

    // The save thread stores every event while the upload fails.
    ASSERT_TRUE(
        Eventually([] { return LogMgr::PendingCount() == 0 && LogMgr::Queue().Count() == kEvents; }, 60000, &engine));
    const std::vector<std::string> stored = LogMgr::Queue().Get(kEvents);
    ASSERT_EQ(stored.size(), static_cast<size_t>(kEvents));
    int gold = 0;
    for (const std::string& text : stored) {
        const nlohmann::json e = nlohmann::json::parse(text);
        if (e["tableName"] == "log_gold") ++gold;
        EXPECT_EQ(e["pid"], 7001);
        EXPECT_EQ(e["device"], "acceptance-device");
        EXPECT_EQ(e["ver"], engine::Platform::Info().AppVersion());
        EXPECT_EQ(e["base_value"], "dps:120|hp:900|armor:15");
        EXPECT_EQ(e["fight_value"], "");  // no hero in a battle
        Say("event " + e["msg_id"].get<std::string>() + " " + std::to_string(e["tm"].get<int64_t>()));
    }
    EXPECT_EQ(gold, 4);
    ASSERT_FALSE(::testing::Test::HasFailure());
    Say("stored " + std::to_string(stored.size()));
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));  // killed here
}

// ---- Phase 2, in the second child: restart on the same folder and upload ----

void RestartAndUpload(const std::string& persistent, const std::string& api) {
    UseFolder(persistent);
    engine::Engine engine(engine::EngineOptions{.fast = true});
    ASSERT_EQ(LogMgr::Queue().Count(), kEvents);
    Net::Init(api);
    ASSERT_TRUE(Eventually([] { return LogMgr::Queue().Count() == 0; }, 30000, &engine));
    EXPECT_TRUE(LogMgr::Queue().IndexPairs().empty());
    EXPECT_EQ(LocalStorage::Read<std::string>("_logs_index_json"), "{\"data\":[]}");
    Say("sent");
}

// With kill, the child is killed once it has said "stored" and killWhen (when given) holds,
// or 30 s after.
std::vector<std::string> RunChild(const char* phase, std::vector<std::string>* events, bool kill,
                                  const std::function<bool()>& killWhen = nullptr) {
    engine::testing::ChildProcess child({engine::testing::ChildProcess::SelfPath(),
                                         std::string("--gtest_filter=PlayEventsAcceptance.DISABLED_") + phase,
                                         "--gtest_also_run_disabled_tests"});
    EXPECT_TRUE(child.Started());
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
        std::optional<std::string> line = child.ReadLine(1000);
        if (!line) {
            if (kill) continue;
            break;
        }
        lines.push_back(*line);
        if (events && line->rfind("event ", 0) == 0) events->push_back(line->substr(6));
        if (kill && line->rfind("stored ", 0) == 0) break;
    }
    if (kill) {
        const auto latest = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (killWhen && !killWhen() && std::chrono::steady_clock::now() < latest)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        child.Kill();
        EXPECT_EQ(child.Wait(), -9);
    } else {
        for (const std::string& line : child.ReadAll()) lines.push_back(line);
        EXPECT_EQ(child.Wait(), 0);
    }
    return lines;
}

void Print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::printf("  | %s\n", line.c_str());
}

TEST(PlayEventsAcceptance, SurviveRestart) {
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    LocalGameServer game;
    game.Serve(http);
    game.SetLogAnswer("500");
    const std::string persistent = engine::testing::TempDir().string() + "/persistent";
    setenv("ACCEPTANCE_PERSISTENT", persistent.c_str(), 1);
    setenv("ACCEPTANCE_API", http.Url("/api").c_str(), 1);

    std::vector<std::string> stored;  // "msg_id tm", queue order
    // Killed once its upload thread has tried (and been refused) at least once.
    const std::vector<std::string> played = RunChild("PlayAndStore", &stored, true,
                                                     [&game] { return game.LogPosts() >= 1; });
    if (stored.size() != static_cast<size_t>(kEvents)) Print(played);
    ASSERT_EQ(stored.size(), static_cast<size_t>(kEvents));
    EXPECT_GE(game.LogPosts(), 1);           // the upload was tried ...
    EXPECT_TRUE(game.PlayEvents().empty());  // ... and refused

    game.SetLogAnswer("ok");
    const std::vector<std::string> restarted = RunChild("RestartAndUpload", nullptr, false);
    if (::testing::Test::HasFailure() || restarted.empty() || restarted.back() != "sent") Print(restarted);

    // In queue order, batches of at most 30, original times and ids; a repeat only of the
    // batch in flight at the kill (none here: every post was refused then).
    std::vector<std::string> received;
    for (const std::string& body : game.PlayEvents()) {
        const nlohmann::json batch = nlohmann::json::parse(body);
        ASSERT_TRUE(batch.is_array());
        EXPECT_LE(batch.size(), 30u);
        EXPECT_GE(batch.size(), 1u);
        for (const nlohmann::json& e : batch)
            received.push_back(e["msg_id"].get<std::string>() + " " + std::to_string(e["tm"].get<int64_t>()));
    }
    std::vector<std::string> firsts;
    std::set<std::string> seen;
    for (const std::string& r : received)
        if (seen.insert(r).second) firsts.push_back(r);
    EXPECT_EQ(firsts, stored);
    EXPECT_EQ(game.PlayEvents().size(), 2u);  // 30 and 14
}

TEST(PlayEventsAcceptance, DISABLED_PlayAndStore) {
    const char* persistent = std::getenv("ACCEPTANCE_PERSISTENT");
    const char* api = std::getenv("ACCEPTANCE_API");
    ASSERT_TRUE(persistent && api) << "run by SurviveRestart";
    PlayAndStore(persistent, api);
    Say("stored 0");  // only reached when a step failed: the parent stops waiting
}

TEST(PlayEventsAcceptance, DISABLED_RestartAndUpload) {
    const char* persistent = std::getenv("ACCEPTANCE_PERSISTENT");
    const char* api = std::getenv("ACCEPTANCE_API");
    ASSERT_TRUE(persistent && api) << "run by SurviveRestart";
    RestartAndUpload(persistent, api);
}

}  // namespace
