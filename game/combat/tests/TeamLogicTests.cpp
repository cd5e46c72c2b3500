// Team rules from small rule tables: the matrix is as large as the table's row count,
// the columns are found by name, and the guards hold for missing attackers, targets,
// rows and tables.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/TeamLogic.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"

class TeamLogicTestCreature : public Creature {
    ENGINE_COMPONENT(TeamLogicTestCreature, Creature)
};
ENGINE_REGISTER_COMPONENT(TeamLogicTestCreature) {}

namespace {

struct Rule {
    int attacker;  // a TeamType value (4 is a team beyond the enumeration)
    int target;
    bool canDamage;
};

struct Case {
    const char* name;
    std::optional<std::string> table;  // no text: the table is missing
    std::vector<Rule> rules;
    const char* loggedError;  // or null
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"HeroAndEnemiesOnly",
         "TypeInt\tMonster\tOther\tSelf\tEnemyPlayer\r\n"
         "0\t0\t0\t1\t0\r\n1\t0\t0\t0\t0\r\n2\t1\t0\t0\t0\r\n3\t0\t0\t0\t0\r\n",
         {{2, 0, true}, {0, 2, true}, {0, 0, false}, {2, 2, false}, {1, 2, false}, {3, 0, false}},
         nullptr},
        {"ColumnsByNameInAnyOrder",
         "TypeInt\tEnemyPlayer\tSelf\tOther\tMonster\r\n"
         "0\t1\t0\t0\t0\r\n1\t0\t0\t0\t0\r\n2\t0\t0\t1\t0\r\n3\t0\t1\t0\t0\r\n",
         {{0, 3, true}, {0, 0, false}, {2, 1, true}, {2, 3, false}, {3, 2, true}, {3, 3, false}},
         nullptr},
        {"AFifthRowMakesFiveByFive",
         "TypeInt\tMonster\tOther\tSelf\tEnemyPlayer\tExtra\r\n"
         "0\t0\t0\t1\t0\t1\r\n1\t0\t0\t0\t0\t1\r\n2\t1\t0\t0\t0\t1\r\n3\t0\t0\t0\t0\t1\r\n"
         "4\t1\t1\t1\t1\t1\r\n",
         // Row 4 is read; the column beyond the enumeration stays 0.
         {{4, 0, true}, {4, 3, true}, {0, 4, false}, {4, 4, false}, {5, 0, false}},
         nullptr},
        {"AMissingRowIsLoggedAndStaysZero",
         "TypeInt\tMonster\tOther\tSelf\tEnemyPlayer\r\n"
         "0\t0\t0\t1\t0\r\n1\t1\t1\t1\t1\r\n3\t1\t1\t1\t1\r\n",
         // Three rows: a 3 x 3 matrix without row 2; team 3 lies outside it.
         {{0, 2, true}, {1, 0, true}, {2, 0, false}, {3, 0, false}, {0, 3, false}},
         "no row for team 2"},
        {"AMissingTableLetsNoTeamDamage",
         std::nullopt,
         {{2, 0, false}, {0, 2, false}},
         "the team rule table is missing"},
    };
    return cases;
}

class TeamLogicTableTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { TableSource::ResetReader(); }

    GameEntity* Entity(int team) {
        auto* c = engine::GameObject::Create("team" + std::to_string(team))->AddComponent<TeamLogicTestCreature>();
        c->TeamType = static_cast<TeamType>(team);
        return c;
    }

    engine::Engine engine{{.fast = true}};
};

TEST_P(TeamLogicTableTest, Rules) {
    const Case& c = GetParam();
    const std::string path = std::string("battle/rule/teamLogic_") + c.name;
    TableSource::SetReader([&](const std::string& resource) -> std::optional<std::string> {
        if (resource.find(path) != std::string::npos) return c.table;
        return std::nullopt;
    });
    TableMgr::InitTableUrl();
    TableMgr::_(TeamLogicRuleDeploy::StaticType(), path);

    engine::LogCapture log;
    TeamLogic logic;
    if (c.loggedError) EXPECT_TRUE(log.Contains(engine::LogType::Error, c.loggedError));
    for (const Rule& r : c.rules) {
        EXPECT_EQ(logic.GetDamageRule(Entity(r.attacker), Entity(r.target)), r.canDamage)
            << "attacker team " << r.attacker << ", target team " << r.target;
    }
    // A missing attacker may damage anybody; a missing target is never damaged.
    EXPECT_TRUE(logic.GetDamageRule(nullptr, Entity(0)));
    EXPECT_FALSE(logic.GetDamageRule(Entity(2), nullptr));
}

INSTANTIATE_TEST_SUITE_P(Tables, TeamLogicTableTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
