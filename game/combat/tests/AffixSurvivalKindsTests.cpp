// The affix kinds that keep the hero alive, put buffs on it, change its gun handling and
// raise the mission's gold, one case per behaviour.

#include <gtest/gtest.h>

#include <set>

#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/AffixSurvivalKinds.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/tests/AffixKitTest.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/Pool.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// Drives the survival affixes through the trigger hooks by hand and reads back hp, buffs, clip
// counts, sounds and tips. Each case puts its rows into the battle-word table, makes some of them
// live with Equip, and asks them through Triggers(), which reaches no other affixes. Time passes
// only through the kit's steps, so cooldowns and intervals are measured from the steps a case
// makes. Where a case tests several rows one after another, it calls Reset between them, so that a
// result comes from one affix alone.
class SurvivalKinds : public AffixKitTest {};
using T = AffixKitTest;

// The record is taken from a pool, so each caller hands it back with Pool::Free after the last
// hook has read it. HurtValue and DamageType are left for the case to set where the affix reads
// them.
DamageParam* Record(Creature* attacker, bool head) {
    DamageParam* d = DamageParamPool::Create(1, 100, attacker);
    d->HitHead = head;
    return d;
}

// The list is built before any fixture exists, so the lambdas capture nothing and get their
// fixture as the argument t.
std::vector<AffixCase> SurvivalCases() {
    return {
        {"UndyingOncePerCdInvulnerableForInvincibleSec",
         {{"Word_Undead_AddBuff", R"({"InvincibleSec":1,"BuffId":[41,42],"Cd":3,"SoundId":9})"}},
         [](T& t) {
             // Item id 606 differs from Equip's default of 500, so the icon check below proves
             // that the tip carries this item's id.
             t.Equip({1}, 606);
             UiSoundCalls uiSounds;
             FightTriggerMgr trig = t.Triggers();
             DamageParam* d = Record(t.hero, false);
             d->HurtValue = 50;
             // The hook answers true when the hit is stopped. Here it must let the hit through,
             // because the protection starts with a rescue and not with equipping.
             EXPECT_FALSE(trig.BeforeHitMe(nullptr, {}, d, EDamageType::Bullet)) << "no rescue yet";
             t.kit.StepSeconds(0.5f);
             // The rescue falls about 0.5 s into the case. The later checks come about 0.5 s, 1.2
             // s and 3.2 s after it: inside InvincibleSec 1, past it but inside Cd 3, and past Cd.
             EXPECT_TRUE(trig.OnCheckUnDead());
             // No damage was applied to the hero's 1000 hp, so the 1 is written by the rescue
             // itself.
             EXPECT_EQ(t.hero->AttrMgr()->GetCurHp(), 1);
             EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{9});
             EXPECT_TRUE(t.hero->BuffMgr()->HasBuffId(41) && t.hero->BuffMgr()->HasBuffId(42));
             ASSERT_EQ(t.hurtCalls.tips.size(), 1u);
             EXPECT_EQ(t.hurtCalls.tips[0].text, "Survive at 1 HP") << "the tip in the player's language";
             EXPECT_EQ(t.hurtCalls.tips[0].iconItemId, 606);
             // Within InvincibleSec every hit is stopped and shows a zero number.
             t.kit.StepSeconds(0.5f);
             EXPECT_TRUE(trig.BeforeHitMe(nullptr, {}, d, EDamageType::Bullet));
             // The record came in with 50, so the hook both stops the hit and clears its amount.
             EXPECT_EQ(d->HurtValue, 0);
             EXPECT_FALSE(t.hurtCalls.numbers.empty());
             // After it and before Cd: no protection and no second rescue.
             t.kit.StepSeconds(0.7f);
             EXPECT_FALSE(trig.BeforeHitMe(nullptr, {}, d, EDamageType::Bullet));
             EXPECT_FALSE(trig.OnCheckUnDead());
             // After Cd the rescue is back.
             t.kit.StepSeconds(2.0f);
             EXPECT_TRUE(trig.OnCheckUnDead());
             Pool::Free(d);
         }},
        {"UndyingWithoutBuffsStillRescuesWithItsTip",
         {{"Word_Undead_AddBuff", R"({"InvincibleSec":1,"Cd":3})"}},
         [](T& t) {
             t.Equip({1});
             UiSoundCalls uiSounds;
             // The case steps no time before this call, so the first rescue does not have to wait
             // for Cd.
             EXPECT_TRUE(t.Triggers().OnCheckUnDead());
             EXPECT_TRUE(uiSounds.ids.empty());
             EXPECT_EQ(t.hurtCalls.tips.size(), 1u);
         }},
        {"KillsRaiseMaxHpUntilTheLimitAndUnequipUndoesIt",
         {{"Word_Kill_AddHpMax", R"({"LimitFactor":0.5,"KillFactor":0.2})"}},
         [](T& t) {
             EquipedDataBase* item = t.Equip({1});
             CreatureAttrMgr* attr = t.hero->AttrMgr();
             const int64_t base = attr->GetFullHp();
             // Each kill adds 0.2 while the sum is still below LimitFactor 0.5: 0.2, 0.4, then
             // 0.6. The third kill may pass the limit because the sum before it was 0.4, and kills
             // four and five add nothing. The maximum goes from 1000 to 1600.
             for (int i = 0; i < 5; ++i) t.Triggers().AfterKilledEnemy(nullptr, nullptr, EDamageType::Grenades);
             EXPECT_NEAR(static_cast<double>(attr->GetFullHp()), base * 1.6, 1.0) << "0.6 after 3";
             // Only the three kills that raised the maximum show a tip, each for its own step of
             // 0.2 * 1000 = 200.
             EXPECT_EQ(t.hurtCalls.tips.size(), 3u);
             EXPECT_EQ(t.hurtCalls.tips[0].text, "Max HP +200") << "the tip in the player's language";
             t.words->Remove(item);
             EXPECT_EQ(attr->GetFullHp(), base);
         }},
        {"MaxHpAndBuffWhileEquipped",
         {{"Word_AddHpMax", R"({"HpMaxFactor":0.5})"}, {"Word_AddBuff", R"({"BuffId":51})"}, {"Word_DoubleGun", ""}},
         [](T& t) {
             // Read before Equip, since the first row changes the maximum as soon as it is live.
             const int64_t base = t.hero->AttrMgr()->GetFullHp();
             EquipedDataBase* item = t.Equip({1, 2, 3});
             EXPECT_EQ(t.hero->AttrMgr()->GetFullHp(), base * 3 / 2);
             EXPECT_TRUE(t.hero->BuffMgr()->HasBuffId(51));
             EXPECT_TRUE(t.hero->FpsArmsMgr()->InDoubleGun);
             t.words->Remove(item);
             EXPECT_EQ(t.hero->AttrMgr()->GetFullHp(), base);
             EXPECT_FALSE(t.hero->BuffMgr()->HasBuffId(51));
             EXPECT_FALSE(t.hero->FpsArmsMgr()->InDoubleGun);
         }},
        {"LowHpBuffAddedRemovedAndAddedAgain",
         {{"Word_LessHpPercent_AddBuff", R"({"HpPercent":0.3,"BuffId":61})"}},
         [](T& t) {
             t.Equip({1});
             FightTriggerMgr trig = t.Triggers();
             BuffMgr* buffs = t.hero->BuffMgr();
             // The hook is fed hp and maximum directly and the hero's real hp stays as it is. 200
             // of 1000 is 0.2, below HpPercent 0.3.
             trig.OnHpChange(t.hero, 200, 1000);
             EXPECT_TRUE(buffs->HasBuffId(61));
             trig.OnHpChange(t.hero, 100, 1000);
             // Taking the buff away by hand makes a second add visible. The affix remembers that
             // it has acted on this drop, so 150 of 1000 does not bring the buff back.
             buffs->RemoveBuffById(61);
             trig.OnHpChange(t.hero, 150, 1000);
             EXPECT_FALSE(buffs->HasBuffId(61)) << "added once per drop";
             // 300 of 1000 is exactly 0.3 and counts as recovered, which arms the affix for the
             // next drop.
             trig.OnHpChange(t.hero, 300, 1000);
             trig.OnHpChange(t.hero, 200, 1000);
             EXPECT_TRUE(buffs->HasBuffId(61)) << "again on the next drop";
             trig.OnHpChange(t.hero, 300, 1000);
             EXPECT_FALSE(buffs->HasBuffId(61)) << "removed at the threshold";
         }},
        {"BuffsOnWaveHeadKillHitAndBigHurt",
         {{"Word_WaveStart_AddBuff", R"({"BuffId":71})"},
          {"Word_HeadKill_AddBuff", R"({"BuffId":72})"},
          {"Word_Hit_AddBuffSelf", R"({"NeedHitHead":1,"BuffId":73,"AddLayerCount":2})"},
          {"Word_BigHurt_AddBuff", R"({"HurtHpPercent":0.2,"Cd":5,"BuffId":74})"}},
         [](T& t) {
             t.Equip({1, 2, 3, 4});
             FightTriggerMgr trig = t.Triggers();
             BuffMgr* buffs = t.hero->BuffMgr();
             trig.OnWaveStart(1);
             EXPECT_TRUE(buffs->HasBuffId(71));
             DamageParam* body = Record(t.hero, false);
             DamageParam* head = Record(t.hero, true);
             // The head kill comes from a grenade and the bullet kill hits the body, so each lacks
             // one of the two conditions and a single check after both is enough.
             trig.AfterKilledEnemy(nullptr, head, EDamageType::Grenades);
             trig.AfterKilledEnemy(nullptr, body, EDamageType::Bullet);
             EXPECT_FALSE(buffs->HasBuffId(72));
             trig.AfterKilledEnemy(nullptr, head, EDamageType::Bullet);
             EXPECT_TRUE(buffs->HasBuffId(72));
             trig.AfterMakeDamage(nullptr, body);
             EXPECT_FALSE(buffs->HasBuffId(73));
             trig.AfterMakeDamage(nullptr, head);
             buffs->RemoveBuffById(73);
             // The threshold is 0.2 * 1000 = 200, so 199 adds nothing and 201 adds the buff.
             trig.OnHurt(199);
             EXPECT_FALSE(buffs->HasBuffId(74));
             t.kit.StepSeconds(0.1f);
             trig.OnHurt(201);
             EXPECT_TRUE(buffs->HasBuffId(74));
             // With the buff gone, the hurt of 900 would add it again if the Cd of 5 s did not
             // hold it back.
             buffs->RemoveBuffById(74);
             trig.OnHurt(900);
             EXPECT_FALSE(buffs->HasBuffId(74)) << "within Cd";
             Pool::Free(body);
             Pool::Free(head);
         }},
        {"HealsOnHitsAndWhenNotAiming",
         {{"Word_CureHp", R"({"CurePercent":0.1,"NeedHitHead":0})"},
          {"Word_CureHp", R"({"CurePercent":0.1,"NeedHitHead":2})"},
          {"Word_NotAiming_CureHp", R"({"CureHpPercent":0.05,"Interval":1})"}},
         [](T& t) {
             CreatureAttrMgr* attr = t.hero->AttrMgr();
             t.Equip({2});
             attr->SetHp(500);
             BulletHitInfo info;
             t.Triggers().AfterBulletHitEnemy(nullptr, nullptr, &info);
             EXPECT_EQ(attr->GetCurHp(), 500) << "NeedHitHead 2 never heals";
             // Drops the row that never heals, so the next change of hp can come from row 1 only:
             // 0.1 * 1000 = 100.
             t.words->Reset();
             t.Equip({1});
             t.Triggers().AfterBulletHitEnemy(nullptr, nullptr, &info);
             EXPECT_EQ(attr->GetCurHp(), 600);
             t.words->Reset();
             t.Equip({3});
             attr->SetHp(attr->GetFullHp());
             t.kit.Step(3);
             EXPECT_EQ(attr->GetCurHp(), attr->GetFullHp()) << "nothing at full hp";
             attr->SetHp(500);
             t.hero->StateMgr()->Set(EChrState::Aiming, true);
             t.kit.Step(3);
             EXPECT_EQ(attr->GetCurHp(), 500) << "nothing while aiming";
             t.hero->StateMgr()->Set(EChrState::Aiming, false);
             // Each tick heals 0.05 * 1000 = 50. In 1.5 s there is room for the tick at once and
             // the one after Interval 1, but not for a third at 2 s.
             t.kit.StepSeconds(1.5f);
             EXPECT_EQ(attr->GetCurHp(), 600) << "50 at once and 50 a second later";
         }},
        {"SuckBloodOnBulletHits",
         {{"Word_SuckBlood", R"({"Prob":1,"Percent":0.5})"}},
         [](T& t) {
             t.Equip({1});
             t.hero->AttrMgr()->SetHp(100);
             DamageParam* d = Record(t.hero, false);
             d->HurtValue = 80;
             // A grenade hit with the same amount must heal nothing; only the type differs from
             // the call that follows. The bullet then heals 80 * 0.5 = 40, from 100 to 140.
             d->DamageType = EDamageType::Grenades;
             t.Triggers().AfterMakeDamage(nullptr, d);
             EXPECT_EQ(t.hero->AttrMgr()->GetCurHp(), 100);
             d->DamageType = EDamageType::Bullet;
             t.Triggers().AfterMakeDamage(nullptr, d);
             EXPECT_EQ(t.hero->AttrMgr()->GetCurHp(), 140);
             Pool::Free(d);
         }},
        {"HeadKillBulletsFromMinToMaxCappedAtTheClip",
         {{"Word_HeadKill_AddBullet", R"({"Min":2,"Max":4})"}},
         [](T& t) {
             t.Equip({1});
             Gun* gun = t.HeldGun(100, 0);
             // The kill hook is given no gun, so the affix fills the clip of the hero's MasterGun.
             t.hero->GunMgr()->MasterGun = gun;
             DamageParam* head = Record(t.hero, true);
             std::set<int32_t> seen;
             // The clip is set back to 10 of 100 each time, so the cap never shortens a roll. If
             // the three amounts are equally likely, 40 rolls miss one of them with a chance below
             // one in a million.
             for (int i = 0; i < 40; ++i) {
                 gun->ClipMgr()->SetClipCount(10);
                 t.Triggers().AfterKilledEnemy(nullptr, head, EDamageType::Bullet);
                 const int32_t n = gun->ClipMgr()->ClipCount() - 10;
                 EXPECT_TRUE(n >= 2 && n <= 4) << n;
                 seen.insert(n);
             }
             // Together with the range check this proves that 2, 3 and 4 all occur, so both Min
             // and Max are inclusive.
             EXPECT_EQ(seen.size(), 3u);
             // The item's id is 500, yet the tip carries 0: this kind does not pass on its item's
             // icon.
             EXPECT_EQ(t.hurtCalls.tips.back().iconItemId, 0);
             // One bullet of room is less than Min 2, so any roll reaches the cap of 100.
             gun->ClipMgr()->SetClipCount(99);
             t.Triggers().AfterKilledEnemy(nullptr, head, EDamageType::Bullet);
             EXPECT_EQ(gun->ClipMgr()->ClipCount(), 100);
             t.hero->GunMgr()->MasterGun = nullptr;
             Pool::Free(head);
         }},
        {"FreeShotsAgainstTheClipsCap",
         {{"Word_NoBulletCost", R"({"Prob":1})"}, {"Word_ShotGunExtraShoot", R"({"Prob":1})"}},
         [](T& t) {
             Gun* gun = t.HeldGun(10, 10);
             t.Equip({1});
             // The hook only puts the shot's cost into the clip ahead of the shot; nothing is
             // fired or paid here. At 10 of 10 there is no room for it.
             t.Triggers().OnBeforeShoot(gun);
             EXPECT_EQ(gun->ClipMgr()->ClipCount(), 10) << "capped: a full clip still pays";
             gun->ClipMgr()->SetClipCount(5);
             t.Triggers().OnBeforeShoot(gun);
             EXPECT_EQ(gun->ClipMgr()->ClipCount(), 5 + gun->GunData->BulletCost);
             t.words->Reset();
             t.Equip({2});
             gun->ClipMgr()->SetClipCount(10);
             t.Triggers().OnBeforeShoot(gun);
             EXPECT_EQ(gun->ClipMgr()->ClipCount(), 10 + gun->GunData->BulletCost) << "beyond the cap";
             t.Triggers().OnBeforeShoot(gun);
             EXPECT_EQ(gun->ClipMgr()->ClipCount(), 10 + gun->GunData->BulletCost) << "one per reload";
             // Finishing a reload arms the extra shot again. No shot was paid in between, so the
             // second cost lands on top of the first.
             t.Triggers().OnReloadFinish(gun);
             t.Triggers().OnBeforeShoot(gun);
             EXPECT_EQ(gun->ClipMgr()->ClipCount(), 10 + 2 * gun->GunData->BulletCost);
         }},
        {"ReloadGoldAndThrowAnswers",
         {{"Word_ManualReloadSpeed", R"({"AddFactor":0.3})"},
          {"Word_AddGold", R"({"AddFactor":0.2})"},
          {"Word_Reload_ThrowGun", R"({"DamageFactor":2,"Radius":4})"}},
         [](T& t) {
             t.Equip({1, 2, 3});
             FightTriggerMgr trig = t.Triggers();
             // The second argument alone decides here: the same gun type gets 0.3 with true and 0
             // with false.
             EXPECT_FLOAT_EQ(trig.OnCalcReloadSpeedFactor(GunType::AssaultRifle, true), 0.3f);
             EXPECT_FLOAT_EQ(trig.OnCalcReloadSpeedFactor(GunType::AssaultRifle, false), 0.0f);
             EXPECT_FLOAT_EQ(trig.OnCalcMissionGoldDrop(), 0.2f);
             // Both outputs start at 0, so the 2 and the 4 below must have been written by the
             // affix.
             float factor = 0, radius = 0;
             EXPECT_TRUE(trig.OnCheckReloadThorwGun(factor, radius));
             EXPECT_FLOAT_EQ(factor, 2);
             EXPECT_FLOAT_EQ(radius, 4);
         }},
    };
}

TEST_P(SurvivalKinds, Acts) { GetParam().run(*this); }

// CaseName makes each case's name part of the test name, so gtest needs it to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SurvivalKinds, ::testing::ValuesIn(SurvivalCases()), CaseName);

}  // namespace
