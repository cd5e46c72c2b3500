// The enemy shooting limiter: the allow list of on-screen units with its refill, the
// bans, the wave reset, and the process-wide rhythm of blocked and open phases; with the
// on- and off-screen reports the HUD's arrows make.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemies/tests/OnScreenReporter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

namespace {

// Mission 1: wave 1 limit 2, wave 2 limit 0, wave 3 limit 3, wave 4 no limit (-1); all
// with 4 s open and 2 s blocked. Mission 3 (endless) has one wave with limit 1.
std::string WaveTable() {
    std::string t =
        "id\tmission\twave\tcenterHitRatelimit\tattack\twait\tcharacterCoverHpFactor\tmonsterCoverHpFactor\t"
        "coverAddHurtInterval\tcoverAddHurtFactor\tjs_luckyStoryType\tevent_pool_id\treachLevel\tmonsterHpFac\t"
        "monsterAtkFac\tcustomBuff\r\n";
    // Builds one line of sixteen tab-separated cells to match the header. The limit is the fourth,
    // followed by 4 for attack and 2 for wait; the empty js_luckyStoryType and customBuff cells
    // keep their tabs, or later values would slip into the wrong columns.
    auto row = [&t](int id, int mission, int wave, int limit) {
        t += std::to_string(id) + "\t" + std::to_string(mission) + "\t" + std::to_string(wave) + "\t" +
             std::to_string(limit) + "\t4\t2\t1\t1\t1\t0\t\t0\t0\t1\t1\t\r\n";
    };
    row(1, 1, 1, 2);
    row(2, 1, 2, 0);
    row(3, 1, 3, 3);
    row(4, 1, 4, -1);
    // The limit of 1 is there to be ignored: if an endless mission did read its row, the limit
    // would become 1 instead of staying at -1.
    row(5, 3, 1, 1);
    return t;
}

class HitRateLimiterTest : public ::testing::Test {
protected:
    HitRateLimiterTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/mission/mission_wave", WaveTable()}}),
          mission(kit.StartMission()),
          missionRow(*kit.MissionRow()),
          wave(*kit.MissionWave(1)) {
        // These three are static and survive from test to test in one process, so each test puts
        // them back to an open phase with no wave remembered.
        MonsterHitRateCenterMgr::nextChangeTime = 0;
        MonsterHitRateCenterMgr::nextChangeTimeWave = 0;
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        // The kit's mission (mission 1, a normal one) with its wave 1 current.
        MissionWaveMgr::WaveMgr()->CurWave = &wave;
        limiter = mission->MonsterHitRateCenterMgr();
    }

    // A unit whose row opts in (or not), with its own unique id.
    MonsterBase* Unit(const std::string& name, bool optsIn = true, engine::Vector3 at = {0, 0, 10}) {
        MonsterBase* unit = kit.SpawnMonster({.name = name, .position = at});
        unit->Deploy()->bCenterHitRateControl = optsIn;
        unit->AutoSetRuntimeId();
        return unit;
    }
    void StartWave(int32_t waveId) {
        // The id has to change before Reset, since Reset takes the limit from the row of the wave
        // that is current at that moment.
        wave.WaveId = waveId;
        limiter->Reset();
    }
    int AllowedCount(const std::vector<MonsterBase*>& units) const {
        return static_cast<int>(
            std::count_if(units.begin(), units.end(), [this](MonsterBase* u) { return limiter->IsAllowed(u); }));
    }

