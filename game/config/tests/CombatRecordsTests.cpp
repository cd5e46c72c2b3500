// Combat records (enemies, guns, bullets, skills, buffs, items, rules) over the bundled
// content and a few fixtures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/boot/GamePlayer.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/config/BulletDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LanguageMgr.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/missions/Mission.h"
#include "game/modes/StreetDataMgr.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

// An effect class with a parameter class that echoes what it is given, for the end
// marker of the kinds: the game never gives END an effect class, so this test class never
// meets a real one (AddCirtDamage, the other kind without one, stays classless below).
class BuffENDAttr : public BuffAttr {
    ENGINE_TYPE(BuffENDAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override {
            return "desc " + std::to_string(layerCount) + "/" + std::to_string(maxLayerCount) + (noEquip ? " ne" : "");
        }
        std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                int32_t maxLayerCount) override {
            return "tips " + std::to_string(layerCount) + "/" + std::to_string(maxLayerCount);
        }
    };
};

// A gun family whose derived class has no parameter class of its own.
class RecordTestGun : public Gun {
    ENGINE_COMPONENT(RecordTestGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        float spread = 0;
    };
};
class RecordTestGunChild : public RecordTestGun {
    ENGINE_COMPONENT(RecordTestGunChild, RecordTestGun)
};

class RecordTestSkill : public MonsterSkill {
    ENGINE_TYPE(RecordTestSkill, MonsterSkill)
};

class RecordTestHero : public Creature {
    ENGINE_COMPONENT(RecordTestHero, Creature)
};

}  // namespace

ENGINE_REGISTER(BuffENDAttr) { r.Nested<BuffENDAttr::Param>(); }
ENGINE_REGISTER(BuffENDAttr::Param) { r.Field("Factor", &BuffENDAttr::Param::Factor); }
ENGINE_REGISTER_COMPONENT(RecordTestGun) { r.Nested<RecordTestGun::Param>(); }
ENGINE_REGISTER(RecordTestGun::Param) { r.Field("spread", &RecordTestGun::Param::spread); }
ENGINE_REGISTER_COMPONENT(RecordTestGunChild) {}
ENGINE_REGISTER(RecordTestSkill) {}
ENGINE_REGISTER_COMPONENT(RecordTestHero) {}

namespace {

constexpr const char* kFixtures = "game/config/tests/fixtures/records-a";

// Fixture tables first (rows of other families' tables the tests rely on), then content.
TableSource::Reader FixturesThenContent() {
    TableSource::Reader fixtures = TableSource::Folder(kFixtures);
    TableSource::Reader content = TableSource::Folder("content");
    return [fixtures, content](const std::string& path) -> std::optional<std::string> {
        std::optional<std::string> text = fixtures(path);
        if (text && !text->empty()) return text;
        return content(path);
    };
}

class CombatRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { TableSource::SetReader(TableSource::Folder("content")); }
    void TearDown() override {
        GamePlayer::SetActiveCharacter(nullptr);
        StreetDataMgr::ClearStreetInfo();
        PlayerDataMgr::ClearMissionSaveData();
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // The errors logged, leaving out the language table's own (another family's content).
    static std::vector<std::string> Errors(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const engine::LogMessage& m : log.Messages())
            if (m.type == engine::LogType::Error && m.text.find("ui/language/Language") == std::string::npos)
                out.push_back(m.text);
        return out;
    }
};

