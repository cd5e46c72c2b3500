// The run's coverage count (what the registry makes, what is cast, fired and added, which
// rows come into play, written with every registered kind that never happened) and the
// trace's lines for the fight's own happenings.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "apps/game/GameCoverage.h"
#include "apps/game/GameTrace.h"
#include "engine/core/TypeInfo.h"
#include "engine/text/File.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/EquipedDataBase.h"
#include "game/kernel/Common.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// "family kind" -> count, failing on a line written twice or not of three words.
std::map<std::string, int64_t> ReadLines(const std::string& text) {
    std::map<std::string, int64_t> lines;
    std::istringstream in(text);
    std::string family, kind;
    int64_t count = 0;
    while (in >> family >> kind >> count) {
        EXPECT_TRUE(lines.emplace(family + ' ' + kind, count).second) << "written twice: " << family << ' ' << kind;
    }
    EXPECT_TRUE(in.eof()) << "a line that is not `family kind count`";
    return lines;
}

// Row 1's gunman with its gun and skills loaded, announced as a wave announces its enemies:
// it casts its first skill, shoots twice and takes buff 203, which is then removed.
struct GunmanPlay {
    MonsterHuman* unit = nullptr;
    MonsterSkill* skill = nullptr;
    Gun* gun = nullptr;
    std::string buffClass;

    void Run(CombatTestKit& kit) {
        unit = kit.SpawnUnitOfRow<MonsterHuman>(1, {0, 0, 6}, 10);
        ASSERT_TRUE(unit);
        GameEventCenter::Send(GameEventName::MonsterCreate, static_cast<MonsterBase*>(unit));
        const engine::OrderedMap<int32_t, int32_t> skills = unit->SkillMgr()->GetMonsterSkill();
        ASSERT_FALSE(skills.Empty());
        skill = unit->SkillMgr()->GetSkillById(skills.begin()->second);
        ASSERT_TRUE(skill);
        unit->SkillMgr()->LogicCastSkill(skill->deploy->Id, skill->GetSkillData());
        unit->SkillMgr()->StopSkill();
        gun = unit->GunMgr() ? unit->GunMgr()->GetGunByIndex(EEquipSlot::Weapon1) : nullptr;
        ASSERT_TRUE(gun);
        gun->Shoot();
        gun->Shoot();
        unit->BuffMgr()->Add(203, unit, 0, nullptr);
        Buff* buff = unit->BuffMgr()->GetBuffById(203);
        ASSERT_TRUE(buff && buff->BuffAttr);
        buffClass = buff->BuffAttr->GetType().FullName();
        unit->BuffMgr()->RemoveBuffById(203);
        kit.Step(2);
        // The watched methods still did their own work.
        EXPECT_EQ(unit->BuffMgr()->GetBuffById(203), nullptr);
    }
};

}  // namespace

class GameCoverageTest : public CombatTest {};

