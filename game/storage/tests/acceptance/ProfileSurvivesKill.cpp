// The profile survives kills, a restart and a server outage, in three phases:
//   1. First start against the local game server: the address service leads to the game
//      server, the time sync and the settings arrive, the system record and a profile are
//      created and changed, and one second of game time later both are stored.
//   2. Kills: a copy of this process (forked, with no other thread running) writes every
//      record kind in a loop, each with a counter it reports, and is killed with SIGKILL
//      about 300 times at random instants; after each kill every record reads back whole,
//      holding the last reported counter or the next.
//   3. Restart and outage: a fresh run of this program reads the final values while its
//      server answers down, slow, 500, garbage and stalled in turn; every call fails
//      within its game-clock time-out, the address configuration retries at 10 s, 500
//      sends a beacon, the profile's saves go on, and when the server comes back the next
//      retry fetches the list and the calls succeed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/ChildProcess.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/Platform.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/ReportLog.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/SettingsBySvr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/storage/localserver/LocalGameServer.h"

namespace {

constexpr int kKills = 300;
constexpr const char* kBigKey = "big_record";
constexpr size_t kBigSize = 70000;
constexpr const char* kNick = "Survivor";

// ---- The records of the kill phase, each holding one counter ----

std::string BigText(int64_t n) {
    const std::string head = std::to_string(n) + ":";
    const std::string tail = "#" + std::to_string(n);
    return head + std::string(kBigSize - head.size() - tail.size(), 'x') + tail;
}

// Writes every record kind with counter n.
void WriteRound(int64_t n) {
    PlayerDataMgr::Data()->Exp = static_cast<int32_t>(n);
    PlayerDataMgr::DoSaveData();
    SystemDataMgr::Data()->LatestFileNo = static_cast<int32_t>(n);
    SystemDataMgr::SaveSystemData();
    LocalStorage::Write("LAST_SERVER", std::vector<std::string>{"s" + std::to_string(n), "http://127.0.0.1:9/api"});
    LocalStorage::Write("online", static_cast<int32_t>(n));
    LocalStorage::Write(kBigKey, BigText(n));
    // The profile's save is stored by the writer thread: the round is reported once it is.
    LocalStorage::Flush();
}

struct Counters {
    int64_t profile = -1, system = -1, server = -1, online = -1, big = -1;
    int64_t Max() const { return std::max({profile, system, server, online, big}); }
    std::string Text() const {
        std::ostringstream out;
        out << profile << " " << system << " " << server << " " << online << " " << big;
        return out.str();
    }
    static Counters Parse(const std::string& text) {
        Counters c;
        std::istringstream in(text);
        in >> c.profile >> c.system >> c.server >> c.online >> c.big;
        return c;
    }
};

// Reads every record back whole; a failure names the record that is not.
::testing::AssertionResult ReadWhole(Counters& out) {
    std::optional<std::string> profileText = LocalStorage::TryRead<std::string>(PlayerDataMgr::Key);
    if (!profileText) return ::testing::AssertionFailure() << "the profile does not read";
    std::string error;
    std::unique_ptr<PlayerData> profile = PlayerData::FromJson(*profileText, &error);
    if (!profile) return ::testing::AssertionFailure() << "the profile is damaged: " << error;
    if (profile->Nick != kNick || profile->Gold < 1) return ::testing::AssertionFailure() << "the profile lost members";
    out.profile = profile->Exp;

    std::optional<std::string> systemText = LocalStorage::TryRead<std::string>(SystemDataMgr::Key);
    if (!systemText) return ::testing::AssertionFailure() << "the system record does not read";
    std::unique_ptr<SystemData> system = SystemData::FromJson(*systemText, &error);
    if (!system) return ::testing::AssertionFailure() << "the system record is damaged: " << error;
    if (system->SettingData.MusicVolume != 0.5f) return ::testing::AssertionFailure() << "the setting was lost";
    out.system = system->LatestFileNo;

    std::optional<std::vector<std::string>> server = LocalStorage::TryRead<std::vector<std::string>>("LAST_SERVER");
    if (!server || server->size() != 2 || (*server)[0].size() < 2)
        return ::testing::AssertionFailure() << "LAST_SERVER is damaged";
    out.server = std::stoll((*server)[0].substr(1));

    std::optional<int32_t> online = LocalStorage::TryRead<int32_t>("online");
    if (!online) return ::testing::AssertionFailure() << "online does not read";
    out.online = *online;

    std::optional<std::string> big = LocalStorage::TryRead<std::string>(kBigKey);
    if (!big || big->size() != kBigSize) return ::testing::AssertionFailure() << "the long text is cut";
    const int64_t n = std::stoll(big->substr(0, big->find(':')));
    if (*big != BigText(n)) return ::testing::AssertionFailure() << "the long text is mixed";
    out.big = n;
    return ::testing::AssertionSuccess();
}

// ---- Shared set-up ----

// Packs an address table aimed at `http` and points the package there; the game's
// tables come from the source tree.
void UsePackage(const std::string& base, engine::TestServer& http) {
    const std::string content = base + "/content";
    ASSERT_TRUE(engine::File::WriteAllText(content + "/tables/system/http.tab",
                                           "# test table\r\nid\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" +
                                               http.Url("/config") + "?channel={0}&platform={1}\t" + http.Url("/log") +
                                               "\t" + http.Url("/upload") + "\r\n"));
    ASSERT_TRUE(engine::File::WriteAllText(content + "/configs/version.cfg", "{\"resource_version\": 1}"));
    const engine::PackResult packed = ResourcePacking::Pack(content, base + "/package", true);
    ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors[0]);
    engine::Paths::SetDataPath(base + "/package");
    engine::Paths::SetStreamingAssetsPath("");
    engine::Paths::SetUpdatePath("");
    TableSource::SetReader(TableSource::Folder("content"));
}

