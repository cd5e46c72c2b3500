// The test main of every room: plain GoogleTest, with SIGPIPE ignored so a test
// server's closed socket never kills the process.
#include <csignal>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

namespace {

// The stand-ins' SDK worker delivers what a test left it (an ad loaded late) before the
// next test starts, and above all before the process's statics are torn down under it.
class FlushSdkWorker : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Platform::FlushStandIns(); }
};

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FlushSdkWorker);
    return RUN_ALL_TESTS();
}