TEST_F(CombatRecordsTest, BundledTablesLoadWithoutErrors) {
    engine::LogCapture log;
    // With the thrown grenades' row, the armoured car with its turret, the helmeted gunman and the
    // shield bearer with their sons, nine zombies, a shooting target, an animal, a thrown box,
    // the grenadier, rocket gunner, cloaker, bomber, charge planter, medic and caller, and the
    // vehicles (helicopter, robot, drone, truck) with their sons, the timing-skill units, a boss, a
    // burning mine, a drop creator, the versus mode's hostage and elite gunman; and the endless
    // stages' flame thrower, rocket-pack flyer, plane, bandit with a hostage, robot with a fuel
    // tank and a laser eye and bearer whose shield passes its hurt on, with their sons; and the
    // box-shooting mode's four score boxes and its hurting box.
    EXPECT_EQ(TableMgr::GetTable<MonsterDeploy>().count(), 72);
    EXPECT_EQ(TableMgr::GetTable<MonsterInfoDeploy>().count(), 5);
    EXPECT_EQ(TableMgr::GetTable<MonsterIntensityDeploy>().count(), 4);
    EXPECT_EQ(TableMgr::GetTable<MonsterPropDeploy>().count(), 10);
    EXPECT_EQ(TableMgr::GetTable<MonsterPropEndlessDeploy>().count(), 10);
    EXPECT_GT(TableMgr::GetTable<MonsterSkillDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<MonsterAIDeploy>().count(), 0);
    EXPECT_EQ(TableMgr::GetTable<GunDeploy>().count(), 17);
    EXPECT_EQ(TableMgr::GetTable<GunTypeDeploy>().count(), 8);
    EXPECT_EQ(TableMgr::GetTable<GunRecoilDeploy>().count(), 3);
    EXPECT_EQ(TableMgr::GetTable<GunMuzzleDeploy>().count(), 4);
    EXPECT_EQ(TableMgr::GetTable<GunCartridgeDeploy>().count(), 3);
    EXPECT_EQ(TableMgr::GetTable<AutoGunHitRateDeploy>().count(), 7);
    EXPECT_EQ(TableMgr::GetTable<BulletDeploy>().count(), 29);
    EXPECT_EQ(TableMgr::GetTable<GrenadesDeploy>().count(), 2);
    EXPECT_EQ(TableMgr::GetTable<NormalBoomActionDeploy>().count(), 1);
    EXPECT_EQ(TableMgr::GetTable<CharacterSkillDeploy>().count(), 8);
    EXPECT_GT(TableMgr::GetTable<PassivitySkillDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<AbilityDeploy>().count(), 0);
    EXPECT_EQ(TableDatabase::Load<CharacterPropDeploy>("battle/character/chr_prop_1001").count(), 10);
    EXPECT_EQ(TableMgr::GetTable<BuffDeploy>().count(), 160);
    EXPECT_EQ(TableMgr::GetTable<BuffMasterDeploy>().count(), 2);
    EXPECT_EQ(TableMgr::GetTable<BuffConfDeploy>().count(), 6);
    EXPECT_GT(TableMgr::GetTable<ConsumeItemDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<PropDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<BattleWordDeploy>().count(), 0);
    EXPECT_GT(TableMgr::GetTable<StreetTaskPoolDeploy>().count(), 0);
    EXPECT_EQ(TableMgr::GetTable<TeamLogicRuleDeploy>().count(), 4);
    ASSERT_TRUE(AttrConstDeploy::Inst());
    EXPECT_FLOAT_EQ(AttrConstDeploy::Inst()->CirtDamage, 1.5f);
    ASSERT_TRUE(FightNumberDeploy::Deploy());
    EXPECT_TRUE(Errors(log).empty()) << (Errors(log).empty() ? "" : Errors(log).front());

    // Typed columns arrive as the content writes them.
    GunDeploy* sniper = TableMgr::GetDeploy<GunDeploy>(2);
    ASSERT_TRUE(sniper);
    EXPECT_EQ(sniper->GunType, GunType::Sniper);
    EXPECT_EQ(sniper->GunAnimatorType, GunAnimatorType::Rifle);
    EXPECT_TRUE(sniper->bUseAimTime);
    EXPECT_EQ(sniper->HeadVertigo, 1);
    EXPECT_EQ(sniper->HighReloadPercent, (std::vector<float>{0.35f, 0.45f, 0.55f, 0.65f}));
    BuffDeploy* atk = TableMgr::GetDeploy<BuffDeploy>(8);
    ASSERT_TRUE(atk);
    EXPECT_EQ(atk->coverType, BuffDeploy::CoverType::Overlap);
    EXPECT_EQ(atk->AttrClass, EBuffAttrType::AddAtk);
    EXPECT_EQ(atk->effectSlot, CommonSlot::Center);
    EXPECT_EQ(TableMgr::GetDeploy<BuffDeploy>(5)->effectSlot, CommonSlot::Top);
    EXPECT_EQ(TableMgr::GetDeploy<MonsterIntensityDeploy>(MonsterIntensity::Boss)->HpFactor, 10);
    EXPECT_FALSE(TableMgr::GetDeploy<MonsterIntensityDeploy>(4));  // the key is the enumeration
    EXPECT_EQ(TableMgr::GetDeploy<AbilityDeploy>(1)->add, (std::vector<std::vector<int32_t>>{{1, 100}, {2, 200}}));
    EXPECT_EQ(TableMgr::GetDeploy<BulletDeploy>(1)->splitOpportunity, Bullet::SplitOpportunity::None);
    EXPECT_EQ(TableMgr::GetDeploy<PassivitySkillDeploy>(2)->PassivityType, EPassivityType::MainCity);
    EXPECT_EQ(TableMgr::GetDeploy<CharacterSkillDeploy>(1)->CdType, CharacterSkillDeploy::ECdType::Cast);
}

