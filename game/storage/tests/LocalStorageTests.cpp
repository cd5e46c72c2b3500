// Stored records: round trips of every value kind, damaged and plain files, the last good
// generation (cuts, kills), setting files aside, deletion, error copies, refused keys, ClearPid by name, a full
// disk, and the writes queued for the writer thread.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/testing/ChildProcess.h"
#include "engine/text/File.h"
#include "game/kernel/GameEventCenter.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

class LocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override { storagetest::UsePersistent(); }
    void TearDown() override { engine::File::SetWriteFaultForTesting(engine::File::WriteFault::None); }
};

// How many tips were asked for while the capture lived.
size_t TipsAsked(const engine::LogCapture& log) {
    size_t n = 0;
    for (const engine::LogMessage& m : log.Messages())
        n += m.text.find("UiPanelTips.Show ") != std::string::npos ? 1 : 0;
    return n;
}

// The tip pop-up over its bundled template on a UI root built in code.
class TipOnScreen {
public:
    TipOnScreen() {
        constexpr const char* kTemplate = "ui/prefabsx/common/UiPanelTips.prefab";
        const auto text = engine::File::ReadAllText(std::string("content/") + kTemplate);
        EXPECT_TRUE(text.Ok()) << "the bundled tip template";
        templates_ = std::make_unique<PackedTemplates>(std::map<std::string, std::string>{{kTemplate, text.value}});
        EXPECT_TRUE(templates_->ok()) << templates_->error();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        templates_->StartDatabase();
        TestUiRoot::Make();
    }
    ~TipOnScreen() {
        engine_.reset();
        templates_.reset();
    }
    // The text of the tip once it shows, or "" when none shows within a second.
    std::string Shown() {
        for (int i = 0; i < 30 && !Visible(); ++i) engine_->Step(1);
        return Visible() ? Tip()->Bind()->Txt->GetText() : std::string();
    }
    // Taps until the tip is gone.
    void Dismiss() {
        for (int i = 0; i < 30 && Visible(); ++i) {
            if (Tip()->XUI_OpenView::InOpen) GameEventCenter::Send("Touch_ClickedScreen");
            engine_->Step(1);
        }
    }
    static bool Visible() {
        UiPanelTips* tip = Tip();
        return tip && tip->GetGameObject()->ActiveSelf();
    }

private:
    static UiPanelTips* Tip() { return XUI_Manager::GetInstance<UiPanelTips>(); }

