// The hero-skill effects (cool-down factor and shift, charges and their limit) and the area
// and chain effects (head-kill and skill-cast damage to every enemy, the fire bomb of a kill,
// lightning chains from a hit and from a shield).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffLightChainAttr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Pool.h"
#include "game/missions/Mission.h"
#include "game/progress/ItemSourceData.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/LineRendererBullet.h"
#include "game/weapons/explosives/DeadBombModel.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/BulletTestKit.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

// A skill of these tests: nothing but the framework's charges and cool-downs.
class AreaProbeSkill : public CharacterSkill {
    ENGINE_TYPE(AreaProbeSkill, CharacterSkill)
};

}  // namespace

ENGINE_REGISTER(AreaProbeSkill) { r.Family("CharacterSkill"); }

namespace {

constexpr int32_t SkillCd = 100;
constexpr int32_t SkillCdBig = 101;
constexpr int32_t ExtraCharge = 102;

const std::vector<std::string> SkillRows = {
    BuffRow(SkillCd, "Overlap", "Buff", 0, 0, "ChangeSkillCd", "{\"ChangeFactor\":-0.2}", 3, "cd {0}"),
    BuffRow(SkillCdBig, "Overlap", "Buff", 0, 0, "ChangeSkillCd", "{\"ChangeFactor\":-0.6}", 3, "cd {0}"),
    BuffRow(ExtraCharge, "Overlap", "Buff", 0, 0, "ExtraSkill", "{\"ExtraLayer\":1}", 3, "+{0}"),
};

// Two castable skills of 30 s and 10 s, cool-down from the cast.
const char* const SkillTable =
    "id\tName\tClass\tCd\tCdType\tCanCast\tContTime\tHitId\tReleaseSound\tEndSound\tLoopSound\tDamageFactor\t"
    "HitHeadSubCd\tjs_Params\r\n"
    "1\tlong\tAreaProbeSkill\t30\tCast\t1\t0\t3\t\t\t\t1\t0\t{}\r\n"
    "2\tshort\tAreaProbeSkill\t10\tCast\t1\t0\t3\t\t\t\t1\t0\t{}\r\n";

class HeroSkillBuffTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(SkillRows)},
                                               {"battle/character/CharacterSkill", SkillTable}});
        hero = kit->SpawnCharacter({.name = "Hero", .position = {}, .attack = 100});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        Mission::InitFinish = true;  // the skills tick in battle only
        longSkill = Equip(1, EEquipSlot::Skill);
        shortSkill = Equip(2, EEquipSlot::Helmet);
        for (int i = 0; i < 5 && (longSkill->CurrLayer == 0 || shortSkill->CurrLayer == 0); ++i) kit->Step();
        ASSERT_EQ(longSkill->CurrLayer, 1);
    }
    void TearDown() override {
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    CharacterSkillData* Equip(int32_t row, EEquipSlot slot) {
        auto item = std::make_shared<ItemSourceData>();
        item->Id = 700 + static_cast<uint64_t>(row);
        item->Tid = row;
        item->ItemId = 40001;  // a skill item
        item->Level = 1;
        auto record = std::make_shared<CharacterSkillData>();
        record->SetData(item);
        hero->EquipsData->LoadedEquips[slot] = record;
        hero->SkillMgr()->Init();
        return record.get();
    }
    static float Now() { return engine::Time::GameTime(); }
    static std::string Desc(int32_t id, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, nullptr, layers, 3, true);
    }

    std::unique_ptr<CombatTestKit> kit;
    Character* hero = nullptr;
    CharacterSkillData* longSkill = nullptr;
    CharacterSkillData* shortSkill = nullptr;
};

