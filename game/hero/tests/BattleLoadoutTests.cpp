// The battle loadout: building it from the worn slots (kinds, slot checks, unsupported
// types), the common values and affix words of a record, the ornaments' buff factors,
// the battle passives, equipping during the battle and the gun and skill maps.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/CommonEquipData.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/OrnamentsData.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/SlotInfo.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/guns/GunData.h"

namespace {

// Items: pistol 10001 (gun row 3), grenade 30001, skill 40001, a monster's gun 45001,
// helmet 50001 (default words 3, 1; skin 1 adds 1, 4), clothes 50002, ornaments 50003
// and 50004. Battle word 3 is a live affix of the bundled table (mission gold).
const char* ItemTable =
    "id\tsz_name\tcomment\tb_autoPickUp\trarity\ttype\tfactroyIcon\ticon\tmodel\ttableId\tSoundId\tDefaultWord\t"
    "RandomWords\tWordCount\tSellGold\tStreetId\tUnlockMissionId\tMaxLevel\tHpData\tReduceDamageData\tAtkData\r\n"
    "10001\tpistol\t\tfalse\t1\tGun\t\t\t\t3\t\t\t\t0\t0\t1\t0\t10\t\t\t[20,2]\r\n"
    "30001\tgrenade\t\tfalse\t1\tGrenades\t\t\t\t1\t\t\t\t0\t0\t1\t0\t0\t\t\t\r\n"
    "40001\tskill\t\tfalse\t2\tSkill\t\t\t\t1\t\t\t\t0\t0\t1\t0\t0\t\t\t\r\n"
    "45001\tmonster gun\t\tfalse\t1\tGunMonster\t\t\t\t1\t\t\t\t0\t0\t1\t0\t0\t\t\t\r\n"
    "50001\thelmet\t\tfalse\t4\tHelmet\t\t\t\t1\t\t[3,1]\t\t0\t0\t1\t0\t10\t[100,10]\t[5,0.5]\t\r\n"
    "50002\tclothes\t\tfalse\t2\tClothes\t\t\t\t1\t\t\t\t0\t0\t1\t0\t10\t[200,20]\t\t\r\n"
    "50003\tnecklace\t\tfalse\t3\tOrnaments\t\t\t\t1\t\t\t\t0\t0\t1\t0\t10\t\t\t\r\n"
    "50004\tring\t\tfalse\t3\tOrnaments\t\t\t\t1\t\t\t\t0\t0\t1\t0\t10\t\t\t\r\n";

// One skin, found by item id and skin id together. Skin 2 of the same helmet has no row and serves
// as the unknown skin below.
const char* SkinTable =
    "id\tItemId\tSkinId\tName\tDesc\tIcon\tModel\tUiModel\tWords\tunlockType\tunlockMoney\r\n"
    "70001\t50001\t1\tgold\t\t\t\t\t[1,4]\tERechargeBuy\t300\r\n";

// Buff 1 grows by 0.5 every 3 levels; 2 also strengthens 11 and 12; 3 also strengthens 11.
const char* OrnamentBuffTable =
    "id\tMid\tHigh\tBuffName\tBaseMin\tBaseMax\tNeedLevel\tLevelUpValue\tStr\r\n"
    "1\t0\t0\tatk\t1\t3\t3\t0.5\t\r\n"
    "2\t11\t12\thp\t1\t3\t3\t1\t\r\n"
    "3\t11\t0\tcrit\t1\t3\t3\t1\t\r\n";

// Ids start above 0 because a record with instance id 0 is refused; the test of that case sets the
// 0 itself.
uint64_t nextId = 100;

std::shared_ptr<ItemSourceData> Owned(int32_t itemId, int32_t tid = 1, int32_t level = 1) {
    auto item = std::make_shared<ItemSourceData>();
    item->Id = ++nextId;
    item->ItemId = itemId;
    item->Tid = tid;
    item->Level = level;
    return item;
}

std::shared_ptr<ItemSourceData> Grenade() {
    auto item = Owned(30001);
    item->GrenadesSourceData = std::make_shared<GrenadesSourceData>();
    return item;
}

// The buff values are those before level growth; the loadout adds the growth according to the
// item's level and the buff's row.
std::shared_ptr<ItemSourceData> Ornament(int32_t itemId, int32_t level, std::map<int32_t, float> buffs) {
    auto item = Owned(itemId, 1, level);
    item->OrnamentSourceData = std::make_shared<OrnamentSourceData>();
    item->OrnamentSourceData->BuffData = std::move(buffs);
    return item;
}

EquipsLoadedData::SlotMap Slots(std::initializer_list<std::pair<EEquipSlot, std::shared_ptr<ItemSourceData>>> list) {
    EquipsLoadedData::SlotMap map;
    // The slot is both the map key and part of the SlotInfo. A slot listed twice would keep the
    // later item.
    for (const auto& [slot, item] : list) map[slot] = std::make_shared<SlotInfo>(slot, item);
    return map;
}

// Fixture whose kit reads the three small tables above in place of the bundled ones of the same
// path. The seed comes from the test's name, so a test draws the same random numbers alone or in a
// full run. Loadouts are built in two ways: from a slot map in the constructor, or piece by piece
// through the Equip methods. The hero list and the active character are static, so they are set
// per test and cleared afterwards.
class BattleLoadoutTest : public ::testing::Test {
protected:
    BattleLoadoutTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/item/item", ItemTable},
               {"battle/item/item_skin", SkinTable},
               {"battle/item/ornament_buff", OrnamentBuffTable}}) {
        // Hero 1001 is known, without passives (the passive test gives it some).
        HeroDataMgr::HeroList[1001] = std::make_unique<HeroDataMgr::HeroInfo>(nullptr);
    }
    ~BattleLoadoutTest() override {
        // Cleared in the destructor body, which runs before the kit member is destroyed, so the
        // static pointer does not outlast the hero it points to.
        GamePlayer::SetActiveCharacter(nullptr);
        HeroDataMgr::ResetForTesting();
    }

    CombatTestKit kit;
};