    std::unique_ptr<PackedTemplates> templates_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LocalStorageTest, ValuesRoundTrip) {
    const std::string longText(70000, 'z');  // its 16-bit count wraps
    struct Case {
        const char* key;
        std::function<bool()> write;
        std::function<bool()> readsBack;
    };
    const std::vector<std::string> array{"s1", "http://127.0.0.1/api", ""};
    const std::vector<Case> cases{
        {"online", [] { return LocalStorage::Write("online", int32_t{-7}); },
         [] { return LocalStorage::Read<int32_t>("online") == -7; }},
        {"empty", [] { return LocalStorage::Write("empty", std::string()); },
         [] { return LocalStorage::TryRead<std::string>("empty") == std::string(); }},
        {"short", [] { return LocalStorage::Write("short", std::string("玩家 1")); },
         [] { return LocalStorage::Read<std::string>("short") == "玩家 1"; }},
        {"long", [&] { return LocalStorage::Write("long", longText); },
         [&] { return LocalStorage::Read<std::string>("long") == longText; }},
        {"LAST_SERVER", [&] { return LocalStorage::Write("LAST_SERVER", array); },
         [&] { return LocalStorage::Read<std::vector<std::string>>("LAST_SERVER") == array; }},
        {"counts",
         [] {
             return LocalStorage::Write("counts", std::vector<int64_t>{1, -2, 1LL << 40});
         },
         [] {
             return LocalStorage::Read<std::vector<int64_t>>("counts") == std::vector<int64_t>{1, -2, 1LL << 40};
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.write()) << c.key;
        EXPECT_TRUE(c.readsBack()) << c.key;
        EXPECT_TRUE(LocalStorage::Contains(c.key)) << c.key;
        EXPECT_FALSE(engine::File::Exists(LocalStorage::GetKeyPath(c.key) + ".tmpfile")) << c.key;
    }
    // Never written: 0 for an integer, null for a text.
    EXPECT_EQ(LocalStorage::Read<int32_t>("never"), 0);
    EXPECT_EQ(LocalStorage::TryRead<std::string>("never"), std::nullopt);
}

TEST_F(LocalStorageTest, NullDeletesAndRemoveTellsWhetherItExisted) {
    ASSERT_TRUE(LocalStorage::Write("device_id", std::string("abc")));
    EXPECT_TRUE(LocalStorage::Write("device_id", nullptr));
    EXPECT_FALSE(LocalStorage::Contains("device_id"));
    EXPECT_FALSE(LocalStorage::Remove("device_id"));
    ASSERT_TRUE(LocalStorage::Write("device_id", std::string("abc")));
    EXPECT_TRUE(LocalStorage::Remove("device_id"));
    EXPECT_FALSE(LocalStorage::Contains("device_id"));
}

// Replaces a stored file with its first `length` bytes.
void Cut(const std::string& path, size_t length) {
    engine::IoResult<engine::Bytes> raw = engine::File::ReadAllBytes(path);
    ASSERT_TRUE(raw.Ok()) << path;
    ASSERT_LT(length, raw.value.size()) << path;
    raw.value.resize(length);
    ASSERT_TRUE(engine::File::WriteAllBytes(path, raw.value)) << path;
}

TEST_F(LocalStorageTest, DamagedByteIsRestoredAndPlainFilesRead) {
    ASSERT_TRUE(LocalStorage::Write("DATA_PLAYER_01", std::string("{\"Gold\":5}")));
    for (const std::string& path :
         {LocalStorage::GetKeyPath("DATA_PLAYER_01"), LocalStorage::GetLastGoodPath("DATA_PLAYER_01")}) {
        engine::IoResult<engine::Bytes> raw = engine::File::ReadAllBytes(path);
        ASSERT_TRUE(raw.Ok());
        raw.value[raw.value.size() / 2 + 4] ^= 0x01;
        ASSERT_TRUE(engine::File::WriteAllBytes(path, raw.value));
        // The record alone damaged: its last good generation answers; both: null.
        const bool both = path == LocalStorage::GetLastGoodPath("DATA_PLAYER_01");
        EXPECT_EQ(LocalStorage::TryRead<std::string>("DATA_PLAYER_01"),
                  both ? std::nullopt : std::optional<std::string>("{\"Gold\":5}"));
        if (!both) ASSERT_NO_FATAL_FAILURE(Cut(LocalStorage::GetKeyPath("DATA_PLAYER_01"), 12));
    }
    EXPECT_TRUE(LocalStorage::Contains("DATA_PLAYER_01"));  // reading deletes nothing

    // Unscrambled serializer bytes: a count of 2, then "hi".
    ASSERT_TRUE(engine::File::WriteAllBytes(LocalStorage::GetKeyPath("plain"), engine::Bytes{2, 0, 'h', 'i'}));
    EXPECT_EQ(LocalStorage::Read<std::string>("plain"), "hi");
}

TEST_F(LocalStorageTest, RecordCutAtAnyLengthIsRestoredFromItsLastGoodGeneration) {
    const std::string value = R"({"Pid":7,"Nick":"玩家","MissionDatas":{"1":{"WinCount":2}}})";
    const std::string key = "DATA_PLAYER_01";
    const std::string path = LocalStorage::GetKeyPath(key);
    ASSERT_TRUE(LocalStorage::Write(key, std::string("older")));
    ASSERT_TRUE(LocalStorage::Write(key, value));
    const engine::Bytes whole = engine::File::ReadAllBytes(path).value;
    EXPECT_EQ(engine::File::ReadAllBytes(LocalStorage::GetLastGoodPath(key)).value, whole);
    struct Case {
        const char* name;
        size_t length;
    };
    const std::vector<Case> cuts{{"empty", 0},
                                 {"inside the header", 2},
                                 {"header only", 8},
                                 {"mid-record", whole.size() / 2},
                                 {"one byte short", whole.size() - 1}};
    for (const Case& c : cuts) {
        ASSERT_NO_FATAL_FAILURE(Cut(path, c.length)) << c.name;
        engine::LogCapture log;
        EXPECT_EQ(LocalStorage::TryRead<std::string>(key), value) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                                 "LocalStorage restores DATA_PLAYER_01 from its last good "
                                 "generation: damaged file"))
            << c.name;
        // Restored on disk too: the next read needs no generation.
        EXPECT_EQ(engine::File::ReadAllBytes(path).value, whole) << c.name;
    }
    // Gone altogether: the same.
    ASSERT_TRUE(engine::File::Delete(path));
    EXPECT_EQ(LocalStorage::TryRead<std::string>(key), value);

    // Both generations cut: nothing of the value to read (two bytes "PK" read as an empty
    // text of an unscrambled file), and the files stay as they are.
    for (const Case& c : cuts) {
        ASSERT_NO_FATAL_FAILURE(Cut(path, c.length)) << c.name;
        ASSERT_NO_FATAL_FAILURE(Cut(LocalStorage::GetLastGoodPath(key), c.length)) << c.name;
        EXPECT_EQ(LocalStorage::TryRead<std::string>(key).value_or(""), "") << c.name;
        EXPECT_EQ(engine::File::Length(path).value, static_cast<int64_t>(c.length)) << c.name;
        ASSERT_TRUE(LocalStorage::Write(key, value));
    }
    // Deleting a record deletes its generation: it does not come back.
    ASSERT_TRUE(LocalStorage::Write(key, nullptr));
    EXPECT_FALSE(engine::File::Exists(LocalStorage::GetLastGoodPath(key)));
    EXPECT_EQ(LocalStorage::TryRead<std::string>(key), std::nullopt);
}

