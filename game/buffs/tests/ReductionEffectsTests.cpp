// The damage reduction effects: the plain and by-type shares as the damage rule uses
// them, and the music guard's timeline, its boss rule and its music channel calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffReduceDamagePlayBgmAttr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/DamageUtility.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"

namespace {

// Puts damage reduction buffs on a carrier and measures them in two ways: through the whole damage
// rule for a hit of 1000, and as the bare share the carrier's triggers answer. The music guard is
// driven by stepping game time, comparing its playing state, share, scene effect and recorded
// music calls on both sides of its windows. The measuring helpers read the fixture's carrier, so a
// test changes its subject by pointing that member at another creature. The recorded calls sit in
// a static list, which has to be emptied before a section that compares them.
const std::vector<std::string> Rows = {
    BuffRow(401, "Overlap", "Buff", 0, 0, "ReduceDamage", "{\"Factor\":0.3}", 5),
    BuffRow(402, "Overlap", "Buff", 0, 0, "ReduceDamage", "{\"Factor\":0.8}", 5),
    BuffRow(403, "Cover", "Buff", 0, 0, "DefenceDamageType", "{\"DamageType\":3,\"Factor\":0.25}", 1, "less {0}"),
    BuffRow(404, "Cover", "Buff", 0, 0, "DefenceDamageType", "{\"DamageType\":0,\"Factor\":0.25}", 1),
    BuffRow(405, "Overlap", "Buff", 0, 0, "ReduceDamagePlayBgm",
            "{\"Interval\":10,\"Factor\":0.4,\"ContTime\":4,\"SoundId\":7001,\"SceneEffect\":\"effect/buff/bgm\"}", 3,
            "every {0} s {1} for {2} s"),
};

// The music channel calls the guard makes, in order, as "PauseMusic(true)", "PlayMusic2(7001)"
// and so on; the calls themselves run.
struct MusicCalls {
    MusicCalls() {
        calls.clear();
        Watch("Sound.PauseMusic", [](hp::Call& c) { return Paused("PauseMusic", c.Arg<bool>(0)); });
        Watch("Sound.PauseMusic2", [](hp::Call& c) { return Paused("PauseMusic2", c.Arg<bool>(0)); });
        Watch("Sound.StopMusic2", [](hp::Call&) { return std::string("StopMusic2"); });
        // By id only: the id form plays through the resource form.
        Watch("Sound.PlayMusic2", [](hp::Call& c) {
            // The empty text returned for the other form is dropped by Watch, so one play is
            // listed once and not twice.
            return c.ArgCount() == 4 ? "PlayMusic2(" + std::to_string(c.Arg<int32_t>(0)) + ")" : std::string();
        });
    }
    // The patches sit in slots that outlive the fixture, so they are taken out here; otherwise
    // later tests would go on recording.
    ~MusicCalls() {
        for (const char* name : {"Sound.PauseMusic", "Sound.PauseMusic2", "Sound.StopMusic2", "Sound.PlayMusic2"})
            hp::InstallPatch(name, nullptr);
    }
    static std::string Paused(const char* name, bool b) { return std::string(name) + (b ? "(true)" : "(false)"); }
    // Each lambda passed in has its own type, so each call in the constructor gets its own
    // instance of this function and with it its own static reader. Passing the same lambda for two
    // methods would make them share one.
    template <class F>
    static void Watch(const char* name, F text) {
        // Set the first time only and kept for later fixtures, which works because the readers
        // capture nothing. Being static, it can be used by the patch below without a capture.
        static F describe = text;
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            std::string t = describe(call);
            if (!t.empty()) calls.push_back(std::move(t));
            call.Body();
        }));
    }
    // Static because the patch callbacks carry no pointer to the object; as a consequence the
    // texts stay from one test to the next until someone clears them.
    static inline std::vector<std::string> calls;
};

class ReductionEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        attacker = kit->SpawnCreature({.name = "Attacker", .team = TeamType::Self});
        carrier = kit->SpawnCreature({.name = "Carrier", .hp = 100000});
        // Drops whatever was recorded while the kit and its creatures were being set up.
        MusicCalls::calls.clear();
    }
    // The damage of a hit of 1000 base on the carrier (no critical hits).
    int64_t Damage(Creature* from, EDamageType type = EDamageType::Bullet) {
        DamageParam* d = DamageParamPool::Create(1.0f, 1000, from);
        d->DamageType = type;
        const int64_t v = DamageUtility::Compute(carrier, from, d, type);
        // The param came from the pool and goes back once the result has been read.
        Pool::Free(d);
        return v;
    }
    // Asks for the reduction share alone, before any rounding to whole damage, so a factor such as
    // 0.4 can be compared directly.
    double Share(Creature* from, EDamageType type = EDamageType::Bullet) {
        DamageParam* d = DamageParamPool::Create(1.0f, 1000, from);
        d->DamageType = type;
        const double s = carrier->Trigger()->OnCalcReduceDmgPercent(d);
        Pool::Free(d);
        return s;
    }
    // Declared before the kit, so it is built first and destroyed last: the music calls stay
    // patched for the kit's whole life.
    MusicCalls music;
    std::unique_ptr<CombatTestKit> kit;
    TestCreature* attacker = nullptr;
    TestCreature* carrier = nullptr;
};

TEST_F(ReductionEffectsTest, SharesByLayersAndTypeAsTheDamageRuleUsesThem) {
    struct Case {
        std::vector<int32_t> adds;
        EDamageType type;
        int64_t damage;
    };
    // The damage is cut to a whole number, not rounded. 0.3f gives about 699.99999 and so 699,
    // while 0.25 is exact in binary and gives 750.
    const Case cases[] = {
        {{401}, EDamageType::Bullet, 699},       // 0.3f is a little above 0.3
        {{401, 401}, EDamageType::Bullet, 399},  // two layers
        {{401, 402}, EDamageType::Bullet, 0},    // 0.3 + 0.8 cancels the hit
        {{403}, EDamageType::Bullet, 750},       // the guarded type
        {{403}, EDamageType::Grenades, 1000},    // another type
        {{404}, EDamageType::Grenades, 750},     // type 0 guards against all
        {{401, 403}, EDamageType::Bullet, 449},  // the shares add up
    };
    for (const Case& c : cases) {
        TestCreature* t = kit->SpawnCreature({.name = "T", .hp = 100000});
        // Damage hits the member, so the fresh creature takes its place; a new one for each case
        // keeps earlier buffs out of the sum.
        carrier = t;
        for (int32_t id : c.adds) t->BuffMgr()->Add(id, attacker, 0, nullptr);
        EXPECT_EQ(Damage(attacker, c.type), c.damage) << c.adds.size() << " buffs, first " << c.adds[0];
    }
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(403);
    // This text shows the share times 100 as a bare number, without a percent sign.
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, carrier, 1, 1, false), "less 25");
    BuffDeploy* plain = TableMgr::GetDeploy<BuffDeploy>(401);
    EXPECT_EQ(plain->GetAttrParams()->GetDesc(plain, carrier, 1, 5, false), "");
}

// Shares of 0.3 and 0.8 with 50 flat would come to 1000 - 1100 - 50; the result stops at 0 and
// does not turn negative.
TEST_F(ReductionEffectsTest, FlatReductionStillAppliesOnTopAndDamageStopsAtZero) {
    carrier->BuffMgr()->Add(401, attacker, 0, nullptr);
    carrier->BuffMgr()->Add(402, attacker, 0, nullptr);
    carrier->AttrMgr()->SetReduceDmg(50);
    EXPECT_EQ(Damage(attacker), 0);
    // Leaves the 0.3 share and the flat 50, which shows that the flat part was not used up by the
    // earlier hit.
    carrier->BuffMgr()->RemoveBuffById(402);
    // 1000 - 1000 x 0.3f - 50, truncated
    EXPECT_EQ(Damage(attacker), 649);
}

