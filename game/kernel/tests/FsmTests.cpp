// Small state machines: registration, re-entry, unknown ids, time-outs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/kernel/CommonFsm.h"

namespace {

std::vector<std::string> g_log;

template <class S>
std::shared_ptr<S> MakeState(int32_t id, const std::string& name) {
    auto s = std::make_shared<S>();
    s->id = id;
    s->EnterFunc = [name] { g_log.push_back(name + ".enter"); };
    s->ExitFunc = [name] { g_log.push_back(name + ".exit"); };
    s->Update = [name] { g_log.push_back(name + ".update"); };
    return s;
}

std::vector<std::string> Take() {
    auto l = g_log;
    g_log.clear();
    return l;
}
using Log = std::vector<std::string>;

TEST(CommonFsm, ChangesRunExitThenEnterAndNeverReenter) {
    g_log.clear();
    CommonFsm fsm;
    fsm.Update();  // no state: nothing
    fsm.Reg(MakeState<CommonFsmState>(3, "first"));
    fsm.Reg(MakeState<CommonFsmState>(3, "second"));  // same id: ignored
    fsm.Reg(MakeState<CommonFsmState>(4, "other"));
    fsm.Reg(nullptr);
    EXPECT_EQ(fsm.List.size(), 2u);

    fsm.SetState(3);
    EXPECT_EQ(Take(), (Log{"first.enter"}));
    fsm.SetState(3);   // the current one: neither exit nor enter
    fsm.SetState(99);  // unknown: kept
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(fsm.CurState->id, 3);
    fsm.Update();
    fsm.SetState(4);
    EXPECT_EQ(Take(), (Log{"first.update", "first.exit", "other.enter"}));

    auto bare = std::make_shared<CommonFsmState>();  // no actions at all
    bare->id = 5;
    fsm.Reg(bare);
    fsm.SetState(5);
    fsm.Update();
    EXPECT_EQ(Take(), (Log{"other.exit"}));
}

TEST(CommonFsmTime, TimesOutAtOrAfterItsTimeout) {
    g_log.clear();
    engine::Engine e({.fast = true, .frameStep = 0.5, .startTime = 10.0});
    engine::Time::SetMaximumDeltaTime(1.0f);  // frames of 0.5 s are not cut
    CommonFsmTime fsm;
    auto wait = MakeState<CommonFsmTimsState>(1, "wait");
    wait->timeout = 2;
    wait->nextId = 2;
    wait->TimeoutFunc = [] { g_log.push_back("wait.timeout"); };
    auto forever = MakeState<CommonFsmTimsState>(2, "forever");  // timeout 0: never
    fsm.Reg(wait);
    fsm.Reg(forever);

    fsm.SetState(1);  // entered at 10
    EXPECT_EQ(fsm.GetCurState(), wait.get());
    Take();
    e.Step(3);  // 11.5
    fsm.Update();
    EXPECT_EQ(Take(), (Log{"wait.update"}));
    EXPECT_EQ(wait->GetLeftTime(), 0.5f);
    e.Step(1);  // 12.0: at the time-out, not strictly after
    fsm.Update();
    EXPECT_EQ(Take(), (Log{"wait.update", "wait.timeout", "wait.exit", "forever.enter"}));
    e.Step(100);
    fsm.Update();
    EXPECT_EQ(Take(), (Log{"forever.update"}));
    EXPECT_EQ(forever->GetLifeTime(), 50.0f);

    // Switching to the current state restarts its time-out without exit or enter.
    fsm.SetState(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(forever->GetLifeTime(), 0.0f);

    forever->nextId = 1;
    fsm.ToNextState();
    EXPECT_EQ(Take(), (Log{"forever.exit", "wait.enter"}));
    EXPECT_EQ(wait->startTime, 62.0f);
}

}  // namespace