// -0.2 on a 30 s skill with 20 s left: 14 s left after the start, the next cool-down 24 s;
// a ready skill stays ready; the removal gives the configured value back.
TEST_F(HeroSkillBuffTest, CoolDownFactorShiftsRunningCoolDownsAndScalesTheNext) {
    hero->SkillMgr()->CastSkill(longSkill);
    const float cast = Now();
    ASSERT_NEAR(longSkill->CdOverTime - cast, 30, 1e-3f);
    kit->StepSeconds(10);
    const float before = longSkill->CdOverTime - Now();
    hero->BuffMgr()->Add(SkillCd, hero, 0, nullptr);
    EXPECT_NEAR(longSkill->CdOverTime - Now(), before - 6, 1e-3f);
    EXPECT_LT(shortSkill->CdOverTime, Now()) << "a ready skill stays ready";
    EXPECT_NEAR(longSkill->Skill->GetSkillCDTime(), 24, 1e-3f);
    EXPECT_NEAR(shortSkill->Skill->GetSkillCDTime(), 8, 1e-3f);
    // A second layer shifts again by the factor of both layers.
    const float end1 = longSkill->CdOverTime;
    hero->BuffMgr()->Add(SkillCd, hero, 0, nullptr);
    EXPECT_NEAR(longSkill->CdOverTime, end1 - 12, 1e-3f);
    EXPECT_NEAR(longSkill->Skill->GetSkillCDTime(), 18, 1e-3f);
    EXPECT_EQ(Desc(SkillCd, 1), "cd 20%");
    EXPECT_EQ(Desc(SkillCd, 2), "cd 40%");

    // -0.4 - 0.6 = -1: a cool-down of 1 second, not 0.
    hero->BuffMgr()->Add(SkillCdBig, hero, 0, nullptr);
    EXPECT_FLOAT_EQ(shortSkill->Skill->GetSkillCDTime(), 1);
    hero->BuffMgr()->RemoveBuffById(SkillCdBig);
    hero->BuffMgr()->RemoveBuffById(SkillCd);
    EXPECT_FLOAT_EQ(longSkill->Skill->GetSkillCDTime(), 30);
}

// ExtraLayer 1: the first layer raises the limit to 2 and grants a charge, the second raises
// it to 3 and grants one more (never above the limit); after the removal the charges are
// clamped to 1 when the skill reads them.
TEST_F(HeroSkillBuffTest, ExtraChargesRaiseTheLimitAndGrantPerStart) {
    hero->BuffMgr()->Add(ExtraCharge, hero, 0, nullptr);
    EXPECT_EQ(longSkill->Skill->GetMaxLayer(), 2);
    EXPECT_EQ(longSkill->CurrLayer, 2);
    EXPECT_EQ(shortSkill->CurrLayer, 2);
    hero->SkillMgr()->CastSkill(longSkill);
    hero->SkillMgr()->CastSkill(longSkill);
    ASSERT_EQ(longSkill->CurrLayer, 0);
    hero->BuffMgr()->Add(ExtraCharge, hero, 0, nullptr);
    EXPECT_EQ(longSkill->Skill->GetMaxLayer(), 3);
    EXPECT_EQ(longSkill->CurrLayer, 1) << "one charge per start, not per layer";
    EXPECT_EQ(shortSkill->CurrLayer, 3);
    EXPECT_EQ(Desc(ExtraCharge, 2), "+2");
    hero->BuffMgr()->RemoveBuffById(ExtraCharge);
    EXPECT_EQ(shortSkill->Skill->GetMaxLayer(), 1);
    EXPECT_EQ(shortSkill->Skill->GetCurrLayer(), 1);
}