// A value written into the dynamic param replaces the row's factor for that one buff: 0.5 gives
// 500. The same row on another creature still gives 699, so the shared row is not changed.
TEST_F(ReductionEffectsTest, ChangeFactorOverrideStaysWithItsOwnUse) {
    BuffDynamicParam* dp = BuffDynamicParam::GetFromPool();
    // Written before the Add call, since the buff receives the param there.
    dp->WriteBuffAttr(EBuffAttrType::ReduceDamage, EBuffAttrParam::ChangeFactor, 0.5f);
    carrier->BuffMgr()->Add(401, attacker, 0, dp);
    EXPECT_EQ(Damage(attacker), 500);
    TestCreature* other = kit->SpawnCreature({.name = "Other", .hp = 100000});
    other->BuffMgr()->Add(401, attacker, 0, nullptr);
    carrier = other;
    EXPECT_EQ(Damage(attacker), 699);
}

// Interval 10, ContTime 4, one layer, added at t0: music and reduction from t0+3 to t0+7,
// again from t0+13; the scene effect only while the music plays.
TEST_F(ReductionEffectsTest, MusicGuardPlaysAndReducesOnlyInsideItsWindows) {
    // Taken just before the buff is added, so that the times below count from its start.
    const float t0 = engine::Time::GameTime();
    carrier->BuffMgr()->Add(405, attacker, 0, nullptr);
    auto* guard = dynamic_cast<BuffReduceDamagePlayBgmAttr*>(carrier->BuffMgr()->GetBuffById(405)->BuffAttr);
    ASSERT_TRUE(guard);
    struct Point {
        float at;
        bool playing;
    };
    // Each edge of a window is tested 0.1 s before and 0.1 s after, which leaves room for the
    // length of a frame.
    const Point points[] = {{0.5f, false},  {2.9f, false}, {3.1f, true},  {6.9f, true},  {7.1f, false},
                            {12.9f, false}, {13.1f, true}, {16.9f, true}, {17.1f, false}};
    for (const Point& p : points) {
        // Steps by what is still missing to the target time, so the overshoot of one step does not
        // add up over the points.
        kit->StepSeconds(t0 + p.at - engine::Time::GameTime());
        EXPECT_EQ(guard->Playing(), p.playing) << "at " << p.at;
        EXPECT_NEAR(Share(attacker), p.playing ? 0.4 : 0.0, 1e-6) << "at " << p.at;
        EXPECT_EQ(guard->HeldSceneEffect() != nullptr, p.playing) << "at " << p.at;
    }
    // The first three calls open a play, the last two close it: the main music pauses while the
    // second channel sounds, then they change places. StopMusic2 is absent because the buff is
    // still on the carrier.
    const std::vector<std::string> onePlay = {"PauseMusic(true)", "PlayMusic2(7001)", "PauseMusic2(false)",
                                              "PauseMusic(false)", "PauseMusic2(true)"};
    std::vector<std::string> twoPlays = onePlay;
    twoPlays.insert(twoPlays.end(), onePlay.begin(), onePlay.end());
    EXPECT_EQ(MusicCalls::calls, twoPlays);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(405);
    // Two layers double the playing time, 2 x 4 = 8 s, while the share stays at 40%.
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, carrier, 2, 3, false), "every 10 s 40% for 8 s");
}

