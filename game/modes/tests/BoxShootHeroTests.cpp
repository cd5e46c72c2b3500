// The box-shooting run's last heart kills the battle hero at once.

#include <gtest/gtest.h>

#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/modes/BoxShootModeMgr.h"

namespace {

class BoxShootHeroTest : public CombatTest {
protected:
    void TearDown() override {
        GamePlayer::SetActiveCharacter(nullptr);
        BoxShootModeMgr::KillTweener();
        CombatTest::TearDown();
    }
};

TEST_F(BoxShootHeroTest, TheLastHeartKillsTheHeroAndARevivalGoesOn) {
    TestCreature* hero = kit.SpawnHero({.name = "Hero", .hp = 100});
    GamePlayer::SetActiveCharacter(hero);
    BoxShootModeMgr::OnStartMission();
    BoxShootModeMgr::OnBoxMissed(501);
    BoxShootModeMgr::OnBoxHit(505);
    EXPECT_FALSE(hero->InDie());
    BoxShootModeMgr::OnBoxMissed(504);
    EXPECT_EQ(BoxShootModeMgr::HeartNum, 0);
    EXPECT_TRUE(hero->InDie()) << "three hearts lost with no revival end the run";
    // A landing while the hero is dying asks for the death again; it is ignored.
    BoxShootModeMgr::OnBoxMissed(502);
    EXPECT_TRUE(hero->InDie());
}

}  // namespace