TEST_F(LocalStorageTest, KillWhileTheSecondGenerationIsWrittenLeavesBothGood) {
    // What a kill there leaves: the new record, the previous generation and the unfinished
    // temporary file of the generation.
    const std::string key = "DATA_EQUIP_02";
    ASSERT_TRUE(LocalStorage::Write(key, std::string("gen 1")));
    const engine::Bytes first = engine::File::ReadAllBytes(LocalStorage::GetLastGoodPath(key)).value;
    ASSERT_TRUE(LocalStorage::Write(key, std::string("gen 2")));
    ASSERT_TRUE(engine::File::WriteAllBytes(LocalStorage::GetLastGoodPath(key), first));
    const engine::Bytes second = engine::File::ReadAllBytes(LocalStorage::GetKeyPath(key)).value;
    ASSERT_TRUE(engine::File::WriteAllBytes(LocalStorage::GetLastGoodPath(key) + ".tmpfile",
                                            engine::Bytes(second.begin(), second.begin() + second.size() / 2)));
    EXPECT_EQ(LocalStorage::Read<std::string>(key), "gen 2");
    ASSERT_NO_FATAL_FAILURE(Cut(LocalStorage::GetKeyPath(key), 5));
    EXPECT_EQ(LocalStorage::Read<std::string>(key), "gen 1");
    ASSERT_TRUE(LocalStorage::Write(key, std::string("gen 3")));  // the next write mends both
    EXPECT_EQ(engine::File::ReadAllBytes(LocalStorage::GetLastGoodPath(key)).value,
              engine::File::ReadAllBytes(LocalStorage::GetKeyPath(key)).value);

    // And real kills at random instants: a copy of this process writes a counter in a loop
    // and reports each one stored; after each kill the record holds the last reported
    // counter or the next, and so does its generation once the record is cut.
    ASSERT_EQ(engine::testing::ChildProcess::ThreadCount(), 1) << "a forked copy needs a quiet process";
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int32_t last = 0;
    ASSERT_TRUE(LocalStorage::Write(key, last));
    for (int kill = 0; kill < 60; ++kill) {
        const int32_t start = last + 1;
        engine::testing::ChildProcess writer([start, &key] {
            for (int32_t n = start;; ++n) {
                if (!LocalStorage::Write(key, n)) return 1;
                const std::string line = std::to_string(n) + "\n";
                if (::write(1, line.data(), line.size()) < 0) return 1;
            }
        });
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.ReadLine(5000).has_value()) << "the writer stores nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        writer.Kill();
        EXPECT_EQ(writer.Wait(), -9);
        int32_t reported = start;
        for (const std::string& line : writer.ReadAll()) reported = std::stoi(line);
        const std::optional<int32_t> stored = LocalStorage::TryRead<int32_t>(key);
        ASSERT_TRUE(stored == reported || stored == reported + 1) << "kill " << kill;
        ASSERT_NO_FATAL_FAILURE(Cut(LocalStorage::GetKeyPath(key), 3));
        const std::optional<int32_t> restored = LocalStorage::TryRead<int32_t>(key);
        ASSERT_TRUE(restored == reported || restored == reported + 1) << "kill " << kill;
        last = *restored;
    }
}

