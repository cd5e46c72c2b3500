/*
 * Exercises the patch slots from C++ alone: the hooked methods of Gun and Hud are called as
 * ordinary code calls them, while captureless callbacks are installed under their "Class.Method"
 * names. A callback gets an hp::Call, through which it reads or changes arguments, runs the
 * method's own body and sets the result. Installed patches stay in the program's slots, so the
 * fixture clears them after its tests. The final test needs no installed patch and groups
 * hand-made slots instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"

namespace {

using Trace = std::vector<std::string>;

class Gun {
public:
    int clip = 7;
    std::string label = "rifle";

    int GetClip(int slot);
    int GetClip(const std::string& name) const;  // an overload: same slot name
    void Fire(int shots);
    static float Spread(float base);
    const std::string& Label() const;
    int Depth(int n);
    std::unique_ptr<int> Take(std::unique_ptr<int> p);
    engine::Routine Reload(Trace* trace, int rounds);
    virtual ~Gun() = default;
};

int Gun::GetClip(int slot) {
    HOTFIX(Gun, GetClip, slot);
    return clip + slot;
}

int Gun::GetClip(const std::string& name) const {
    HOTFIX(Gun, GetClip, name);
    return static_cast<int>(name.size());
}

// A change of clip is how the tests tell that this body ran.
void Gun::Fire(int shots) {
    HOTFIX(Gun, Fire, shots);
    clip -= shots;
}

float Gun::Spread(float base) {
    HOTFIX_STATIC(Gun, Spread, base);
    return base * 2.0f;
}

const std::string& Gun::Label() const {
    HOTFIX(Gun, Label);
    return label;
}

// Depth(4) enters with n = 4, 3, 2, 1 and 0, which makes five hooked calls and a result of 4.
int Gun::Depth(int n) {
    HOTFIX(Gun, Depth, n);
    return n <= 0 ? 0 : 1 + Depth(n - 1);
}

std::unique_ptr<int> Gun::Take(std::unique_ptr<int> p) {
    HOTFIX(Gun, Take, p);  // a move-only parameter still compiles
    return p;
}

// Writes each round before waiting, so a routine of one round needs one more step to reach
// "reloaded".
engine::Routine Gun::Reload(Trace* trace, int rounds) {
    HOTFIX_ROUTINE(Gun, Reload, trace, rounds);
    for (int i = 0; i < rounds; ++i) {
        trace->push_back("round " + std::to_string(i));
        co_await engine::NextFrame();
    }
    trace->push_back("reloaded");
}

// A method defined in its class body: its slot lives in the inline section.
class Hud {
public:
    int shown = 0;
    int Show(bool on) {
        HOTFIX_INLINE(Hud, Show, on);
        return shown += on ? 1 : 0;
    }
};

// Compares addresses: the slot itself has to be in the list, not merely one of the same name.
bool Has(std::span<hp::Slot* const> slots, const hp::Slot* s) {
    return std::find(slots.begin(), slots.end(), s) != slots.end();
}

struct Fixture : ::testing::Test {
    void SetUp() override {
        if (!ENGINE_HOTFIX) GTEST_SKIP() << "built with HOTFIX=OFF";
    }
    // Done in the destructor, so a test that an ASSERT leaves early still hands no patch on to the
    // next one.
    ~Fixture() override { hp::RemoveAllPatches(); }
};
using Hotfix = Fixture;

TEST_F(Hotfix, SlotsAreEnumeratedFromBothSectionsWithTheirSignatures) {
    Hud hud;
    EXPECT_EQ(hud.Show(true), 1);  // an inline method is emitted where it is used

    auto clip = hp::FindSlots("Gun.GetClip");
    ASSERT_EQ(clip.size(), 2u) << "both overloads";
    for (hp::Slot* s : clip) {
        EXPECT_TRUE(Has(hp::AllSlots(), s));
        ASSERT_EQ(s->signature->count, 1);
        EXPECT_EQ(s->signature->result->kind, hp::Kind::Int);
        EXPECT_FALSE(s->signature->routine);
    }
    // The test does not count on an order among the overloads; it tells them apart by the kind of
    // their first parameter.
    const hp::Signature* byInt = clip[0]->signature->params[0]->kind == hp::Kind::Int ? clip[0]->signature
                                                                                      : clip[1]->signature;
    const hp::Signature* byName = byInt == clip[0]->signature ? clip[1]->signature : clip[0]->signature;
    EXPECT_EQ(byInt->params[0]->size, 4);
    EXPECT_TRUE(byInt->params[0]->isSigned);
    EXPECT_FALSE(byInt->self->isConst);
    EXPECT_EQ(byName->params[0]->kind, hp::Kind::String);
    EXPECT_TRUE(byName->params[0]->isReference && byName->params[0]->isConst);
    EXPECT_TRUE(byName->self->isConst);
    // The parameter list is closed by a null entry, here right after the single parameter.
    EXPECT_EQ(byName->params[1], nullptr);

    auto show = hp::FindSlots("Hud.Show");
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(show[0]->signature->params[0]->kind, hp::Kind::Bool);
    auto spread = hp::FindSlots("Gun.Spread");
    ASSERT_EQ(spread.size(), 1u);
    // A static method has no self type, which is how a signature shows that there is no object.
    EXPECT_EQ(spread[0]->signature->self, nullptr);
    EXPECT_EQ(spread[0]->signature->result->kind, hp::Kind::Float);
    auto reload = hp::FindSlots("Gun.Reload");
    ASSERT_EQ(reload.size(), 1u);
    EXPECT_TRUE(reload[0]->signature->routine);
    // A Trace* fits none of the value kinds, so it is passed along as Opaque.
    EXPECT_EQ(reload[0]->signature->params[0]->kind, hp::Kind::Opaque);
    EXPECT_TRUE(hp::FindSlots("Gun.Missing").empty());
    // Also shows that earlier tests in the same process left nothing installed.
    for (hp::Slot* s : hp::AllSlots()) EXPECT_EQ(s->patch, nullptr);
}

TEST_F(Hotfix, APatchReplacesTheResultAndCanRunTheMethodsOwnBody) {
    Gun gun;
    EXPECT_EQ(gun.GetClip(1), 8);
    ASSERT_TRUE(hp::InstallPatch("Gun.GetClip", [](hp::Call& c) {
        // One callback serves both overloads, so it has to check the signature before it reads the
        // argument as an int; for the string overload that read would be of the wrong type.
        if (c.slot->signature->params[0]->kind != hp::Kind::Int) return c.SetResult(-1);
        c.Arg<int>(0) += 10;  // the body sees the changed argument
        c.Body();
        c.SetResult(*c.Result<int>() * 100 + static_cast<Gun*>(c.self)->clip);
    }));
    // The argument 1 becomes 11, the body returns 7 + 11 = 18, and the patch makes 18 * 100 + 7 =
    // 1807 of it.
    EXPECT_EQ(gun.GetClip(1), (7 + 11) * 100 + 7);
    EXPECT_EQ(gun.GetClip(std::string("abc")), -1) << "overloads share the patch";
    EXPECT_EQ(gun.GetClip(1), 1807) << "the bypass is one-shot";

    // Installing a null patch removes the current one from both overloads.
    ASSERT_TRUE(hp::InstallPatch("Gun.GetClip", nullptr));
    EXPECT_EQ(gun.GetClip(1), 8);
    EXPECT_EQ(gun.GetClip(std::string("abc")), 3);
}

TEST_F(Hotfix, VoidStaticReferenceAndMoveOnlyMethodsDispatch) {
    Gun gun;
    // Static, because a lambda without captures can only reach variables of static storage.
    static int fired = 0;
    hp::InstallPatch("Gun.Fire", [](hp::Call& c) { fired += c.Arg<int>(0); });
    gun.Fire(3);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(gun.clip, 7) << "the body did not run";

    hp::InstallPatch("Gun.Spread", [](hp::Call& c) {
        EXPECT_EQ(c.self, nullptr);
        c.Body();
        c.SetResult(*c.Result<float>() + 0.5f);
    });
    // The body gives 1 * 2 = 2 and the patch adds 0.5; these values are exact in a float, so a
    // plain comparison will do.
    EXPECT_EQ(Gun::Spread(1.0f), 2.5f);

    static const std::string patched = "patched";
    hp::InstallPatch("Gun.Label", [](hp::Call& c) {
        c.Body();
        EXPECT_EQ(*c.Result<const std::string&>(), "rifle");
        c.SetResult(patched);
    });
    // Compares addresses, not text: a reference result must refer to the very object the patch
    // named. That object is static and so outlives the call.
    EXPECT_EQ(&gun.Label(), &patched);

    hp::InstallPatch("Gun.Take", [](hp::Call& c) {
        *c.Arg<std::unique_ptr<int>>(0) += 1;
        // With no SetResult after it, the body's result stands. The pointer moves through argument
        // and result, and the int raised from 41 to 42 arrives with it.
        c.Body();
    });
    EXPECT_EQ(*gun.Take(std::make_unique<int>(41)), 42);
}

TEST_F(Hotfix, RecursiveCallsFromTheBodyGoThroughThePatchAgain) {
    Gun gun;
    static int calls = 0;
    hp::InstallPatch("Gun.Depth", [](hp::Call& c) {
        ++calls;
        c.Body();
    });
    EXPECT_EQ(gun.Depth(4), 4);
    // One call for each n from 4 down to 0. Were the bypass to last beyond the body it was set
    // for, the inner calls would skip the patch and the count would be 1.
    EXPECT_EQ(calls, 5);
}

TEST_F(Hotfix, ABodyRunWhileUnpatchedLeavesNoBypassForTheNextPatchedCall) {
    Gun gun;
    auto fire = hp::FindSlots("Gun.Fire");
    ASSERT_EQ(fire.size(), 1u);
    int shots = 2;
    // Holds the address of each argument, closed by a null pointer.
    void* argv[] = {&shots, nullptr};
    hp::Call c{fire[0], &gun, argv, nullptr, nullptr, false};
    // Runs with no patch installed, so the hook has no patch to bypass; the body takes clip from 7
    // to 5.
    fire[0]->body(c);  // as a script's call of the own body does
    EXPECT_EQ(gun.clip, 5);
    static int patched = 0;
    hp::InstallPatch("Gun.Fire", [](hp::Call&) { ++patched; });
    // A bypass left over from the direct call would send this one to the own body, leaving patched
    // at 0 and clip at 4.
    gun.Fire(1);
    EXPECT_EQ(patched, 1);
    EXPECT_EQ(gun.clip, 5);
}

TEST_F(Hotfix, APatchThatGivesNoResultIsLoggedAndTheBodyRuns) {
    Gun gun;
    engine::LogCapture log;
    hp::InstallPatch("Gun.GetClip", [](hp::Call&) {});
    // The empty callback sets no result where an int is due, so the own body supplies 7 + 2 = 9.
    EXPECT_EQ(gun.GetClip(2), 9);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Gun.GetClip gave no result"));
    EXPECT_FALSE(hp::InstallPatch("Gun.Nothing", [](hp::Call&) {}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no patchable method Gun.Nothing"));
}

engine::Routine Replacement(Trace* trace) {
    trace->push_back("replacement");
    co_await engine::NextFrame();
    trace->push_back("replacement done");
}

TEST_F(Hotfix, ARoutinePatchRunsNestedInTheCallersRoutine) {
    engine::Engine e;
    Gun gun;
    Trace trace;
    static Trace* seen = &trace;
    // Wraps the body: runs it with one round more, then the replacement.
    hp::InstallPatch("Gun.Reload", [](hp::Call& c) {
        seen->push_back("patch");
        // Has to precede Body: the routine takes its own copy of rounds when it is created, and a
        // later change would not reach it.
        c.Arg<int>(1) += 1;
        c.Body();
        // Body has only created the routine here. It is moved out of the result so that the
        // wrapper can own and await it.
        engine::Routine body = std::move(*c.Result<engine::Routine>());
        // Takes the routine and the trace as parameters instead of captures. Parameters are kept
        // in the coroutine's frame, while captures would live in the lambda object, which is gone
        // when the callback returns and the routine is still waiting.
        auto both = [](engine::Routine body, Trace* trace) -> engine::Routine {
            co_await std::move(body);
            co_await Replacement(trace);
        };
        c.SetResult(both(std::move(body), seen));
    });
    engine::Routines::StartOnWorld(gun.Reload(&trace, 1));
    // Starting runs the routine at once up to its first wait, so round 0 is there before any step.
    EXPECT_EQ(trace, (Trace{"patch", "round 0"}));
    e.Step(4);
    EXPECT_EQ(trace, (Trace{"patch", "round 0", "round 1", "reloaded", "replacement", "replacement done"}));

    // Once removed, the same call runs its single round without the extra one or the replacement.
    hp::InstallPatch("Gun.Reload", nullptr);
    trace.clear();
    engine::Routines::StartOnWorld(gun.Reload(&trace, 1));
    e.Step();
    EXPECT_EQ(trace, (Trace{"round 0", "reloaded"}));
}

TEST(HotfixSlots, ANameOfTwoClassesIsLoggedAndOnlyTheFirstKept) {
    // Only the addresses matter: two distinct objects stand for two distinct classes.
    static const char a = 0, b = 0;
    static const hp::Signature sigA{&a, nullptr, nullptr, nullptr, 0, false};
    static const hp::Signature sigB{&b, nullptr, nullptr, nullptr, 0, false};
    hp::Slot s1{"Twin.Get", &sigA, nullptr, nullptr, nullptr};
    hp::Slot s2{"Twin.Get", &sigA, nullptr, nullptr, nullptr};  // an overload
    hp::Slot s3{"Twin.Get", &sigB, nullptr, nullptr, nullptr};  // another class named Twin
    hp::Slot s4{"Other.Get", &sigB, nullptr, nullptr, nullptr};
    hp::Slot* slots[] = {&s1, &s2, &s3, &s4};
    engine::LogCapture log;
    // s1 and s2 share name and class and form one group. s3 has their name but the other class, so
    // it is dropped with an error. s4 has that same class under a name of its own and is kept.
    auto groups = hp::detail::GroupSlots(slots);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (std::vector<hp::Slot*>{&s1, &s2}));
    EXPECT_EQ(groups[1], (std::vector<hp::Slot*>{&s4}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("duplicate patch slot name Twin.Get"));
}

}  // namespace
