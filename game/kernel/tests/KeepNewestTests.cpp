// The newest-entries records: the ring shows what the shifting list shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kernel/KeepNewest.h"

namespace {

TEST(NewestRing, ReadsAsTheShiftingListAtEveryCount) {
    // The counts cover empty, partly filled, exactly full, one past the capacity of 4, two full
    // rounds and a stop in the middle of a round.
    for (int count : {0, 1, 3, 4, 5, 8, 11}) {
        SCOPED_TRACE(count);
        NewestRing<std::string, 4> ring;
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) {
            ring.push_back(std::to_string(i));
            KeepNewest(list, std::to_string(i), 4);
            // Sizes are asserted after each push, before front and back are read, so a mismatch
            // stops the test there.
            ASSERT_EQ(ring.size(), list.size());
            EXPECT_EQ(ring.front(), list.front());
            EXPECT_EQ(ring.back(), list.back());
        }
        EXPECT_EQ(ring.empty(), list.empty());
        EXPECT_EQ(std::vector<std::string>(ring.begin(), ring.end()), list);
        const auto& view = ring;
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(view[i], list[i]);
        // Runs a standard algorithm over the const iterators. After 11 pushes the entries are 7,
        // 8, 9 and 10, so both sides count three one-character strings.
        EXPECT_EQ(std::count_if(view.begin(), view.end(), [](const std::string& s) { return s.size() == 1; }),
                  std::count_if(list.begin(), list.end(), [](const std::string& s) { return s.size() == 1; }));
    }
}

TEST(NewestRing, ClearStartsOverFromTheOldest) {
    NewestRing<int, 3> ring;
    for (int i = 0; i < 5; ++i) ring.push_back(i);  // wrapped: 2 3 4
    ring.clear();
    EXPECT_TRUE(ring.empty());
    // Clearing after a wrap must also bring the two iterators together, not just reset the size.
    EXPECT_EQ(ring.begin(), ring.end());
    for (int i = 10; i < 14; ++i) ring.push_back(i);
    EXPECT_EQ(std::vector<int>(ring.begin(), ring.end()), (std::vector<int>{11, 12, 13}));
    ring.back() = 7;  // written through, as a vector's
    EXPECT_EQ(ring[2], 7);
}

}  // namespace
