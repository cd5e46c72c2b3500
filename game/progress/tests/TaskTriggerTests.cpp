// The task event bus and the base condition: registration and dispatch order, the add
// guard, making a condition by class name from its row, the shared parameters, the gun
// filter and its description texts.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/progress/TaskConditions.h"
#include "game/progress/TaskTrigger.h"
#include "game/progress/tests/TaskTestSupport.h"
#include "game/storage/SystemDataMgr.h"

namespace {

using tasktest::RowTask;

// A listener that records which entry reached it.
class Recorder : public TaskTrigger {
    // Gives the class the type name that appears in the bus's error message and that a row could
    // name as its condition class.
    ENGINE_TYPE(Recorder, TaskTrigger)
public:
    // The log belongs to the test and must outlive the recorder. Without one the recorder stays
    // silent, which suits a listener that is never added.
    explicit Recorder(std::vector<int>* log = nullptr, int tag = 0) : log_(log), tag_(tag) {}
    // Records the tag and not the arguments, so the log shows the order in which the entries were
    // reached.
    void OnAddItem(int32_t itemId, int64_t itemCount) override {
        if (log_) log_->push_back(tag_);
    }
    void OnHitHead() override {
        if (log_) log_->push_back(tag_);
    }

private:
    std::vector<int>* log_;
    int tag_;
};

}  // namespace

// Makes the type known by name. The test of condition classes relies on this: it shows that a
// registered listener which is not a condition is still refused.
ENGINE_REGISTER(Recorder) {}

namespace {

// The listener list is shared by the whole process, so a test compares its size with the size at
// the start and removes what it added.
class TaskBus : public tasktest::TaskFixture {};

TEST_F(TaskBus, DispatchWalksTheListInOrderAndRemovalTakesTheFirstOccurrence) {
    std::vector<int> log;
    Recorder a(&log, 1), b(&log, 2), stranger;
    const size_t before = TaskTrigger::TaskTriggers().size();
    TaskTrigger::Trigger_OnHitHead();  // nothing registered here: nothing happens
    TaskTrigger::AddTaskTrigger(&a);
    TaskTrigger::AddTaskTrigger(&b);
    TaskTrigger::AddTaskTrigger(&a);
    TaskTrigger::AddTaskTrigger(nullptr);  // a missing condition is never kept
    // Three entries are added, not four: the second a is kept as a duplicate and the null is
    // dropped.
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), before + 3);
    TaskTrigger::Trigger_OnHitHead();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));

    // The add guard: no hook for a removal or nothing.
    log.clear();
    TaskTrigger::Trigger_OnAddItem(1, -1);
    TaskTrigger::Trigger_OnAddItem(1, 0);
    EXPECT_TRUE(log.empty());
    TaskTrigger::Trigger_OnAddItem(1, 1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));

    engine::LogCapture capture;
    TaskTrigger::RemoveTaskTrigger(&a);
    log.clear();
    TaskTrigger::Trigger_OnHitHead();
    // The list was 1, 2, 1. Taking out the first 1 leaves 2, 1; taking out the last would have
    // left 1, 2.
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    TaskTrigger::RemoveTaskTrigger(&stranger);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "RemoveTaskTrigger Error, cantFind:Recorder"));
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), before + 2);
    // Both recorders are locals, so they must leave the static list before the test ends, or a
    // later event would call a destroyed object.
    TaskTrigger::RemoveTaskTrigger(&b);
    TaskTrigger::RemoveTaskTrigger(&a);
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), before);
}

