// The event bus: order, identity by (function, owner), removal forms, sends that change
// the bus while they run, listeners that throw.

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"

namespace {

// Tests the event bus by letting each listener append a short tag to this shared list, so one
// comparison shows both who was called and in what order. Listeners are methods of View objects or
// a free function, and several of them change the bus while a send is running. The bus is static,
// so the fixture clears it before and after each test, and its Send helper empties the list, sends
// "E" and returns the tags.
std::vector<std::string> g_calls;

// An owner of listeners. The name in front of each tag tells two objects apart when the same
// method is registered for both.
struct View {
    std::string name;
    void OnA(const EventArg& arg) {
        // The pointer form of any_cast gives null for an empty argument or another type instead of
        // throwing, so 7 is recorded as "A7" and no argument as "A-".
        const int* v = std::any_cast<int>(&arg);
        g_calls.push_back(name + ".A" + (v ? std::to_string(*v) : std::string("-")));
    }
    void OnB(const EventArg&) { g_calls.push_back(name + ".B"); }
    void RemoveSelf(const EventArg&) {
        g_calls.push_back(name + ".R");
        // Builds a new listener from the same object and method. It matches the registered one
        // because the bus compares function and owner, not the listener instance.
        GameEventCenter::RemoveListener("E", EventListener(this, &View::RemoveSelf));
    }
    // Must be set before AddOther is called, since it becomes the owner of the listener added
    // there.
    View* other = nullptr;
    void AddOther(const EventArg&) {
        g_calls.push_back(name + ".Add");
        GameEventCenter::AddListener("E", EventListener(other, &View::OnB));
    }
    void Throw(const EventArg&) {
        // The tag is recorded before the throw, so the list shows that the listener was reached.
        g_calls.push_back(name + ".T");
        throw std::runtime_error("listener broke");
    }
    void Resend(const EventArg& arg) {
        g_calls.push_back(name + ".S");
        // Counts down to 0, which ends the recursion. The value form of any_cast throws without an
        // int, so this listener has to be sent a number.
        if (std::any_cast<int>(arg) > 0) GameEventCenter::Send("E", std::any_cast<int>(arg) - 1);
    }
    void Clear(const EventArg&) {
        g_calls.push_back(name + ".C");
        GameEventCenter::ClearListener();
    }
};

void Free(const EventArg&) { g_calls.push_back("free"); }

class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        // Also drops listeners registered before main, so checks for an empty map start from a bus
        // that really is empty.
        GameEventCenter::ClearListener();
        g_calls.clear();
    }
    void TearDown() override { GameEventCenter::ClearListener(); }
    static std::vector<std::string> Send(const EventArg& arg = {}) {
        // Emptying the list here means the result covers this send alone. Listeners that send
        // again call GameEventCenter::Send directly, as this helper would wipe the tags gathered
        // so far.
        g_calls.clear();
        GameEventCenter::Send("E", arg);
        return g_calls;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(EventBus, SendCallsInRegistrationOrderAndNothingForUnknownNames) {
    View a{"a"}, b{"b"};
    GameEventCenter::Send("Nobody", 1);
    EXPECT_TRUE(g_calls.empty());
    GameEventCenter::AddListener("E", EventListener(&a, &View::OnA));
    GameEventCenter::AddListener("E", EventListener(&b, &View::OnA));
    GameEventCenter::AddListener("E", &Free);
    // The parentheses around Calls{...} keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(Send(7), (Calls{"a.A7", "b.A7", "free"}));
    EXPECT_EQ(Send(), (Calls{"a.A-", "b.A-", "free"}));
    GameEventCenter::Send("e", 1);  // names are case-sensitive
    EXPECT_EQ(Send(7).size(), 3u);
}

TEST_F(EventBus, ListenerIdentityIsFunctionAndOwner) {
    View a{"a"}, b{"b"};
    GameEventCenter::AddListener("E", EventListener(&a, &View::OnA));
    GameEventCenter::AddListener("E", EventListener(&a, &View::OnB));
    GameEventCenter::AddListener("E", EventListener(&b, &View::OnA));
    // The same method of the same object again: one registration, moved to the end.
    GameEventCenter::AddListener("E", EventListener(&a, &View::OnA));
    EXPECT_EQ(Send(1), (Calls{"a.B", "b.A1", "a.A1"}));
    // A listener made again removes the first one; another owner's stays.
    GameEventCenter::RemoveListener("E", EventListener(&a, &View::OnA));
    EXPECT_EQ(Send(1), (Calls{"a.B", "b.A1"}));
    // Removing one that is not registered changes nothing.
    GameEventCenter::RemoveListener("E", EventListener(&b, &View::OnB));
    GameEventCenter::RemoveListener("Other", EventListener(&b, &View::OnA));
    EXPECT_EQ(Send(1), (Calls{"a.B", "b.A1"}));
}

TEST_F(EventBus, RemovalFormsDropNamesLeftEmpty) {
    View a{"a"}, b{"b"};
    // A reference to the live map, so each later count sees the effect of the call before it.
    auto& map = GameEventCenter::eventListeners();
    GameEventCenter::AddListener("E", EventListener(&a, &View::OnA));
    GameEventCenter::RemoveListener("E", EventListener(&a, &View::OnA));
    EXPECT_EQ(map.count("E"), 0u);
    GameEventCenter::AddListener("E", EventListener(&a, &View::OnA));  // created again
    EXPECT_EQ(Send(2), (Calls{"a.A2"}));

    // By owner: every listener of that owner, on every name.
    GameEventCenter::AddListener("E", EventListener(&a, &View::OnB));
    GameEventCenter::AddListener("E", EventListener(&b, &View::OnB));
    GameEventCenter::AddListener("F", EventListener(&a, &View::OnB));
    // The cast selects the overload that removes by owner.
    GameEventCenter::RemoveListener(static_cast<const void*>(&a));
    EXPECT_EQ(map.count("F"), 0u);
    EXPECT_EQ(Send(), (Calls{"b.B"}));

    // By listener: from every name.
    GameEventCenter::AddListener("F", EventListener(&b, &View::OnB));
    GameEventCenter::AddListener("F", EventListener(&a, &View::OnA));
    GameEventCenter::RemoveListener(EventListener(&b, &View::OnB));
    // b's OnB was the only listener left on "E", so the name goes with it. "F" also had a's OnA
    // and therefore stays with one entry.
    EXPECT_EQ(map.count("E"), 0u);
    ASSERT_EQ(map.count("F"), 1u);
    EXPECT_EQ(map["F"].listener.size(), 1u);

    // By name.
    GameEventCenter::RemoveListener("F");
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(GameEventCenter::removes__().empty());
}

TEST_F(EventBus, SendWorksOnACopyOfTheList) {
    View a{"a"}, b{"b"}, c{"c"};
    // Removing itself: called this time, not the next.
    GameEventCenter::AddListener("E", EventListener(&a, &View::RemoveSelf));
    GameEventCenter::AddListener("E", EventListener(&b, &View::OnB));
    EXPECT_EQ(Send(), (Calls{"a.R", "b.B"}));
    EXPECT_EQ(Send(), (Calls{"b.B"}));

    // Adding another: first called by the next send.
    GameEventCenter::ClearListener();
    a.other = &c;
    GameEventCenter::AddListener("E", EventListener(&a, &View::AddOther));
    EXPECT_EQ(Send(), (Calls{"a.Add"}));
    EXPECT_EQ(Send(), (Calls{"a.Add", "c.B"}));

    // Clearing the bus does not stop the running send.
    GameEventCenter::ClearListener();
    GameEventCenter::AddListener("E", EventListener(&a, &View::Clear));
    GameEventCenter::AddListener("E", EventListener(&b, &View::OnB));
    EXPECT_EQ(Send(), (Calls{"a.C", "b.B"}));
    // The clear took effect on the bus at once, even though b was still called from the running
    // send's copy.
    EXPECT_TRUE(GameEventCenter::eventListeners().empty());

    // Nested sends of the same event each use their own copy.
    GameEventCenter::AddListener("E", EventListener(&a, &View::Resend));
    GameEventCenter::AddListener("E", EventListener(&b, &View::OnA));
    // a sends 1 from within 2, and 0 from within 1, before b gets its turn. The innermost send
    // finishes first, so b hears 0, then 1, then 2.
    EXPECT_EQ(Send(2), (Calls{"a.S", "a.S", "a.S", "b.A0", "b.A1", "b.A2"}));
}

TEST_F(EventBus, AThrowingListenerIsLoggedAndTheNextRuns) {
    engine::LogCapture log;
    View a{"a"}, b{"b"};
    GameEventCenter::AddListener("E", EventListener(&a, &View::Throw));
    GameEventCenter::AddListener("E", EventListener(&b, &View::OnB));
    // The exception must not leave Send, and b, registered after the throwing listener, must still
    // be called.
    EXPECT_NO_THROW(EXPECT_EQ(Send(), (Calls{"a.T", "b.B"})));
    // Either log level is accepted, as long as the exception's own text gets through.
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "listener broke") ||
                log.Contains(engine::LogType::Error, "listener broke"));
}

TEST_F(EventBus, NullListenersAreIgnored) {
    GameEventCenter::AddListener("E", EventListener());
    // Not even the name "E" may be created for a listener without a function.
    EXPECT_TRUE(GameEventCenter::eventListeners().empty());
}

TEST(EventNames, OddSpellingsAreKept) {
    // The bus matches names by exact text, so a constant with corrected spelling would no longer
    // meet code that uses the old string.
    EXPECT_STREQ(GameEventName::BeforeGameConitnue, "BeforeGameConitnue");
    EXPECT_STREQ(GameEventName::timeScaleChanged, "timeScaleChanged");
    EXPECT_STREQ(GameEventName::RefeshMail, "RefeshMail");
}

}  // namespace