// As with the speed factors, a father decides for his son: the boss's son counts as a boss, and a
// boss with an ordinary father does not.
TEST_F(ReductionEffectsTest, MusicGuardNeverReducesABossOrABossSon) {
    carrier->BuffMgr()->Add(405, attacker, 0, nullptr);
    // 3.5 s lies inside the first window, from 3 to 7 s, so a share of 0 below is due to the
    // attacker and not to the time.
    kit->StepSeconds(3.5f);
    MonsterBase* boss = kit->SpawnMonster({.name = "Boss", .team = TeamType::Self});
    MonsterBase* son = kit->SpawnMonster({.name = "Son", .team = TeamType::Self});
    MonsterBase* bossSon = kit->SpawnMonster({.name = "BossSon", .team = TeamType::Self});
    MonsterBase* father = kit->SpawnMonster({.name = "Father", .team = TeamType::Self});
    ASSERT_TRUE(boss && son && bossSon && father);
    boss->SetIntensity(MonsterIntensity::Boss);
    son->FatherMonster = boss;
    bossSon->SetIntensity(MonsterIntensity::Boss);
    bossSon->FatherMonster = father;
    EXPECT_EQ(Share(boss), 0.0);
    EXPECT_EQ(Share(son), 0.0);
    EXPECT_NEAR(Share(bossSon), 0.4, 1e-6);  // judged by its ordinary father
    EXPECT_NEAR(Share(father), 0.4, 1e-6);
    EXPECT_NEAR(Share(attacker), 0.4, 1e-6);
}

TEST_F(ReductionEffectsTest, MusicGuardChannelsAtRemovalAndAtAStackedLayer) {
    // Removed between plays: the second channel is freed, the main one left alone.
    carrier->BuffMgr()->Add(405, attacker, 0, nullptr);
    // Well before the first play at 3 s, so the main music was never paused and needs no resume.
    kit->StepSeconds(1.0f);
    carrier->BuffMgr()->RemoveBuffById(405);
    EXPECT_EQ(MusicCalls::calls, (std::vector<std::string>{"StopMusic2"}));

    // Removed while playing: the main channel resumes, the effect goes at once.
    MusicCalls::calls.clear();
    carrier->BuffMgr()->Add(405, attacker, 0, nullptr);
    kit->StepSeconds(3.5f);
    auto* guard = dynamic_cast<BuffReduceDamagePlayBgmAttr*>(carrier->BuffMgr()->GetBuffById(405)->BuffAttr);
    ASSERT_TRUE(guard && guard->Playing());
    // Fetched while the guard still exists; after the removal the effect can no longer be asked
    // for through it.
    engine::Ref<Effect> effect = guard->HeldSceneEffect();
    // Forgets the calls that opened the play, so the list below holds just those of the removal.
    MusicCalls::calls.clear();
    carrier->BuffMgr()->RemoveBuffById(405);
    EXPECT_EQ(MusicCalls::calls, (std::vector<std::string>{"PauseMusic(false)", "StopMusic2"}));
    kit->Step();
    EXPECT_FALSE(engine::IsAlive(effect.Get()));

    // A layer stacked while playing: the music stops, the next play is 3 s later, for
    // 2 x ContTime.
    carrier->BuffMgr()->Add(405, attacker, 0, nullptr);
    kit->StepSeconds(3.5f);
    // Looked up again because the earlier guard went with its removed buff.
    guard = dynamic_cast<BuffReduceDamagePlayBgmAttr*>(carrier->BuffMgr()->GetBuffById(405)->BuffAttr);
    ASSERT_TRUE(guard->Playing());
    MusicCalls::calls.clear();
    // Stacking restarts the same effect object, so the pointer fetched above stays in use for the
    // checks that follow.
    carrier->BuffMgr()->Add(405, attacker, 0, nullptr);
    EXPECT_EQ(MusicCalls::calls, (std::vector<std::string>{"PauseMusic(false)", "StopMusic2"}));
    EXPECT_FALSE(guard->Playing());
    EXPECT_EQ(Share(attacker), 0.0);
    // Counted from the stacking, the window runs from 3 to 3 + 2 x 4 = 11 s. The steps land at
    // 2.9, 3.1, 10.8 and 11.2 s; with a single layer's 4 s the music would already be silent at
    // 10.8.
    kit->StepSeconds(2.9f);
    EXPECT_FALSE(guard->Playing());
    kit->StepSeconds(0.2f);
    EXPECT_TRUE(guard->Playing());
    kit->StepSeconds(7.7f);
    EXPECT_TRUE(guard->Playing());
    kit->StepSeconds(0.4f);
    EXPECT_FALSE(guard->Playing());
}

}  // namespace
