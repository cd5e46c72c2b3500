// The debug log writes each level to the engine log, texts verbatim.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/kernel/Dbg.h"

// Checks the debug log from two sides: what each level passes to the engine log, seen through a
// LogCapture, and what the queues kept for each level hold. The queues are static and outlive a
// test, so every test that reads them first calls GetRecordLog, which returns their text and
// empties them. Messages strips the time from queue entries so that the texts can be compared
// exactly.
TEST(Dbg, LevelsReachTheEngineLog) {
    engine::LogCapture log;
    Dbg::Log("got tab from hotTableDownload tables_a.tab");
    Dbg::LogWarning("UnloadAll 配置表！！是否合理？");
    Dbg::LogError("load sensitiveWord failed!");
    Dbg::Log("");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "got tab from hotTableDownload tables_a.tab"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "UnloadAll 配置表！！是否合理？"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "load sensitiveWord failed!"));
    // Counts the normal level alone: the two Log calls, without the warning and the error.
    EXPECT_EQ(log.Count(engine::LogType::Log), 2u);
}

namespace {

// The kept entries of a queue, each without its date and time (23 characters).
std::vector<std::string> Messages(const std::deque<std::string>& queue) {
    std::vector<std::string> out;
    // The time stands behind the text, so the cut is made at the end: "w11" is stored as 26
    // characters and comes back as 3. The size test keeps the subtraction from wrapping around on
    // a shorter entry.
    for (const std::string& e : queue) out.push_back(e.size() >= 23 ? e.substr(0, e.size() - 23) : e);
    return out;
}

}  // namespace

TEST(Dbg, QueuesKeepTheLastTenOfEachLevelWithTheirTime) {
    engine::LogCapture quiet;
    Dbg::GetRecordLog();
    // Twelve messages go into a queue of ten, so w0 and w1 fall out and w2 to w11 remain, oldest
    // first.
    for (int i = 0; i < 12; ++i) Dbg::LogWarning("w" + std::to_string(i));
    engine::Log::Error("from the engine");  // every logger's messages are kept
    engine::Log::Assert("an assertion");    // assertions and exceptions are not
    engine::Log::Exception(std::runtime_error("boom"));
    std::vector<std::string> expected;
    for (int i = 2; i < 12; ++i) expected.push_back("w" + std::to_string(i));
    EXPECT_EQ(Messages(Dbg::WarningLogQueue), expected);
    EXPECT_EQ(Messages(Dbg::ErrorLogQueue), std::vector<std::string>{"from the engine"});
    // "yyyy-MM-dd HH:mm:ss.fff" right after the message.
    const std::string& last = Dbg::WarningLogQueue.back();
    // The newest entry is "w11", 3 characters, so offsets into the time are counted from 3.
    ASSERT_EQ(last.size(), 3u + 23u);
    EXPECT_EQ(last[3 + 4], '-');
    EXPECT_EQ(last[3 + 10], ' ');
    EXPECT_EQ(last[3 + 19], '.');
}

TEST(Dbg, GetRecordLogEmptiesTheQueues) {
    engine::LogCapture quiet;
    Dbg::GetRecordLog();
    // Exactly ten errors fill the queue without pushing one out, so e0 must still head the text.
    for (int i = 0; i < 10; ++i) Dbg::LogError("e" + std::to_string(i));
    Dbg::LogWarning("careful");
    Dbg::Log("hello");
    const std::string text = Dbg::GetRecordLog();
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("Error ↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓\ne0", 0), 0u) << text;
    for (int i = 0; i < 10; ++i) EXPECT_NE(text.find("e" + std::to_string(i)), std::string::npos);
    EXPECT_NE(text.find("\n\nWarning ↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓\n[0]:careful"), std::string::npos) << text;
    EXPECT_NE(text.find("hello"), std::string::npos);
    EXPECT_TRUE(Dbg::ErrorLogQueue.empty());
    // Right after: only the headings and the two empty lines.
    EXPECT_EQ(Dbg::GetRecordLog(), "Error ↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓\n\nWarning ↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓\n\nLog ↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓↓\n");
}

TEST(Dbg, TwoThreadsLogAtOnce) {
    engine::LogCapture quiet;
    Dbg::GetRecordLog();
    auto spam = [](const char* tag) {
        for (int i = 0; i < 500; ++i) Dbg::Log(tag);
    };
    std::thread a(spam, "a"), b(spam, "b");
    for (int i = 0; i < 50; ++i) Dbg::GetRecordLog();  // reading meanwhile
    a.join();
    b.join();
    // Messages walks the queue directly, so it runs only after both threads have been joined.
    const std::vector<std::string> kept = Messages(Dbg::NormalLogQueue);
    EXPECT_EQ(kept.size(), 10u);
    for (const std::string& m : kept) EXPECT_TRUE(m == "a" || m == "b") << m;
}
