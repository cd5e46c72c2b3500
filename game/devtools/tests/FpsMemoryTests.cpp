// The frame-rate counter: a measurement once more than a second of real time has passed,
// rounded half to even, none of the frames of a pause, the label only in a debug build and
// the telemetry fed in every build. Frames without time between them are counted by
// calling the view's frame directly; time without counted frames passes while paused.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/File.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GameWorld.h"
#include "game/devtools/UiFpsMemory.h"
#include "game/kernel/Dbg.h"
#include "game/platform/BattleLogMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

class FpsMemoryTest : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 32;  // a frame of 1/32 s: exact sums of real time

    void SetUp() override {
        const std::string path = "ui/prefabsx/debug/FpsMemory.prefab";
        templates = std::make_unique<PackedTemplates>(
            std::map<std::string, std::string>{{path, engine::File::ReadAllText("content/" + path).value}});
        ASSERT_TRUE(templates->ok()) << templates->error();
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.fast = true, .frameStep = 1.0 / kFramesPerSecond});
        templates->StartDatabase();
        TestUiRoot::Make();
        wasDebug = Dbg::isDebugBuild;
        GameWorld::PauseStatus = false;
        BattleLogMgr::battleMissionRecoded = BattleLogMgr::battleWaveRecord = {};
    }
    void TearDown() override {
        Dbg::isDebugBuild = wasDebug;
        GameWorld::PauseStatus = false;
        XUI_Manager::InstDic.clear();
        engine.reset();
        templates.reset();
    }

    UiFpsMemory* Open(bool debugBuild) {
        Dbg::isDebugBuild = debugBuild;
        view = XUI_Manager::ImmediatelyShow<UiFpsMemory>();
        EXPECT_TRUE(view && view->Bind() && view->Bind()->Fps);
        return view;
    }
    static int32_t Samples() { return BattleLogMgr::battleWaveRecord.fpsCount; }
    // Frames until the next measurement fed the telemetry.
    void StepToMeasurement() {
        const int32_t before = Samples();
        for (int i = 0; i < 3 * kFramesPerSecond && Samples() == before; ++i) engine->Step(1);
        ASSERT_EQ(Samples(), before + 1);
    }
    // Right after a measurement: frames counted at once, then one more frame the given
    // seconds later, the time between passing paused.
    void CountThenWait(int frames, int seconds) {
        for (int i = 0; i < frames; ++i) view->Update();
        GameWorld::PauseStatus = true;
        engine->Step(seconds * kFramesPerSecond);
        GameWorld::PauseStatus = false;
        view->Update();
    }
    XUI_Text* Label() const { return view->Bind()->Fps.Get(); }
    float LabelAlpha() const { return engine::CanvasGroup::EffectiveAlpha(Label()->GetGameObject()); }

    std::unique_ptr<PackedTemplates> templates;
    std::unique_ptr<engine::Engine> engine;
    UiFpsMemory* view = nullptr;
    bool wasDebug = false;
};

TEST_F(FpsMemoryTest, AMeasurementRoundsHalvesToTheEvenNeighbourAndShowsInADebugBuild) {
    ASSERT_TRUE(Open(true));
    EXPECT_EQ(LabelAlpha(), 1.0f);
    EXPECT_EQ(Label()->GetText(), "") << "emptied when loaded";
    StepToMeasurement();
    struct Case {
        int frames;
        float fps;
    };
    // 119 frames in 2 s is 59.5, 117 is 58.5, 121 is 60.5, 123 is 61.5.
    for (const Case c : {Case{119, 60}, Case{117, 58}, Case{121, 60}, Case{123, 62}}) {
        SCOPED_TRACE(c.frames);
        const BattleRecord before = BattleLogMgr::battleWaveRecord;
        CountThenWait(c.frames - 1, 2);
        EXPECT_EQ(view->Fps(), c.fps);
        EXPECT_EQ(Label()->GetText(), engine::ToString(c.fps));
        EXPECT_EQ(Samples(), before.fpsCount + 1);
        EXPECT_EQ(BattleLogMgr::battleWaveRecord.totalFps, before.totalFps + c.fps);
        EXPECT_EQ(BattleLogMgr::battleMissionRecoded.fpsCount, Samples()) << "both records";
    }
}

TEST_F(FpsMemoryTest, NoFramesCountWhilePausedAndTheFirstMeasurementAfterCoversThePause) {
    ASSERT_TRUE(Open(true));
    StepToMeasurement();
    const int32_t samples = Samples();
    GameWorld::PauseStatus = true;
    engine->Step(3 * kFramesPerSecond);
    EXPECT_EQ(Samples(), samples) << "no measurement while paused";
    GameWorld::PauseStatus = false;
    engine->Step(1);
    ASSERT_EQ(Samples(), samples + 1);
    // One frame over the whole pause: 1 / (3 s + a frame) rounds to 0.
    EXPECT_EQ(view->Fps(), 0.0f);
    StepToMeasurement();
    EXPECT_NEAR(view->Fps(), kFramesPerSecond, 1.0f) << "then just over a second of frames";
}

TEST_F(FpsMemoryTest, AReleaseBuildShowsNothingButFeedsTheTelemetry) {
    ASSERT_TRUE(Open(false));
    EXPECT_EQ(LabelAlpha(), 0.0f);
    StepToMeasurement();
    CountThenWait(118, 2);
    EXPECT_EQ(view->Fps(), 60.0f);
    EXPECT_EQ(Label()->GetText(), "");
    EXPECT_EQ(Samples(), 2) << "every measurement";
}

}  // namespace