// On an enemy neither start touches anything, while the hooks still answer.
TEST_F(HeroSkillBuffTest, EnemyCarriersChangeNoSkills) {
    TestCreature* foe = kit->SpawnCreature({.name = "Foe", .position = {0, 0, 10}});
    hero->SkillMgr()->CastSkill(longSkill);
    const float end = longSkill->CdOverTime;
    foe->BuffMgr()->Add(SkillCd, foe, 0, nullptr);
    foe->BuffMgr()->Add(ExtraCharge, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(longSkill->CdOverTime, end);
    EXPECT_EQ(shortSkill->CurrLayer, 1);
    EXPECT_NEAR(foe->Trigger()->OnCalcSkillCd(nullptr), -0.2f, 1e-5f);
    EXPECT_EQ(foe->Trigger()->OnGetSkillExtraMaxLayer(nullptr), 1);
}

// ---- Area and chain ----

constexpr int32_t HeadKill = 103;
constexpr int32_t CastAoe = 104;
constexpr int32_t KillFire = 105;
constexpr int32_t Chain = 107;
constexpr int32_t ChainEmpty = 108;
constexpr int32_t ShieldChain = 109;
constexpr int32_t FireNoDebuff = 110;
constexpr int32_t Bounce = 111;
constexpr int32_t ExtraA = 112;
constexpr int32_t ExtraB = 113;

const std::vector<std::string> AreaRows = {
    BuffRow(HeadKill, "Overlap", "Buff", 0, 0, "HeadKillAoe",
            "{\"DamagePercent\":0.5,\"HitEffect\":\"effect/skill/shanxian01.prefab\"}", 3, "head {0}"),
    BuffRow(CastAoe, "Overlap", "Buff", 0, 0, "CastSkillAoe",
            "{\"DamageFactor\":0.3,\"Effect\":\"effect/skill/shanxian02.prefab\",\"HitId\":9}", 3, "cast {0}"),
    BuffRow(KillFire, "Overlap", "Buff", 0, 0, "KillEnmeyRangeFire",
            "{\"DamageFactor\":2,\"BuffId\":106,\"BuffDuration\":4,\"BuffInterval\":0.5,\"Effect\":\"effect/fire\","
            "\"WaitSec\":1,\"BombModel\":\"bullet/rifle.prefab\"}",
            3, "fire {0}"),
    BuffRow(106, "Cover", "DeBuff", 0, 0, "LayerDot", "{\"Interval\":1,\"DamageFactor\":0.1}", 5),
    BuffRow(Chain, "Overlap", "Buff", 0, 0, "LightChain",
            "{\"ChainProb\":1,\"EnemyCount\":2,\"ChainBulletId\":[400,1],\"SearchRadius\":3,\"DamageFactor\":0.5}", 3,
            "{0} beams {1}"),
    BuffRow(ChainEmpty, "Overlap", "Buff", 0, 0, "LightChain",
            "{\"ChainProb\":1,\"EnemyCount\":2,\"ChainBulletId\":[],\"SearchRadius\":3,\"DamageFactor\":0.5}", 3),
    BuffRow(ShieldChain, "Overlap", "Buff", 0, 0, "BeAtkLightChain",
            "{\"ChainProb\":1,\"ChainBulletId\":[400],\"DamageFactor\":0.5}", 3, "shield"),
    BuffRow(FireNoDebuff, "Cover", "Buff", 0, 0, "ChangeFireBullet", "{\"BulletId\":1,\"Prob\":1}", 1, "{0} {1}"),
    BuffRow(Bounce, "Cover", "Buff", 0, 0, "BounceBullet", "{\"BulletId\":400,\"Prob\":1,\"Radius\":5}", 1),
    BuffRow(ExtraA, "Cover", "Buff", 0, 0, "ShootExtraBullet", "{\"Prob\":1,\"BulletId\":1,\"DamageFactor\":0.5}", 1),
    BuffRow(ExtraB, "Cover", "Buff", 0, 0, "ShootExtraBullet", "{\"Prob\":1,\"BulletId\":2,\"DamageFactor\":0.5}", 1),
};

// What a patched step was called with: the names of the creatures, or the numbers.
struct Seen {
    static inline std::vector<std::string> names;
    static inline std::vector<float> numbers;
    static void Clear() {
        names.clear();
        numbers.clear();
    }
};

std::string NameOf(Creature* c) { return c ? c->Name() : std::string("null"); }

// The bundled content (the beam row 400 and its line model) is packed before the kit
// takes the tables.
class AreaChainBuffTest : public ::testing::Test {
protected:
    AreaChainBuffTest() {
        resources.StartDatabase();
        hero = kit.SpawnCharacter({.name = "Hero", .position = {}, .attack = 1000});
        hero->GunMgr()->MasterGun = MakeGun(guns.Row(960), hero);
        target = Enemy("Target", {0, 0, -6});
        // Four around the target, within 3, and one far away.
        for (int i = 0; i < 4; ++i)
            around.push_back(Enemy("N" + std::to_string(i), {-3.0f + 2.0f * static_cast<float>(i), 0, -7.5f}));
        far = Enemy("Far", {40, 0, -60});
        kit.Step();
        Seen::Clear();
    }
    ~AreaChainBuffTest() override {
        for (const char* slot : {"BuffLightChainAttr.ShootBullet", "BuffBeAtkLightChainAttr.ShootBullet",
                                 "DeadBombModel.Init", "BuffBounceBulletAttr.ShootBullet", "Gun.GunShootBase"})
            hp::InstallPatch(slot, nullptr);
    }
    MonsterBase* Enemy(const std::string& name, engine::Vector3 at) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at, .hp = 100000});
        kit.recorder.Track(m);
        return m;
    }
    // A kill of the killer's, told to its triggers (the record goes back afterwards).
    static void Kill(Creature* killer, Creature* killed, bool head, int32_t hitId = 7) {
        DamageParam* d = DamageParamPool::Create(1, 100, killer);
        d->HitHead = head;
        d->HitId = hitId;
        killer->Trigger()->AfterKilledEnemy(killed, d, EDamageType::Bullet);
        Pool::Free(d);
    }
    // The hurt of every "hit" line of that creature with that damage type.
    std::vector<std::string> Hits(const std::string& name, int type) {
        std::vector<std::string> out;
        for (const std::string& line : Lines(kit.recorder.Trace(), "hit " + name + " "))
            if (Has(line, " type=" + std::to_string(type) + " ")) out.push_back(line);
        return out;
    }
    static std::string Hurt(int64_t v) { return " hurt=" + std::to_string(v) + " "; }
    std::string Desc(int32_t id, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, hero, layers, 3, true);
    }
    void Add(Creature* c, int32_t id, int layers = 1) {
        for (int i = 0; i < layers; ++i) c->BuffMgr()->Add(id, c, 0, nullptr);
    }

    BundledResources resources;
    CombatTestKit kit{CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                      {{"battle/buff/buff", BuffTable(AreaRows)}}};
    BulletRows rows;
    GunRows guns;
    Character* hero = nullptr;
    MonsterBase* target = nullptr;
    MonsterBase* far = nullptr;
    std::vector<MonsterBase*> around;
};