TEST_F(GameCoverageTest, CountsWhatHappensAndListsEveryKindThatDidNot) {
    GameCoverage coverage;
    coverage.Attach();
    GunmanPlay play;
    ASSERT_NO_FATAL_FAILURE(play.Run(kit));
    // A unit no wave announces (a summon, a bullet's doodad) counts its row as well.
    ASSERT_TRUE(kit.SpawnUnitOfRow<MonsterBase>(3, {3, 0, 6}, 1));
    // A main-city passive counts when its attributes are applied; a battle one asked the same
    // way does not (it counts when made for a fight).
    PassivitySkillDeploy* cityPassive = TableMgr::GetDeploy<PassivitySkillDeploy>(2);
    PassivitySkillDeploy* battlePassive = TableMgr::GetDeploy<PassivitySkillDeploy>(1);
    ASSERT_TRUE(cityPassive && cityPassive->PassivityType == EPassivityType::MainCity);
    ASSERT_TRUE(battlePassive && battlePassive->PassivityType == EPassivityType::Battle);
    cityPassive->GetExtraAttr(cityPassive->HeroId, 1);
    battlePassive->GetExtraAttr(battlePassive->HeroId, 1);
    // A buff effect made by name is not a buff added.
    ASSERT_TRUE(Common::CreateInstance<BuffAttr>("BuffFocusFireAttr"));
    coverage.Detach();
    // After the coverage let go: not counted.
    play.gun->Shoot();

    const std::string unitClass = play.unit->GetType().FullName();
    const std::string gunClass = play.gun->GetType().FullName();
    EXPECT_EQ(coverage.Count("MonsterBase", unitClass), 1);
    EXPECT_EQ(coverage.Count("MonsterDeploy", "1"), 1) << "announced and set up: one unit";
    EXPECT_EQ(coverage.Count("MonsterDeploy", "3"), 1);
    EXPECT_EQ(coverage.Count("MonsterSkill", play.skill->GetType().FullName()), 1);
    EXPECT_EQ(coverage.Count("Gun", gunClass), 2);
    EXPECT_EQ(coverage.Count("BuffAttr", play.buffClass), 1);
    EXPECT_EQ(coverage.Count("BuffAttr", "BuffFocusFireAttr"), 0);
    EXPECT_EQ(coverage.Count("PassivitySkill", cityPassive->Class), 1);
    EXPECT_EQ(coverage.Count("PassivitySkill", battlePassive->Class), 0);
    EXPECT_EQ(coverage.Count("MonsterDeploy", "501"), 0);

    const std::map<std::string, int64_t> lines = ReadLines(coverage.Text());
    // Every registered kind of every family is written once, with its own count.
    size_t expected = 0;
    for (const std::string& family : GameCoverage::ClassFamilies()) {
        const engine::TypeInfo* base = engine::TypeRegistry::Find(family);
        ASSERT_TRUE(base) << family;
        for (const engine::TypeInfo* type : engine::TypeRegistry::DerivedFrom(*base)) {
            ++expected;
            auto it = lines.find(family + ' ' + type->FullName());
            ASSERT_NE(it, lines.end()) << family << ' ' << type->FullName() << " is not written";
            EXPECT_EQ(it->second, coverage.Count(family, type->FullName())) << family << ' ' << type->FullName();
        }
    }
    TableT<MonsterDeploy> rows = TableMgr::GetTable<MonsterDeploy>();
    ASSERT_TRUE(rows);
    for (MonsterDeploy* row : rows) {
        ++expected;
        auto it = lines.find(std::string(GameCoverage::RowFamily) + ' ' + std::to_string(row->id));
        ASSERT_NE(it, lines.end()) << "row " << row->id << " is not written";
        EXPECT_EQ(it->second, row->id == 1 || row->id == 3 ? 1 : 0) << "row " << row->id;
    }
    // The named families: every kind, none met here (no pop-up, no wave, no drop).
    for (const GameCoverage::NamedFamily& family : GameCoverage::NamedFamilies()) {
        EXPECT_FALSE(family.kinds.empty()) << family.name;
        for (const std::string& kind : family.kinds) {
            ++expected;
            auto it = lines.find(family.name + ' ' + kind);
            ASSERT_NE(it, lines.end()) << family.name << ' ' << kind << " is not written";
            EXPECT_EQ(it->second, 0) << family.name << ' ' << kind;
        }
    }
    EXPECT_EQ(lines.size(), expected) << "a line for something neither registered nor in the table";
    EXPECT_EQ(lines.at("MonsterBase " + unitClass), 1);
    EXPECT_EQ(lines.at("Gun " + gunClass), 2);
}

TEST_F(GameCoverageTest, TraceWritesSkillsAndBuffsOfTheFight) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("game-trace-fight-" +
                                        std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    GunmanPlay play;
    {
        GameTrace trace;
        ASSERT_TRUE(trace.Open(path.string()));
        trace.Attach();
        // The coverage watches the same points at once.
        GameCoverage coverage;
        coverage.Attach();
        ASSERT_NO_FATAL_FAILURE(play.Run(kit));
        coverage.Detach();
        EXPECT_EQ(coverage.Count("MonsterSkill", play.skill->GetType().FullName()), 1);
        trace.Detach();
        play.unit->BuffMgr()->Add(203, play.unit, 0, nullptr);  // not written
    }
    // The stamps aside, in order.
    std::istringstream in(engine::File::ReadAllText(path.string()).value);
    std::string stamp, text, all;
    while (in >> stamp && std::getline(in, text)) all += text.substr(1) + "\n";
    EXPECT_EQ(all,
              "MonsterCreate row=1 n=1\n"
              "SkillCast skill=" +
                  std::to_string(play.skill->deploy->Id) +
                  " by=1\n"
                  "BuffAdd buff=203 on=1\n"
                  "BuffRemove buff=203 on=1\n");
    std::filesystem::remove(path);
}
