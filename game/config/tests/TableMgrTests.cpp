/*
 * Tests TableMgr against table files in a fixture folder: the registry from type name to path, row
 * lookups, the preload spread over frames, and the weighted reward draws. The lookup and preload
 * tests share a fixture that wraps the table reader and records the requested paths, so a test can
 * tell when a table was asked for even if reading it failed. The draw tests need no files; they
 * seed the engine's random generator first, so their numbers repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/LanguageDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"

// Stand-ins for the record classes the preload names (the real ones come with their
// tables; a class of the same name in the global namespace takes precedence).
#define PRELOAD_FIXTURE(Name)                          \
    namespace preload_fixture {                        \
    class Name : public Conditionable {                \
        ENGINE_TYPE(Name, Conditionable)               \
    public:                                            \
        int32_t id = 0;                                \
        std::string name;                              \
    };                                                 \
    }                                                  \
    ENGINE_REGISTER(preload_fixture::Name) {           \
        r.Field("id", &preload_fixture::Name::id);     \
        r.Field("name", &preload_fixture::Name::name); \
    }

PRELOAD_FIXTURE(CommentDeploy)
PRELOAD_FIXTURE(HttpDeploy)
PRELOAD_FIXTURE(ItemDeploy)
PRELOAD_FIXTURE(CharacterSkillDeploy)
PRELOAD_FIXTURE(RoleDeploy)
PRELOAD_FIXTURE(MissionDeploy)
PRELOAD_FIXTURE(MonsterDeploy)
PRELOAD_FIXTURE(TeamLogicRuleDeploy)
PRELOAD_FIXTURE(GunCartridgeDeploy)
PRELOAD_FIXTURE(CreatureHitDeploy)
PRELOAD_FIXTURE(GunRecoilDeploy)
PRELOAD_FIXTURE(GunDeploy)
PRELOAD_FIXTURE(MonsterIntensityDeploy)
PRELOAD_FIXTURE(BuffDeploy)
PRELOAD_FIXTURE(BulletDeploy)
PRELOAD_FIXTURE(ScreenHitRedDeploy)
PRELOAD_FIXTURE(SoundDeploy)
PRELOAD_FIXTURE(MonsterSkillDeploy)
PRELOAD_FIXTURE(BattleEffectDeploy)
PRELOAD_FIXTURE(EneityMeterialDeploy)
PRELOAD_FIXTURE(MissionSoundDeploy)
PRELOAD_FIXTURE(CreatureSoundDeploy)
PRELOAD_FIXTURE(GunSoundDeploy)
PRELOAD_FIXTURE(BulletSoundDeploy)
PRELOAD_FIXTURE(EffectSoundDeploy)
PRELOAD_FIXTURE(MonsterPropDeploy)
PRELOAD_FIXTURE(PropDeploy)
PRELOAD_FIXTURE(SceneDeploy)
PRELOAD_FIXTURE(AdSettingDeploy)
PRELOAD_FIXTURE(CreatureHitEffectDeploy)

namespace {

// The registry has no path for this type at the start, so one test can cover both the failing
// lookup and the working one.
class UnregisteredDeploy : public Conditionable {
    ENGINE_TYPE(UnregisteredDeploy, Conditionable)
public:
    int32_t id = 0;
};

}  // namespace

// Stands at global scope like the fixture registrations above; the class is still visible here
// because names in an unnamed namespace can be used throughout the same source file.
ENGINE_REGISTER(UnregisteredDeploy) { r.Field("id", &UnregisteredDeploy::id); }

namespace {

constexpr const char* kFixtures = "game/config/tests/fixtures";

class TableMgrTest : public ::testing::Test {
protected:
    // The path is recorded before the folder reader runs, so a table that does not exist still
    // counts as requested. The folder reader is captured by value because the lambda outlives this
    // function.
    void SetUp() override {
        auto folder = TableSource::Folder(kFixtures);
        TableSource::SetReader([this, folder](const std::string& path) {
            requested.push_back(path);
            return folder(path);
        });
    }
    void TearDown() override {
        // The installed reader holds this fixture's address, so it has to go before the fixture is
        // destroyed. Unloading the tables then keeps one test's cached tables from hiding the
        // reads of the next.
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    std::vector<std::string> requested;
};

TEST_F(TableMgrTest, RegistryAndLookups) {
    EXPECT_EQ(*TableMgr::PathOf("GunDeploy"), "battle/gun/gunList");
    EXPECT_EQ(*TableMgr::PathOf("HttpDeploy"), "system/http");
    EXPECT_EQ(*TableMgr::PathOf("LanguageDeploy"), "ui/language/Language");
    // A null pointer, not an empty string, marks a name without a path, so callers must test the
    // result before they dereference it.
    EXPECT_EQ(TableMgr::PathOf("CreatureHitEffectDeploy"), nullptr);

    engine::LogCapture log;
    // A failed lookup returns a table object that converts to false, and the log names the type.
    EXPECT_FALSE(TableMgr::GetTable<UnregisteredDeploy>());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "table UnregisteredDeploy not init url"));

    // The fixture at system/comment has two rows, id 2 among them and id 99 not, which the checks
    // below rely on.
    TableMgr::_(UnregisteredDeploy::StaticType(), "system/comment");
    auto t = TableMgr::GetTable<UnregisteredDeploy>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t.count(), 2);
    EXPECT_NE(TableMgr::GetDeploy<UnregisteredDeploy>(2), nullptr);
    log.Clear();
    EXPECT_EQ(TableMgr::GetDeploy<UnregisteredDeploy>(99), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);  // a missing id is not logged
    // Each call gives a new view of the one cached table.
    EXPECT_EQ(TableMgr::GetTable<UnregisteredDeploy>().table, t.table);

    // The table read from system/comment was found a moment ago, yet this lookup fails and names
    // the new path: a lookup follows the current path, not an earlier result for the type.
    TableMgr::_(UnregisteredDeploy::StaticType(), "system/none");
    EXPECT_FALSE(TableMgr::GetTable<UnregisteredDeploy>());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "can not open system/none table"));
}

TEST_F(TableMgrTest, PreloadRunsEightStepsOneFrameApart) {
    engine::Engine e({.fast = true});
    engine::LogCapture log;
    // The steps are lists of type names. The total of 30 guards against a name being dropped or
    // added unnoticed.
    const auto& steps = TableMgr::PreloadSteps();
    size_t total = 0;
    for (const auto& s : steps) total += s.size();
    EXPECT_EQ(total, 30u);

    // Turns a registry path into the file name the reader sees, such as tables/system/http.tab for
    // HttpDeploy. It dereferences PathOf directly, so a step name without a path would break the
    // test here.
    auto pathOf = [](std::string_view name) { return "tables/" + *TableMgr::PathOf(name) + ".tab"; };
    auto asked = [&](const std::string& path) {
        return std::find(requested.begin(), requested.end(), path) != requested.end();
    };
    ASSERT_NE(Common::GetType("CommentDeploy"), nullptr);
    engine::RoutineHandle h = engine::Routines::StartOnWorld(TableMgr::StartPreload());
    ASSERT_TRUE(h.Running());
    // The first step runs inside Start; each later one a frame later.
    for (size_t step = 0; step < steps.size(); ++step) {
        EXPECT_TRUE(h.Running()) << "step " << step;
        for (std::string_view name : steps[step]) EXPECT_TRUE(asked(pathOf(name))) << name;
        if (step + 1 < steps.size()) {
            for (std::string_view name : steps[step + 1]) {
                // LanguageDeploy may be read ahead of its own step, so only the check that it was
                // asked for by then applies to it.
                if (name != "LanguageDeploy") {
                    EXPECT_FALSE(asked(pathOf(name))) << name;
                }
            }
        }
        // With step at 0 this frame runs the second list. After the last list it gives the routine
        // one more frame to finish, which the check after the loop needs.
        e.Step(1);
    }
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(asked("tables/battle/hit/creaturehit_effect.tab"));
    EXPECT_TRUE(asked("tables/battle/hit/bulletHitObstacleEffect.tab"));
    // The fixture tables loaded (while the stand-in class is the one found); a missing
    // table is only logged.
    if (Common::GetType("CommentDeploy")->FullName() == "preload_fixture.CommentDeploy") {
        EXPECT_TRUE(TableDatabase::IsCached("system/comment"));
    }
    EXPECT_TRUE(TableDatabase::IsCached("ui/language/Language"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "can not open battle/gun/gunList table"));
}

using Pool = TableMgr::Pool;

// Flattens the map into pairs in iteration order, so results can be compared with a literal list.
std::vector<std::pair<int32_t, int32_t>> Entries(const engine::OrderedMap<int32_t, int32_t>& m) {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (auto [k, c] : m) v.emplace_back(k, c);
    return v;
}

TEST(RewardDraws, PoolsAndCounts) {
    engine::Random::InitState(7);
    engine::LogCapture log;
    // One count means one draw: the only id, 5, is drawn and receives the amount 3.
    EXPECT_EQ(Entries(TableMgr::RandomReward(Pool{{5, 1}}, {3}, false)),
              (std::vector<std::pair<int32_t, int32_t>>{{5, 3}}));

    // Three draws from two ids with the last argument false: an id already drawn is not drawn
    // again, so the third draw finds nothing and logs the single error.
    auto two = Entries(TableMgr::RandomReward(Pool{{5, 1}, {6, 1}}, {1, 1, 1}, false));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0].first, two[1].first);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("随机掉落物品，随机出来物品ID为0，是否配置错了？"));

    // A weight of 0 must never win, so id 6 comes up in all 50 draws.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(TableMgr::RandomOne(Pool{{5, 0}, {6, 10}}), 6);

    log.Clear();
    // No counts means no draws and so no error, whereas an empty pool with two counts fails twice
    // and logs twice.
    EXPECT_TRUE(TableMgr::RandomReward(Pool{{5, 1}}, {}, false).Empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_TRUE(TableMgr::RandomReward(Pool{}, {1, 1}, false).Empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);

    auto ids = TableMgr::RandomIds(Pool{{1, 5}, {2, 5}, {3, 5}, {4, 5}}, 3, false);
    EXPECT_EQ(ids.Size(), 3u);
    for (auto [k, c] : ids) EXPECT_EQ(c, 1);

    auto list = TableMgr::RewardCfgToRewardList(Pool{{2001, 5}, {2002, 1}});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ItemId, 2001);
    EXPECT_EQ(list[0].ItemCount, 5);
    EXPECT_EQ(list[1].ItemId, 2002);
    EXPECT_EQ(list[1].ItemCount, 1);
}

TEST(RewardDraws, ADrawWithNothingToGiveStillTakesItsNumber) {
    // A reference run: one number per draw, then the numbers that follow.
    engine::Random::InitState(5);
    for (int i = 0; i < 4; ++i) engine::Random::Value();
    // Braced initialisers are evaluated left to right, so these are the fifth and sixth numbers
    // after seeding.
    const float next[] = {engine::Random::Value(), engine::Random::Value()};

    engine::Random::InitState(5);
    engine::LogCapture log;
    EXPECT_EQ(TableMgr::RandomOne(Pool{}), 0);                              // empty pool
    EXPECT_EQ(TableMgr::RandomOne(Pool{{5, 0}, {6, 0}}), 0);                // zero total
    EXPECT_EQ(TableMgr::RandomOneReward(Pool{{5, 1}, {6, 1}}, {5, 6}), 0);  // every entry excluded
    EXPECT_TRUE(TableMgr::RandomReward(Pool{{5, 0}}, {1}, false).Empty());  // and through the reward draw
    // The four calls above must have used four numbers. Had one returned early without drawing,
    // this would be the fourth number of the reference run instead of the fifth.
    EXPECT_EQ(engine::Random::Value(), next[0]);
    EXPECT_EQ(engine::Random::Value(), next[1]);
}

TEST(RewardDraws, ShareFollowsTheWeightsAndTheTotalIsDrawable) {
    engine::Random::InitState(11);
    std::map<int32_t, int> seen;
    const int n = 20000;
    for (int i = 0; i < n; ++i) seen[TableMgr::RandomOne(Pool{{1001, 60}, {1002, 30}, {1003, 10}})]++;
    EXPECT_EQ(seen.count(0), 0u);
    // The tolerance of 0.02 is 400 draws out of 20000, more than five standard deviations for a
    // share of 0.6. An id that never came up reads as 0 here and fails the check.
    EXPECT_NEAR(seen[1001] / double(n), 0.6, 0.02);
    EXPECT_NEAR(seen[1002] / double(n), 0.3, 0.02);
    EXPECT_NEAR(seen[1003] / double(n), 0.1, 0.02);

    // Excluded ids are left out; the intervals are kept for the caller.
    std::vector<int32_t> except = {1001};
    for (int i = 0; i < 100; ++i) EXPECT_NE(TableMgr::RandomOneReward(Pool{{1001, 60}, {1002, 30}}, except), 1001);
    ASSERT_EQ(TableMgr::_dropPool.size(), 1u);
    EXPECT_EQ(TableMgr::_dropPool[0].ItemId, 1002);
    // The interval ends at 30, the weight of 1002 alone; had the excluded 1001 kept its 60, the
    // end would be 90.
    EXPECT_FLOAT_EQ(TableMgr::_dropPool[0].EndProb, 30.0f);

    // A pool whose only weight is tiny still never yields 0 (a draw equal to the total
    // belongs to the last entry).
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(TableMgr::RandomOne(Pool{{0, 0}, {9, 1}}), 9);
}

}  // namespace