// Two layers of 0.5: a head-shot kill hits every other enemy for the hero's shot damage,
// however far, with the kill's hit id, and plays the effect at the killed head; a body-shot
// kill, or a head-shot kill by an enemy carrier, does nothing.
TEST_F(AreaChainBuffTest, HeadShotKillHitsEveryOtherEnemy) {
    ASSERT_TRUE(resources.ok) << resources.error;
    Add(hero, HeadKill, 2);
    EXPECT_EQ(Desc(HeadKill, 2), "head 100%");
    Kill(hero, target, false);
    EXPECT_TRUE(Lines(kit.recorder.Trace(), "hit ").empty()) << "a body shot";

    const int64_t damage = hero->GetFireRateDmg();
    ASSERT_GT(damage, 0);
    Kill(hero, target, true, 7);
    EXPECT_TRUE(Hits("Target", 15).empty());
    for (MonsterBase* m : {around[0], around[3], far}) {
        const std::vector<std::string> hits = Hits(m->Name(), 15);
        ASSERT_EQ(hits.size(), 1u) << m->Name();
        EXPECT_TRUE(Has(hits[0], " by=Hero ")) << hits[0];
        EXPECT_TRUE(Has(hits[0], " id=7")) << hits[0];
        EXPECT_EQ(m->AttrMgr()->GetCurHp(), 100000 - damage) << m->Name();
    }
    ASSERT_FALSE(kit.effectsCreated.empty());
    EXPECT_EQ(kit.effectsCreated.back(), "effect/skill/shanxian01.prefab");
    EXPECT_EQ(kit.effects.back().Get()->GetTransform()->Position(),
              target->GetCommonSlot(CommonSlot::HeadCollider)->Position());

    // On an enemy the buff logs at its start and never acts.
    engine::LogCapture log;
    Add(around[1], HeadKill);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "BuffHeadKillAoeAttr 只可以作用于 Character"));
    kit.recorder.Clear();
    Kill(around[1], target, true);
    EXPECT_TRUE(Lines(kit.recorder.Trace(), "hit ").empty());

    // A per-add share replaces the row's for that buff.
    hero->BuffMgr()->RemoveBuffById(HeadKill);
    BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
    p->WriteBuffAttr(EBuffAttrType::HeadKillAoe, EBuffAttrParam::ChangeFactor, 0.25f);
    hero->BuffMgr()->Add(HeadKill, hero, 0, p);
    Kill(hero, target, true);
    ASSERT_EQ(Hits("Far", 15).size(), 1u);
    EXPECT_TRUE(Has(Hits("Far", 15)[0], Hurt(engine::TruncToI64(static_cast<float>(damage) * 0.25f))));
}