    // Declared first on purpose: members are built in the order of declaration, and mission,
    // missionRow and wave are all obtained from the kit.
    CombatTestKit kit;
    Mission* mission;
    MissionDeploy& missionRow;
    MissionWaveRoot& wave;
    MonsterHitRateCenterMgr* limiter = nullptr;
};

TEST_F(HitRateLimiterTest, MadeOnceWithNoLimitAndBansNobodyUntilAWaveSetsOne) {
    EXPECT_EQ(mission->MonsterHitRateCenterMgr(), limiter);
    EXPECT_EQ(limiter->ControlCt, -1);
    MonsterBase* a = Unit("A");
    limiter->AddControl(a);
    limiter->Update();
    EXPECT_FALSE(limiter->CheckBanAttack(a));
    EXPECT_TRUE(limiter->AllowList().empty()) << "without a limit nothing is controlled";
    // Null units must be tolerated by both reports; reaching the next statement is the whole
    // check.
    limiter->AddControl(nullptr);
    limiter->OutScreen(nullptr);

    StartWave(1);
    EXPECT_EQ(limiter->ControlCt, 2);
    EXPECT_TRUE(limiter->CheckBanAttack(a)) << "seen before the limit: not controlled, so no place yet";
}

TEST_F(HitRateLimiterTest, ResetTakesTheWaveLimitExceptInEndlessMissionsOrWithoutARow) {
    struct Case {
        const char* what;
        ESceneType scene;
        int32_t missionId;
        int32_t waveId;
        // Chosen so that the outcome is telling: where a limit is taken, the value before differs
        // from the one after, and where none is taken, the two are equal.
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {"limit 0", ESceneType::Normal, 1, 2, -1, 0},
        {"limit 3", ESceneType::Normal, 1, 3, 0, 3},
        {"a negative limit lifts it", ESceneType::Normal, 1, 4, 2, -1},
        {"no row keeps the limit", ESceneType::Normal, 1, 9, 2, 2},
        {"endless never sets one", ESceneType::Endless, 3, 1, -1, -1},
    };
    MonsterBase* a = Unit("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        missionRow.id = c.missionId;
        missionRow.SceneType = c.scene;
        limiter->ControlCt = c.before;
        // Something is put in before the reset where the old limit allows it: with a limit of 2
        // the unit gets a place, so the empty list afterwards is the work of Reset.
        limiter->AddControl(a);
        limiter->Update();
        StartWave(c.waveId);
        EXPECT_EQ(limiter->ControlCt, c.after);
        EXPECT_TRUE(limiter->AllowList().empty()) << "the lists are emptied";
    }
}

TEST_F(HitRateLimiterTest, LimitZeroBansEveryOptedInUnitAndNeverOthers) {
    StartWave(2);
    MonsterBase* in = Unit("In");
    MonsterBase* out = Unit("Out", false);
    // Several rounds of report and refill, so a place given in a later frame would show as well.
    // Zero is a real limit that bans, unlike a negative one, which lifts control.
    for (int i = 0; i < 5; ++i) {
        limiter->AddControl(in);
        limiter->AddControl(out);
        limiter->Update();
        kit.Step();
    }
    EXPECT_TRUE(limiter->CheckBanAttack(in));
    EXPECT_FALSE(limiter->CheckBanAttack(out)) << "a row that does not opt in is never banned";
    EXPECT_TRUE(limiter->AllowList().empty());
}

TEST_F(HitRateLimiterTest, TwoPlacesAmongThreeGoToTwoDifferentUnits) {
    StartWave(1);
    std::vector<MonsterBase*> units = {Unit("A"), Unit("B"), Unit("C")};
    // A report only makes a unit a candidate; the places are drawn in Update. Which two of the
    // three win is random, so the test counts them and does not name them.
    for (MonsterBase* u : units) limiter->AddControl(u);
    limiter->Update();
    EXPECT_EQ(AllowedCount(units), 2);
    EXPECT_EQ(limiter->AllowList().size(), 2u) << "a drawn unit leaves the candidates";
    limiter->Update();
    EXPECT_EQ(limiter->AllowList().size(), 2u) << "no refill once the limit is reached";
    EXPECT_EQ(std::count_if(units.begin(), units.end(), [this](MonsterBase* u) { return limiter->CheckBanAttack(u); }),
              1);
}

TEST_F(HitRateLimiterTest, ARefillDoesNotCountThePlacesAlreadyGiven) {
    // Three draws among A (already allowed), B, C and D: a draw of A is spent, so one to
    // three more units get a place, up to four in all.
    StartWave(3);
    std::vector<MonsterBase*> units = {Unit("A"), Unit("B"), Unit("C"), Unit("D")};
    // Starts above the four units that exist, so the first trial always replaces it.
    int fewest = 5;
    int most = 0;
    // The draws are random. Forty trials let both outcomes turn up: a draw spent on A, and no draw
    // on A, which gives 1 + 3 = 4 allowed units under a limit of 3.
    for (int trial = 0; trial < 40; ++trial) {
        StartWave(3);
        // With one place and A as the sole candidate, A is sure to get it. Raising the limit
        // afterwards sets up a refill that finds A already allowed.
        limiter->ControlCt = 1;
        limiter->AddControl(units[0]);
        limiter->Update();
        ASSERT_TRUE(limiter->IsAllowed(units[0]));
        for (MonsterBase* u : units) limiter->AddControl(u);
        limiter->ControlCt = 3;
        limiter->Update();
        ASSERT_TRUE(limiter->IsAllowed(units[0]));
        const int allowed = AllowedCount(units);
        // One side counts entries, the other counts different units, so a unit listed twice would
        // make the two differ.
        EXPECT_EQ(static_cast<int>(limiter->AllowList().size()), allowed) << "no unit listed twice";
        fewest = std::min(fewest, allowed);
        most = std::max(most, allowed);
    }
    EXPECT_GE(fewest, 2);
    EXPECT_LT(fewest, 4) << "some draw hit A and was spent";
    EXPECT_EQ(most, 4) << "the allow list can exceed the limit";
}

TEST_F(HitRateLimiterTest, OffScreenUnitsLoseTheirPlaceUnlessAllAreOffScreen) {
    StartWave(1);
    // Set after StartWave, because the reset inside it has just taken the limit of 2 from the row.
    limiter->ControlCt = 1;
    MonsterBase* a = Unit("A");
    MonsterBase* b = Unit("B");
    limiter->AddControl(a);
    limiter->AddControl(b);
    limiter->Update();
    ASSERT_EQ(limiter->AllowList().size(), 1u);
    // Either unit may have been drawn, so the roles are read from the list instead of being fixed
    // to A and B.
    MonsterBase* first = limiter->AllowList()[0].Get();
    MonsterBase* second = first == a ? b : a;

    limiter->OutScreen(first);
    EXPECT_TRUE(limiter->CheckBanAttack(first)) << "the place is lost at once";
    limiter->Update();
    EXPECT_TRUE(limiter->IsAllowed(second)) << "an off-screen unit is no candidate";
    EXPECT_FALSE(limiter->IsAllowed(first));

    // The second unit gives up its place as well, and now both carry the off-screen mark. Either
    // may be drawn again, so only the size of the list can be checked.
    limiter->OutScreen(second);
    limiter->Update();
    EXPECT_EQ(limiter->AllowList().size(), 1u) << "with every unit off screen, all are candidates";

    // Both back on screen: the marks go, and only the one that walks off again is passed over.
    limiter->AddControl(first);
    limiter->AddControl(second);
    MonsterBase* leaving = limiter->AllowList()[0].Get();
    // The holder leaves while the other is on screen with its mark removed, so the free place must
    // go to that other unit.
    limiter->OutScreen(leaving);
    limiter->Update();
    ASSERT_EQ(limiter->AllowList().size(), 1u);
    EXPECT_NE(limiter->AllowList()[0].Get(), leaving);
}

TEST_F(HitRateLimiterTest, DyingAndParkedUnitsAreNoCandidates) {
    StartWave(1);
    MonsterBase* dying = Unit("Dying");
    MonsterBase* parked = Unit("Parked");
    MonsterBase* alive = Unit("Alive");
    // All three are reported while alive and in play, and only then does one die and one get
    // parked. They must therefore be passed over when the places are drawn, not when they are
    // reported.
    for (MonsterBase* u : {dying, parked, alive}) limiter->AddControl(u);
    dying->HitMgr()->SelfDie(0, false, false);
    parked->InCache = true;
    // Room for all three, so a unit without a place was left out for its state and not for want of
    // places.
    limiter->ControlCt = 3;
    limiter->Update();
    EXPECT_TRUE(limiter->IsAllowed(alive));
    EXPECT_FALSE(limiter->IsAllowed(dying));
    EXPECT_FALSE(limiter->IsAllowed(parked));
}

// The limiter fed from what the main camera sees, as the HUD's arrows feed it.
class HitRateArrowTest : public HitRateLimiterTest {
protected:
    HitRateArrowTest() {
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    OnScreenReporter* Arrow(MonsterBase* unit) { return OnScreenReporter::Attach(unit); }
};

TEST_F(HitRateArrowTest, OnScreenReportsFeedTheAllowListAndADeathTakesThePlace) {
    StartWave(1);
    limiter->ControlCt = 2;
    MonsterBase* seen = Unit("Seen", true, {0, 0, 10});
    // About 84 degrees to the right for a camera at the origin looking along +Z, while the other
    // unit is straight ahead. There are two places, so being off screen is the one thing that can
    // cost this unit its own.
    MonsterBase* aside = Unit("Aside", true, {100, 0, 10});
    engine::Ref<OnScreenReporter> seenArrow = Arrow(seen);
    Arrow(aside);
    // The step lets the reporters speak first; the update after it then draws from what they
    // reported.
    kit.Step();
    limiter->Update();
    EXPECT_TRUE(limiter->IsAllowed(seen));
    EXPECT_FALSE(limiter->IsAllowed(aside)) << "far right of the screen";

    // A dying unit keeps its place until the next report notices the death.
    seen->HitMgr()->SelfDie(0, false, false);
    EXPECT_FALSE(limiter->CheckBanAttack(seen));
    // The first step after the death makes the reporter give the place back, and the second finds
    // the reporter gone. It is held through a Ref so that it can still be asked then.
    kit.Step();
    EXPECT_TRUE(limiter->CheckBanAttack(seen));
    kit.Step();
    EXPECT_FALSE(seenArrow.Get()) << "the reporter removed itself";
}

// ---- The rhythm ----

class HitRateRhythmTest : public HitRateLimiterTest {
protected:
    // Steps frames for the seconds, ticking the limiter; the game times at which the
    // phase changed, with the phase entered.
    std::vector<std::pair<float, bool>> Run(float seconds) {
        std::vector<std::pair<float, bool>> changes;
        bool phase = MonsterHitRateCenterMgr::blockMonsterShoot;
        const float end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            kit.Step();
            limiter->Update();
            // Changes are noticed once per step, so each time is exact only to a frame of about
            // 0.02 s; the comparison of lengths allows 0.05 s for that.
            if (MonsterHitRateCenterMgr::blockMonsterShoot != phase) {
                phase = MonsterHitRateCenterMgr::blockMonsterShoot;
                changes.emplace_back(engine::Time::GameTime(), phase);
            }
        }
        return changes;
    }
    // The lengths of the phases between the changes.
    static std::vector<float> Lengths(const std::vector<std::pair<float, bool>>& changes) {
        std::vector<float> out;
        // The phase before the first change and the one still running at the end are left out, so
        // four changes give three lengths, and one change or none gives an empty list.
        for (size_t i = 1; i < changes.size(); ++i) out.push_back(changes[i].first - changes[i - 1].first);
        return out;
    }
};

TEST_F(HitRateRhythmTest, ANewWaveFlipsAtOnceThenAlternatesWaitAndAttack) {
    struct Case {
        const char* what;
        bool endedBlocked;
        std::vector<float> lengths;  // of the phases after the first flip
    };
    const Case cases[] = {
        {"the last wave ended open: 2 s blocked first", false, {2, 4, 2}},
        {"the last wave ended blocked: 4 s open first", true, {4, 2, 4}},
    };
    int32_t waveId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous wave's phase, still timed far ahead.
        MonsterHitRateCenterMgr::blockMonsterShoot = c.endedBlocked;
        // The old timer has 100 s to go, far beyond the run, so a flip at its start can only be
        // caused by the new wave.
        MonsterHitRateCenterMgr::nextChangeTime = engine::Time::GameTime() + 100;
        // Each case needs a wave the limiter has not seen yet, since the flip at once happens on a
        // new wave only.
        wave.WaveId = waveId++;
        // Just long enough for the fourth change. Open first, the changes come at about 0, 4, 6
        // and 10 s, the last of which a run of 10 s could miss by a frame; blocked first, they
        // come at 0, 2, 6 and 8 s.
        const std::vector<std::pair<float, bool>> changes = Run(10.1f);
        ASSERT_GE(changes.size(), 4u);
        EXPECT_EQ(changes[0].second, !c.endedBlocked);
        // The remembered wave is mission and wave in one number: 101 for wave 1 of mission 1, 102
        // for wave 2.
        EXPECT_EQ(MonsterHitRateCenterMgr::nextChangeTimeWave, 100 + wave.WaveId);
        const std::vector<float> lengths = Lengths(changes);
        for (size_t i = 0; i < c.lengths.size(); ++i) EXPECT_NEAR(lengths[i], c.lengths[i], 0.05f) << "phase " << i;
        // CheckBlockAttack answers the phase for any unit, opted in or not.
        EXPECT_EQ(limiter->CheckBlockAttack(nullptr), MonsterHitRateCenterMgr::blockMonsterShoot);
    }
}

TEST_F(HitRateRhythmTest, WithoutAWaveRowOrAWaveThePhaseStays) {
    engine::LogCapture log;
    // The table has no wave 9, so there are no lengths to time a phase with: the phase must stay
    // blocked for the full three seconds.
    wave.WaveId = 9;
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    EXPECT_TRUE(Run(3).empty());
    const std::vector<engine::LogMessage> messages = log.Messages();
    EXPECT_EQ(std::count_if(
                  messages.begin(), messages.end(),
                  [](const engine::LogMessage& m) { return m.text.find("GetDeployByWaveId") != std::string::npos; }),
              1)
        << "the missing row is logged once, not every frame";

    MissionWaveMgr::WaveMgr()->CurWave = nullptr;
    // Wave 1 has a row and would be new after wave 9, so it would flip the phase. That nothing
    // changes is therefore due to the missing current wave, and the remembered number stays at
    // 109.
    wave.WaveId = 1;
    EXPECT_TRUE(Run(1).empty());
    EXPECT_EQ(MonsterHitRateCenterMgr::nextChangeTimeWave, 109) << "nothing is asked without a current wave";
}

}  // namespace