TEST_F(LocalStorageTest, SetAsideCopiesTheFilesIntoOneFolderPerEvent) {
    ASSERT_TRUE(LocalStorage::Write("DATA_PLAYER_01", std::string("profile")));
    ASSERT_TRUE(LocalStorage::Write("DATA_EQUIP_02", std::string("bag")));
    ASSERT_NO_FATAL_FAILURE(Cut(LocalStorage::GetKeyPath("DATA_PLAYER_01"), 4));
    engine::LogCapture log;
    const std::string folder = LocalStorage::SetAside({"DATA_PLAYER_01", "DATA_EQUIP_02", "DATA_MAIL_02"}, "test");
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "aside in " + folder + " (test)"));
    for (const std::string& name : {"DATA_PLAYER_01", "DATA_PLAYER_01.lastgood", "DATA_EQUIP_02"}) {
        EXPECT_EQ(engine::File::ReadAllBytes(folder + "/" + name).value,
                  engine::File::ReadAllBytes(LocalStorage::StorageFolder() + "/" + name).value)
            << name;
    }
    EXPECT_FALSE(engine::File::Exists(folder + "/DATA_MAIL_02"));
    const std::string second = LocalStorage::SetAside({"DATA_EQUIP_02"}, "again");
    EXPECT_NE(second, folder);
    EXPECT_TRUE(engine::File::Exists(second + "/DATA_EQUIP_02"));
    EXPECT_EQ(LocalStorage::SetAside({"never_written"}, "none"), "");
}

TEST_F(LocalStorageTest, MarkErrorDataKeepsACopy) {
    ASSERT_TRUE(LocalStorage::Write("DATA_PLAYER_01", std::string("not json")));
    EXPECT_EQ(LocalStorage::GetErrKeyPath("DATA_PLAYER_01"), LocalStorage::StorageFolder() + "/Err_DATA_PLAYER_01");
    ASSERT_TRUE(LocalStorage::MarkErrorData("DATA_PLAYER_01"));
    EXPECT_EQ(LocalStorage::Read<std::string>("Err_DATA_PLAYER_01"), "not json");
    ASSERT_TRUE(LocalStorage::Write("DATA_PLAYER_01", std::string("newer")));
    ASSERT_TRUE(LocalStorage::MarkErrorData("DATA_PLAYER_01"));  // replaces the older copy
    EXPECT_EQ(LocalStorage::Read<std::string>("Err_DATA_PLAYER_01"), "newer");
    engine::LogCapture log;
    EXPECT_FALSE(LocalStorage::MarkErrorData("DATA_EQUIP_02"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DATA_EQUIP_02"));
}

TEST_F(LocalStorageTest, KeysThatAreNotPlainNamesAreRefused) {
    ASSERT_TRUE(engine::File::WriteAllText(LocalStorage::StorageFolder() + "/../outside", "keep"));
    for (const char* key : {"", "..", "../outside", "a/b", "a\\b", "x..y", "/etc/passwd", "名字", "a b"}) {
        engine::LogCapture log;
        EXPECT_FALSE(LocalStorage::Write(key, int32_t{1})) << key;
        EXPECT_EQ(LocalStorage::TryRead<int32_t>(key), std::nullopt) << key;
        EXPECT_FALSE(LocalStorage::Contains(key)) << key;
        EXPECT_FALSE(LocalStorage::Remove(key)) << key;
        EXPECT_FALSE(LocalStorage::Write(key, nullptr)) << key;
        EXPECT_EQ(LocalStorage::GetKeyPath(key), "") << key;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "refuses the key")) << key;
    }
    EXPECT_TRUE(engine::File::Exists(LocalStorage::StorageFolder() + "/../outside"));
    for (const char* key : {"_logs_data_3", "DATA_SYSATEM_04", "a-b.c", "Err_x"})
        EXPECT_TRUE(LocalStorage::IsPlainKey(key));
}