// A gun reaches the hero only through an item, and an item's affixes only when every one
// of them resolves (a missing affix drops the rest of that item's affixes): the rows that
// hand guns out must point at real guns, bullets and affixes.
TEST_F(CombatRecordsTest, GunItemsTrialOffersAndAffixesResolve) {
    engine::LogCapture log;
    std::vector<int32_t> gunsWithItem;
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>()) {
        for (const std::vector<int32_t>* words : {&item->DefaultWord, &item->RandomWords})
            for (int32_t w : *words) {
                BattleWordDeploy* word = TableMgr::GetDeploy<BattleWordDeploy>(w);
                EXPECT_TRUE(word && !word->WordClass.empty()) << "item " << item->id << " affix " << w;
            }
        for (int32_t w : item->DefaultWord)
            EXPECT_EQ(std::count(item->RandomWords.begin(), item->RandomWords.end(), w), 0)
                << "item " << item->id << " may roll its fixed affix " << w << " twice";
        // The hero's guns and the enemies' (an enemy's gun item names its gun row too).
        if (item->type != EItemType::Gun && item->type != EItemType::GunMonster) continue;
        GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(item->tableId);
        ASSERT_TRUE(gun) << "gun item " << item->id;
        EXPECT_TRUE(TableMgr::GetDeploy<BulletDeploy>(gun->BulletId)) << "gun " << gun->id;
        gunsWithItem.push_back(gun->id);
    }
    for (GunDeploy* gun : TableMgr::GetTable<GunDeploy>())
        if (gun->PropsClass != "MonsterGun")
            EXPECT_NE(std::count(gunsWithItem.begin(), gunsWithItem.end(), gun->id), 0) << "gun " << gun->id;

    // Each street mission offers a trial gun, every offer shows what it lists.
    for (MissionDeploy* m : TableMgr::GetTable<MissionDeploy>())
        if (m->SceneType == ESceneType::Normal)
            EXPECT_TRUE(TableMgr::GetDeploy<LuckyTryWeaponDeploy>(m->id)) << "mission " << m->id;
    for (LuckyTryWeaponDeploy* offer : TableMgr::GetTable<LuckyTryWeaponDeploy>()) {
        EXPECT_TRUE(TableMgr::GetDeploy<MissionDeploy>(offer->id)) << "offer " << offer->id;
        EXPECT_GE(offer->ShowCount, 1) << "offer " << offer->id;
        EXPECT_LE(offer->ShowCount, static_cast<int32_t>(offer->GunItemId.size())) << "offer " << offer->id;
        for (const std::vector<int32_t>& row : offer->GunItemId) {
            ASSERT_EQ(row.size(), 3u) << "offer " << offer->id;
            ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(row[0]);
            EXPECT_TRUE(item && item->type == EItemType::Gun) << "offer " << offer->id << " item " << row[0];
            EXPECT_GT(row[2], 0) << "offer " << offer->id << " item " << row[0] << " can never be drawn";
        }
    }
    EXPECT_TRUE(Errors(log).empty()) << (Errors(log).empty() ? "" : Errors(log).front());
}

TEST_F(CombatRecordsTest, EntityDefaultsSurviveEmptyCells) {
    const std::string text =
        "id\tname\tentityClass\tHP\tATK\tscale\tBanPool\r\n"
        "7\t\t\t\t5\t\ttrue\r\n";
    auto table = TableDatabase::LoadByString(MonsterDeploy::StaticType(), text, "test/monster", "");
    ASSERT_TRUE(table);
    auto* m = dynamic_cast<MonsterDeploy*>(table->GetSection(7));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "");
    EXPECT_EQ(m->entityClass, "Monster");
    EXPECT_FLOAT_EQ(m->HP, 1);
    EXPECT_FLOAT_EQ(m->ATK, 5);
    EXPECT_FLOAT_EQ(m->scale, 1);
    EXPECT_FLOAT_EQ(m->stopDistance, 0.2f);
    EXPECT_TRUE(m->showHurtNum);
    EXPECT_FALSE(m->CanCache());

    MonsterDeploy fresh;
    EXPECT_EQ(fresh.id, -1);
    EXPECT_TRUE(fresh.CanCache());
    CreatureDeploy creature;
    EXPECT_EQ(creature.name, "creature");
    EXPECT_EQ(creature.entityClass, "Creature");
    EntityDeploy entity;
    EXPECT_EQ(entity.name, "gameEntity");
    EXPECT_EQ(entity.entityClass, "GameEntity");
    EXPECT_EQ(NormalBoomActionDeploy().bombEffect, "");
}