// A cast shows the effect where the hero stood and 0.3 s later hits every enemy for the
// layered share of his attack, read then: a layer added meanwhile counts; a buff removed
// meanwhile still deals the cast's damage.
TEST_F(AreaChainBuffTest, SkillCastHitsEveryEnemyAfterAPause) {
    ASSERT_TRUE(resources.ok) << resources.error;
    Add(hero, CastAoe);
    EXPECT_EQ(Desc(CastAoe, 2), "cast 60%");
    const int64_t atk = hero->GetAtkSource();
    hero->Trigger()->AfterCastSkill(nullptr);
    ASSERT_FALSE(kit.effectsCreated.empty());
    EXPECT_EQ(kit.effectsCreated.back(), "effect/skill/shanxian02.prefab");
    EXPECT_EQ(kit.effects.back().Get()->GetTransform()->Position(), hero->GetTransform()->Position());
    Add(hero, CastAoe);
    kit.StepSeconds(0.25f);
    EXPECT_TRUE(Lines(kit.recorder.Trace(), "hit ").empty()) << "not yet";
    kit.StepSeconds(0.1f);
    for (MonsterBase* m : {target, around[2], far}) {
        const std::vector<std::string> hits = Hits(m->Name(), 10);
        ASSERT_EQ(hits.size(), 1u) << m->Name();
        EXPECT_TRUE(Has(hits[0], " id=9")) << hits[0];
        EXPECT_TRUE(Has(hits[0], Hurt(engine::TruncToI64(static_cast<float>(atk) * 0.6f)))) << hits[0];
    }
    kit.recorder.Clear();
    hero->Trigger()->AfterCastSkill(nullptr);
    hero->BuffMgr()->RemoveBuffById(CastAoe);
    kit.StepSeconds(0.4f);
    const std::vector<std::string> hits = Hits("Far", 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], Hurt(engine::TruncToI64(static_cast<float>(atk) * 0.6f)))) << hits[0];
}

