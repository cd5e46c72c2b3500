#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

using engine::Event;
using engine::EventHandlerId;

TEST(Event, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Event<int> onDie;
    std::vector<std::string> calls;
    EventHandlerId a = 0, b = 0, c = 0, late = 0;
    a = onDie.Add([&](int n) {
        calls.push_back("a" + std::to_string(n));
        onDie.Remove(a);  // unsubscribes itself
        onDie.Remove(c);  // and one not reached yet
        if (!late) late = onDie.Add([&](int m) { calls.push_back("late" + std::to_string(m)); });
    });
    b = onDie.Add([&](int n) { calls.push_back("b" + std::to_string(n)); });
    c = onDie.Add([&](int n) { calls.push_back("c" + std::to_string(n)); });

    onDie.Raise(1);
    // The removed handler that had not run yet still runs in this raise; the added one waits.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));
    calls.clear();
    onDie.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "late2"}));
    EXPECT_EQ(onDie.Count(), 2u);
    EXPECT_FALSE(onDie.Remove(a));
    EXPECT_FALSE(onDie.Remove(0));
    EXPECT_TRUE(onDie.Contains(b));
}

TEST(Event, NestedRaisesAndReferenceArguments) {
    struct Touch {
        int moves = 0;
    };
    Event<Touch&> onMove;
    int depth = 0;
    onMove.Add([&](Touch& t) {
        ++t.moves;
        if (++depth < 3) onMove.Raise(t);  // each raise has its own snapshot
    });
    Touch t;
    onMove(t);
    EXPECT_EQ(t.moves, 3);
    EXPECT_EQ(onMove.Add(nullptr), 0u);
    onMove.Clear();
    onMove.Raise(t);
    EXPECT_EQ(t.moves, 3);
}

TEST(Event, OwnerDestroyedByAHandlerDuringTheRaise) {
    auto owner = std::make_unique<Event<>>();
    int calls = 0;
    owner->Add([&] {
        ++calls;
        owner.reset();  // e.g. a death handler that destroys the broken object
    });
    owner->Add([&] { ++calls; });
    Event<>* raw = owner.get();
    raw->Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owner, nullptr);
}

}  // namespace