void UsePersistent(const std::string& persistent) {
    engine::Paths::SetPersistentPath(persistent);
    PathUtility::Init();
    LocalStorage::ResetForTesting();
}

class World {
public:
    explicit World(double frameStep) : engine(engine::EngineOptions{.fast = true, .frameStep = frameStep}) {}

    // One frame of the world: the engine, the save tick and, when asked, the retry tick.
    void Frame(bool retryTick) {
        engine.Step();
        SaveDataMgr::Update();
        if (retryTick) HttpConfig::Instance()->Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bool Until(const std::function<bool()>& done, bool retryTick, int wallMs = 60000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(retryTick);
        }
        return true;
    }
    void Seconds(double seconds, bool retryTick) {
        const double until = Now() + seconds;
        while (Now() < until) Frame(retryTick);
    }
    static double Now() { return engine::Time::GameTimeAsDouble(); }

    engine::Engine engine;
};

// ---- Phase 1: first start ----

void FirstStart(const std::string& base) {
    auto http = std::make_unique<engine::TestServer>();
    ASSERT_TRUE(http->Running());
    LocalGameServer game;
    game.Serve(*http);
    game.SetSettings("{\"ios_comment\":1,\"full_ad\":1}");
    UsePackage(base, *http);
    UsePersistent(base + "/persistent");
    engine::Platform::StandIns().device.facts.deviceId = "acceptance-device";
    HttpConfig::ResetForTests();
    Net::Reset();
    Platform::ForceOnline = true;
    {
        World world(0.1);
        engine::LogCapture log(true);
        int answers = 0;
        bool ok = false;
        HttpConfig::Instance()->InitHttpConfig([&](bool success) {
            ++answers;
            ok = success;
        });
        ASSERT_TRUE(world.Until([&] { return answers == 1; }, false));
        ASSERT_TRUE(ok);
        EXPECT_EQ(Net::ApiUrl(), http->Url("/api"));
        ASSERT_TRUE(world.Until([&] { return log.Contains("first sync tm "); }, false));
        EXPECT_TRUE(log.Contains("first sync tm True"));
        EXPECT_TRUE(TimeUtility::IsSyncOK);
        bool settingsRan = false;
        GamePlayer::InitSvrSettings([&] { settingsRan = true; });
        ASSERT_TRUE(world.Until([&] { return settingsRan; }, false));
        EXPECT_EQ(GamePlayer::SvrSettings->ios_comment, 1);
        EXPECT_EQ(GamePlayer::SvrSettings->full_ad, 1);

        // The launcher's start: the stored data (none yet), then the settings.
        SaveDataMgr::PreloadGameData();
        EXPECT_EQ(PlayerDataMgr::Data(), nullptr);
        XGameSetting::InitSetting();
        XGameSetting::SetMusicVolume(0.5f);

        // The login creates the profile as the start screen's login does.
        std::string answer;
        Net::Rpc("login", Net::FormParams{{"name", ApplicationUtility::GetDeviceId()}, {"clientinfo", "{}"}},
                 [&](bool success, const std::string& text) { answer = success ? text : "failed"; });
        ASSERT_TRUE(world.Until([&] { return !answer.empty(); }, false));
        const nlohmann::json reply = nlohmann::json::parse(answer);
        ASSERT_EQ(reply.at(0), 2);
        PlayerDataMgr::CreatePlayerData(std::stoll(reply.at(1).get<std::string>()), ApplicationUtility::GetDeviceId());
        PlayerDataMgr::SetNick(kNick);
        ASSERT_TRUE(PlayerDataMgr::AddGold(250, "acceptance"));
        SystemDataMgr::SaveSystemData();  // the new profile's number

        EXPECT_FALSE(LocalStorage::Contains(PlayerDataMgr::Key));
        world.Seconds(1.1, true);
        ASSERT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));
        const jsonfields::Json profile = jsonfields::Json::parse(LocalStorage::Read<std::string>(PlayerDataMgr::Key));
        EXPECT_EQ(profile["Nick"], kNick);
        EXPECT_EQ(profile["Gold"], 1250);
        EXPECT_EQ(profile["Pid"], 100001);
        const jsonfields::Json system = jsonfields::Json::parse(LocalStorage::Read<std::string>(SystemDataMgr::Key));
        EXPECT_EQ(system["SettingData"]["MusicVolume"], 0.5);
        EXPECT_EQ(system["LatestFileNo"], 2);
    }
    HttpConfig::ResetForTests();
    Net::Reset();
    http->ReleaseStalls();
    http.reset();
}

