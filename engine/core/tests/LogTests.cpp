/*
 * Checks that log lines reach observers, the exception text and the log file. LogCapture collects
 * the messages raised while it is in scope, from other threads as well, and the tests count or
 * search them afterwards. The file test opens the sink, logs one line, closes the sink and reads
 * the line back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogType;

TEST(Log, ObserverSeesLinesFromAnotherThreadVerbatim) {
    LogCapture capture;
    std::thread worker([] { Log::Warning("提示: 网络异常"); });
    // Joined before the capture is read, so the warning has arrived and the count of 2 is stable.
    worker.join();
    Log::Errorf("table {0} not init url", "battle/mission");
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "提示: 网络异常"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "table battle/mission not init url"));
    EXPECT_EQ(capture.Count(LogType::Log), 0u);
}

TEST(Log, ObserverMayLogAndRemoveItselfWhileRaised) {
    LogCapture capture;
    int id = 0;
    // The lambda takes id by reference because AddObserver returns it only after the lambda has
    // been built.
    id = Log::AddObserver([&](const engine::LogMessage& m) {
        if (m.text == "first") {
            Log::RemoveObserver(id);
            Log::Info("from observer");
        }
    });
    Log::Info("first");
    Log::Info("second");
    // "first", "from observer" and "second".
    EXPECT_EQ(capture.Messages().size(), 3u);
}

TEST(Log, ExceptionTextCarriesTypeAndNestedCauses) {
    try {
        try {
            throw std::runtime_error("disk gone");
        } catch (...) {
            std::throw_with_nested(std::logic_error("save failed"));
        }
    } catch (const std::exception& e) {
        std::string text = engine::ExceptionText(e);
        EXPECT_NE(text.find("save failed"), std::string::npos) << text;
        EXPECT_NE(text.find("std::runtime_error: disk gone"), std::string::npos) << text;
        LogCapture capture;
        Log::Exception(e);
        EXPECT_EQ(capture.Count(LogType::Exception), 1u);
    }
}

TEST(Log, FileSinkAppendsLines) {
    std::string path = (engine::testing::TempDir() / "log.txt").string();
    ASSERT_TRUE(Log::OpenFile(path));
    {
        LogCapture quiet;
        Log::Info("line one");
    }
    // Closed before the file is reopened for reading, so the line has been written out.
    Log::CloseFile();
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[64] = {};
    std::fgets(buf, sizeof buf, f);
    std::fclose(f);
    EXPECT_STREQ(buf, "[Log] line one\n");
}

}  // namespace