enum class Kind { None, Gun, Grenades, Skill, Common, Ornament };

// Tells the class of a record at run time. None covers an empty slot as well as a record of a
// class not listed here.
Kind KindOf(const EquipedDataBase* record) {
    if (!record) return Kind::None;
    if (dynamic_cast<const GunData*>(record)) return Kind::Gun;
    if (dynamic_cast<const GrenadesData*>(record)) return Kind::Grenades;
    if (dynamic_cast<const CharacterSkillData*>(record)) return Kind::Skill;
    if (dynamic_cast<const CommonEquipData*>(record)) return Kind::Common;
    if (dynamic_cast<const OrnamentsData*>(record)) return Kind::Ornament;
    return Kind::None;
}

// A wrong slot has two outcomes: a misplaced skill is dropped, while a misplaced grenade, helmet,
// clothes or ornament is logged and still loaded under the slot given. Guns are not checked
// against their slot, and item types without a loader are refused.
TEST_F(BattleLoadoutTest, EachWornSlotLoadsByItemTypeWithTheSlotChecks) {
    struct Case {
        const char* name;
        EEquipSlot slot;
        std::shared_ptr<ItemSourceData> item;
        Kind loaded;
        const char* error;  // null: no error logged
    } cases[] = {
        {"a gun, no slot check", EEquipSlot::WeaponTemporary, Owned(10001, 3), Kind::Gun, nullptr},
        {"a monster's gun is refused", EEquipSlot::Weapon1, Owned(45001), Kind::None,
         "EquipsLoadedData 不支持的类型， ItemType:GunMonster"},
        {"an item without its row is refused", EEquipSlot::Helmet, Owned(99999), Kind::None,
         "EquipsLoadedData 不支持的类型， ItemType:None"},
        {"a grenade", EEquipSlot::Grenades, Grenade(), Kind::Grenades, nullptr},
        {"a misplaced grenade loads with an error", EEquipSlot::Clothes, Grenade(), Kind::Grenades,
         "EquipGrenades Slot 不合法， slot:Clothes"},
        {"a skill", EEquipSlot::Skill, Owned(40001), Kind::Skill, nullptr},
        {"a misplaced skill is not loaded", EEquipSlot::Helmet, Owned(40001), Kind::None,
         "EquipSkill Slot 不合法， slot:Helmet"},
        {"a helmet", EEquipSlot::Helmet, Owned(50001), Kind::Common, nullptr},
        {"a misplaced helmet loads with an error", EEquipSlot::Clothes, Owned(50001), Kind::Common,
         "EquipHelmet Slot 不合法， slot:Clothes"},
        {"misplaced clothes load with an error", EEquipSlot::Ornaments1, Owned(50002), Kind::Common,
         "EquipClothes Slot 不合法， slot:Ornaments1"},
        {"an ornament takes either ornament slot", EEquipSlot::Ornaments2, Ornament(50003, 1, {}), Kind::Ornament,
         nullptr},
        {"a misplaced ornament loads with an error", EEquipSlot::Skill, Ornament(50003, 1, {}), Kind::Ornament,
         "EquipOrnaments Slot 不合法， slot:Skill"},
    };
    for (const Case& c : cases) {
        EquipsLoadedData::SlotMap slots = Slots({{c.slot, c.item}});
        // Opened before the constructor, because that is where the slots are loaded and the errors
        // are logged.
        engine::LogCapture log;
        EquipsLoadedData loadout(1001, &slots);
        auto it = loadout.LoadedEquips.find(c.slot);
        const EquipedDataBase* record = it == loadout.LoadedEquips.end() ? nullptr : it->second.get();
        EXPECT_EQ(KindOf(record), c.loaded) << c.name;
        // A refused item must not turn up under another slot either.
        if (c.loaded == Kind::None) EXPECT_TRUE(loadout.LoadedEquips.empty()) << c.name;
        // The record refers to the same item object, not to a copy of it.
        if (record) EXPECT_EQ(record->SourceData, c.item) << c.name;
        if (c.error) EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error)) << c.name;
        else EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << c.name;
    }

    engine::LogCapture log;
    // No slot map at all is an error, unlike an empty one, which the passive test uses.
    EquipsLoadedData none(1001, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "data is null!"));
    EXPECT_TRUE(none.LoadedEquips.empty());
}