TEST_F(CombatRecordsTest, MonsterPropClampsToTheTableAndFollowsTheEndlessMode) {
    MonsterPropDeploy* last = MonsterPropDeploy::GetDeploy(500);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id, 10);
    EXPECT_EQ(last->HP, 100 + 40 * 9);
    EXPECT_EQ(MonsterPropDeploy::GetDeploy(3)->HP, 180);
    EXPECT_FALSE(MonsterPropDeploy::GetDeploy(0));

    // A normal mission keeps the normal table; an endless one switches.
    // The mission is the active scene as a mission scene makes itself one: by its creation.
    MissionDeploy normal;
    normal.SceneType = ESceneType::Normal;
    engine::Engine world({.fast = true});
    Mission& mission = *engine::GameObject::Create("gameScene")->AddComponent<Mission>();
    ASSERT_EQ(Mission::ActiveMission(), &mission);
    mission.SetMissionDeploy(&normal);
    EXPECT_EQ(MonsterPropDeploy::GetDeploy(3)->HP, 180);

    MissionDeploy endless;
    endless.SceneType = ESceneType::Endless;
    mission.SetMissionDeploy(&endless);
    MonsterPropDeploy* e = MonsterPropDeploy::GetDeploy(500);
    ASSERT_TRUE(e);
    EXPECT_TRUE(dynamic_cast<MonsterPropEndlessDeploy*>(e));
    EXPECT_EQ(e->id, 10);
    EXPECT_EQ(e->HP, 150 + 60 * 9);

    // A mission without a record counts as not endless.
    mission.SetMissionDeploy(nullptr);
    EXPECT_FALSE(dynamic_cast<MonsterPropEndlessDeploy*>(MonsterPropDeploy::GetDeploy(2)));
}

TEST_F(CombatRecordsTest, MonsterAiGroupsByEnemy) {
    const std::vector<MonsterAIDeploy*>& gunman = MonsterAIDeploy::GetTab(1);
    ASSERT_EQ(gunman.size(), 6u);
    EXPECT_EQ(gunman[0]->Id, 1);
    EXPECT_EQ(gunman[1]->Id, 2);
    EXPECT_EQ(gunman[5]->Id, 1004);  // table order
    EXPECT_EQ(MonsterAIDeploy::GetDeploy(1, 14)->Id, 1004);
    EXPECT_EQ(&MonsterAIDeploy::GetTab(1), &gunman);  // kept
    EXPECT_EQ(MonsterAIDeploy::GetDeploy(1, 2)->Id, 2);
    EXPECT_FALSE(MonsterAIDeploy::GetDeploy(1, 9));
    const std::vector<MonsterAIDeploy*>& none = MonsterAIDeploy::GetTab(99);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(&MonsterAIDeploy::GetTab(99), &none);  // an empty group is kept too

    // The groups keep the rows of the table they were built from.
    TableDatabase::UnLoadAll();
    EXPECT_EQ(MonsterAIDeploy::GetTab(1)[0]->name, gunman[0]->name);
}

TEST_F(CombatRecordsTest, GunLinksAreKeptOnlyWhenFound) {
    GunDeploy* rifle = TableMgr::GetDeploy<GunDeploy>(1);
    ASSERT_TRUE(rifle);
    ASSERT_TRUE(rifle->RecoilDeploy());
    EXPECT_EQ(rifle->RecoilDeploy()->id, 1);
    EXPECT_EQ(rifle->MuzzleDeploy()->Ballistic, "effect/ballistic/rifle_line.prefab");
    EXPECT_EQ(rifle->CartridgeDeploy()->id, 1);
    EXPECT_EQ(rifle->GetGunType(), G::R("突击步枪"));  // the type's text, localised

    // A link to a missing row is looked up again on the next use.
    GunDeploy orphan;
    orphan.RecoilId = 77;
    EXPECT_FALSE(orphan.RecoilDeploy());
    auto recoils = TableMgr::GetTable<GunRecoilDeploy>();
    auto added = std::make_unique<GunRecoilDeploy>();
    added->id = 77;
    recoils.SetSection(77, std::move(added));
    ASSERT_TRUE(orphan.RecoilDeploy());
    EXPECT_EQ(orphan.RecoilDeploy()->id, 77);

    // A kept link outlives an unload of its table.
    GunRecoilDeploy* kept = rifle->RecoilDeploy();
    TableDatabase::UnLoadAll();
    EXPECT_EQ(rifle->RecoilDeploy(), kept);
    EXPECT_EQ(kept->id, 1);
}

