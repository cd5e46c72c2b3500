// The child-process helper: output lines, exit codes, SIGKILL, and a missing program.

#include "engine/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using engine::testing::ChildProcess;

TEST(ChildProcess, ReadsLinesAndExitCode) {
    ChildProcess child({"/bin/sh", "-c", "echo one; printf 'two\\nthree'; exit 3"});
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.ReadLine(5000), "one");
    EXPECT_EQ(child.ReadAll(), (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(child.Wait(), 3);
}

TEST(ChildProcess, KillEndsARunningChild) {
    ChildProcess child({"/bin/sh", "-c", "echo ready; exec sleep 30"});
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.ReadLine(5000), "ready");
    EXPECT_EQ(child.ReadLine(50), std::nullopt);  // nothing more within the time-out
    child.Kill();
    EXPECT_EQ(child.Wait(), -9);
    EXPECT_EQ(child.ReadLine(1000), std::nullopt);
}

TEST(ChildProcess, MissingProgramDoesNotStart) {
    ChildProcess child({"/no/such/program"});
    EXPECT_FALSE(child.Started());
    EXPECT_EQ(child.ReadLine(10), std::nullopt);
    EXPECT_EQ(child.Wait(), -1);
}

TEST(ChildProcess, ForkedChildRunsTheBody) {
    ASSERT_EQ(ChildProcess::ThreadCount(), 1);
    ChildProcess child([] {
        const char text[] = "from the copy\n";
        if (::write(1, text, sizeof text - 1) < 0) return 1;
        return 7;
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.ReadAll(), std::vector<std::string>{"from the copy"});
    EXPECT_EQ(child.Wait(), 7);

    ChildProcess looping([] {
        for (;;) ::pause();
        return 0;
    });
    looping.Kill();
    EXPECT_EQ(looping.Wait(), -9);
}

TEST(ChildProcess, SelfPathIsThisProgram) { EXPECT_NE(ChildProcess::SelfPath().find("tests"), std::string::npos); }

}  // namespace
