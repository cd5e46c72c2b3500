// The player's session: play-time counters, the server settings and the development
// mission entry.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/PathUtility.h"
#include "game/config/TableDatabase.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SettingsBySvr.h"

namespace {

class PlayerSession : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = engine::testing::TempDir().string() + "/" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        engine::Paths::SetDataPath(root + "/package");
        engine::Paths::SetPersistentPath(root + "/persistent");
        engine::Paths::SetUpdatePath("");
        engine::Paths::CreateFolders();
        PathUtility::Init();
        GamePlayer::memOnline = 0;
        GamePlayer::_lastRecord = 0;
        GamePlayer::_quit = false;
    }
    void TearDown() override { Net::SetResponder(nullptr); }

    static int32_t Stored(const char* key) { return LocalStorage::Read<int32_t>(key); }
};

}  // namespace

TEST_F(PlayerSession, RecordSteps) {
    // A step counts only after more than a second, and at most 2 seconds of a gap.
    struct Case {
        float lastRecord, now, memBefore, memAfter, lastAfter;
    } cases[] = {
        {10.0f, 10.9f, 0.0f, 0.0f, 10.0f},  // 0.9 s: nothing, the mark stays
        {10.0f, 11.0f, 0.0f, 0.0f, 10.0f},  // exactly 1 s: nothing
        {10.0f, 11.2f, 0.0f, 1.2f, 11.2f},  // 1.2 s counts in full
        {10.0f, 40.0f, 3.0f, 5.0f, 40.0f},  // 30 s in the background: 2 s
    };
    for (const Case& c : cases) {
        GamePlayer::_lastRecord = c.lastRecord;
        GamePlayer::memOnline = c.memBefore;
        GamePlayer::RecordOnlineTime(c.now, "2026-12-30");
        EXPECT_NEAR(GamePlayer::memOnline, c.memAfter, 1e-4) << c.now;
        EXPECT_FLOAT_EQ(GamePlayer::_lastRecord, c.lastAfter) << c.now;
    }
    EXPECT_EQ(Stored(GamePlayer::OnlineKey), 0);
}

TEST_F(PlayerSession, TenSecondStepsAndDayRollover) {
    LocalStorage::Write(GamePlayer::OnlineKey, int32_t{120});
    GamePlayer::memOnline = 9.5f;
    GamePlayer::RecordOnlineTime(1.5f, "2026-12-30");
    EXPECT_NEAR(GamePlayer::memOnline, 1.0f, 1e-4);
    EXPECT_EQ(Stored(GamePlayer::OnlineKey), 130);
    // No date stored yet: the first step sets it and starts the day at 10.
    EXPECT_EQ(Stored(GamePlayer::TodayOnlineKey), 10);
    EXPECT_EQ(LocalStorage::Read<std::string>(GamePlayer::TodayOnlineDateKey), "2026-12-30");

    GamePlayer::memOnline = 9.5f;
    GamePlayer::RecordOnlineTime(3.0f, "2026-12-30");
    EXPECT_EQ(Stored(GamePlayer::TodayOnlineKey), 20);

    // The first step after midnight resets the day, then stores 10 under the new date.
    GamePlayer::memOnline = 9.5f;
    GamePlayer::RecordOnlineTime(4.5f, "2026-12-31");
    EXPECT_EQ(Stored(GamePlayer::TodayOnlineKey), 10);
    EXPECT_EQ(LocalStorage::Read<std::string>(GamePlayer::TodayOnlineDateKey), "2026-12-31");
    EXPECT_EQ(Stored(GamePlayer::OnlineKey), 150);
}

TEST_F(PlayerSession, OnlineTimeAndQuit) {
    LocalStorage::Write(GamePlayer::OnlineKey, int32_t{120});
    LocalStorage::Write(GamePlayer::TodayOnlineKey, int32_t{40});
    GamePlayer::memOnline = 7.9f;
    EXPECT_EQ(GamePlayer::OnlineTime(), 127);
    EXPECT_EQ(GamePlayer::OnlineTimeToday(), 47);

    GamePlayer::memOnline = 6.7f;
    GamePlayer::OnApplicationQuit();
    EXPECT_EQ(Stored(GamePlayer::OnlineKey), 126);
    EXPECT_EQ(Stored(GamePlayer::TodayOnlineKey), 40);
    EXPECT_EQ(GamePlayer::memOnline, 0.0f);
    EXPECT_TRUE(GamePlayer::_quit);
}

