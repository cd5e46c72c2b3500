// The hero as a mission gets it: spawned by the factory from the bundled tables and a
// profile wearing one gun and one ornament, on the kit's scene (ground on layer 9) and
// controlled clock; hit to death by an enemy, revived, handed back, and spawned again
// with nothing worn.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterFactory.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

constexpr int32_t RifleItem = 10002;
constexpr int32_t NecklaceItem = 50003;

// What the local hero told the event bus, one line per event.
std::vector<std::string> events;
Creature* expectedAttacker = nullptr;

void OnHurt(const EventArg& arg) {
    Creature* const* by = std::any_cast<Creature*>(&arg);
    events.push_back(std::string("hurt") + (by && *by == expectedAttacker ? " by enemy" : " by ?"));
}
void OnDie(const EventArg& arg) {
    const EDamageType* type = std::any_cast<EDamageType>(&arg);
    events.push_back("die " + (type ? std::to_string(static_cast<int>(*type)) : std::string("?")));
}
void OnResurgence(const EventArg&) { events.push_back("resurgence"); }

// The mission's part of the scene: set up, and its listeners gone with the test.
struct MissionScope {
    MissionScope() {
        Mission::InitFinish = true;
        MissionAutoPlayMgr::AutoPlay = true;
        MissionAutoPlayMgr::LogicAutoPlay = true;
        events.clear();
        GameEventCenter::AddListener("LocalCharacterHurt", &OnHurt);
        GameEventCenter::AddListener("LocalCharacterDie", &OnDie);
        GameEventCenter::AddListener("LocalCharacterResurgence", &OnResurgence);
    }
    ~MissionScope() {
        Mission::InitFinish = false;
        MissionAutoPlayMgr::AutoPlay = false;
        GameEventCenter::RemoveListener("LocalCharacterHurt");
        GameEventCenter::RemoveListener("LocalCharacterDie");
        GameEventCenter::RemoveListener("LocalCharacterResurgence");
        CharacterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }
};

// Spawns the local hero as the mission does and steps until it is answered.
Character* SpawnLocal(CombatTestKit& kit, int* answers) {
    engine::Ref<Character> spawned;
    CharacterFactory::SpawnLocalCharacter({}, false, 1, 0, [&](Character* hero) {
        ++*answers;
        spawned = hero;
    });
    for (int i = 0; i < 60 && *answers == 0; ++i) kit.Step();
    return spawned.Get();
}

// Steps until the hero holds the gun of that table row (the equip is asynchronous).
Gun* HeldGun(CombatTestKit& kit, Character* hero, int32_t gunRow) {
    for (int i = 0; i < 60; ++i) {
        Gun* gun = hero->GunMgr()->GetMasterGun();
        if (gun && gun->GunData && gun->GunData->GunDeploy && gun->GunData->GunDeploy->id == gunRow) return gun;
        kit.Step();
    }
    return nullptr;
}

bool Queued(const std::string& path) {
    return std::any_of(ResourcesDatabase::ToLoadList.begin(), ResourcesDatabase::ToLoadList.end(),
                       [&](auto* info) { return info->Resource == path; });
}