// The play-event queue's thread stores beside the main thread, which may move the folder
// (a test's new persistent folder): the thread keeps to the folder the main thread last
// used and never reads the path setting while it is rewritten.
TEST_F(LocalStorageTest, AnotherThreadUsesTheFolderTheMainThreadLastUsed) {
    auto fromThread = [](const std::string& key) {
        std::string path;
        std::thread([&] { path = LocalStorage::GetKeyPath(key); }).join();
        return path;
    };
    {
        engine::LogCapture log;
        EXPECT_EQ(fromThread("_logs_index"), "");  // the main thread has used no folder yet
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "no folder yet"));
    }
    const std::string first = LocalStorage::StorageFolder();
    EXPECT_EQ(fromThread("_logs_index"), first + "/_logs_index");

    const std::string firstRoot = engine::Paths::PersistentPath();
    const std::string movedRoot = engine::testing::TempDir().string() + "/moved";
    auto movePersistent = [](const std::string& root) {
        engine::Paths::SetPersistentPath(root);
        PathUtility::Init();
    };
    movePersistent(movedRoot);
    EXPECT_EQ(fromThread("_logs_index"), first + "/_logs_index");  // not followed from the thread
    const std::string moved = LocalStorage::StorageFolder();
    EXPECT_EQ(moved.rfind(movedRoot, 0), 0u);
    EXPECT_EQ(fromThread("_logs_index"), moved + "/_logs_index");

    // Moved back and forth while the thread stores: each of its paths is whole, in one of
    // the two folders (the sanitizer build sees any read of a text being rewritten).
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread writer([&] {
        while (!done.load()) {
            const std::string path = LocalStorage::GetKeyPath("_logs_data_1");
            if (path != first + "/_logs_data_1" && path != moved + "/_logs_data_1") ++bad;
        }
    });
    for (int i = 0; i < 200; ++i) {
        movePersistent(i % 2 == 0 ? firstRoot : movedRoot);
        LocalStorage::StorageFolder();
    }
    done = true;
    writer.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(LocalStorageTest, ClearPidMatchesNamesBelowTheFolder) {
    // The storage folder's own path holds the id: only names below it count.
    storagetest::UsePersistent("persistent-4711");
    ASSERT_TRUE(LocalStorage::Write("save_4711", int32_t{1}));
    ASSERT_TRUE(LocalStorage::Write("save_99", int32_t{1}));
    ASSERT_TRUE(engine::File::WriteAllText(LocalStorage::StorageFolder() + "/dir4711/f", "x"));
    ASSERT_TRUE(engine::File::WriteAllText(LocalStorage::StorageFolder() + "/other/4711.txt", "x"));
    ASSERT_TRUE(engine::File::WriteAllText(LocalStorage::StorageFolder() + "/other/keep.txt", "x"));
    LocalStorage::ClearPid("4711");
    EXPECT_FALSE(LocalStorage::Contains("save_4711"));
    EXPECT_TRUE(LocalStorage::Contains("save_99"));
    EXPECT_FALSE(engine::File::FolderExists(LocalStorage::StorageFolder() + "/dir4711"));
    EXPECT_FALSE(engine::File::Exists(LocalStorage::StorageFolder() + "/other/4711.txt"));
    EXPECT_TRUE(engine::File::Exists(LocalStorage::StorageFolder() + "/other/keep.txt"));

    LocalStorage::ClearPid("");  // refused: it would match everything
    EXPECT_TRUE(LocalStorage::Contains("save_99"));
    LocalStorage::Clear();
    EXPECT_FALSE(LocalStorage::Contains("save_99"));
    EXPECT_FALSE(engine::File::FolderExists(LocalStorage::StorageFolder() + "/other"));
    EXPECT_TRUE(engine::File::FolderExists(LocalStorage::StorageFolder()));
}