TEST_F(PlayerSession, ServerSettings) {
    struct Case {
        bool ok;
        const char* answer;
        int32_t iosComment, fullAd;
        bool actionRuns;
    } cases[] = {
        {true, R"({"ios_comment":1,"full_ad":1})", 1, 1, true},
        {true, R"({"full_ad":1})", 0, 1, true},       // a missing field is the new record's 0
        {false, "", 2, 0, false},                     // failure: the defaults stay
        {true, "", 2, 0, false},                      // empty answer
        {true, "not json", 2, 0, false},              // unreadable
        {true, R"({"full_ad":"yes"})", 2, 0, false},  // not an integer
        {true, "[1,2]", 2, 0, false},                 // not an object
        {true, R"({"full_ad":1e20})", 2, 0, false},   // no 32-bit integer
        {true, R"({"ios_comment":4294967297,"full_ad":1})", 2, 0, false},
    };
    for (const Case& c : cases) {
        std::string command;
        Net::SetResponder([&](const std::string& cmd, const std::optional<Net::FormParams>&, Net::Callback cb) {
            command = cmd;
            cb(c.ok, c.answer);
        });
        bool ran = false;
        GamePlayer::InitSvrSettings([&] { ran = true; });
        EXPECT_EQ(command, "settings");
        ASSERT_TRUE(GamePlayer::SvrSettings);
        EXPECT_EQ(GamePlayer::SvrSettings->ios_comment, c.iosComment) << c.answer;
        EXPECT_EQ(GamePlayer::SvrSettings->full_ad, c.fullAd) << c.answer;
        EXPECT_EQ(ran, c.actionRuns) << c.answer;
    }
}

TEST_F(PlayerSession, DebugMissionUsesTheRowId) {
    // The bundled mission table with mission 2 renumbered 7 (campaign number still 2):
    // the row's id is the mission to enter, not its campaign number.
    auto bytes = engine::File::ReadAllBytes("content/tables/battle/mission/mission.tab");
    ASSERT_TRUE(bytes);
    std::string text(engine::AsText(bytes.value));
    const size_t row = text.find("\n2\t");
    ASSERT_NE(row, std::string::npos);
    text.replace(row, 3, "\n7\t");
    TableSource::SetReader([text](const std::string& path) -> std::optional<std::string> {
        if (path == "tables/battle/mission/mission.tab") return TableSource::Decode(text);
        return std::string();
    });
    TableDatabase::UnLoadAll();

    struct Case {
        const char* name;
        const char* region;
        int32_t missionId;
    } cases[] = {
        {"Mission2", "region_a", 7},        {"Mission1", "region_b", 1},
        {"Mission2", "region_b", 1},         // region not listed: mission 1
        {"scenes/Mission2", "region_a", 1},  // found only at the first character
        {"Nowhere", "region_a", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(GamePlayer::FindDebugMission(c.name, c.region), c.missionId) << c.name;

    TableDatabase::UnLoadAll();
    TableSource::ResetReader();
}

TEST_F(PlayerSession, NoDebugRequestNoMission) {
    GameWorld::DebugSceneName.clear();
    EXPECT_FALSE(GamePlayer::CheckEnterDebugScene());
}

TEST_F(PlayerSession, PreEnterGameSetsUpTheSdks) {
    engine::Engine engine(engine::EngineOptions{.fast = true});
    SDKUtils::Calls.clear();
    Sound::GlobalAudioVolume(1.0f);
    Sound::GlobalMusicVolume(1.0f);
    PlayerDataMgr::ClearMissionSaveData();  // a profile in memory
    PlayerDataMgr::Data()->Pid = 4711;
    Net::SetResponder([](const std::string&, const std::optional<Net::FormParams>&, Net::Callback cb) {
        cb(true, R"({"ios_comment":0,"full_ad":1})");
    });
    GamePlayer::PreEnterGame();

    std::vector<std::string> prefixes;
    for (const SDKUtils::Call& c : SDKUtils::Calls) prefixes.push_back(c.prefix);
    EXPECT_EQ(prefixes, (std::vector<std::string>{"SetAdCodeId", "SetUserId", "SetSoundSwitch", "LoadFullScreenAd"}));
    EXPECT_EQ(std::any_cast<std::string>(SDKUtils::Calls[1].args.at(0)), "4711");

    // The sound switch may be called from an SDK thread: it only posts to the main thread.
    const auto& sw = std::any_cast<const SdkCallbacks&>(SDKUtils::Calls[2].args.at(0));
    std::thread([&] { sw.at("OnSoundClose")("x"); }).join();
    EXPECT_EQ(Sound::GlobalAudioVolume(), 1.0f);
    engine.Step(1);
    EXPECT_EQ(Sound::GlobalAudioVolume(), 0.0f);  // closed on the main thread
    EXPECT_EQ(Sound::GlobalMusicVolume(), 0.0f);
    Sound::GlobalAudioVolume(1.0f);
    Sound::GlobalMusicVolume(1.0f);
}
