// The affix kinds that change how the hero's hits deal damage, one case per behaviour.

#include <gtest/gtest.h>

#include <limits>

#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/AffixDamageKinds.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/tests/AffixKitTest.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/testing/MonsterFactoryCalls.h"
#include "game/kernel/Pool.h"
#include "game/missions/units/Doodad.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/LaserGun.h"

namespace {

// The fixture of the whole table: each case runs as its own test and gets this object by
// reference, which is how its body reaches the hero, the kit and the equipped affixes.
class DamageKinds : public AffixKitTest {};
using T = AffixKitTest;

// The record comes from a pool, so the case that asks for one gives it back with Pool::Free after
// its last use.
DamageParam* Record(Creature* attacker, bool head) {
    DamageParam* d = DamageParamPool::Create(1, 100, attacker);
    d->HitHead = head;
    return d;
}

// Each entry holds a test name, the affix rows it needs and a body. Equip names the rows by their
// place in that list, counted from 1; its second argument is the item id that later shows up as
// the icon.
std::vector<AffixCase> DamageCases() {
    return {
        {"CritSumsRatesAndFactorsWithTheFirstIcon",
         {{"Word_CirtDamage", R"({"Prob":0.1,"DamageFactor":0.5})"},
          {"Word_CirtDamage", R"({"Prob":0.2,"DamageFactor":0.25})"}},
         [](T& t) {
             // Equipped in two calls so that each affix has its own item id. The rates add up (0.1
             // + 0.2) and so do the factors (0.5 + 0.25), but only one id can be reported.
             t.Equip({1}, 701);
             t.Equip({2}, 702);
             FightTriggerMgr trig = t.Triggers();
             EXPECT_FLOAT_EQ(trig.OnCalcWordCritRate(), 0.3f);
             EXPECT_FLOAT_EQ(trig.OnCalcWordCirtDamageFactor(), 0.75f);
             EXPECT_EQ(trig.OnGetWordCirtItemId(), 701) << "the first in trigger order";
         }},
        {"ClipTopBonusForTheFirstShotsUntilAReload",
         {{"Word_AddDamage_ClipTopCount", R"({"TopCount":3,"DamageFactor":0.5,"ChangeMuzzle":"fx/top"})"},
          {"Word_AddDamage_ClipTopCount", R"({"TopCount":1,"DamageFactor":0.25,"ChangeMuzzle":"fx/first"})"}},
         [](T& t) {
             t.Equip({1, 2});
             Gun* gun = t.HeldGun(10, 10);
             FightTriggerMgr trig = t.Triggers();
             // Missing bullets: 0 and 1 both kinds, 2 and 3 the first, 4 none; a refill restarts.
             const float bonus[] = {0.75f, 0.75f, 0.5f, 0.5f, 0.0f};
             // The second row's muzzle never shows: wherever that row acts, the first acts too and
             // its answer is taken.
             const char* muzzle[] = {"fx/top", "fx/top", "fx/top", "fx/top", ""};
             for (int missing = 0; missing <= 4; ++missing) {
                 gun->ClipMgr()->SetClipCount(10 - missing);
                 EXPECT_FLOAT_EQ(trig.GetGunBulletFactor(gun), bonus[missing]) << missing;
                 EXPECT_EQ(trig.OnCheckChangeMuzzle(gun), muzzle[missing]) << missing;
             }
             // The bonus follows the clip's present count, not a tally of shots, so filling the
             // clip is enough to bring back 0.5 + 0.25.
             gun->ClipMgr()->SetClipCount(10);
             EXPECT_FLOAT_EQ(trig.GetGunBulletFactor(gun), 0.75f);
         }},
        {"ZombieAndBuffedTargetsTakeExtraDamage",
         {{"Word_AddDamage_Zombie", R"({"AddFactor":0.5})"},
          {"Word_EnemyHasBuff_AddDamage", R"({"BuffId":77,"DamageFactor":0.3})"}},
         [](T& t) {
             t.Equip({1, 2});
             MonsterBase* zombie = t.kit.SpawnZombie({.name = "Z"});
             MonsterBase* plain = t.kit.SpawnMonster({.name = "M"});
             FightTriggerMgr trig = t.Triggers();
             // 0.5 of 101 is 50.5, and the fraction is dropped. The zombie lacks buff 77, so the
             // second row adds nothing.
             EXPECT_EQ(trig.OnCheckAddDamage(101, nullptr, zombie), 50);
             EXPECT_EQ(trig.OnCheckAddDamage(101, nullptr, plain), 0) << "no zombie, no buff";
             plain->BuffMgr()->Add(77, t.hero, 0, nullptr);
             // Now only the buff row applies: 0.3 of 101 is 30.3, cut to 30. The target's buffs
             // are looked up at the call, so the trigger list taken before the buff was added
             // still sees it.
             EXPECT_EQ(trig.OnCheckAddDamage(101, nullptr, plain), 30);
         }},
        {"ExtraDamageBeyondTheIntegerRangeSaturates",
         {{"Word_AddDamage_Zombie", R"({"AddFactor":1e30})"}, {"Word_AddDamage_Zombie", R"({"AddFactor":-1e30})"}},
         [](T& t) {
             MonsterBase* zombie = t.kit.SpawnZombie({.name = "Z"});
             // 1e30 times 101 lies far outside the 64-bit range, where a plain floating-point to
             // integer cast is undefined in C++. The result has to stop at the limit of its own
             // sign.
             const int64_t expected[] = {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
             for (int32_t row : {1, 2}) {
                 // Takes off the previous row, so each sign is checked alone and the two huge
                 // amounts are not summed.
                 t.words->Reset();
                 t.Equip({row});
                 EXPECT_EQ(t.Triggers().OnCheckAddDamage(101, nullptr, zombie), expected[row - 1]) << row;
             }
         }},
        {"HeadDamageFactorIsAdded",
         {{"Word_AddHeadDamage", R"({"DamageFactor":0.4,"Radius":3,"Effect":"x"})"}},
         [](T& t) {
             t.Equip({1});
             // Asked with no gun at all: the row's factor has to come back without one.
             EXPECT_FLOAT_EQ(t.Triggers().OnCalcGunHeadDamageFactor(nullptr), 0.4f);
         }},
        {"InstantKillNeverOnABossOrItsChildOrAHealthyTarget",
         {{"Word_HpPercent_Kill", R"({"Prob":1,"LessHpPercent":0.3})"}},
         [](T& t) {
             t.Equip({1}, 808);
             MonsterBase* big = t.kit.SpawnMonster({.name = "Boss", .hp = 1000});
             big->SetIntensity(MonsterIntensity::Boss);
             MonsterBase* son = t.kit.SpawnMonster({.name = "Son", .hp = 1000});
             // The son is not a boss by its own intensity; the link to its father is what has to
             // protect it.
             son->FatherMonster = big;
             MonsterBase* weak = t.kit.SpawnMonster({.name = "Weak", .hp = 1000});
             FightTriggerMgr trig = t.Triggers();
             // Sets the target's hit points and runs the hook on a fresh record, because the mark
             // is kept in the record and would otherwise carry over from one check to the next.
             // The hook only marks the record; no damage is dealt here.
             auto Marked = [&](MonsterBase* m, int64_t hp) {
                 m->AttrMgr()->SetHp(hp);
                 DamageParam* d = Record(t.hero, false);
                 trig.BeforeMakeDamage(m, d);
                 const bool marked = d->InstantKill;
                 if (marked) {
                     // A marked hit carries the affix item's icon and turns off the usual damage
                     // number.
                     EXPECT_EQ(d->HurtNumberIconItemId, 808);
                     EXPECT_TRUE(d->DisableHurtNum);
                 }
                 Pool::Free(d);
                 return marked;
             };
             // 100 of 1000 is well under the 0.3 limit and Prob is 1, so only the boss rule can
             // refuse the mark here and for the son.
             EXPECT_FALSE(Marked(big, 100));
             EXPECT_FALSE(Marked(son, 100));
             // 300 of 1000 is exactly 0.3 and does not count as less; 299 is the first value that
             // does.
             EXPECT_FALSE(Marked(weak, 300)) << "at the threshold";
             EXPECT_TRUE(Marked(weak, 299));
             EXPECT_FALSE(t.kit.effectsCreated.empty());
             EXPECT_EQ(t.kit.effectsCreated.back(), "effect/explode/baozha_dianji01.prefab");
         }},
        {"ExplosionsSpareTheCreatureHit",
         {{"Word_BulletHit_Explosion", R"({"DamageFactor":2,"Radius":5,"Effect":"fx/boom"})"},
          {"Word_FireDesertEagle_Explosion", R"({"DamageFactor":1,"Radius":5})"}},
         [](T& t) {
             t.Equip({1, 2});
             MonsterBase* hit = t.kit.SpawnMonster({.name = "Hit", .position = {0, 0, 5}, .hp = 1000});
             MonsterBase* near = t.kit.SpawnMonster({.name = "Near", .position = {1, 0, 5}, .hp = 1000});
             t.kit.Step();
             BulletHitInfo info;
             // Both monsters are well inside the radius of 5: the one hit is 1 away and the other
             // about 1.4. The first keeps its hit points because it is spared, not because it is
             // out of reach.
             info.HitPoint = {0, 1, 5};
             info.HitCreature = hit;
             t.Triggers().AfterBulletHitEnemy(nullptr, hit, &info);  // a body hit: the first kind only
             EXPECT_EQ(hit->AttrMgr()->GetCurHp(), 1000);
             const int64_t afterBody = near->AttrMgr()->GetCurHp();
             EXPECT_LT(afterBody, 1000);
             info.HitHead = true;
             t.Triggers().AfterBulletHitEnemy(nullptr, hit, &info);
             EXPECT_EQ(hit->AttrMgr()->GetCurHp(), 1000);
             // The head hit has to cost more than the body hit did. If the body hit took 200 and
             // left 800, the head hit must leave less than 600, which the first kind alone would
             // not do.
             EXPECT_LT(near->AttrMgr()->GetCurHp(), afterBody - (1000 - afterBody)) << "both kinds on a head hit";
         }},
        {"LaserHeatExplodesAtTheBeamsEnd",
         {{"Word_LaserGun_HotExplosion", R"({"DamageFactor":2,"Radius":3})"}},
         [](T& t) {
             t.Equip({1});
             MonsterBase* far = t.kit.SpawnMonster({.name = "Far", .position = {0, 0, 20}, .hp = 1000});
             MonsterBase* end = t.kit.SpawnMonster({.name = "End", .position = {0, 0, 10}, .hp = 1000});
             t.kit.Step();
             auto* laser = engine::GameObject::Create("Laser")->AddComponent<LaserGun>();
             // The laser is not fired, so its end point is set by hand. With a radius of 3 around
             // it, the monster at z 10 is reached and the one at z 20 is not.
             laser->LastEndPos = {0, 1, 10};
             t.Triggers().OnLaserGunHotClipMax(laser);
             EXPECT_LT(end->AttrMgr()->GetCurHp(), 1000);
             EXPECT_EQ(far->AttrMgr()->GetCurHp(), 1000);
         }},
        {"ExtraDamageAsANegativeCureInTheExtraBulletColour",
         {{"Word_ExtraDamage_HpMaxPercent", R"({"Prob":1,"DamageFactor":0.1})"},
          {"Word_HpPercent_Damage", R"({"Prob":1,"DamageFactor":0.5,"HitId":0})"}},
         [](T& t) {
             t.Equip({1}, 901);
             MonsterBase* m = t.kit.SpawnMonster({.name = "M", .hp = 1000});
             DamageParam* d = Record(t.hero, false);
             t.Triggers().AfterMakeDamage(m, d);
             EXPECT_EQ(m->AttrMgr()->GetCurHp(), 900) << "0.1 of the hero's 1000";
             ASSERT_FALSE(t.hurtCalls.numbers.empty());
             EXPECT_EQ(t.hurtCalls.numbers.back().iconItemId, 901);
             EXPECT_EQ(t.hurtCalls.numbers.back().color, UiHurtNumberX::ExtraBulletColor);
             // Without this the first row would act again on the next call and take its share as
             // well.
             t.words->Reset();
             t.Equip({2});
             t.Triggers().AfterMakeDamage(m, d);
             // Half of the 900 left by the first part, so 450 goes. Half of the full 1000 would
             // have left 400.
             EXPECT_EQ(m->AttrMgr()->GetCurHp(), 450) << "half the target's current";
             Pool::Free(d);
         }},
        {"EnemyBuffOnHitsAsNeedHitHeadSays",
         {{"Word_Hit_AddBuffEnemy", R"({"NeedHitHead":0,"BuffId":11})"},
          {"Word_Hit_AddBuffEnemy", R"({"NeedHitHead":1,"BuffId":12})"},
          {"Word_Hit_AddBuffEnemy", R"({"NeedHitHead":2,"BuffId":13})"}},
         [](T& t) {
             // Three rows that differ only in NeedHitHead and the buff they give, so the buffs
             // found on the target tell which rows acted.
             t.Equip({1, 2, 3});
             MonsterBase* m = t.kit.SpawnMonster({.name = "M"});
             DamageParam* body = Record(t.hero, false);
             t.Triggers().AfterMakeDamage(m, body);
             EXPECT_TRUE(m->BuffMgr()->HasBuffId(11)) << "Prob defaults to 1";
             // Has to be checked before the head hit below, which puts buff 12 on this same
             // monster.
             EXPECT_FALSE(m->BuffMgr()->HasBuffId(12));
             DamageParam* head = Record(t.hero, true);
             t.Triggers().AfterMakeDamage(m, head);
             EXPECT_TRUE(m->BuffMgr()->HasBuffId(12));
             EXPECT_FALSE(m->BuffMgr()->HasBuffId(13)) << "2 never acts";
             Pool::Free(body);
             Pool::Free(head);
         }},
        {"SummonsOnHeadShotKillsAndTheExplosionOnly",
         {{"Word_FireDesertEagle_SummonDoodad", R"({"DamageFactor":0.5,"Doodad":3001})"}},
         [](T& t) {
             t.Equip({1});
             MonsterBase* m = t.kit.SpawnMonster({.name = "M", .position = {0, 0, 5}});
             MonsterFactoryCalls spawns;  // from here: the kit's own spawn asked the factory too
             DamageParam* body = Record(t.hero, false);
             DamageParam* head = Record(t.hero, true);
             FightTriggerMgr trig = t.Triggers();
             // The kill is reported straight to the triggers, so the monster itself stays alive
             // and can serve for all three reports.
             trig.AfterKilledEnemy(m, body, EDamageType::Bullet);
             EXPECT_TRUE(spawns.requests.empty()) << "a body-shot kill";
             trig.AfterKilledEnemy(m, head, EDamageType::Bullet);
             // The body record again, but the explosion's damage type is enough by itself, which
             // makes this the second request.
             trig.AfterKilledEnemy(m, body, EDamageType::Word_FireDesertEagle_Explosion);
             // Stops the case on a wrong count, since the first request is read by index right
             // after.
             ASSERT_EQ(spawns.requests.size(), 2u);
             const MonsterFactoryCalls::Request& r = spawns.requests[0];
             EXPECT_EQ(r.monsterId, 3001);
             EXPECT_EQ(r.team, ::TeamType::Self);
             EXPECT_EQ(r.level, 1);
             EXPECT_EQ(r.creator.Get(), t.hero);
             EXPECT_FALSE(r.enableRigibody);
             EXPECT_NEAR(r.position.y, 0.1f, 1e-3f) << "on the ground, raised by 0.1";
             // The area object arrives frames later with half the hero's attack.
             t.kit.EnsureResources();
             std::vector<Doodad*> made;
             // Steps until both objects exist, at most 60 times, so a summon that never arrives
             // fails the count below instead of hanging the test.
             for (int i = 0; i < 60 && made.size() < 2; ++i) {
                 t.kit.Step();
                 made = engine::GameObject::FindObjectsOfType<Doodad>();
             }
             ASSERT_EQ(made.size(), 2u);
             // The row's DamageFactor of 0.5 applied to the hero's attack.
             EXPECT_EQ(made[0]->_atk, t.hero->GetAtkSource() / 2);
             EXPECT_EQ(made[0]->TeamType, ::TeamType::Self);
             MonsterFactory::ClearAll();
             Pool::Free(body);
             Pool::Free(head);
         }},
    };
}

TEST_P(DamageKinds, Acts) { GetParam().run(*this); }

// The list is built while the tests are being registered, before there is a fixture, so a case
// body must get everything from its argument. CaseName supplies the name each test is listed
// under.
INSTANTIATE_TEST_SUITE_P(Cases, DamageKinds, ::testing::ValuesIn(DamageCases()), CaseName);

}  // namespace
