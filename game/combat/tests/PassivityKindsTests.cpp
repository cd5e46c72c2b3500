// The eleven passive kinds: their filters, conditions and answers, the cover-break
// count, the cool-down cuts and the attribute bonus by field name.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/passives/PassivityKinds.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// The cool-down cuts asked of the hero's skill manager (SubSkillCdPercent), in order, while
// it lives.
class CutRecorder {
public:
    // The patch is a plain function without state of its own and finds the recorder through
    // current_, so the pointer is set before the patch goes in. There is one such pointer, so only
    // one recorder may live at a time.
    CutRecorder() {
        current_ = this;
        hp::InstallPatch("CharacterSkillMgr.SubSkillCdPercent", &Record);
    }
    ~CutRecorder() {
        // Taken out in the reverse order: first the patch, then the pointer it reads.
        hp::InstallPatch("CharacterSkillMgr.SubSkillCdPercent", nullptr);
        current_ = nullptr;
    }
    std::vector<float> percents;

private:
    // Notes the first argument, the percentage with its sign, and then runs the body, so the
    // skills really get the cut while it is recorded.
    static void Record(hp::Call& call) {
        if (current_) current_->percents.push_back(call.Arg<float>(0));
        call.Body();
    }
    static inline CutRecorder* current_ = nullptr;
};

class PassiveKinds : public CombatTest {
protected:
    // The hero's 100 attack feeds the head damage worked out further down. The kit belongs to the
    // base class and so already exists when this constructor runs.
    PassiveKinds() { hero = kit.SpawnCharacter({.name = "Hero", .attack = 100}); }

    // Puts a bare gun of that kind and rarity into the hero's hands.
    void Hold(GunType type, int32_t rarity) {
        // The kind sits on the gun and the rarity on its data, so both have to be filled in for
        // the two gun filters. Calling Hold again replaces the gun in hand.
        engine::GameObject* go = engine::GameObject::Create("Gun");
        Gun* gun = go->AddComponent<Gun>();
        gun->GunType = type;
        auto data = std::make_shared<GunData>();
        data->Rarity = rarity;
        gun->GunData = data;
        hero->GunMgr()->MasterGun = gun;
    }
    // A passive of the kind with those parameters at that level, owned by the hero.
    template <class K>
    std::unique_ptr<K> Make(typename K::Param* params, int32_t level) {
        auto p = std::make_unique<K>();
        p->Master = hero;
        // The passive keeps only the pointer: the parameters must outlive it, which is why the
        // tests declare them first. A null pointer is allowed and leaves the kind on its defaults.
        p->Params = params;
        p->level = level;
        return p;
    }
    // Returns a plain record by value, not one from the pool. It is handed straight to a passive's
    // hook and never goes through a hit, so nothing has to be given back.
    static DamageParam Hit(EDamageType type, bool head = false) {
        DamageParam d;
        d.DamageType = type;
        d.HitHead = head;
        return d;
    }

    Character* hero = nullptr;
};