TEST_F(BattleLoadoutTest, CommonValuesAndAffixWordsKeepDuplicatesAndTheSkinsWords) {
    EquipsLoadedData loadout;
    auto helmet = Owned(50001, 1, 3);
    helmet->BaseHp = 100;
    helmet->BaseReduceDamage = 5;
    // These ids overlap with the default words 3 and 1 and with the skin's 1, so a list that
    // merged duplicates would come out shorter than six.
    helmet->RandomWords = {1, 3};
    helmet->SkinId = 1;
    loadout.EquipHelmet(EEquipSlot::Helmet, helmet, false);
    // Refers to the record now in the slot. The next EquipHelmet puts another in its place, so the
    // checks after that look the slot up again.
    const EquipedDataBase& r = *loadout.LoadedEquips.at(EEquipSlot::Helmet);
    EXPECT_EQ(r.Id, helmet->Id);
    EXPECT_EQ(r.ItemId, 50001);
    EXPECT_EQ(r.Rarity, 4);
    EXPECT_EQ(r.Level, 3);
    EXPECT_EQ(r.Hp, 120);  // two level-ups of 10
    EXPECT_EQ(r.ReduceDmg, 5);
    EXPECT_EQ(r.SkidTableId, 70001);
    EXPECT_EQ(r.WordList, (std::vector<int32_t>{1, 3, 3, 1, 1, 4})) << "random, default, skin";

    // A skin without its row: logged, no skin words, the default skin.
    auto unknownSkin = Owned(50001);
    unknownSkin->SkinId = 2;
    engine::LogCapture log;
    loadout.EquipHelmet(EEquipSlot::Helmet, unknownSkin, false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "找不到皮肤配置，检查配置表ItemSkin, itemId:50001 skinId:2"));
    EXPECT_EQ(loadout.LoadedEquips.at(EEquipSlot::Helmet)->SkidTableId, 0);
    // Only the default words are left, as this helmet has no random ones.
    EXPECT_EQ(loadout.LoadedEquips.at(EEquipSlot::Helmet)->WordList, (std::vector<int32_t>{3, 1}));

    // Instance id 0: refused, yet stored under its slot with the default values.
    auto noId = Owned(50002);
    noId->Id = 0;
    // The item is attached to the record before the id is refused, so SourceData is set while the
    // copied values keep their defaults.
    loadout.EquipClothes(EEquipSlot::Clothes, noId, false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SourceData.id 不能为0!"));
    const EquipedDataBase& clothes = *loadout.LoadedEquips.at(EEquipSlot::Clothes);
    EXPECT_EQ(clothes.ItemId, 0);
    EXPECT_TRUE(clothes.WordList.empty());
    EXPECT_EQ(clothes.SourceData, noId);
}

