// The hero's battle passives: loading a row's class, the parameters a row shares, the
// manager's table and trigger list, the hero's set-up, frame and destruction.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/passives/PassivityKinds.h"
#include "game/combat/passives/PassivitySkillMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/Mission.h"

namespace {

// Counts the calls the manager and the hero make.
class CountingPassive : public PassivitySkill {
    ENGINE_TYPE(CountingPassive, PassivitySkill)
public:
    static inline int inits = 0, updates = 0, destroys = 0;
    void OnInit() override { ++inits; }
    void Update() override { ++updates; }
    void OnDestroy() override {
        ++destroys;
        PassivitySkill::OnDestroy();
    }
};

}  // namespace

ENGINE_REGISTER(CountingPassive) { r.Family("PassivitySkill"); }

namespace {

// 1 and 2 the kinds with parameters, 3 an unknown class, 4 a game class that is no
// passive, 5 a passive without parameters, 6 one that counts, 7 a main-city row.
const char* const PassiveTable =
    "id\tHeroId\tPassivityType\tdesc\tClass\tjs_Params\r\n"
    "1\t1001\tBattle\tatk\tPassivity_AddAtk\t{\"AddFactor\":0.05}\r\n"
    "2\t1001\tBattle\tskill\tPassivity_AddCharacterSkillDamage\t{\"AddFactor\":0.1}\r\n"
    "3\t1001\tBattle\tunknown\tNoSuchPassive\t{\"AddFactor\":0.1}\r\n"
    "4\t1001\tBattle\tnot a passive\tMonsterSkill\t{}\r\n"
    "5\t1001\tBattle\tbare\tPassivity_AddAtk\t\r\n"
    "6\t1001\tBattle\tcounting\tCountingPassive\t\r\n"
    "7\t1001\tMainCity\tcoin\tPassivity_AddPassivityAttrData\t{\"AddFactor\":0.05,\"Name\":\"OfflineCoin_AddFactor\"}"
    "\r\n";

class Passives : public ::testing::Test {
protected:
    Passives()
        : kitPtr(std::make_unique<CombatTestKit>(
              CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              std::map<std::string, std::string>{{"battle/character/CharacterPassivitys", PassiveTable}})),
          kit(*kitPtr) {
        hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
        // (The spawn made and dropped the profile's passives: count from here.)
        CountingPassive::inits = CountingPassive::updates = CountingPassive::destroys = 0;
    }
    ~Passives() override { Mission::InitFinish = false; }

    static PassivitySkillDeploy* Row(int32_t id) { return TableMgr::GetDeploy<PassivitySkillDeploy>(id); }
    static HeroDataMgr::PasivityInfo Info(int32_t id, int32_t level) { return {1001, level, Row(id)}; }
    // The extra damage the hero's triggers add to a hit of 100 of that type.
    int64_t AddDamage(Character* chr, EDamageType type) {
        DamageParam d;
        d.DamageType = type;
        return chr->Trigger()->OnCheckAddDamage(100, &d, nullptr);
    }

    std::unique_ptr<CombatTestKit> kitPtr;
    CombatTestKit& kit;
    Character* hero = nullptr;
};

TEST_F(Passives, TheHeroAsksBuffsThenPassivesThenAffixesThenSkills) {
    const std::vector<IFightTriggerMgr*>& sources = hero->Trigger()->Sources();
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources[0], static_cast<IFightTriggerMgr*>(hero->BuffMgr()));
    EXPECT_EQ(sources[1], static_cast<IFightTriggerMgr*>(hero->PassivitySkillMgr()));
    EXPECT_EQ(sources[2], static_cast<IFightTriggerMgr*>(hero->BattleWordMgr()));
    EXPECT_EQ(sources[3], static_cast<IFightTriggerMgr*>(hero->SkillMgr()));
}