TEST_F(LocalStorageTest, FullDiskShowsTheTipOnceAndKeepsTheOldRecord) {
    TipOnScreen screen;
    storagetest::UsePersistent();  // the packed templates took the persistent folder
    ASSERT_TRUE(LocalStorage::Write("DATA_SYSATEM_04", std::string("old")));
    engine::File::SetWriteFaultForTesting(engine::File::WriteFault::DiskFull);
    engine::LogCapture log;
    EXPECT_FALSE(LocalStorage::Write("DATA_SYSATEM_04", std::string("new")));
    EXPECT_EQ(TipsAsked(log), 1u);
    EXPECT_EQ(screen.Shown(), "存储空间不足，请清理存储空间！");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LocalStorage cannot write DATA_SYSATEM_04"));
    screen.Dismiss();
    ASSERT_FALSE(TipOnScreen::Visible());

    // From another thread the tip waits for the main thread's queue.
    std::thread([] { EXPECT_FALSE(LocalStorage::Write("_logs_data_1", std::string("x"))); }).join();
    EXPECT_FALSE(TipOnScreen::Visible());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(screen.Shown(), "存储空间不足，请清理存储空间！");
    EXPECT_EQ(TipsAsked(log), 2u);

    screen.Dismiss();
    ASSERT_FALSE(TipOnScreen::Visible());

    // So does the tip of a queued write that fails on the writer thread.
    ASSERT_TRUE(LocalStorage::WriteLater("DATA_SYSATEM_04", "queued"));
    LocalStorage::Flush();
    EXPECT_FALSE(TipOnScreen::Visible());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(screen.Shown(), "存储空间不足，请清理存储空间！");
    EXPECT_EQ(TipsAsked(log), 3u);

    engine::File::SetWriteFaultForTesting(engine::File::WriteFault::None);
    EXPECT_EQ(LocalStorage::Read<std::string>("DATA_SYSATEM_04"), "old");
    EXPECT_FALSE(engine::File::Exists(LocalStorage::GetKeyPath("DATA_SYSATEM_04") + ".tmpfile"));

    // A crash before the rename leaves the old record readable.
    engine::File::SetWriteFaultForTesting(engine::File::WriteFault::CrashBeforeRename);
    LocalStorage::Write("DATA_SYSATEM_04", std::string("cut"));
    engine::File::SetWriteFaultForTesting(engine::File::WriteFault::None);
    EXPECT_EQ(LocalStorage::Read<std::string>("DATA_SYSATEM_04"), "old");
}

// The file's bytes as they are on disk now, without waiting for a queued write.
std::string OnDisk(const std::string& name) {
    const auto bytes = engine::File::ReadAllBytes(LocalStorage::StorageFolder() + "/" + name);
    return bytes.Ok() ? std::string(bytes.value.begin(), bytes.value.end()) : std::string("<none>");
}

TEST_F(LocalStorageTest, AQueuedRecordIsStoredByteForByteAsAPlainWriteAndReadsBackAtOnce) {
    const std::string longText(70000, 'x');
    for (const std::string& text : {std::string(), std::string("{\"Hp\":12}"), std::string("任务 ✓"), longText}) {
        SCOPED_TRACE(text.substr(0, 12));
        ASSERT_TRUE(LocalStorage::WriteLater("queued", text));
        // The read waits for the queued write: no flush asked.
        EXPECT_EQ(LocalStorage::Read<std::string>("queued"), text);
        ASSERT_TRUE(LocalStorage::Write("plain", text));
        // The scrambler draws a new key for every write: the same plain bytes, the same
        // header and length, in both generations.
        EXPECT_EQ(LocalStorage::ReadPlain("queued"), LocalStorage::ReadPlain("plain"));
        for (const char* suffix : {"", ".lastgood"}) {
            const std::string queued = OnDisk(std::string("queued") + suffix);
            const std::string plain = OnDisk(std::string("plain") + suffix);
            EXPECT_EQ(queued.size(), plain.size()) << suffix;
            EXPECT_EQ(queued.substr(0, 3), plain.substr(0, 3)) << suffix;
        }
        EXPECT_EQ(OnDisk("queued"), OnDisk("queued.lastgood"));
    }
    // A number queued reads back as the plain write of it does.
    ASSERT_TRUE(LocalStorage::WriteLater("queued", int32_t{1234567}));
    EXPECT_EQ(LocalStorage::Read<int32_t>("queued"), 1234567);
    ASSERT_TRUE(LocalStorage::Write("plain", int32_t{1234567}));
    EXPECT_EQ(LocalStorage::ReadPlain("queued"), LocalStorage::ReadPlain("plain"));
    engine::LogCapture log;
    EXPECT_FALSE(LocalStorage::WriteLater("../escape", "x"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LocalStorage refuses the key \"../escape\""));
}

