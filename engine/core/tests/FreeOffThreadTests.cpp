/*
 * Hands vectors of sizes around LargeBufferBytes to FreeOffThread, first from one thread and then
 * from four at once, checks that the caller's vector ends up empty, and calls FinishOffThreadFrees
 * before each test ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/FreeOffThread.h"

namespace {

TEST(FreeOffThread, EveryBufferLeavesItsOwnerEmptyWhateverItsSize) {
    for (size_t bytes : {size_t{0}, size_t{64}, engine::LargeBufferBytes - 4, engine::LargeBufferBytes,
                         8 * engine::LargeBufferBytes}) {
        std::vector<uint32_t> buffer(bytes / sizeof(uint32_t), 7u);
        engine::FreeOffThread(buffer);
        // Capacity is checked, not size, because a vector that was merely cleared would still own
        // its memory.
        EXPECT_EQ(buffer.capacity(), 0u) << bytes << " bytes";
    }
    engine::FinishOffThreadFrees();
}

TEST(FreeOffThread, BuffersHandedFromSeveralThreadsAreAllFreedBeforeFinishReturns) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 16; ++i) {
                std::vector<uint8_t> buffer(engine::LargeBufferBytes + static_cast<size_t>(i), uint8_t{1});
                engine::FreeOffThread(buffer);
            }
        });
    for (std::thread& t : threads) t.join();
    // Under the sanitizers a buffer freed twice or touched after its free fails here.
    engine::FinishOffThreadFrees();
    // A second round after a finish shows that finishing does not end the use of FreeOffThread.
    std::vector<uint8_t> after(engine::LargeBufferBytes, uint8_t{2});
    engine::FreeOffThread(after);
    engine::FinishOffThreadFrees();
    EXPECT_TRUE(after.empty());
}

}  // namespace
