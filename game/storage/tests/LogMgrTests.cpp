// The play-event log: the event's stored form, the stored queue's records and index, the
// save and upload threads against the local server's play-event receiver, and the
// thread generations after a stop.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/TestServer.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BufferWriter.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/storage/tests/StorageTestSupport.h"

namespace {

// Polls until done; the bound only ends a wait that never comes (the threads fsync every
// record, which is slow on a busy disk).
bool Eventually(const std::function<bool()>& done, int ms = 60000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<nlohmann::json> Batches(const LocalGameServer& server) {
    std::vector<nlohmann::json> out;
    for (const std::string& body : server.PlayEvents()) out.push_back(nlohmann::json::parse(body));
    return out;
}

class LogMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        storagetest::UsePersistent();
        LogMgr::ResetForTesting();
        game.Serve(http);
    }
    void TearDown() override { LogMgr::ResetForTesting(); }

    static void Queue(int n, const std::string& name = "log_item") {
        for (int i = 0; i < n; ++i) LogMgr::AddLog(name, {"i", std::to_string(i)});
    }
    static bool Saved(int n) {
        return Eventually([n] { return LogMgr::PendingCount() == 0 && LogMgr::Queue().Count() == n; });
    }

    engine::TestServer http;
    LocalGameServer game;
};

TEST_F(LogMgrTest, AnOddListIsRefusedAndAnEventKeepsItsFieldsInOrder) {
    engine::LogCapture log;
    LogMgr::AddLog("log_gold", {"a", "1", "b"});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "data不合法[\"a\",\"1\",\"b\"]"));
    EXPECT_EQ(LogMgr::PendingCount(), 0u);
    EXPECT_FALSE(LogMgr::ThreadsAlive());

    LogMgr::AddLog("log_gold", {"value", "5"});
    LogMgr::AddLog("log_gold", {});
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "尚未初始化日志,无法上报"));
    ASSERT_TRUE(Saved(2));
    const std::vector<std::string> stored = LogMgr::Queue().Get(5);
    ASSERT_EQ(stored.size(), 2u);
    const nlohmann::ordered_json e = nlohmann::ordered_json::parse(stored[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : e.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"tableName", "msg_id", "data", "tm", "online", "ver", "pid", "device",
                                              "base_value", "fight_value"}));
    EXPECT_EQ(e["tableName"], "log_gold");
    EXPECT_EQ(e["data"], nlohmann::ordered_json::array({"value", "5"}));
    EXPECT_EQ(e["msg_id"].get<std::string>().size(), 32u);
    EXPECT_NE(e["msg_id"], nlohmann::ordered_json::parse(stored[1])["msg_id"]);
    EXPECT_TRUE(e["tm"].is_number_integer());
    EXPECT_EQ(e["pid"], 0);  // no profile
    EXPECT_EQ(e["base_value"], "dps:0|hp:0|armor:0");
    EXPECT_EQ(e["fight_value"], "");  // no hero
}

// An event's stored text is the dump of the ordered object with its members, byte for
// byte: empty texts as null, escapes, and invalid UTF-8 replaced.
TEST(LogItemText, IsTheOrderedObjectsDump) {
    auto reference = [](const LogMgr::LogItem& i) {
        auto text = [](const std::string& s) {
            return s.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(s);
        };
        nlohmann::ordered_json j;
        j["tableName"] = text(i.tableName);
        j["msg_id"] = text(i.msg_id);
        j["data"] = i.data;
        j["tm"] = i.tm;
        j["online"] = i.online;
        j["ver"] = text(i.ver);
        j["pid"] = i.pid;
        j["device"] = text(i.device);
        j["base_value"] = text(i.base_value);
        j["fight_value"] = i.fight_value;
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    std::vector<LogMgr::LogItem> items(4);
    items[1] = {"log_gold",
                "0123456789abcdef0123456789abcdef",
                {"value", "5", "", "x"},
                1700000000123,
                1,
                "1.2.3",
                -42,
                "device-13",
                "dps:1|hp:2|armor:3",
                "dps:4|hp:5|armor:6"};
    items[2] = {"quote\"back\\slash", "tab\tnew\nline\r\x01\x1f", {"金币", "\x7f"}, -1, -7, "版本", 0, "", "", "x"};
    // Cut and stray sequences: a lone lead byte, a lead without its end, an end without its lead.
    items[3] = {"a\xC3", "\xE4\xB8", {"\x80z", "ok\xF0\x9F\x98", "\xFF\xFE"}, 0, 0, "\xC3\x28", 1, "\xE2\x82\x28",
                "é",     ""};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].ToJson(), reference(items[i]));
    }
}