TEST_F(TaskBus, ConditionsAreMadeOnlyFromRegisteredConditionClasses) {
    engine::LogCapture capture;
    // The names fail in different ways: one only looks like a condition, some are real classes of
    // another kind, and one is empty.
    for (const char* name : {"Task_HeadShotKill", "Recorder", "TaskTrigger", "ItemDeploy", "std::string", ""}) {
        SCOPED_TRACE(name);
        // The messages of earlier names must go. For the empty name the expected text is the
        // beginning of every other message, so an old one would match.
        capture.Clear();
        RowTask t(name, "{}", 5);
        EXPECT_EQ(t.task->Condition(), nullptr);
        EXPECT_TRUE(capture.Contains(engine::LogType::Error,
                                     std::string("Load SeasonTaskCondition Error, Class is null, class:") + name));
        // A task without a condition counts nothing and describes itself plainly.
        TaskTrigger::Trigger_OnHitHead();
        EXPECT_EQ(t.task->GetCurProgress(), 0);
    }

    RowTask made("Task_HitHead", "", 5);
    ASSERT_NE(made.task->Condition(), nullptr);
    // The condition keeps a plain pointer back to the task that owns it, through which its counts
    // arrive.
    EXPECT_EQ(made.task->Condition()->Task, made.task.get());
    EXPECT_EQ(made.task->Condition()->Params, nullptr);  // empty CondParam: none
    TaskTrigger::Trigger_OnHitHead();
    EXPECT_EQ(made.task->GetCurProgress(), 1);
}

TEST_F(TaskBus, TwoConditionsOfOneRowShareItsParameters) {
    TaskPoolDeploy row;
    row.CondClass = "Task_AddItem";
    row.CondParam = "{\"ItemId\":2}";
    row.TotalProgress = 100;
    // The row is declared first because both tasks hold a pointer to it.
    StreetTask first(&row), second(&row);
    ASSERT_NE(first.Condition()->Params, nullptr);
    // Compares the pointers: the row's parameters are one shared object, while each task keeps its
    // own progress, so one event gives 7 to both.
    EXPECT_EQ(first.Condition()->Params, second.Condition()->Params);
    TaskTrigger::Trigger_OnAddItem(2, 7);
    EXPECT_EQ(first.GetCurProgress(), 7);
    EXPECT_EQ(second.GetCurProgress(), 7);

    // A text that does not read gives no parameters: the defaults, here a never-matching id.
    engine::LogCapture capture;
    RowTask broken("Task_AddItem", "{not json", 100);
    EXPECT_EQ(broken.task->Condition()->Params, nullptr);
    TaskTrigger::Trigger_OnAddItem(0, 3);
    EXPECT_EQ(broken.task->GetCurProgress(), 0);
}

