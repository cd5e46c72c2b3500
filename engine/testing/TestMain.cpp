// The test main of every room: plain GoogleTest, with SIGPIPE ignored so a test
// server's closed socket never kills the process.
#include <csignal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
