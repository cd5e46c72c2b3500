#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

// The codes are the engine's numbers for these languages; saved settings rely on them.
TEST(SystemLanguage, CodesAreTheEnginesNumbers) {
    EXPECT_EQ(static_cast<int32_t>(engine::SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int32_t>(engine::SystemLanguage::Indonesian), 20);
    EXPECT_EQ(static_cast<int32_t>(engine::SystemLanguage::Thai), 36);
    EXPECT_EQ(static_cast<int32_t>(engine::SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int32_t>(engine::SystemLanguage::ChineseTraditional), 41);
}