TEST_F(TaskBus, GunFilterAndItsTexts) {
    PlayerDataMgr::CreatePlayerData(7001, "device-abc");
    // The hero filter compares against this role: HeroId 1 lets all three guns pass, HeroId 2
    // none.
    PlayerDataMgr::Data()->RoleId = 1;
    struct Case {
        const char* param;
        std::vector<int32_t> passing;  // of the guns 10001..10003, the helmet 50001 and debris 20003
        const char* text;              // "{0}|{1}|{2}|{3}" filled
    };
    const std::string gunWord = G::R("枪械");
    // All filters of a row must hold together, so Rarity 3 with RarityLow 4 passes nothing.
    // RarityLow 2 with RarityMax 4 lets green (2) and blue (3) pass. The helmet and the debris
    // fail even with no filter, as they are not guns.
    const std::vector<Case> cases = {
        {"{}", {10001, 10002, 10003}, "||Guns|"},
        {"{\"Rarity\":3,\"RarityLow\":4}", {}, nullptr},
        {"{\"RarityLow\":2,\"RarityMax\":4}", {10002, 10003}, nullptr},
        {"{\"Rarity\":3,\"GunType\":2}", {10003}, nullptr},
        {"{\"GunType\":1}", {10002}, nullptr},
        {"{\"HeroId\":1}", {10001, 10002, 10003}, nullptr},
        {"{\"HeroId\":2}", {}, nullptr},
        {"{\"Street\":2}", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        RowTask t("Task_KillMonster", c.param, 10);
        TaskConditionBase* condition = t.task->Condition();
        ASSERT_NE(condition, nullptr);
        std::vector<int32_t> passing;
        for (int32_t id : {10001, 10002, 10003, 50001, 20003})
            if (condition->CheckStreetCondition(TableMgr::GetDeploy<ItemDeploy>(id))) passing.push_back(id);
        EXPECT_EQ(passing, c.passing);
        EXPECT_FALSE(condition->CheckStreetCondition(nullptr));
        // A null text means that the case checks only the filter.
        if (c.text) {
            EXPECT_EQ(condition->Params->GetStreetArg("{0}|{1}|{2}|{3}"), std::string(c.text));
        }
    }

    // The values are the street name, the rarity range and the gun type, in that order.
    RowTask low("Task_KillMonster", "{\"RarityLow\":3,\"GunType\":2,\"Street\":1}", 10);
    EXPECT_EQ(low.task->Condition()->Params->GetStreetArg("{0}|{1}|{2}"),
              TableMgr::GetDeploy<StreetListDeploy>(1)->streetName + "|Blue Quality and above|" +
                  TableMgr::GetDeploy<GunTypeDeploy>(2)->Text);
    RowTask high("Task_KillMonster", "{\"RarityMax\":2}", 10);
    EXPECT_EQ(high.task->Condition()->Params->GetStreetArg("{1}"), ItemDeploy::GetRarityName(2) + " " + G::R("以下"));
    // The task's own text: "{TP}" and "{P}" first, then the condition's values.
    RowTask described("Task_KillMonster", "{\"Rarity\":3}", 10);
    // The template has no space between {1} and {2}, so the one in the English result comes from
    // the filled values.
    described.row.desc = "{1}{2} {P}/{TP}";
    EXPECT_EQ(described.task->GetDesc(), "Blue Quality Guns 0/10");
    // Chinese runs its words together.
    SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
    // The same task answers in the new language, so the text is built on each call and not kept
    // from before.
    EXPECT_EQ(described.task->GetDesc(), "蓝色品质枪械 0/10");
    EXPECT_EQ(low.task->Condition()->Params->GetStreetArg("{1}"), "蓝色品质以上");
    // The language is global, and the last check compares with a word read in English at the
    // start.
    SystemDataMgr::SetCurrentLanguage(LanguageType::English);
    RowTask bare("Task_KillMonster", "", 4);
    bare.row.desc = "{2} {P}/{TP}";
    EXPECT_EQ(bare.task->GetDesc(), gunWord + " 0/4");
}

// Every bundled task row names a registered condition and carries a JSON object.
TEST_F(TaskBus, BundledTaskRowsNameRegisteredConditions) {
    std::vector<TaskPoolDeploy*> rows;
    for (const auto& section : *TableMgr::GetTable<StreetTaskPoolDeploy>().table)
        rows.push_back(static_cast<TaskPoolDeploy*>(section.record.get()));
    for (const auto& section : *SeasonTaskPoolDeploy::GetPoolTable(1).table)
        rows.push_back(static_cast<TaskPoolDeploy*>(section.record.get()));
    // Guards against tables that load empty, with which the loop below would check nothing and
    // pass.
    EXPECT_GE(rows.size(), 9u);
    for (TaskPoolDeploy* row : rows) {
        SCOPED_TRACE(row->CondClass + " " + row->CondParam);
        EXPECT_TRUE(Common::IsType(&TaskConditionBase::StaticType(), Common::GetType(row->CondClass)));
        // Null would mean an empty or unreadable CondParam, and the task would quietly run on its
        // defaults.
        EXPECT_NE(row->GetConditionParam(), nullptr);
        StreetTask task(row);
        EXPECT_NE(task.Condition(), nullptr);
        // A brace left in the text would be a placeholder for which the condition has no value.
        EXPECT_EQ(task.GetDesc().find("{"), std::string::npos) << task.GetDesc();
    }
}

}  // namespace