// ---- Phase 2: kills ----

// The engine names its own temporary files with a random suffix drawn from a generator
// that every forked copy inherits in the same state: the next copy would pick the name a
// killed one left behind. A restarted program draws new names; the forked ones need the
// leftovers removed. The records' own ".tmpfile" stays, as a crash leaves it.
void RemoveEngineTemps() {
    for (const std::string& path : engine::File::ListFiles(LocalStorage::StorageFolder())) {
        const size_t at = path.rfind(".tmp");
        if (at != std::string::npos && path.size() == at + 4 + 6) engine::File::Delete(path);
    }
}

Counters Kills(uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    // The play-event log's threads end first: a forked copy needs a quiet process.
    LogMgr::ResetForTesting();
    WriteRound(0);
    // So does the storage writer (each copy starts its own).
    LocalStorage::ResetForTesting();
    Counters last;
    EXPECT_TRUE(ReadWhole(last));
    int midRound = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int64_t start = last.Max() + 1;
        // Besides this thread only the platform stand-ins' SDK worker runs, idle on its
        // condition: it holds no lock the copy needs.
        EXPECT_LE(engine::testing::ChildProcess::ThreadCount(), 2) << "a forked copy needs a quiet process";
        engine::testing::ChildProcess writer([start] {
            for (int64_t n = start; n < start + 1000000; ++n) {
                WriteRound(n);
                const std::string line = std::to_string(n) + "\n";
                if (::write(1, line.data(), line.size()) < 0) return 1;
            }
            return 0;
        });
        if (!writer.Started()) {
            ADD_FAILURE() << "the writer did not start";
            return last;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        writer.Kill();
        EXPECT_EQ(writer.Wait(), -9);
        int64_t reported = -1;
        for (const std::string& line : writer.ReadAll()) reported = std::stoll(line);

        RemoveEngineTemps();
        Counters now;
        ::testing::AssertionResult whole = ReadWhole(now);
        if (!whole) {
            ADD_FAILURE() << "kill " << kill << " (seed " << seed << "): " << whole.message();
            return last;
        }
        // Each record holds the last reported counter or the next; without a report,
        // what it held before or the first counter of this writer.
        const int64_t* was[] = {&last.profile, &last.system, &last.server, &last.online, &last.big};
        const int64_t* is[] = {&now.profile, &now.system, &now.server, &now.online, &now.big};
        bool mixed = false;
        for (int r = 0; r < 5; ++r) {
            const int64_t a = reported >= 0 ? reported : *was[r];
            const int64_t b = reported >= 0 ? reported + 1 : start;
            EXPECT_TRUE(*is[r] == a || *is[r] == b)
                << "kill " << kill << " (seed " << seed << "), record " << r << ": " << *is[r] << " after " << reported;
            mixed = mixed || *is[r] != *is[0];
        }
        if (mixed) ++midRound;
        last = now;
    }
    std::printf("kills: %d, seed %u, last counter %lld, killed inside a round: %d\n", kKills, seed,
                static_cast<long long>(last.Max()), midRound);
    return last;
}