// One bomb per 0.3 s of kills, laid at the killed centre with the layered share of the
// attack as its total and the row's burn.
TEST_F(AreaChainBuffTest, KillsLayOneFireBombPerPause) {
    ASSERT_TRUE(resources.ok) << resources.error;
    ASSERT_TRUE(hp::InstallPatch("DeadBombModel.Init", [](hp::Call& call) {
        Seen::names.push_back(call.Arg<std::string>(1));
        const engine::Vector3 at = call.Arg<engine::Vector3>(2);
        Seen::numbers.insert(Seen::numbers.end(),
                             {at.x, at.y, at.z, call.Arg<float>(3), static_cast<float>(call.Arg<int64_t>(4)),
                              static_cast<float>(call.Arg<int32_t>(5)), call.Arg<float>(6), call.Arg<float>(7)});
    }));
    Add(hero, KillFire);
    EXPECT_EQ(Desc(KillFire, 1), "fire 200%");
    kit.StepSeconds(0.5f);
    const int64_t atk = hero->GetAtkSource();
    const engine::Vector3 at = target->Center();
    Kill(hero, target, false);
    kit.StepSeconds(0.1f);
    Kill(hero, around[0], false);
    for (int i = 0; i < 10; ++i) kit.Step();
    ASSERT_EQ(Seen::names.size(), 1u);
    EXPECT_EQ(Seen::names[0], "effect/fire");
    const std::vector<float> want = {at.x, at.y, at.z, 1, static_cast<float>(2 * atk), 106, 4, 0.5f};
    ASSERT_EQ(Seen::numbers.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(Seen::numbers[i], want[i], 1e-3f) << i;
    kit.StepSeconds(0.3f);
    Kill(hero, around[1], false);
    for (int i = 0; i < 10; ++i) kit.Step();
    EXPECT_EQ(Seen::names.size(), 2u);
}

// The bomb, once its wait is over, sets every enemy burning with the row's buff.
TEST_F(AreaChainBuffTest, TheBombSetsTheEnemiesBurning) {
    ASSERT_TRUE(resources.ok) << resources.error;
    Add(hero, KillFire);
    kit.StepSeconds(0.5f);
    Kill(hero, target, false);
    kit.StepSeconds(0.8f);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DeadBombModel>().size(), 1u);
    EXPECT_FALSE(far->BuffMgr()->GetBuffById(106)) << "still waiting";
    kit.StepSeconds(0.5f);
    for (MonsterBase* m : {target, around[0], around[3], far}) EXPECT_TRUE(m->BuffMgr()->GetBuffById(106)) << m->Name();
}

// The beams go to the first creatures of the search around the hit one, never to it nor to
// one immune to bullets, EnemyCount x layers of them; the bullet row goes by layer.
TEST_F(AreaChainBuffTest, ChainBeamsGoToTheFirstOfTheSearch) {
    ASSERT_TRUE(resources.ok) << resources.error;
    ASSERT_TRUE(hp::InstallPatch("BuffLightChainAttr.ShootBullet",
                                 [](hp::Call& call) { Seen::names.push_back(NameOf(call.Arg<Creature*>(2))); }));
    around[1]->ImmuneMgr()->Set(EImmuneState::BulletHit, true);
    std::vector<std::string> search;
    for (Creature* c : GameUtility::FindCircleDamage<Creature>(target->Center(), 3, hero))
        if (c != target && c != around[1]) search.push_back(c->Name());
    ASSERT_EQ(search.size(), 3u);

    Add(hero, Chain);
    hero->Trigger()->AfterBulletHitEnemy(nullptr, target, nullptr);
    EXPECT_EQ(Seen::names, std::vector<std::string>(search.begin(), search.begin() + 2));
    Seen::Clear();
    Add(hero, Chain, 2);
    hero->Trigger()->AfterBulletHitEnemy(nullptr, target, nullptr);
    EXPECT_EQ(Seen::names, search) << "up to 6, all three there are";
    EXPECT_EQ(Desc(Chain, 2), "4 beams 100%");

    BuffLightChainAttr::Param p;
    for (auto [ids, layers, want] : std::vector<std::tuple<std::vector<int32_t>, int32_t, int32_t>>{
             {{400, 1}, 1, 400}, {{400, 1}, 2, 1}, {{400, 1}, 3, 1}, {{}, 1, 0}}) {
        p.ChainBulletId = ids;
        EXPECT_EQ(p.GetChainBulletByLayer(layers), want) << layers;
    }
}