TEST_F(PassiveKinds, AddAtkFiltersAreAlternatives) {
    MonsterHuman* human = kit.SpawnMonsterHuman({.name = "Human"});
    MonsterZombie* zombie = kit.SpawnZombie({.name = "Zombie"});
    TestCreature* thing = kit.SpawnCreature({.name = "Thing"});
    MonsterBase* unit = kit.SpawnMonster({.name = "Unit"});
    MonsterBase* elite = kit.SpawnMonster({.name = "Elite"});
    // Changes this unit's own row. Kit enemies do not share rows, so the plain unit stays ordinary
    // and can serve as the counter-case.
    elite->Deploy()->elite = true;
    Hold(GunType::Sniper, 3);

    // A filter of 0 is not set. With none set, each hit gets the bonus; otherwise one matching
    // filter is enough. An unset filter does not count as a match: gun kind 1 with nothing else
    // gives 0 while a sniper is held.
    struct Case {
        const char* name;
        int32_t gunType, rarity, monsterType;
        Creature* victim;
        int64_t expected;  // 0.1 x 2 of 100, or nothing
    };
    // The gun is a sniper of rarity 3, which gun filter 2 and rarity filter 3 match. Monster
    // filter 1 takes human enemies, 2 zombies, 3 whatever is neither, even no creature at all, and
    // 4 elite units, for which a missing victim does not pass.
    const Case cases[] = {
        {"no filter: every hit", 0, 0, 0, nullptr, 20},
        {"the held kind", 2, 0, 0, unit, 20},
        {"another kind", 1, 0, 0, unit, 0},
        {"the held rarity", 0, 3, 0, unit, 20},
        {"another rarity", 0, 4, 0, unit, 0},
        {"rarity fails, monster matches", 0, 4, 2, zombie, 20},
        {"rarity matches, monster fails", 0, 3, 1, zombie, 20},
        {"both fail", 1, 4, 1, zombie, 0},
        {"human enemy", 0, 0, 1, human, 20},
        {"human filter, zombie hit", 0, 0, 1, zombie, 0},
        {"zombie", 0, 0, 2, zombie, 20},
        {"other: no creature", 0, 0, 3, nullptr, 20},
        {"other: plain creature", 0, 0, 3, thing, 20},
        {"other: plain unit", 0, 0, 3, unit, 20},
        {"other filter, human hit", 0, 0, 3, human, 0},
        {"elite unit", 0, 0, 4, elite, 20},
        {"plain unit is no elite", 0, 0, 4, unit, 0},
        {"no creature is no elite", 0, 0, 4, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Passivity_AddAtk::Param prm;
        prm.AddFactor = 0.1f;
        prm.GunType = c.gunType;
        prm.Rarity = c.rarity;
        prm.MonsterType = c.monsterType;
        auto p = Make<Passivity_AddAtk>(&prm, 2);
        DamageParam d = Hit(EDamageType::Bullet);
        // The bonus grows with the level: 100 x 0.1 x 2 = 20. The hook answers only the extra
        // damage, not the total.
        EXPECT_EQ(p->OnCheckAddDamage(100, &d, c.victim), c.expected);
    }

    // Without a gun the gun filters never match.
    hero->GunMgr()->MasterGun = nullptr;
    Passivity_AddAtk::Param prm;
    prm.AddFactor = 0.1f;
    // The same kind filter matched while the sniper was held; now there is nothing to compare it
    // with, and the bonus falls to 0.
    prm.GunType = 2;
    auto p = Make<Passivity_AddAtk>(&prm, 2);
    DamageParam d = Hit(EDamageType::Bullet);
    EXPECT_EQ(p->OnCheckAddDamage(100, &d, unit), 0);
}

// A factor that makes the extra damage too big for an integer, or not a number, gives a
// defined answer: the nearest end of the range, or 0.
TEST_F(PassiveKinds, ExtraDamageBeyondTheIntegerRangeSaturates) {
    struct Case {
        float factor;
        int64_t expected;
    };
    // At level 3 on 200 damage, 1e30 gives about 6e32, far above the largest 64-bit integer of
    // about 9.2e18. Converting such a value or a NaN directly is undefined in C++, so it has to be
    // caught before the cast. The last case, 200 x 0.1 x 3 = 60, shows that ordinary values pass
    // unchanged.
    for (const Case& c :
         {Case{1e30f, std::numeric_limits<int64_t>::max()}, Case{-1e30f, std::numeric_limits<int64_t>::min()},
          Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{0.1f, 60}}) {
        SCOPED_TRACE(c.factor);
        Passivity_AddCharacterSkillDamage::Param prm;
        prm.AddFactor = c.factor;
        auto skill = Make<Passivity_AddCharacterSkillDamage>(&prm, 3);
        DamageParam bySkill = Hit(EDamageType::CharacterSkill);
        EXPECT_EQ(skill->OnCheckAddDamage(200, &bySkill, nullptr), c.expected);
    }
}

TEST_F(PassiveKinds, SkillDamageHeadDamageAndTheCoverBreakCount) {
    Passivity_AddCharacterSkillDamage::Param skillPrm;
    skillPrm.AddFactor = 0.1f;
    auto skill = Make<Passivity_AddCharacterSkillDamage>(&skillPrm, 3);
    DamageParam bySkill = Hit(EDamageType::CharacterSkill);
    // Marked as a head hit, so it serves twice: as damage that is not a skill's, and as the head
    // shot further down.
    DamageParam byBullet = Hit(EDamageType::Bullet, true);
    EXPECT_EQ(skill->OnCheckAddDamage(200, &bySkill, nullptr), 60);
    EXPECT_EQ(skill->OnCheckAddDamage(200, &byBullet, nullptr), 0);

    // Head hits: from the hero's head damage per shot, not from the hit.
    Hold(GunType::AssaultRifle, 1);
    GunDeploy row;
    row.headDamageFac = 2;
    hero->GunMgr()->GetMasterGun()->GunData->GunDeploy = &row;
    hero->GunMgr()->GetMasterGun()->GunData->FireRate = 4;
    // Checked first because the head bonus is built on this value; if it were off, the
    // expectations below would fail for the wrong reason.
    ASSERT_EQ(hero->GetFireRateDmgHead(), 50);  // 100 / 4 x 2
    Passivity_AddDamage_HitHead::Param headPrm;
    headPrm.AddFactor = 0.1f;
    auto head = Make<Passivity_AddDamage_HitHead>(&headPrm, 2);
    DamageParam body = Hit(EDamageType::Bullet, false);
    // 50 x 0.1 x 2 = 10. The 999 passed in is there to show that the hit's own damage plays no
    // part.
    EXPECT_EQ(head->OnCheckAddDamage(999, &byBullet, nullptr), 10);
    EXPECT_EQ(head->OnCheckAddDamage(999, &body, nullptr), 0);

    // Each broken cover adds a step until the local hero reaches 0 hit points.
    Passivity_CoverBreak_AddSkillDamage::Param coverPrm;
    coverPrm.AddFactor = 0.1f;
    // At level 2 each broken cover is worth 0.1 x 2 of the damage: 20 of 100 for one, 40 for two,
    // and nothing before the first.
    auto cover = Make<Passivity_CoverBreak_AddSkillDamage>(&coverPrm, 2);
    EXPECT_EQ(cover->OnCheckAddDamage(100, &bySkill, nullptr), 0);
    cover->OnSkillWhaleBreak();
    cover->OnSkillWhaleBreak();
    EXPECT_EQ(cover->OnCheckAddDamage(100, &bySkill, nullptr), 40);
    EXPECT_EQ(cover->OnCheckAddDamage(100, &byBullet, nullptr), 0);
    Character* remote = kit.SpawnCharacter({.name = "Remote"});
    // Another unique id makes this hero a remote one, so the fall to 0 reported for it must not
    // clear the count.
    remote->SetUniqueId(7);
    cover->OnHpChange(remote, 0, 100);
    // The local hero with 1 point left is still alive, so the two steps stay.
    cover->OnHpChange(hero, 1, 100);
    EXPECT_EQ(cover->Times(), 2);
    cover->OnHpChange(hero, 0, 100);
    EXPECT_EQ(cover->OnCheckAddDamage(100, &bySkill, nullptr), 0);
    // After the reset the count starts over and the passive goes on working: one break gives 20
    // again, not 60.
    cover->OnSkillWhaleBreak();
    EXPECT_EQ(cover->OnCheckAddDamage(100, &bySkill, nullptr), 20);
}

TEST_F(PassiveKinds, DurationsAndRewardFactors) {
    Passivity_AddBuffDurtion::Param buffPrm;
    buffPrm.AddFactor = 0.1f;
    buffPrm.BuffId = 3;
    auto buff = Make<Passivity_AddBuffDurtion>(&buffPrm, 2);
    BuffDeploy three, four;
    three.id = 3;
    four.id = 4;
    // 0.1 x 2 for the buff named in the parameters; a buff with another id gets 0.
    EXPECT_FLOAT_EQ(buff->OnGetBuffDurationFactor(nullptr, &three), 0.2f);
    EXPECT_EQ(buff->OnGetBuffDurationFactor(nullptr, &four), 0);

    // The skill's continuous time answer is negative.
    Passivity_AddCharacterSkillDurtion::Param timePrm;
    timePrm.AddFactor = 0.1f;
    timePrm.SkillId = 1;
    auto time = Make<Passivity_AddCharacterSkillDurtion>(&timePrm, 3);
    CharacterSkillDeploy one, two;
    one.id = 1;
    two.id = 2;
    // 0.1 x 3 with the sign turned round, unlike the buff duration above. A caller that combines
    // the two kinds of answer has to mind the sign.
    EXPECT_FLOAT_EQ(time->OnGetCharacterSkillContTimeFactor(&one), -0.3f);
    EXPECT_EQ(time->OnGetCharacterSkillContTimeFactor(&two), 0);

    // The same reward factor at every level.
    Passivity_AddItemCount_MissionEnd::Param itemPrm;
    itemPrm.AddFactor = 0.25f;
    // Two levels far apart: a factor multiplied by the level would give 0.25 and 1.0.
    for (int32_t level : {1, 4}) {
        auto item = Make<Passivity_AddItemCount_MissionEnd>(&itemPrm, level);
        EXPECT_FLOAT_EQ(item->OnCheckAddMissionNormalItem(), 0.25f);
        EXPECT_FLOAT_EQ(item->OnCheckAddMissionFirstItem(), 0.25f);
    }
}

TEST_F(PassiveKinds, CoolDownCutsOnKillsAndShieldHits) {
    CutRecorder skills;
    // A human enemy: a stun on any other kind of creature sheds itself at once.
    MonsterHuman* stunned = kit.SpawnMonsterHuman({.name = "Stunned"});
    ASSERT_TRUE(stunned);
    TestCreature* plain = kit.SpawnCreature({.name = "Plain"});
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(1);
    ASSERT_TRUE(row);
    // Turns the first buff row into a stun, so that adding buff 1 below stuns its target.
    row->AttrClass = EBuffAttrType::Vertigo;
    stunned->BuffMgr()->Add(1, hero, 100, nullptr);
    // Makes sure the stun is in place, since without it the passive would rightly cut nothing and
    // the checks below would point at the wrong code.
    ASSERT_TRUE(stunned->BuffMgr()->HasBuffAttr(EBuffAttrType::Vertigo));

    Passivity_KillVertigo_MinusCd::Param vertigoPrm;
    vertigoPrm.AddFactor = 0.1f;
    auto vertigo = Make<Passivity_KillVertigo_MinusCd>(&vertigoPrm, 2);
    engine::LogCapture log;
    // The hook is called by hand and nobody is killed. The creature without a stun must cause no
    // cut.
    vertigo->AfterKilledEnemy(plain, nullptr, EDamageType::Bullet);
    EXPECT_TRUE(skills.percents.empty());
    vertigo->AfterKilledEnemy(stunned, nullptr, EDamageType::Bullet);
    ASSERT_EQ(skills.percents.size(), 1u);
    // 0.1 x 2, handed on as a negative percentage because it takes time off the cool-down.
    EXPECT_FLOAT_EQ(skills.percents[0], -0.2f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "kill Vertigo, MinusCd"));

    Passivity_SkillKill_MinusCd::Param killPrm;
    killPrm.AddFactor = 0.05f;
    auto kill = Make<Passivity_SkillKill_MinusCd>(&killPrm, 2);
    kill->AfterKilledEnemy(plain, nullptr, EDamageType::Bullet);
    // The kill by a bullet added nothing: the one entry is still that of the stunned enemy. The
    // skill kill after it adds 0.05 x 2, again negative.
    ASSERT_EQ(skills.percents.size(), 1u);
    kill->AfterKilledEnemy(plain, nullptr, EDamageType::CharacterSkill);
    ASSERT_EQ(skills.percents.size(), 2u);
    EXPECT_FLOAT_EQ(skills.percents[1], -0.1f);

    // A quarter of 0.1 x 2 per absorbed hit with Times 4.
    Passivity_ShieldHurt_MinusCd::Param shieldPrm;
    shieldPrm.AddFactor = 0.1f;
    shieldPrm.Times = 4;
    auto shield = Make<Passivity_ShieldHurt_MinusCd>(&shieldPrm, 2);
    // Drops the warning logged by the stun kill, so the checks below see only what the shield hit
    // wrote.
    log.Clear();
    shield->OnCharacterSkillShieldReduceDamage();
    ASSERT_EQ(skills.percents.size(), 3u);
    // 0.1 x 2 / 4 = 0.05: Times spreads the full cut over that many absorbed hits. The log shows
    // the amount without its sign.
    EXPECT_FLOAT_EQ(skills.percents[2], -0.05f);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "MinusCd:0.05"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "an absorbed hit is no failure";
    EXPECT_EQ(shieldPrm.GetDesc(nullptr, 2), "20.0%");  // Times plays no part in the text
}