// ---- Phase 3: restart and outage (a fresh process) ----

bool NumberAnswer(bool ok, const std::string& text) {
    return ok && !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

void RestartAndOutage(const std::string& persistent, const Counters& expected) {
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    LocalGameServer game;
    game.Serve(http);
    game.SetSlowMs(1500);
    const std::string base = engine::testing::TempDir().string();
    UsePackage(base, http);
    UsePersistent(persistent);
    engine::Platform::StandIns().device.facts.deviceId = "acceptance-device";
    HttpConfig::ResetForTests();
    Net::Reset();
    Platform::ForceOnline = true;
    std::vector<ReportLog::REPORT_MSG> beacons;
    ReportLog::SetObserver([&](ReportLog::REPORT_MSG m, const std::string&) { beacons.push_back(m); });

    // The final values of the kill phase.
    Counters stored;
    ASSERT_TRUE(ReadWhole(stored));
    EXPECT_EQ(stored.Text(), expected.Text());
    SaveDataMgr::PreloadGameData();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Nick(), kNick);
    EXPECT_EQ(PlayerDataMgr::Exp(), expected.profile);
    EXPECT_EQ(SystemDataMgr::Data()->LatestFileNo, expected.system);
    XGameSetting::InitSetting();
    EXPECT_EQ(XGameSetting::MusicVolume(), 0.5f);

    World world(0.5);
    constexpr double kFrame = 0.5;
    engine::LogCapture log(true);
    HttpConfig* config = HttpConfig::Instance();
    // The launcher starts an attempt, whatever comes of it.
    config->InitHttpConfig([](bool) {});
    // The start screen's server switch: the game server's address, as stored on a device
    // that knows its server (the time sync waits for the address configuration).
    Net::Init(http.Url("/api"));

    using O = LocalGameServer::Outage;
    struct Mode {
        const char* name;
        O outage;
        bool beacon;  // an address attempt sends one
        bool waits;   // the calls end by their time-out
    };
    int64_t gold = PlayerDataMgr::Gold();
    for (const Mode& mode : {Mode{"down", O::Down, false, false}, Mode{"slow", O::Slow, false, true},
                             Mode{"500", O::Error500, true, false}, Mode{"garbage", O::Garbage, true, false},
                             Mode{"stalled", O::Stall, false, true}}) {
        SCOPED_TRACE(mode.name);
        game.SetOutage(mode.outage);
        // Let the attempt under way end, then watch two more: each fails within its 10 s
        // and the next starts 10 s after the one before it started, not sooner.
        ASSERT_TRUE(world.Until([&] { return !config->isConnecting; }, false));
        const size_t beaconsBefore = beacons.size();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const double previous = config->lastConnectTime;
            ASSERT_TRUE(world.Until([&] { return config->isConnecting; }, true));
            const double started = config->lastConnectTime;
            EXPECT_GT(started - previous, 10.0);
            if (attempt > 0) EXPECT_LE(started - previous, 10.0 + 2 * kFrame);
            ASSERT_TRUE(world.Until([&] { return !config->isConnecting; }, false));
            EXPECT_LE(World::Now() - started, 10.0 + 2 * kFrame);
            EXPECT_FALSE(config->IsReady());
        }
        if (mode.beacon) EXPECT_GE(beacons.size(), beaconsBefore + 2);
        else EXPECT_EQ(beacons.size(), beaconsBefore);
        http.ReleaseStalls();  // what the game gave up on may end now

        // "tm" and "settings" each fail once, within their 60 s.
        std::optional<bool> tm;
        bool settingsRan = false;
        log.Clear();
        const double called = World::Now();
        Net::Rpc("tm", std::nullopt, [&](bool ok, const std::string& text) { tm = NumberAnswer(ok, text); });
        GamePlayer::InitSvrSettings([&] { settingsRan = true; });
        // The settings call ends in its failure log: a failed transfer or an unreadable answer.
        auto settingsEnded = [&] {
            return log.Contains("cmd:settings") || log.Contains("settings: unreadable answer");
        };
        double tmAt = 0, settingsAt = 0;
        ASSERT_TRUE(world.Until(
            [&] {
                if (tm && tmAt == 0) tmAt = World::Now();
                if (settingsEnded() && settingsAt == 0) settingsAt = World::Now();
                return tmAt > 0 && settingsAt > 0;
            },
            false));
        EXPECT_FALSE(*tm);
        for (double at : {tmAt, settingsAt}) {
            EXPECT_LE(at - called, 60.0 + 2 * kFrame);
            if (mode.waits) EXPECT_GT(at - called, 60.0);
        }
        EXPECT_FALSE(settingsRan);
        EXPECT_EQ(GamePlayer::SvrSettings->ios_comment, 2);
        EXPECT_EQ(GamePlayer::SvrSettings->full_ad, 0);
        http.ReleaseStalls();

        // The world and the profile's saves go on.
        ASSERT_TRUE(PlayerDataMgr::AddGold(1, "outage"));
        ++gold;
        world.Seconds(1.1, false);
        const jsonfields::Json saved = jsonfields::Json::parse(LocalStorage::Read<std::string>(PlayerDataMgr::Key));
        EXPECT_EQ(saved["Gold"], gold);
    }

    // The server comes back: the next retry fetches the list and the calls succeed.
    game.SetOutage(O::None);
    log.Clear();
    const double back = World::Now();
    ASSERT_TRUE(world.Until([&] { return config->IsReady(); }, true));
    EXPECT_LE(World::Now() - back, 10.0 + 4 * kFrame);
    EXPECT_EQ(Net::ApiUrl(), http.Url("/api"));
    ASSERT_TRUE(world.Until([&] { return log.Contains("first sync tm "); }, true));
    EXPECT_TRUE(log.Contains("first sync tm True"));
    game.SetSettings("{\"ios_comment\":1,\"full_ad\":0}");
    bool settingsRan = false;
    GamePlayer::InitSvrSettings([&] { settingsRan = true; });
    ASSERT_TRUE(world.Until([&] { return settingsRan; }, true));
    EXPECT_EQ(GamePlayer::SvrSettings->ios_comment, 1);
    EXPECT_TRUE(Net::HasNetWork);

    ReportLog::SetObserver(nullptr);
    HttpConfig::ResetForTests();
    Net::Reset();
    http.ReleaseStalls();
}