TEST_F(LogMgrTest, StoredRecordsThenBatchesOfThirtyInOrder) {
    Queue(250);
    ASSERT_TRUE(Saved(250));
    EXPECT_EQ(LogMgr::Queue().IndexPairs(), (std::vector<int32_t>{1, 100, 2, 100, 3, 50}));
    for (int n : {1, 2, 3}) EXPECT_TRUE(LocalStorage::Contains("_logs_data_" + std::to_string(n)));
    EXPECT_EQ(LocalStorage::Read<std::string>("_logs_index_json"), "{\"data\":[1,100,2,100,3,50]}");
    EXPECT_TRUE(game.PlayEvents().empty());

    LogMgr::Init(http.Url("/api/log"));
    ASSERT_TRUE(Eventually([] { return LogMgr::Queue().Count() == 0; }));
    const std::vector<nlohmann::json> batches = Batches(game);
    ASSERT_EQ(batches.size(), 9u);
    int next = 0;
    for (size_t b = 0; b < batches.size(); ++b) {
        EXPECT_EQ(batches[b].size(), b < 8 ? 30u : 10u);
        for (const nlohmann::json& e : batches[b]) EXPECT_EQ(e["data"][1], std::to_string(next++ % 250));
    }
    EXPECT_EQ(next, 250);
    EXPECT_TRUE(LogMgr::Queue().IndexPairs().empty());
    EXPECT_FALSE(LocalStorage::Contains("_logs_data_3"));
}

TEST_F(LogMgrTest, OnlyExactlyOkRemovesABatchAndAStopStartsNewGenerations) {
    game.SetLogAnswer("OK");
    LogMgr::Init(http.Url("/api/log"));
    const int32_t save = LogMgr::SaveThreadSeed(), upload = LogMgr::UploadThreadSeed();
    Queue(1);
    ASSERT_TRUE(Eventually([&] { return game.LogPosts() >= 1; }));
    EXPECT_EQ(LogMgr::Queue().Count(), 1);

    // Stopped while waiting after the refusal: the next event starts both again at once.
    LogMgr::OnDestory();
    EXPECT_FALSE(LogMgr::ThreadsAlive());
    game.SetLogAnswer("ok\n");
    Queue(1);
    EXPECT_EQ(LogMgr::SaveThreadSeed(), save + 1);
    EXPECT_EQ(LogMgr::UploadThreadSeed(), upload + 1);
    ASSERT_TRUE(Eventually([&] { return game.LogPosts() >= 2; }));
    EXPECT_GE(LogMgr::Queue().Count(), 1);
    EXPECT_TRUE(game.PlayEvents().empty());

    LogMgr::OnDestory();
    game.SetLogAnswer("ok");
    Queue(1);
    ASSERT_TRUE(Eventually([] { return LogMgr::Queue().Count() == 0 && LogMgr::PendingCount() == 0; }));
    int sent = 0;
    for (const nlohmann::json& batch : Batches(game)) sent += static_cast<int>(batch.size());
    EXPECT_EQ(sent, 3);
}

TEST_F(LogMgrTest, ABatchOfOneHasNoSeparator) {
    Queue(1);
    ASSERT_TRUE(Saved(1));
    const std::string stored = LogMgr::Queue().Get(1)[0];
    LogMgr::Init(http.Url("/api/log"));
    ASSERT_TRUE(Eventually([&] { return !game.PlayEvents().empty(); }));
    EXPECT_EQ(game.PlayEvents()[0], "[" + stored + "]");
}