// The writer held inside its first store while the frame queues more.
class HeldWriter {
public:
    HeldWriter()
        : patch_("LocalStorage.StoreQueued", [this](hp::Call& call) {
              {
                  std::unique_lock hold(lock_);
                  // A text record: its 16-bit count, then the text.
                  const engine::Bytes& plain = call.Arg<const engine::Bytes>(2);
                  stored.push_back(call.Arg<const std::string>(0) + "=" + std::string(plain.begin() + 2, plain.end()));
                  storing_ = true;
                  changed_.notify_all();
                  changed_.wait(hold, [this] { return released_; });
              }
              call.Body();
          }) {}
    ~HeldWriter() {
        Release();
        LocalStorage::Flush();
    }
    void WaitUntilStoring() {
        std::unique_lock hold(lock_);
        changed_.wait(hold, [this] { return storing_; });
    }
    void Release() {
        std::lock_guard hold(lock_);
        released_ = true;
        changed_.notify_all();
    }
    // "key=text" of each store, in order.
    std::vector<std::string> stored;

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool storing_ = false, released_ = false;
    hp::ScopedPatch patch_;
};

TEST_F(LocalStorageTest, ANewerQueuedTextReplacesTheWaitingOneAndEveryKeyKeepsItsOrder) {
    ASSERT_TRUE(LocalStorage::Write("a", std::string("0")));
    {
        HeldWriter writer;
        LocalStorage::WriteLater("a", "1");
        writer.WaitUntilStoring();
        for (const auto& [key, text] : {std::pair{"b", "1"}, {"a", "2"}, {"a", "3"}, {"b", "2"}})
            LocalStorage::WriteLater(key, text);
        // Nothing of them is on disk while the first store is held.
        EXPECT_EQ(OnDisk("b"), "<none>");
        writer.Release();
        LocalStorage::Flush();
        EXPECT_EQ(writer.stored, (std::vector<std::string>{"a=1", "b=2", "a=3"}));
        EXPECT_EQ(LocalStorage::Read<std::string>("a"), "3");
        EXPECT_EQ(LocalStorage::Read<std::string>("b"), "2");
    }
    // A plain write, a delete and a read each come after the key's queued write.
    LocalStorage::WriteLater("a", "4");
    ASSERT_TRUE(LocalStorage::Write("a", std::string("5")));
    EXPECT_EQ(LocalStorage::Read<std::string>("a"), "5");
    LocalStorage::WriteLater("b", "3");
    EXPECT_TRUE(LocalStorage::Remove("b"));
    LocalStorage::Flush();
    EXPECT_FALSE(LocalStorage::Contains("b")) << "the deleted record came back";
}

TEST_F(LocalStorageTest, ResetForTestingStoresWhatIsQueued) {
    // The store is slowed down: without the wait, the file would still hold the old text.
    hp::ScopedPatch slow("LocalStorage.StoreQueued", [](hp::Call& call) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        call.Body();
    });
    ASSERT_TRUE(LocalStorage::Write("DATA_MISSION_02", std::string("old")));
    const std::string before = OnDisk("DATA_MISSION_02");
    LocalStorage::WriteLater("DATA_MISSION_02", "new");
    LocalStorage::ResetForTesting();
    EXPECT_NE(OnDisk("DATA_MISSION_02"), before);
    EXPECT_EQ(LocalStorage::Read<std::string>("DATA_MISSION_02"), "new");
    EXPECT_EQ(slow.calls, 1);
}

}  // namespace