TEST_F(BattleLoadoutTest, OrnamentFactorsAtTheirLevelReachMidAndHighAndSumAcrossOrnaments) {
    // Necklace at level 4 (one level-up step): 1 -> 2.5; 2 -> 4 for 2, 11 and 12; then 3
    // -> 1 for 3 and, overwriting, for 11. Ring at level 1: 3 -> 1.5 and 11; 9 has no row.
    EquipsLoadedData::SlotMap slots = Slots({{EEquipSlot::Ornaments1, Ornament(50003, 4, {{1, 2}, {2, 3}, {3, 0}})},
                                             {EEquipSlot::Ornaments2, Ornament(50004, 1, {{3, 1.5f}, {9, 7}})}});
    engine::LogCapture log;
    EquipsLoadedData loadout(1001, &slots);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "ornament.tab表中buffPool配置的BuffId在 ornament_buff.tab中不存在, buffId:9"));
    // Stays valid to the end of the test, because only the other ornament slot is equipped again.
    const auto& necklace = static_cast<OrnamentsData&>(*loadout.LoadedEquips.at(EEquipSlot::Ornaments1));
    // One step of three levels: 2 + 0.5 for buff 1, 3 + 1 for buff 2 and 0 + 1 for buff 3. Buffs
    // are applied in id order, so 11 first gets 4 from buff 2 and then 1 from buff 3; within one
    // ornament the last value counts.
    EXPECT_EQ(necklace.BuffData, (std::map<int32_t, float>{{1, 2.5f}, {2, 4}, {3, 1}, {11, 1}, {12, 4}}));
    // Between ornaments the values add up: 3 and 11 both become 1 + 1.5 = 2.5.
    EXPECT_EQ(loadout.GetOrnamentBuffAdd(),
              (std::map<int32_t, float>{{1, 2.5f}, {2, 4}, {3, 2.5f}, {11, 2.5f}, {12, 4}}));

    // An ornament item without its ornament part loads nothing but is kept in its slot.
    loadout.EquipOrnaments(EEquipSlot::Ornaments2, Owned(50004), false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "OrnamentsData SetData, ornamentItemData == null"));
    EXPECT_EQ(loadout.GetOrnamentBuffAdd(), necklace.BuffData);
}

TEST_F(BattleLoadoutTest, BattlePassivesAreTheHerosBattleRowsInListOrder) {
    auto row = [](int32_t id, EPassivityType type) {
        auto r = std::make_unique<PassivitySkillDeploy>();
        r->id = id;
        r->PassivityType = type;
        return r;
    };
    // These pointers own the rows, while the hero's list below holds plain pointers to them. They
    // must live as long as the loadout is used.
    auto a = row(1, EPassivityType::Battle), b = row(2, EPassivityType::MainCity), c = row(3, EPassivityType::Battle);
    auto info = std::make_unique<HeroDataMgr::HeroInfo>(nullptr);
    // Row 3 stands before row 1, so sorting by id would be noticed. The main-city row and the
    // entry without a row must both be skipped.
    info->PassivityList = {{1001, 1, c.get()}, {1001, 2, b.get()}, {1001, 3, nullptr}, {1001, 4, a.get()}};
    // Replaces the fixture's hero without passives. It must happen before the loadout is built,
    // since the constructor collects them.
    HeroDataMgr::HeroList[1001] = std::move(info);

    EquipsLoadedData::SlotMap slots;
    EquipsLoadedData loadout(1001, &slots);
    ASSERT_EQ(loadout.BattlePassivitys.size(), 2u);
    EXPECT_EQ(loadout.BattlePassivitys[0].Deploy, c.get());
    EXPECT_EQ(loadout.BattlePassivitys[1].Deploy, a.get());
    EXPECT_EQ(loadout.BattlePassivitys[1].level, 4);
    EXPECT_TRUE(EquipsLoadedData(2002, &slots).BattlePassivitys.empty()) << "an unknown hero";
}