TEST_F(PassiveKinds, ShieldHitsWithoutAPositiveTimesCutNothing) {
    CutRecorder skills;
    // Times is a divisor: 0 has no quotient, and -2 would turn the cut of -0.2 into +0.1, a longer
    // cool-down. Both are refused with one error and no call to the skill manager.
    for (float times : {0.0f, -2.0f}) {
        Passivity_ShieldHurt_MinusCd::Param prm;
        prm.AddFactor = 0.1f;
        prm.Times = times;
        auto shield = Make<Passivity_ShieldHurt_MinusCd>(&prm, 2);
        engine::LogCapture log;
        shield->OnCharacterSkillShieldReduceDamage();
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
        EXPECT_FALSE(log.Contains("MinusCd:"));
    }
    EXPECT_TRUE(skills.percents.empty());
    // A kind without parameters (no row object) answers from its defaults: no cut either.
    auto bare = Make<Passivity_ShieldHurt_MinusCd>(nullptr, 2);
    bare->OnCharacterSkillShieldReduceDamage();
    EXPECT_TRUE(skills.percents.empty());
}

TEST_F(PassiveKinds, AttributeBonusByFieldName) {
    Passivity_AddPassivityAttrData::Param hp;
    hp.AddFactor = 0.1f;
    hp.Name = "HpPercent";
    // Only the named field is filled, with 0.1 x 3; the others stay at zero, so records from
    // several passives can be added up.
    PassivityAttrData a = hp.GetExtraAttr(nullptr, 1001, 3);
    EXPECT_FLOAT_EQ(a.HpPercent, 0.3f);
    EXPECT_EQ(a.AtkPercent, 0);
    EXPECT_FLOAT_EQ(hp.GetExtraAttr(nullptr, 1001, 1).HpPercent, 0.1f);
    for (const char* name : {"AirExplosionDamage_AddFactor", "ConsumeItem_ATK_AddFactor"}) {
        Passivity_AddPassivityAttrData::Param p;
        p.AddFactor = 0.5f;
        p.Name = name;
        PassivityAttrData got = p.GetExtraAttr(nullptr, 1001, 2);
        // The loop has just these two names, so whatever is not the first reads the second field.
        // A third name would need its own branch here.
        const float value = std::string(name) == "AirExplosionDamage_AddFactor" ? got.AirExplosionDamage_AddFactor
                                                                                : got.ConsumeItem_ATK_AddFactor;
        EXPECT_FLOAT_EQ(value, 1.0f) << name;
    }

    // An integer field or no field at all: a zero record, logged once.
    for (const char* name : {"AddAtk", "NoSuchField"}) {
        // AddAtk exists but holds an integer, so the fractional bonus cannot go into it; it is
        // treated like a name that does not exist.
        Passivity_AddPassivityAttrData::Param bad;
        bad.AddFactor = 0.1f;
        bad.Name = name;
        engine::LogCapture log;
        PassivityAttrData first = bad.GetExtraAttr(nullptr, 1001, 2);
        // Asked a second time on the same parameters: the answer is again zero, but the error is
        // not repeated, so a bad row does not fill the log.
        PassivityAttrData second = bad.GetExtraAttr(nullptr, 1001, 2);
        EXPECT_EQ(first.AddAtk, 0) << name;
        EXPECT_EQ(second.AddAtk, 0) << name;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << name;
    }
}

}  // namespace
