// The task record's slots, the live task, and the street tasks with their gun test.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/modes/SeasonTask.h"
#include "game/modes/StreetDataMgr.h"
#include "game/modes/StreetTask.h"
#include "game/progress/TaskTrigger.h"
#include "game/progress/tests/TaskTestSupport.h"

namespace {

using tasktest::RowTask;

// Checks task progress from both sides: the ten-slot integer record that stores it, and the live
// task that reads and writes that record while listening for triggers. Cases build a task through
// RowTask or StreetDataMgr, fire a trigger or call DoProgress, then compare progress, state and
// text. The trigger registry is shared by all live tasks, so its size is compared with a count
// noted earlier in the same case, not with a fixed number.
class TaskRecordTest : public tasktest::TaskFixture {};

TEST_F(TaskRecordTest, SlotsKeepTheirMeaningAndWidth) {
    std::shared_ptr<SeasonOneTask> r = SeasonOneTaskTool::New(3, 4, 5, 6, 0, -7, 1);
    EXPECT_EQ(SeasonOneTaskTool::GetSid(*r), 3);
    EXPECT_EQ(SeasonOneTaskTool::GetPoolId(*r), 4);
    EXPECT_EQ(SeasonOneTaskTool::GetTaskId(*r), 5);
    EXPECT_EQ(SeasonOneTaskTool::GetScore(*r), -7);
    EXPECT_EQ(SeasonOneTaskTool::GetFin(*r), 1);
    // 2^33 + 5 does not fit in 32 bits; a getter that cut it down would return 5.
    SeasonOneTaskTool::SetP(*r, (int64_t{1} << 33) + 5);
    EXPECT_EQ(SeasonOneTaskTool::GetP(*r), (int64_t{1} << 33) + 5);
    // The other getters read the low 32 bits, signed.
    r->D[5] = (int64_t{1} << 32) | 0xFFFFFFFF;
    // Bit 32 is dropped and the 32 ones that remain read as -1 when signed.
    EXPECT_EQ(SeasonOneTaskTool::GetScore(*r), -1);
    // The OR is 0 only if all three slots are, so neither New nor the writes above reached them.
    EXPECT_EQ(r->D[7] | r->D[8] | r->D[9], 0);

    // A damaged record is read as ten slots.
    engine::LogCapture log;
    SeasonOneTask shortOne = SeasonOneTask::FromJson(jsonfields::Json::parse(R"({"D":[1,2,3]})"));
    EXPECT_EQ(shortOne.D[2], 3);
    EXPECT_EQ(shortOne.D[9], 0);
    SeasonOneTask longOne = SeasonOneTask::FromJson(jsonfields::Json::parse(R"({"D":[0,0,0,0,0,0,0,0,0,0,11,12]})"));
    EXPECT_EQ(longOne.ToJson()["D"].size(), 10u);
    // One error for the short record, one for the long.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_EQ(SeasonOneTask::FromJson(r->ToJson()).D, r->D);
}

TEST_F(TaskRecordTest, StreetTaskCountsUpToItsTotalAndStopsHearingWhenDestroyed) {
    RowTask t("Task_HitHead", "", 3);
    EXPECT_FALSE(t.task->Finished());
    TaskTrigger::Trigger_OnHitHead();
    // The 5 alone passes the total of 3, so the result is 3 whatever the hit before it added.
    t.task->DoProgress(5);  // past the total: exactly the total
    EXPECT_EQ(t.task->GetCurProgress(), 3);
    EXPECT_TRUE(t.task->Finished());
    t.task->DoProgress(1);
    t.task->ClearProgress();  // finished: unchanged
    EXPECT_EQ(t.task->GetCurProgress(), 3);

    RowTask over("Task_HitHead", "", 3);
    // The end mark is written straight into the record, so the live task has to look there before
    // it counts the hit.
    SeasonOneTaskTool::SetEnd(*over.task->SourceData, 1);
    TaskTrigger::Trigger_OnHitHead();
    EXPECT_TRUE(over.task->IsOver());
    EXPECT_EQ(over.task->GetCurProgress(), 0);

    // With a total of 0 the task is finished at once, without any trigger.
    RowTask zero("Task_HitHead", "", 0);
    EXPECT_TRUE(zero.task->Finished());

    RowTask gone("Task_HitHead", "", 3);
    // Counted after construction, so it includes this task's own entry.
    const size_t registered = TaskTrigger::TaskTriggers().size();
    gone.task->OnDestroy();
    // A second call must change nothing: the registry shrinks by one, not two.
    gone.task->OnDestroy();
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), registered - 1);
    TaskTrigger::Trigger_OnHitHead();
    EXPECT_EQ(gone.task->GetCurProgress(), 0);
}

TEST_F(TaskRecordTest, DescriptionFillsEveryCount) {
    RowTask t("Task_HitHead", "", 5);
    t.row.desc = "{P}/{TP} 共{TP}";
    t.task->DoProgress(2);
    EXPECT_EQ(t.task->GetDesc(), "2/5 共5");

    // An unknown condition class: logged, nothing registered, the counts still filled.
    engine::LogCapture log;
    // Counted before construction here, to show that the failed task adds no entry.
    const size_t registered = TaskTrigger::TaskTriggers().size();
    RowTask unknown("NoSuchCondition", "", 4);
    unknown.row.desc = "{P}/{TP}";
    EXPECT_EQ(unknown.task->Condition(), nullptr);
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), registered);
    EXPECT_EQ(unknown.task->GetDesc(), "0/4");
    // Must also work with a null condition.
    unknown.task->OnDestroy();
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "Load SeasonTaskCondition Error, Class is null, class:NoSuchCondition"));
}

TEST_F(TaskRecordTest, StreetTasksAreBuiltOnTheirRowAndOnANewRecord) {
    std::unique_ptr<StreetTask> task = StreetDataMgr::CreateStreetTask(1);
    ASSERT_TRUE(task);
    EXPECT_EQ(SeasonOneTaskTool::GetTaskId(*task->SourceData), 1);
    EXPECT_EQ(task->GetMaxProgress(), 10);
    const std::string desc = task->GetDesc();  // the row's text in the language in use
    // Only the last five characters are compared, since the text before them depends on the
    // language.
    EXPECT_EQ(desc.substr(desc.size() - 5), " 0/10");
    task->OnDestroy();

    engine::LogCapture log;
    EXPECT_EQ(StreetDataMgr::CreateStreetTask(999), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CreateStreetTask: no task row 999"));
}

TEST_F(TaskRecordTest, GunTestLeavesNoConditionBehind) {
    PlayerDataMgr::CreatePlayerData(7, "task-test");
    // The baseline for 40 gun checks: a single condition left by each would raise the size by 40.
    const size_t registered = TaskTrigger::TaskTriggers().size();
    // Street mission 1's task has no parameters: every gun, no other item.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(StreetDataMgr::CheckGunInTaskCondition(1, 10001));
        EXPECT_FALSE(StreetDataMgr::CheckGunInTaskCondition(1, 20001));
    }
    EXPECT_FALSE(StreetDataMgr::CheckGunInTaskCondition(999, 10001));
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), registered);
    EXPECT_NE(StreetDataMgr::GetTaskGunTypeName(1), "");
    // Compared again because the name lookup must leave nothing registered either.
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), registered);
}

}  // namespace
