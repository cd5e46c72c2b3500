// A manager that registers its listeners from its static initialiser (before main, in
// whatever order the files are initialised) keeps them: the bus exists on first use.

#include <gtest/gtest.h>

#include <any>

#include "game/kernel/GameEventCenter.h"

namespace {

int g_heroLevelUps = 0;
int g_lastHero = 0;

void OnHeroLevelUp(const EventArg&) { ++g_heroLevelUps; }
void OnSwitchHero(const EventArg& arg) {
    if (const int32_t* id = std::any_cast<int32_t>(&arg)) g_lastHero = *id;
}

// Registers during static initialisation, ahead of every ordinary initialiser (the bus's
// own file included): the worst order a link could give.
struct StartUpRegistration {
    StartUpRegistration() {
        GameEventCenter::AddListener("OnHeroLevelUp", EventListener(&OnHeroLevelUp));
        GameEventCenter::AddListener("OnSwitchHero", EventListener(&OnSwitchHero));
        done = true;
    }
    bool done = false;
};
__attribute__((init_priority(101))) StartUpRegistration g_registration;

TEST(EventBusAtStartUp, ListenersFromAStaticInitialiserHearTheirEvents) {
    ASSERT_TRUE(g_registration.done);
    GameEventCenter::Send("OnHeroLevelUp");
    GameEventCenter::Send("OnSwitchHero", int32_t{3});
    EXPECT_EQ(g_heroLevelUps, 1);
    EXPECT_EQ(g_lastHero, 3);
    // The game's own managers register for the same events from their initialisers too.
    EXPECT_EQ(GameEventCenter::eventListeners().count("OnSwitchHero"), 1u);
}

}  // namespace