// The queue alone: removals across records, and a record that went missing.
TEST_F(LogMgrTest, QueueIndexFollowsRemovalsAndSkipsAMissingRecord) {
    FileQueue queue("_q", 100);
    for (int i = 0; i < 250; ++i) queue.Add(std::to_string(i));
    for (int b = 0; b < 3; ++b) EXPECT_EQ(queue.Remove(30), 30);
    EXPECT_EQ(queue.IndexPairs(), (std::vector<int32_t>{1, 10, 2, 100, 3, 50}));
    const std::vector<std::string> fourth = queue.Get(30);
    ASSERT_EQ(fourth.size(), 30u);
    EXPECT_EQ(fourth.front(), "90");
    EXPECT_EQ(fourth.back(), "119");
    EXPECT_EQ(queue.Remove(30), 30);
    EXPECT_EQ(queue.IndexPairs(), (std::vector<int32_t>{2, 80, 3, 50}));
    EXPECT_FALSE(LocalStorage::Contains("_q_data_1"));

    // A fresh queue reads the stored index; a lost record reads as empty and its pair goes
    // with the next removal.
    LocalStorage::Delete("_q_data_2");
    FileQueue again("_q", 100);
    EXPECT_EQ(again.Count(), 130);
    EXPECT_EQ(again.Get(3), (std::vector<std::string>{"200", "201", "202"}));
    EXPECT_EQ(again.Remove(0), 0);
    EXPECT_EQ(again.IndexPairs(), (std::vector<int32_t>{3, 50}));
    EXPECT_EQ(again.Remove(1000), 50);
    EXPECT_TRUE(again.IndexPairs().empty());
    EXPECT_EQ(again.Get(0), std::vector<std::string>{});
}

// Adds append to the newest record without reading it back, in the serializer's own
// layout, and a queue made afresh (as after a kill) finds every entry added.
TEST_F(LogMgrTest, AddsAppendInTheStoredLayoutAndSurviveARestart) {
    auto added = std::make_unique<FileQueue>("_q", 4);
    hp::ScopedPatch reads("FileQueue.ReadItem", [](hp::Call& call) { call.Body(); });
    for (int i = 0; i < 6; ++i) added->Add("e" + std::to_string(i) + std::string(i, 'x'));
    EXPECT_EQ(reads.calls, 0);
    EXPECT_EQ(added->IndexPairs(), (std::vector<int32_t>{1, 4, 2, 2}));
    EXPECT_EQ(LocalStorage::Read<std::string>("_q_index_json"), "{\"data\":[1,4,2,2]}");
    const auto stored = LocalStorage::TryRead<FileQueue::FileQueueItem>("_q_data_1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->list, (std::vector<std::string>{"e0", "e1x", "e2xx", "e3xxx"}));
    BufferWriter writer;
    writer.WriteObject(*stored);
    EXPECT_EQ(LocalStorage::ReadPlain("_q_data_1"),
              engine::Bytes(writer.GetData().begin(), writer.GetData().begin() + writer.available()));

    // Killed here: the next run's queue reads the newest record once, then appends again.
    added.reset();
    FileQueue again("_q", 4);
    again.Add("e6");
    again.Add("e7");
    EXPECT_EQ(reads.calls, 1);
    EXPECT_EQ(again.Get(100),
              (std::vector<std::string>{"e0", "e1x", "e2xx", "e3xxx", "e4xxxx", "e5xxxxx", "e6", "e7"}));
    // A removal rewrites the records: the next add starts from what is stored.
    EXPECT_EQ(again.Remove(5), 5);
    again.Add("e8");
    EXPECT_EQ(again.IndexPairs(), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(FileQueue("_q", 4).Get(100), (std::vector<std::string>{"e5xxxxx", "e6", "e7", "e8"}));

    // An entry too long for a record is dropped with an error; the queue stays as it was.
    engine::LogCapture log;
    again.Add(std::string(70000, 'y'));
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "FileQueue drops an entry of 70000 bytes"));
    EXPECT_EQ(again.Count(), 4);
    EXPECT_EQ(FileQueue("_q", 4).Count(), 4);
}

TEST(LogMgrSnapshots, TheFightValueIsTheActiveHerosAttackHpAndReductionAndEmptyWithoutOne) {
    GamePlayer::SetActiveCharacter(nullptr);
    EXPECT_EQ(LogMgr::GetPlayerFightValue(), "");
    CombatTestKit kit(7);
    TestCreature* hero = kit.SpawnHero({.name = "Hero", .hp = 1200, .attack = 340});
    GamePlayer::SetActiveCharacter(hero);
    EXPECT_EQ(LogMgr::GetPlayerFightValue(), "dps:340|hp:1200|armor:0");
    GamePlayer::SetActiveCharacter(nullptr);
}

}  // namespace
