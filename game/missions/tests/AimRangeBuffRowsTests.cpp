// The bundled aim-range buffs on the hero: the wider crosshair must still find an enemy a
// few metres ahead. The crosshair's box sweep skips whatever its start box already holds,
// so a radius of the size of the street would leave the hero, on auto-play or by hand,
// holding a target it can never fire at.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/input/MobileOperator.h"
#include "game/weapons/fps/AimTarget.h"

namespace {

TEST(AimRangeBuffRows, EveryBundledAimRangeBuffKeepsAnEnemyAheadUnderTheCrosshair) {
    CombatTestKit kit(CombatTest::SeedOf("AimRangeBuffRows"));
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    CameraRigFixture rig({0, 1.6f, -3});
    MobileOperator* op = engine::GameObject::Create("MissionRoot")->AddComponent<MobileOperator>();
    kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}});
    AimTarget::AimRadius(0);
    kit.StepSeconds(0.1f);
    ASSERT_TRUE(op->CheckCanShoot()) << "the thin crosshair finds the enemy";

    int rows = 0;
    for (BuffDeploy* row : TableMgr::GetTable<BuffDeploy>()) {
        if (row->AttrClass != EBuffAttrType::ChangeAimRange) continue;
        ++rows;
        SCOPED_TRACE("buff " + std::to_string(row->id));
        hero->BuffMgr()->Add(row->id, hero, 0, nullptr);
        kit.Step();
        EXPECT_TRUE(op->CheckCanShoot()) << "aim radius " << AimTarget::AimRadius();
        hero->BuffMgr()->RemoveBuffById(row->id);
        EXPECT_FLOAT_EQ(AimTarget::AimRadius(), 0);
    }
    EXPECT_GT(rows, 0) << "no aim-range buff rows in the bundled table";
    AimTarget::AimRadius(0);
    GamePlayer::SetActiveCharacter(nullptr);
}

}  // namespace