TEST_F(CombatRecordsTest, GunTypeWithoutRowIsUnknown) {
    GunDeploy gun;
    gun.id = 42;
    gun.GunType = static_cast<GunType>(99);
    engine::LogCapture log;
    EXPECT_EQ(gun.GetGunType(), "UNKNOWN");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetGunTypeDeploy == null, gunId:42"));
}

TEST_F(CombatRecordsTest, GunParametersComeFromTheNearestBaseWithAParamClass) {
    GunDeploy gun;
    gun.PropsClass = "RecordTestGunChild";
    gun.Params = R"({"spread": 2.5})";
    Gun::Param* p = gun.GetParam();
    ASSERT_TRUE(p);
    auto* own = dynamic_cast<RecordTestGun::Param*>(p);
    ASSERT_TRUE(own);
    EXPECT_FLOAT_EQ(own->spread, 2.5f);
    EXPECT_EQ(gun.GetParam(), p);  // kept

    GunDeploy unknown;
    unknown.PropsClass = "NoSuchGun";
    unknown.Params = "{}";
    EXPECT_FALSE(unknown.GetParam());
}

TEST_F(CombatRecordsTest, BadSkillJsonIsReportedOnEveryCall) {
    TableSource::SetReader(FixturesThenContent());
    MonsterSkillDeploy* bad = TableMgr::GetDeploy<MonsterSkillDeploy>(1);
    MonsterSkillDeploy* good = TableMgr::GetDeploy<MonsterSkillDeploy>(2);
    ASSERT_TRUE(bad && good);
    RecordTestSkill skill;
    for (int i = 0; i < 2; ++i) {
        engine::LogCapture log;
        EXPECT_FALSE(bad->GetMonsterSkillParam(&skill));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "怪物技能JSON配置错误，SkillId：1"));
    }
    // A skill class without its own parameter class uses its base's.
    MonsterSkill::Param* p = good->GetMonsterSkillParam(&skill);
    ASSERT_TRUE(p);
    EXPECT_EQ(good->GetMonsterSkillParam(nullptr), p);  // the first caller decided
    EXPECT_FALSE(bad->GetMonsterSkillParam(nullptr));
}

TEST_F(CombatRecordsTest, BuffTextsClampLayersOnlyForOverlap) {
    BuffDeploy overlap;
    overlap.id = 90;
    overlap.desc = "plain";
    overlap.descMainCity = "main city";
    overlap.BuffTips = "plain tips";
    overlap.coverType = BuffDeploy::CoverType::Overlap;
    overlap.AttrClass = EBuffAttrType::END;
    overlap.AttrParam = R"({"Factor": 0.5})";
    overlap.layerLimit = 3;

    // No hero: the main-city text silently, the tip logged and empty.
    {
        engine::LogCapture log;
        EXPECT_EQ(overlap.GetDesc(5, false), "main city");
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
        EXPECT_EQ(overlap.GetBuffTips(5), "");
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Buff Deploy GetBuffTips  ActiveCharacter  == null!!"));
    }

    engine::Engine e({.fast = true});
    engine::GameObject* go = engine::GameObject::Create("Hero");
    GamePlayer::SetActiveCharacter(go->AddComponent<RecordTestHero>());

    struct Case {
        int32_t layers;
        const char* desc;
    };
    for (Case c : {Case{5, "desc 3/3"}, Case{2, "desc 2/3"}, Case{0, "desc 1/3"}, Case{-4, "desc 1/3"}})
        EXPECT_EQ(overlap.GetDesc(c.layers, false), c.desc) << c.layers;
    EXPECT_EQ(overlap.GetDesc(2, true), "desc 2/3 ne");
    EXPECT_EQ(overlap.GetBuffTips(9), "tips 3/3");

    BuffDeploy cover;
    cover.coverType = BuffDeploy::CoverType::Cover;
    cover.AttrClass = EBuffAttrType::END;
    cover.AttrParam = "{}";
    cover.layerLimit = 3;
    EXPECT_EQ(cover.GetDesc(5, false), "desc 1/3");
    EXPECT_EQ(cover.GetBuffTips(5), "tips 1/3");

    // Without parameters the plain columns; an empty parameter text asks for no effect class.
    BuffDeploy plain;
    plain.desc = "plain";
    plain.BuffTips = "plain tips";
    plain.AttrClass = EBuffAttrType::none;
    engine::LogCapture log;
    EXPECT_EQ(plain.GetDesc(1, false), "plain");
    EXPECT_EQ(plain.GetBuffTips(1), "plain tips");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    // A kind without an effect class is reported by the lookup.
    plain.AttrParam = "{}";
    plain.AttrClass = EBuffAttrType::AddCirtDamage;
    EXPECT_EQ(plain.GetDesc(1, false), "plain");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "buffAttrTypeClass is not exist:AddCirtDamage"));
}

