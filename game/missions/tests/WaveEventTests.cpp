// The wave script's common base: the frame in which an event fires (father, condition,
// delay since readiness), resets that re-arm, GetFinish over the sons, and the authoring
// step that gathers the tree's references and names its nodes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/tests/WaveScriptTree.h"
#include "game/missions/waves/MissionBaseCondition.h"
#include "game/missions/waves/MissionBaseEvent.h"

namespace {

// An event that records the game time of each firing; it finishes at once unless told
// to leave its work open (a banner still showing).
class ProbeEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(ProbeEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "探针";
    // Cleared by a test to hold the event between PreFinish and IsFinish.
    bool finishAtOnce = true;
    std::vector<float> fired;
    void DoEvent() override {
        // PreFinish marks the event as fired and keeps it from firing again in the next frame; a
        // reset clears it.
        PreFinish = true;
        fired.push_back(engine::Time::GameTime());
        if (finishAtOnce) IsFinish = true;
    }
    // Declaring this override hides the base class's other SetName overloads, so the using
    // declaration after it brings them back.
    void SetName() override { SetDelayedName(EditorName); }
    using MissionBaseEvent::SetName;
};

// A condition that holds as its schedule says and counts how often it was asked.
class ScriptedCondition : public MissionBaseCondition {
    ENGINE_COMPONENT(ScriptedCondition, MissionBaseCondition)
public:
    // Holds at any time by default, so a test sets a schedule just when it needs one.
    std::function<bool(float)> holdsAt = [](float) { return true; };
    int asked = 0;
    bool CheckReadied() override {
        // Counted before the schedule is asked, so a refusal counts as well.
        ++asked;
        return holdsAt(engine::Time::GameTime());
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(ProbeEvent) {}
ENGINE_REGISTER_COMPONENT(ScriptedCondition) {}

namespace {

// Game time is not negative, so comparing it with this value does not match and the step stays
// out.
constexpr float Never = -1.0f;

// One setup of the event's surroundings, the times at which the hook interferes, and the firings
// that must result.
struct FiringCase {
    const char* name;
    float delay;
    bool withFather;
    bool withCondition;
    std::function<bool(float)> conditionAt;  // with a condition: whether it holds at t
    float fatherFiresAt;                     // the father's PreFinish (Never: not)
    float fatherFinishesAt;                  // the father's IsFinish (Never: not)
    bool finishAtOnce;                       // the event finishes its work when it fires
    float resetAt;                           // an extra reset of the event (Never: none)
    float finishesAt;                        // its open work completes (Never: not)
    std::vector<float> fires;                // game times of its firings up to 15 s (frames of 0.25 s)
};

TEST(WaveEventFiring, FatherConditionDelayAndResetsDecideTheFrame) {
    const auto always = [](float) { return true; };
    // A son's delay runs from its father's finish, not from his firing: finished at 10 with delay
    // 2 gives 12. A condition's delay runs from the first time it held, and a lapse does not
    // restart it: ready at 5 with delay 3 is due at 8, but the condition is down then, so the
    // event fires when it returns at 9. A reset at 3 clears the open firing of 0.25 and fires
    // again in that same frame.
    const FiringCase cases[] = {
        {"son with delay 2 of a father finishing at 10", 2, true, false, always, 4, 10, true, Never, Never, {12}},
        {"condition at 5, lapsing at 6, back at 9, delay 3",
         3,
         false,
         true,
         [](float t) { return (t >= 5 && t < 6) || t >= 9; },
         Never,
         Never,
         true,
         Never,
         Never,
         {9}},
        {"delay 0 with neither father nor condition",
         0,
         false,
         false,
         always,
         Never,
         Never,
         true,
         Never,
         Never,
         {0.25f}},
        {"father fired but never finished", 0, true, false, always, 3, Never, true, Never, Never, {}},
        {"reset between PreFinish and IsFinish re-arms",
         0,
         false,
         false,
         always,
         Never,
         Never,
         false,
         3,
         5,
         {0.25f, 3}},
    };
    for (const FiringCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Quarters of a second are exact in binary floating point, so the hook and the expected
        // times can be compared with == without tolerance.
        engine::Engine engine({.fast = true, .frameStep = 0.25});
        WaveScriptTree tree;
        // The node under which the next one is placed. It moves down as nodes are made, so the
        // order is condition, then father, then event.
        engine::GameObject* at = tree.root;
        ScriptedCondition* condition = nullptr;
        ProbeEvent* father = nullptr;
        if (c.withCondition) {
            condition = tree.Add<ScriptedCondition>("Cond");
            condition->holdsAt = c.conditionAt;
            at = condition->GetGameObject();
        }
        if (c.withFather) {
            father = tree.Add<ProbeEvent>("Father", at);
            at = father->GetGameObject();
        }
        ProbeEvent* event = tree.Add<ProbeEvent>("Event", at);
        event->Delay = c.delay;
        event->finishAtOnce = c.finishAtOnce;
        tree.Activate();
        // Also checks the rows without a father or condition, where both sides are null.
        ASSERT_EQ(event->FatherEvent.Get(), father);
        ASSERT_EQ(event->MissionBaseCondition.Get(), condition);
        // The activation leaves events unarmed, so without this reset none of the rows would fire.
        event->DoReset();
        // The order of -500 puts the changes ahead of the event's own update, so they count in the
        // same frame: the reset at 3 has to give a firing at 3.
        engine.AddHook(engine::Phase::Update, -500, [&] {
            const float t = engine::Time::GameTime();
            if (father && t == c.fatherFiresAt) father->PreFinish = true;
            if (father && t == c.fatherFinishesAt) father->IsFinish = true;
            if (t == c.resetAt) event->DoReset();
            if (t == c.finishesAt) event->IsFinish = true;
        });
        int frames = 0;
        // The test on frames makes sure one step runs whatever GameTime reads before it; after
        // that the loop goes on until 15 s.
        for (; frames == 0 || engine::Time::GameTime() < 15.0f; ++frames) engine.Step(1);
        EXPECT_EQ(event->fired, c.fires);
        // A TimeReady of -1 means that readiness has not been reached. The father fired at 3 but
        // did not finish, so the son's delay could not begin.
        if (c.fires.empty()) EXPECT_EQ(event->TimeReady, -1.0f) << "the delay never started";
        if (condition) EXPECT_EQ(condition->asked, frames) << "the condition is asked every frame";
    }
}

TEST(WaveEventFiring, UnarmedEventsNeverFireAndTheStartClearsState) {
    engine::Engine engine({.fast = true, .frameStep = 1.0});
    WaveScriptTree tree;
    ProbeEvent* event = tree.Add<ProbeEvent>("Event");
    // Leftover state, as if saved with the script, is put in before the activation so that the
    // start has something to clear.
    event->PreFinish = event->IsFinish = true;
    event->TimeReady = 4;
    tree.Activate();
    engine.Step(5);
    EXPECT_TRUE(event->fired.empty()) << "armed only by a reset";
    EXPECT_FALSE(event->PreFinish);
    EXPECT_FALSE(event->IsFinish);
    EXPECT_EQ(event->TimeReady, -1.0f);
    // The start also leaves the event disabled, which is why five frames pass without a firing.
    EXPECT_FALSE(event->isEnabled);
}

TEST(WaveEventFiring, ResetLogsOnlyWithDebug) {
    engine::Engine engine;
    WaveScriptTree tree;
    ProbeEvent* quiet = tree.Add<ProbeEvent>("Quiet");
    ProbeEvent* loud = tree.Add<ProbeEvent>("Loud");
    loud->debug = true;
    tree.Activate();
    // Opened after the activation, so messages of the authoring step are not counted among the two
    // resets.
    engine::LogCapture log;
    quiet->DoReset();
    loud->DoReset();
    EXPECT_TRUE(log.Contains("[cw]DoReset [0延迟]探针"));
    EXPECT_EQ(log.Messages().size(), 1u);
    // The debug flag changes the logging alone; both events are armed.
    EXPECT_TRUE(quiet->isEnabled && loud->isEnabled);
}

TEST(WaveEventFinish, GetFinishWaitsForEverySonDepthFirst) {
    engine::Engine engine;
    WaveScriptTree tree;
    ProbeEvent* top = tree.Add<ProbeEvent>("Top");
    ProbeEvent* a = tree.Add<ProbeEvent>("A", top->GetGameObject());
    ProbeEvent* a1 = tree.Add<ProbeEvent>("A1", a->GetGameObject());
    ProbeEvent* b = tree.Add<ProbeEvent>("B", top->GetGameObject());
    // A child node without an event does not enter SonEvents, which therefore holds two entries in
    // the order the sons were added.
    tree.Node("NotAnEvent", top->GetGameObject());
    tree.Activate();
    ASSERT_EQ(top->SonEvents.size(), 2u);
    EXPECT_EQ(top->SonEvents[0].Get(), a);
    EXPECT_EQ(top->SonEvents[1].Get(), b);

    // Leaves a1 alone open. GetFinish asks its sons in turn, so the open grandson reaches the top
    // although a itself is finished.
    top->IsFinish = a->IsFinish = b->IsFinish = true;
    EXPECT_FALSE(top->GetFinish()) << "a grandson is still running";
    a1->IsFinish = true;
    EXPECT_TRUE(top->GetFinish());
    top->IsFinish = false;
    EXPECT_FALSE(top->GetFinish()) << "its own IsFinish counts too";
    top->IsFinish = true;
    // Destroyed at once, so the reference to b is dead when GetFinish comes to it.
    engine::Object::DestroyNow(b->GetGameObject());
    EXPECT_TRUE(top->GetFinish()) << "a son that is gone counts as finished";
}

TEST(WaveAuthoring, GathersReferencesAndNamesNodes) {
    engine::Engine engine;
    WaveScriptTree tree;
    auto* mgr = tree.root->AddComponent<MissionWaveMgr>();
    engine::GameObject* wave = tree.Node("Wave1");
    engine::GameObject* hidden = tree.Node("Hidden", wave);
    // Made inactive so that the gathering has to look into hidden branches as well.
    hidden->SetActive(false);
    auto* cond = tree.Add<MissionBaseCondition>("c", hidden);
    auto* first = tree.Add<ProbeEvent>("e1", cond->GetGameObject());
    first->Delay = 1.5f;
    auto* second = tree.Add<MissionBaseEvent>("e2", cond->GetGameObject());
    auto* son = tree.Add<ProbeEvent>("son", first->GetGameObject());
    // A son must not keep such a reference: he would then wait for the condition as well as for
    // his father. The activation clears it.
    son->SetCondition(cond);  // left from an earlier place in the tree
    tree.Activate();

    ASSERT_EQ(cond->Events.size(), 2u);
    EXPECT_EQ(cond->Events[0].Get(), first);
    EXPECT_EQ(cond->Events[1].Get(), second);
    EXPECT_EQ(first->MissionBaseCondition.Get(), cond);
    EXPECT_EQ(second->MissionBaseCondition.Get(), cond);
    EXPECT_EQ(son->MissionBaseCondition.Get(), nullptr) << "a son is gated by its father alone";
    EXPECT_EQ(son->FatherEvent.Get(), first);
    EXPECT_EQ(first->FatherEvent.Get(), nullptr);
    // A braced list needs one element type, hence the casts from ProbeEvent pointers to the base
    // class.
    for (MissionBaseEvent* e : {static_cast<MissionBaseEvent*>(first), second, static_cast<MissionBaseEvent*>(son)})
        EXPECT_EQ(e->WaveMgr.Get(), mgr);

    EXPECT_EQ(cond->Name(), "未配置条件名称");
    EXPECT_EQ(first->Name(), "[1.5延迟]探针");
    // An event without a name of its own gets the label for a missing name, with the delay prefix
    // still in front.
    EXPECT_EQ(second->Name(), "[0延迟]未配置条件名称");
    EXPECT_EQ(son->Name(), "[0延迟]探针");

    engine::LogCapture log;
    // Renamed after the activation to give the message a known path. It runs from the root down to
    // the node, with a slash after each name.
    mgr->GetGameObject()->SetName("Mission");
    wave->SetName("W");
    cond->LogConfigError();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件或事件未配置：Mission/W/Hidden/未配置条件名称/"));
}

}  // namespace