// With the bundled beam row the beams fly and strike their targets as beam damage.
TEST_F(AreaChainBuffTest, ChainBeamsStrikeTheirTargets) {
    ASSERT_TRUE(resources.ok) << resources.error;
    Add(hero, Chain);
    hero->Trigger()->AfterBulletHitEnemy(nullptr, target, nullptr);
    kit.StepSeconds(0.5f);
    int struck = 0;
    for (MonsterBase* m : around) struck += static_cast<int>(Hits(m->Name(), 32).size());
    EXPECT_EQ(struck, 2);
    EXPECT_TRUE(Hits("Target", 32).empty());
}

// An empty beam list is logged once for the row and chains nothing.
TEST_F(AreaChainBuffTest, EmptyBeamListChainsNothing) {
    ASSERT_TRUE(resources.ok) << resources.error;
    ASSERT_TRUE(hp::InstallPatch("BuffLightChainAttr.ShootBullet",
                                 [](hp::Call& call) { Seen::names.push_back(NameOf(call.Arg<Creature*>(2))); }));
    engine::LogCapture log;
    Add(hero, ChainEmpty);
    hero->Trigger()->AfterBulletHitEnemy(nullptr, target, nullptr);
    hero->Trigger()->AfterBulletHitEnemy(nullptr, target, nullptr);
    EXPECT_TRUE(Seen::names.empty());
    size_t logged = 0;
    for (const engine::LogMessage& m : log.Messages())
        if (m.type == engine::LogType::Error && m.text.find("without ChainBulletId") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1u);
}

// A shield hit answers the shooter with a beam from the father's gun, unless the shooter is immune to
// bullets; without a father nothing flies and nothing is logged.
TEST_F(AreaChainBuffTest, ShieldHitAnswersTheShooter) {
    ASSERT_TRUE(resources.ok) << resources.error;
    MonsterHuman* father = kit.SpawnMonsterHuman({.name = "Father", .position = {2, 0, -12}});
    ASSERT_TRUE(father);
    father->GunMgr()->MasterGun = MakeGun(guns.Row(961), father);
    ASSERT_TRUE(hp::InstallPatch("BuffBeAtkLightChainAttr.ShootBullet", [](hp::Call& call) {
        Seen::names.push_back(NameOf(call.Arg<MonsterHuman*>(0)) + ">" + NameOf(call.Arg<Creature*>(2)));
        call.Body();
    }));
    around[2]->FatherMonster = father;
    Add(around[2], ShieldChain);
    EXPECT_EQ(Desc(ShieldChain, 1), "");
    kit.recorder.Track(hero);
    around[2]->Trigger()->OnShieldHit(hero);
    EXPECT_EQ(Seen::names, std::vector<std::string>{"Father>Hero"});
    kit.StepSeconds(0.5f);
    EXPECT_EQ(Hits("Hero", 32).size(), 1u) << "the beam strikes the shooter";
    Seen::Clear();
    hero->ImmuneMgr()->Set(EImmuneState::BulletHit, true);
    around[2]->Trigger()->OnShieldHit(hero);
    EXPECT_TRUE(Seen::names.empty());
    hero->ImmuneMgr()->Set(EImmuneState::BulletHit, false);

    engine::LogCapture log;
    Add(around[3], ShieldChain);
    around[3]->Trigger()->OnShieldHit(hero);
    EXPECT_EQ(Seen::names, std::vector<std::string>{"null>Hero"});
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

// A fire swap whose bullet names no burn has no text, logged once for the bullet row.
TEST_F(AreaChainBuffTest, FireSwapWithoutBurnHasNoText) {
    ASSERT_TRUE(resources.ok) << resources.error;
    engine::LogCapture log;
    EXPECT_EQ(Desc(FireNoDebuff, 1), "");
    EXPECT_EQ(Desc(FireNoDebuff, 1), "");
    size_t logged = 0;
    for (const engine::LogMessage& m : log.Messages())
        if (m.type == engine::LogType::Error && m.text.find("names no debuff") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1u);
}

// The bounce starts at the hit point toward the nearest other enemy within Radius (the
// first of the area query among equals); none without one, none from a bounce bullet.
TEST_F(AreaChainBuffTest, BounceGoesToTheNearestOtherEnemy) {
    ASSERT_TRUE(resources.ok) << resources.error;
    ASSERT_TRUE(hp::InstallPatch("BuffBounceBulletAttr.ShootBullet", [](hp::Call& call) {
        const engine::Vector3 from = call.Arg<engine::Vector3>(2);
        const engine::Vector3 to = call.Arg<engine::Vector3>(3);
        Seen::numbers.insert(Seen::numbers.end(), {from.x, from.y, from.z, to.x, to.y, to.z});
    }));
    Add(hero, Bounce);
    auto* shot = MakeBullet<BaseBullet>(rows.Row(1), hero, false);
    auto* bounce = MakeBullet<BaseBullet>(rows.Row(400), hero, false);
    // N1 and N2 stand 1 from the hit point, N0 and N3 3.
    const engine::Vector3 point{0, 0, -7.5f};
    const BulletHitInfo info = Touch(Body(target), point);
    MonsterBase* first = nullptr;
    for (MonsterBase* m : GameUtility::FindCircleDamage<MonsterBase>(point, 5, hero))
        if (m != target && (m == around[1] || m == around[2])) {
            first = m;
            break;
        }
    ASSERT_TRUE(first);
    hero->Trigger()->AfterBulletHitEnemy(shot, target, &info);
    const engine::Vector3 c = first->Center();
    EXPECT_EQ(Seen::numbers, (std::vector<float>{point.x, point.y, point.z, c.x, c.y, c.z}));

    Seen::Clear();
    hero->Trigger()->AfterBulletHitEnemy(bounce, target, &info);
    EXPECT_TRUE(Seen::numbers.empty()) << "a bounce never bounces";
    const BulletHitInfo lonely = Touch(Body(far), far->GetTransform()->Position());
    hero->Trigger()->AfterBulletHitEnemy(shot, far, &lonely);
    EXPECT_TRUE(Seen::numbers.empty()) << "no other enemy within 5";

    // Without a gun in hand the bounce is only logged.
    hp::InstallPatch("BuffBounceBulletAttr.ShootBullet", nullptr);
    hero->GunMgr()->MasterGun = nullptr;
    engine::LogCapture log;
    hero->Trigger()->AfterBulletHitEnemy(shot, target, &info);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "BuffBounceBulletAttr ShootBulle, MasterGun is Null. Hero"));
}