TEST_F(BattleLoadoutTest, PickUpsDuringBattleMoveAffixesAndTheMapsAreRebuiltInPlace) {
    EquipsLoadedData::SlotMap slots = Slots(
        {{EEquipSlot::Weapon1, Owned(10001, 3)}, {EEquipSlot::Skill, Owned(40001)}});
    EquipsLoadedData loadout(1001, &slots);
    // Both references are taken before the pick-ups and compared by address later. The maps are
    // refilled and not replaced, so code that holds such a reference sees the new content.
    auto& guns = loadout.GetEquipsGun();
    auto& skills = loadout.GetEquipsSkills();
    ASSERT_EQ(guns.size(), 1u);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(guns.at(EEquipSlot::Weapon1), loadout.LoadedEquips.at(EEquipSlot::Weapon1));

    // Without the active hero a pick-up is dropped.
    auto spare = Owned(10001, 3);
    spare->RandomWords = {3};
    engine::LogCapture log;
    // The last argument marks a pick-up during the battle, which has to move affixes on the active
    // hero. With no such hero the call returns before storing anything.
    loadout.EquipGun(EEquipSlot::Weapon2, spare, true);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "还未初始化完成角色，不能拾取装备"));
    EXPECT_EQ(loadout.LoadedEquips.count(EEquipSlot::Weapon2), 0u);

    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    GamePlayer::SetActiveCharacter(hero);
    ::BattleWordMgr* words = hero->BattleWordMgr();
    // With false the affixes are left alone, so the test adds them by hand to stand for a gun that
    // is already held. Keeping the returned pointer also keeps the old record alive after it is
    // replaced.
    auto old = loadout.EquipGun(EEquipSlot::Weapon2, spare, false);
    words->Add(old.get());
    ASSERT_EQ(words->GetAllWordList().size(), 1u);
    // A gun picked up over a live one: the old affixes go, the new wait until it is held.
    std::shared_ptr<GunData> picked = loadout.EquipGun(EEquipSlot::Weapon2, spare, true);
    EXPECT_TRUE(words->GetAllWordList().empty());
    EXPECT_EQ(&loadout.GetEquipsGun(), &guns);
    EXPECT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns.at(EEquipSlot::Weapon2), picked) << "the earlier reference sees the pick-up";

    // Outside the gun slots the affixes go live at once.
    auto ornament = Ornament(50003, 1, {});
    ornament->RandomWords = {3};
    loadout.EquipOrnaments(EEquipSlot::Ornaments1, ornament, true);
    ASSERT_EQ(words->GetAllWordList().size(), 1u);
    // The live affix points at the very record in the slot, which is how a later replacement finds
    // what to remove.
    EXPECT_EQ(words->GetAllWordList()[0]->EquipData, loadout.LoadedEquips.at(EEquipSlot::Ornaments1).get());

    // A skill picked up into the skill slot replaces the loaded one in the same map.
    std::shared_ptr<CharacterSkillData> skill = loadout.EquipSkill(EEquipSlot::Skill, Owned(40001), true);
    ASSERT_TRUE(skill);
    EXPECT_EQ(&loadout.GetEquipsSkills(), &skills);
    EXPECT_EQ(skills.at(EEquipSlot::Skill), skill);
    EXPECT_EQ(skill->Deploy, TableMgr::GetDeploy<CharacterSkillDeploy>(1));

    // A record whose item row is missing is left out of the maps.
    auto stray = std::make_shared<GunData>();
    stray->ItemId = 99999;
    loadout.LoadedEquips[EEquipSlot::WeaponTemporary] = stray;
    EXPECT_EQ(loadout.GetEquipsGun().size(), 2u);
}

}  // namespace
