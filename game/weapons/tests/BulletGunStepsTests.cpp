// What a bullet takes from the gun that fired it: the gun row's hit ids, the attack per
// bullet (attack / fire rate), the head factor, the daze values, and the head-flag event
// of the local hero; a fire rate of 0 keeps the source attack.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Pool.h"
#include "game/weapons/tests/BulletTestKit.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

// Checks how the gun's row reaches the damage of its bullets. The fixture fills a gun row, builds
// a gun on a hero with attack 100, and the tests make bullets from that gun, then either ask one
// for its damage parameters or send it through Hit against a tracked monster. The row's values
// differ from one another, so a result shows which cell it came from. Damage parameters come from
// a pool, and whoever asked for them frees them.
class BulletGunStepsTest : public CombatTest {
protected:
    BulletGunStepsTest() {
        hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
        enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 10}, .hp = 100000});
        kit.recorder.Track(enemy);
        row = rows.Row(990);
        row->HitId = 3;
        row->HitIdHead = 2;
        row->HeadVertigo = 7;
        row->BodyVertigo = 5;
        row->VertigoTime = 1.5f;
        row->headDamageFac = 2;
        gun = MakeGun(row, hero);
        kit.Step();
    }
    // The database is static, so it is reset for the tests that follow.
    ~BulletGunStepsTest() override { ResourcesDatabase::ResetForTesting(); }

    GunRows rows;
    BulletRows bulletRows;
    Character* hero = nullptr;
    MonsterBase* enemy = nullptr;
    GunDeploy* row = nullptr;
    Gun* gun = nullptr;
};

TEST_F(BulletGunStepsTest, AttackPerBulletHeadFactorAndDaze) {
    BaseBullet* bullet = MakeBullet<BaseBullet>(bulletRows.Row(1), gun);
    DamageParam* body = bullet->GetDamageParam(1, false);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->AtkValue, 10) << "100 / 10 shots a second";
    EXPECT_EQ(body->HeadVertigo, 7);
    EXPECT_EQ(body->BodyVertigo, 5);
    EXPECT_FLOAT_EQ(body->VertigoTime, 1.5f);
    DamageParam* head = bullet->GetDamageParam(1, true);
    // The head factor applies because of the true flag, not because of anything that was touched.
    EXPECT_FLOAT_EQ(head->DamageFactor(), 2.0f);
    Pool::Free(body);
    Pool::Free(head);
}

TEST_F(BulletGunStepsTest, AFireRateOfZeroKeepsTheSourceAttack) {
    // Changed on the finished gun's data. Attack / fire rate has no result for 0, so the source's
    // 100 stays undivided and the case is logged.
    gun->GunData->FireRate = 0;
    BaseBullet* bullet = MakeBullet<BaseBullet>(bulletRows.Row(1), gun);
    engine::LogCapture log;
    DamageParam* p = bullet->GetDamageParam(1, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->AtkValue, 100);
    EXPECT_TRUE(log.Contains("gun fire rate is 0"));
    Pool::Free(p);
}

TEST_F(BulletGunStepsTest, TheGunRowsHitIdsAndTheHeadFlagEvent) {
    // Static so that the lambda, which captures nothing, can reach it; it therefore outlives the
    // test and is cleared first.
    static std::vector<bool> heads;
    heads.clear();
    const GameEventCenter::EventListener listener([](const EventArg& a) {
        // The pointer form of any_cast gives null for another type, so such an argument is skipped
        // and does not throw.
        if (auto* h = std::any_cast<bool>(&a)) heads.push_back(*h);
    });
    GameEventCenter::AddListener("BulletHitEnemy", listener);
    BaseBullet* bullet = MakeBullet<BaseBullet>(bulletRows.Row(1), gun);
    bullet->SetTeamType(TeamType::Self);  // as the gun's shot gives it
    bullet->Hit({Touch(Head(enemy), {0, 1.7f, 10}, true)}, false, false);
    BaseBullet* second = MakeBullet<BaseBullet>(bulletRows.Row(1), gun);
    second->SetTeamType(TeamType::Self);
    second->Hit({Touch(Body(enemy), {0, 1, 10})}, false, false);
    // Removed through the same listener object, so later events no longer reach this list.
    GameEventCenter::RemoveListener("BulletHitEnemy", listener);
    const std::vector<std::string> hits = Lines(kit.recorder.Trace(), "hit Enemy");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(Has(hits[0], "id=2")) << hits[0];
    EXPECT_TRUE(Has(hits[1], "id=3")) << hits[1];
    EXPECT_EQ(heads, (std::vector<bool>{true, false}));
}

}  // namespace
