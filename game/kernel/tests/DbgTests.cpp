// The debug log writes each level to the engine log, texts verbatim.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/kernel/Dbg.h"

TEST(Dbg, LevelsReachTheEngineLog) {
    engine::LogCapture log;
    Dbg::Log("got tab from hotTableDownload tables_a.tab");
    Dbg::LogWarning("UnloadAll 配置表！！是否合理？");
    Dbg::LogError("load sensitiveWord failed!");
    Dbg::Log("");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "got tab from hotTableDownload tables_a.tab"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "UnloadAll 配置表！！是否合理？"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "load sensitiveWord failed!"));
    EXPECT_EQ(log.Count(engine::LogType::Log), 2u);
}