TEST(ProfileAcceptance, SurvivesKillRestartAndOutage) {
    const std::string base = engine::testing::TempDir().string();
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(FirstStart(base));

    const char* seedText = std::getenv("KILL_SEED");
    const uint32_t seed = seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10))
                                   : std::random_device{}();
    std::printf("kill seed: %u (KILL_SEED=%u repeats it)\n", seed, seed);
    const Counters final = Kills(seed);
    ASSERT_FALSE(::testing::Test::HasFailure());
    std::printf("phases 1 and 2 took %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());

    // A fresh process reads what the kills left.
    setenv("ACCEPTANCE_PERSISTENT", (base + "/persistent").c_str(), 1);
    setenv("ACCEPTANCE_EXPECT", final.Text().c_str(), 1);
    engine::testing::ChildProcess restart({engine::testing::ChildProcess::SelfPath(),
                                           "--gtest_filter=ProfileAcceptance.DISABLED_RestartAndOutage",
                                           "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(restart.Started());
    for (const std::string& line : restart.ReadAll()) std::printf("  | %s\n", line.c_str());
    EXPECT_EQ(restart.Wait(), 0) << "the restart phase failed (its output is above)";
}

// Phase 3, run only as the fresh process of the test above.
TEST(ProfileAcceptance, DISABLED_RestartAndOutage) {
    const char* persistent = std::getenv("ACCEPTANCE_PERSISTENT");
    const char* expected = std::getenv("ACCEPTANCE_EXPECT");
    ASSERT_TRUE(persistent && expected) << "run by SurvivesKillRestartAndOutage";
    RestartAndOutage(persistent, Counters::Parse(expected));
}

}  // namespace