TEST(HeroSpawnsFightsAndRevives, SpawnFightDieReviveRespawn) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    // The bundled default-equipment table, whatever the kit's heroes start with.
    std::ifstream defaultEquip("content/tables/battle/default_equip/default_equip.tab", std::ios::binary);
    ASSERT_TRUE(defaultEquip) << "run from the repository root";
    std::string defaultEquipTable((std::istreambuf_iterator<char>(defaultEquip)), std::istreambuf_iterator<char>());
    if (defaultEquipTable.starts_with("\xEF\xBB\xBF")) defaultEquipTable.erase(0, 3);  // the file's BOM
    CombatTestKit kit(CombatTest::SeedOf("HeroSpawnsFightsAndRevives"),
                      {{"battle/default_equip/default_equip", defaultEquipTable}});
    resources.StartDatabase();
    MissionScope mission;

    // ---- The profile: hero row 1001 wearing a rifle and a necklace ----
    PlayerDataMgr::Data()->RoleId = CombatTestKit::HeroRowId;
    EquipsSourceData nothingWorn;
    EquipDataMgr::SetData(&nothingWorn);
    std::shared_ptr<SlotInfo> rifle = EquipDataMgr::AutoGenEquipInBag(RifleItem, 1);
    std::shared_ptr<SlotInfo> necklace = EquipDataMgr::AutoGenEquipInBag(NecklaceItem, 1);
    ASSERT_TRUE(rifle && necklace);
    EquipDataMgr::AutoEquipFromBag(rifle);
    EquipDataMgr::AutoEquipFromBag(necklace);
    ASSERT_EQ(EquipDataMgr::Data()->EquipData.Size(), 2u);
    ASSERT_TRUE(necklace->ItemData->OrnamentSourceData && necklace->ItemData->OrnamentSourceData->BuffData);
    const std::map<int32_t, float> necklaceBuffs = *necklace->ItemData->OrnamentSourceData->BuffData;
    ASSERT_FALSE(necklaceBuffs.empty());
    RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(CombatTestKit::HeroRowId);
    ASSERT_NE(row, nullptr);

    // ---- Spawned as the mission spawns it ----
    int answers = 0;
    Character* hero = SpawnLocal(kit, &answers);
    ASSERT_EQ(answers, 1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(GamePlayer::ActiveCharacter(), hero);
    EXPECT_EQ(hero->GetGameObject()->Name(), "Character_" + row->name);
    EXPECT_EQ(hero->TeamType, TeamType::Self);
    for (engine::Transform* t : hero->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
        EXPECT_EQ(t->GetGameObject()->Layer(), Layers::Character) << t->GetGameObject()->Name();
    // The necklace strengthens the buffs it drew (level 1: the drawn values), no other.
    for (const auto& [buffId, factor] : necklaceBuffs)
        EXPECT_FLOAT_EQ(hero->GetBuffEquipAddFactor(buffId), factor) << "buff " << buffId;
    EXPECT_EQ(hero->GetBuffEquipAddFactor(999), 0);
    const int32_t rifleRow = TableMgr::GetDeploy<ItemDeploy>(RifleItem)->tableId;
    EXPECT_NE(HeldGun(kit, hero, rifleRow), nullptr) << "the worn rifle, once its equip is done";
    const int64_t fullHp = hero->AttrMgr()->GetFullHp();
    EXPECT_GT(fullHp, 1);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), fullHp);

    // ---- An enemy shoots it to death in three hits ----
    battlelog::Record();
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 10}});
    expectedAttacker = enemy;
    // The hero's damage reduction comes off every hit, and a wounded hero takes less (the
    // formula's hp term): half the full hp plus the reduction kills in the third hit.
    const int64_t perHit = fullHp / 2 + hero->AttrMgr()->GetReduceDmg() + 1;
    for (int i = 0; i < 3 && !hero->InDie(); ++i) {
        hero->Hit(enemy, 1, enemy->Center(), DamageParamPool::Create(1, static_cast<uint64_t>(perHit), enemy),
                  EDamageType::Bullet);
        kit.Step();
    }
    EXPECT_TRUE(hero->InDie());
    const std::string die = "die " + std::to_string(static_cast<int>(EDamageType::Bullet));
    // The killing hit's hurt event comes after the death it caused: the hero sends it once
    // the creature's hit (and with it the death) is done.
    EXPECT_EQ(events, (std::vector<std::string>{"hurt by enemy", "hurt by enemy", die, "hurt by enemy"}));
    EXPECT_EQ(battlelog::Lines("log_die").size(), 1u) << "the battle log's death";
    EXPECT_FALSE(MissionAutoPlayMgr::IsAutoPlay()) << "auto-play pauses while the hero is dead";

    // ---- Revived where it fell ----
    events.clear();
    hero->Resurgence(false);
    EXPECT_FALSE(hero->InDie());
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), hero->AttrMgr()->GetFullHp());
    EXPECT_EQ(events, std::vector<std::string>{"resurgence"});
    kit.StepSeconds(1.9f);
    EXPECT_FALSE(MissionAutoPlayMgr::IsAutoPlay()) << "not before 2 s of game time";
    kit.StepSeconds(0.2f);
    EXPECT_TRUE(MissionAutoPlayMgr::IsAutoPlay()) << "auto-play resumed 2 s after the revive";

    // ---- Handed back, then spawned again with nothing worn ----
    CharacterFactory::DestroyCharacter(hero);
    kit.Step();
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Character>(true).empty()) << "never parked";
    EquipDataMgr::SetData(&nothingWorn);
    engine::LogCapture log;
    answers = 0;
    engine::Ref<Character> again;
    CharacterFactory::SpawnLocalCharacter({}, false, 1, 0, [&](Character* h) {
        ++answers;
        again = h;
    });
    EXPECT_FALSE(Queued(row->FightModel)) << "the holder keeps the model";
    for (int i = 0; i < 60 && answers == 0; ++i) kit.Step();
    ASSERT_TRUE(again);
    ASSERT_NE(DefaultEquipDeploy::Deploy(), nullptr);
    const int32_t defaultRow = TableMgr::GetDeploy<ItemDeploy>(DefaultEquipDeploy::Deploy()->GunItemId)->tableId;
    EXPECT_NE(HeldGun(kit, again.Get(), defaultRow), nullptr) << "the default gun";
    int noGunErrors = 0;
    for (const engine::LogMessage& m : log.Messages())
        if (m.type == engine::LogType::Error && m.text.find("玩家进入战斗没有装备枪械！！") != std::string::npos)
            ++noGunErrors;
    EXPECT_EQ(noGunErrors, 1);
}

}  // namespace