// Two sure extra shots on one gun give one extra shot per shot, from the first buff.
TEST_F(AreaChainBuffTest, TwoExtraShotBuffsGiveOneExtraShot) {
    ASSERT_TRUE(resources.ok) << resources.error;
    ASSERT_TRUE(hp::InstallPatch(
        "Gun.GunShootBase", [](hp::Call& call) { Seen::numbers.push_back(static_cast<float>(call.Arg<int32_t>(0))); }));
    Add(hero, ExtraA);
    Add(hero, ExtraB);
    Gun* gun = hero->GunMgr()->GetMasterGun();
    gun->ClipMgr()->SetClipCount(10);
    EXPECT_TRUE(hero->Trigger()->OnCheckShootExtraBullet(gun));
    kit.StepSeconds(0.3f);
    EXPECT_EQ(Seen::numbers, std::vector<float>{1});
    EXPECT_EQ(gun->ClipMgr()->ClipCount(), 9);
}

// Each of these kinds is made by its class name.
TEST(SkillAreaKinds, ResolveToTheirClasses) {
    for (EBuffAttrType kind : {EBuffAttrType::ChangeSkillCd, EBuffAttrType::ExtraSkill, EBuffAttrType::HeadKillAoe,
                               EBuffAttrType::CastSkillAoe, EBuffAttrType::KillEnmeyRangeFire,
                               EBuffAttrType::LightChain, EBuffAttrType::BeAtkLightChain})
        EXPECT_TRUE(BuffAttr::GetType(kind)) << static_cast<int32_t>(kind);
}

}  // namespace