TEST_F(Passives, SetUpEquipsEachRowOnceAndSkipsWhatCannotBeMade) {
    PassivitySkillDeploy missing;
    missing.id = 99;
    hero->EquipsData->BattlePassivitys = {Info(1, 2),          Info(3, 1), Info(4, 1),
                                          {1001, 1, &missing}, Info(1, 5), Info(2, 3)};
    engine::LogCapture log;
    hero->InitAlways(false);

    // The unknown class loses only its own entry: the later ones are equipped.
    PassivitySkillMgr* mgr = hero->PassivitySkillMgr();
    ASSERT_EQ(mgr->GetFightTriggers().Count(), 2u);
    PassivitySkill* atk = mgr->Get(1);
    PassivitySkill* skill = mgr->Get(2);
    ASSERT_TRUE(atk && skill);
    EXPECT_EQ(mgr->GetFightTriggers()[0], atk);
    EXPECT_EQ(mgr->GetFightTriggers()[1], skill);
    EXPECT_EQ(atk->level, 2);  // the first entry of a row wins
    EXPECT_EQ(atk->Master.Get(), hero);
    EXPECT_EQ(atk->Deploy, Row(1));
    EXPECT_EQ(skill->level, 3);

    EXPECT_TRUE(log.Contains(engine::LogType::Error, "skill表配置了NoSuchPassive没有的技能类型,请检查配置文件"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "invald skillDeploy type"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "加载被动技能失败，skillId:3"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Load Skill Error:MonsterSkill"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "加载被动技能失败，skillId:4"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "characterSkill Deploy IsNull, skillId:99"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "被动技能不能加重复的, skillId:1"));
    // The rest of the set-up: no hit points and no gun in the kit hero's loadout.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "玩家最大生命值为0?"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "玩家进入战斗没有装备枪械！！"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 9u);

    // The passives answer through the hero's dispatcher: 0.05 x 2 of 100 on every hit,
    // 0.1 x 3 of 100 more on a skill's.
    EXPECT_EQ(AddDamage(hero, EDamageType::Bullet), 10);
    EXPECT_EQ(AddDamage(hero, EDamageType::CharacterSkill), 40);
}

TEST_F(Passives, HeroesOfOneRowShareItsParametersAndKeepTheirLevels) {
    Character* other = kit.SpawnCharacter({.name = "Other", .attack = 100});
    hero->PassivitySkillMgr()->Equip(Info(1, 1));
    other->PassivitySkillMgr()->Equip(Info(1, 3));
    PassivitySkill* a = hero->PassivitySkillMgr()->Get(1);
    PassivitySkill* b = other->PassivitySkillMgr()->Get(1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    ASSERT_NE(a->Params, nullptr);
    EXPECT_EQ(a->Params, b->Params);
    EXPECT_EQ(a->Params, Row(1)->GetAttrParams());
    EXPECT_EQ(AddDamage(hero, EDamageType::Bullet), 5);
    EXPECT_EQ(AddDamage(other, EDamageType::Bullet), 15);
}

TEST_F(Passives, ValueTextsAndMainCityBonuses) {
    EXPECT_EQ(Row(1)->GetValue(3), "15.0%");
    EXPECT_EQ(Row(2)->GetValue(1), "10.0%");
    // A main-city row gives attributes; the battle kinds give none but the attack bonus.
    PassivityAttrData coin = Row(7)->GetExtraAttr(1001, 2);
    EXPECT_FLOAT_EQ(coin.OfflineCoin_AddFactor, 0.1f);
    EXPECT_EQ(coin.AtkPercent, 0);
    EXPECT_FLOAT_EQ(Row(1)->GetExtraAttr(1001, 2).AtkPercent, 0.1f);
    PassivityAttrData none = Row(2)->GetExtraAttr(1001, 2);
    EXPECT_EQ(none.AtkPercent, 0);
    EXPECT_EQ(none.OfflineCoin_AddFactor, 0);
    EXPECT_EQ(Row(1)->GetOfflineAddFactor(), 0);
}

TEST_F(Passives, ARowWithoutParametersGivesItsKindsDefaults) {
    engine::LogCapture log;
    hero->PassivitySkillMgr()->Equip(Info(5, 4));
    PassivitySkill* bare = hero->PassivitySkillMgr()->Get(5);
    ASSERT_TRUE(bare);
    ASSERT_NE(bare->Params, nullptr);
    EXPECT_EQ(&bare->Params->GetType(), &Passivity_AddAtk::Param::StaticType());
    EXPECT_EQ(AddDamage(hero, EDamageType::Bullet), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("passive row 5"));

    // An unreadable text: logged, no parameter object, still neutral answers.
    Row(2)->Params = "{\"AddFactor\":";
    log.Clear();
    hero->PassivitySkillMgr()->Equip(Info(2, 1));
    PassivitySkill* broken = hero->PassivitySkillMgr()->Get(2);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Params, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_EQ(AddDamage(hero, EDamageType::CharacterSkill), 0);
}

TEST_F(Passives, TheLocalHerosFrameTicksItsPassives) {
    Character* remote = kit.SpawnCharacter({.name = "Remote"});
    remote->SetUniqueId(7);
    remote->IsLocalCharacter = false;
    CountingPassive::inits = CountingPassive::updates = CountingPassive::destroys = 0;
    hero->PassivitySkillMgr()->Equip(Info(6, 1));
    remote->PassivitySkillMgr()->Equip(Info(6, 1));
    EXPECT_EQ(CountingPassive::inits, 2);
    kit.Step(2);
    EXPECT_EQ(CountingPassive::updates, 0);  // the mission has not finished its set-up
    Mission::InitFinish = true;
    kit.Step(3);
    EXPECT_EQ(CountingPassive::updates, 3);  // a hero that is not the local one ticks no passives
    hero->SetSelfPause(true);
    kit.Step(2);
    EXPECT_EQ(CountingPassive::updates, 3);
}

TEST_F(Passives, UnEquipAddRemoveAndDestroy) {
    PassivitySkillMgr* mgr = hero->PassivitySkillMgr();
    mgr->Equip(Info(1, 1));
    mgr->Equip(Info(6, 1));
    engine::LogCapture log;
    mgr->UnEquip(42);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "卸除被动技能失败，技能不存在:42"));
    mgr->UnEquip(1);
    EXPECT_EQ(mgr->Get(1), nullptr);
    ASSERT_EQ(mgr->GetFightTriggers().Count(), 1u);
    EXPECT_EQ(CountingPassive::destroys, 0);

    // Add replaces the passive of the same row, in the table and in the list.
    std::unique_ptr<PassivitySkill> again = PassivitySkill::Load(Row(6), hero);
    PassivitySkill* raw = again.get();
    mgr->Add(std::move(again));
    ASSERT_EQ(mgr->GetFightTriggers().Count(), 1u);
    EXPECT_EQ(mgr->GetFightTriggers()[0], raw);
    EXPECT_EQ(mgr->Get(6), raw);
    mgr->Remove(raw);
    EXPECT_EQ(mgr->GetFightTriggers().Count(), 0u);
    EXPECT_EQ(mgr->Get(6), nullptr);

    mgr->Equip(Info(6, 1));
    mgr->OnDestroy();
    EXPECT_EQ(CountingPassive::destroys, 1);
    EXPECT_EQ(mgr->GetFightTriggers().Count(), 0u);
    EXPECT_EQ(mgr->Get(6), nullptr);

    // The base clears the owner.
    Passivity_AddAtk lone;
    lone.Equip(hero);
    EXPECT_EQ(lone.Master.Get(), hero);
    lone.OnDestroy();
    EXPECT_EQ(lone.Master.Get(), nullptr);
}

TEST_F(Passives, TheHerosDestructionDestroysItsPassives) {
    hero->PassivitySkillMgr()->Equip(Info(6, 1));
    engine::GameObject::Destroy(hero->GetGameObject());
    kit.Step();
    EXPECT_EQ(CountingPassive::destroys, 1);
}

}  // namespace