TEST_F(CombatRecordsTest, BuffMasterFallsBackToMasterOne) {
    EXPECT_EQ(BuffMasterDeploy::GetDeploy(2)->id, 2);
    EXPECT_EQ(BuffMasterDeploy::GetDeploy(55)->id, 1);
    EXPECT_TRUE(TableMgr::GetDeploy<BuffConfDeploy>(6)->IsTopRarity());
    EXPECT_FALSE(TableMgr::GetDeploy<BuffConfDeploy>(3)->IsTopRarity());
}

TEST_F(CombatRecordsTest, StreetTaskTextShowsProgress) {
    TableSource::SetReader(FixturesThenContent());
    PlayerDataMgr::ClearMissionSaveData();  // a profile in memory
    PlayerDataMgr::GetMissionSaveData(7)->TaskProgress = 3;
    StreetTaskPoolDeploy task;
    task.desc = "击杀{TP}个 {P}/{TP}";
    task.TotalProgress = 10;
    EXPECT_EQ(task.GetDesc(101), "击杀10个 <color=red>3</color>/10");
    engine::LogCapture log;
    EXPECT_EQ(task.GetDesc(999), "击杀10个 <color=red>0</color>/10");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(CombatRecordsTest, HeroPassivesListStreetAbilitiesFirst) {
    TableSource::SetReader(FixturesThenContent());
    StreetInfo* street = StreetDataMgr::GetStreetInfo(1);  // talent 1 learnt from the start
    street->LevelUpInfo[2] = 4;
    street->LevelUpInfo[9] = 1;  // no such ability: logged and skipped
    street->LevelUpInfo[1] = 2;
    engine::LogCapture log;
    auto list = PassivitySkillDeploy::GetDeploysByHeroId(1001);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].first->id, 3);
    EXPECT_EQ(list[0].second, 2);
    EXPECT_EQ(list[1].first->id, 4);
    EXPECT_EQ(list[1].second, 4);
    EXPECT_EQ(list[2].first->id, 2);
    EXPECT_EQ(list[2].second, 1);
    EXPECT_EQ(list[3].first->id, 7);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "找不到AbilityDeploy streetId:1 index:9"));

    // The texts and bonuses come from the row's parameters (row 1: the attack bonus).
    PassivitySkillDeploy* own = TableMgr::GetDeploy<PassivitySkillDeploy>(1);
    ASSERT_NE(own, nullptr);
    log.Clear();
    EXPECT_EQ(own->GetValue(2), "10.0%");
    EXPECT_EQ(own->GetOfflineAddFactor(), 0);
    EXPECT_FLOAT_EQ(own->GetExtraAttr(1001, 1).AtkPercent, 0.05f);
    EXPECT_FLOAT_EQ(list[2].first->GetExtraAttr(1001, 1).OfflineCoin_AddFactor, 0.05f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    // Without a parameter class the texts fall back to the plain columns, logged.
    PassivitySkillDeploy bare;
    bare.id = 77;
    bare.desc = own->desc;
    bare.Class = "NoSuchPassive";
    bare.Params = R"({"AddFactor":0.1})";
    EXPECT_EQ(bare.GetValue(2), bare.desc);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Passivity GetValue Error:77"));
    EXPECT_EQ(bare.GetExtraAttr(1001, 1).AtkPercent, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Passivity GetExtraAttr Error:77"));
}

}  // namespace
