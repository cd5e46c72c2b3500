// A translation unit built as with HOTFIX=OFF: its hooks compile to nothing and
// leave no slot behind.
#undef ENGINE_HOTFIX
// Must stand before the includes below, so that the hook macros are defined with the value 0.
#define ENGINE_HOTFIX 0

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"

namespace {

class Quiet {
public:
    int value = 2;
    int Get(int x);
    static int Twice(int x);
    engine::Routine Wait();
    int Inline(int x) {
        HOTFIX_INLINE(Quiet, Inline, x);
        return x;
    }
};

int Quiet::Get(int x) {
    HOTFIX(Quiet, Get, x);
    return value + x;
}

int Quiet::Twice(int x) {
    HOTFIX_STATIC(Quiet, Twice, x);
    return 2 * x;
}

engine::Routine Quiet::Wait() {
    HOTFIX_ROUTINE(Quiet, Wait);
    co_await engine::NextFrame();
}

TEST(HotfixOff, HooksCompileAwayAndLeaveNoSlot) {
    Quiet q;
    EXPECT_EQ(q.Get(1), 3);
    EXPECT_EQ(Quiet::Twice(2), 4);
    EXPECT_EQ(q.Inline(5), 5);
    engine::Routine r = q.Wait();
    // The first step stops at the NextFrame wait, the second runs off the end, so the routine is
    // left as written.
    EXPECT_TRUE(r.MoveNext());
    EXPECT_FALSE(r.MoveNext());
    // Looks up the slots by name, which would find one as soon as a hook here registered it.
    for (const char* name : {"Quiet.Get", "Quiet.Twice", "Quiet.Wait", "Quiet.Inline"})
        EXPECT_TRUE(hp::FindSlots(name).empty()) << name;
}

}  // namespace
