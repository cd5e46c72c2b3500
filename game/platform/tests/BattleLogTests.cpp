// The battle telemetry: the play-event lines and facade actions of a scripted mission
// (load, start, three waves, end) on the bundled mission rows, by scene type; the counters
// and their gates; the street-mission choice and leaving for the city.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/tests/RecordsTestTables.h"
#include "game/hero/Character.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/tests/PlatformFixture.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using Pairs = std::vector<std::string>;

class BattleLogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        tables.Use();
        Engine();
        PlayerDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(42, "acct");
        // These values come back in the expected lines: role 7 as hero_id=7, the start count as
        // battle_count=5, the room as room_id=room-7 and the two ads as "ad:2" in diffstr.
        PlayerDataMgr::Data()->RoleId = 7;
        PlayerDataMgr::Data()->BattleStartCount = 5;
        MissionDataMgr::ResetForTesting();
        MissionDataMgr::Data().RoomID = "room-7";
        MissionDataMgr::Data().SumAdTimes = 2;
        GamePause::Init();
        // The auto switches are statics that feed auto_attack and auto_select, so they have to be
        // off for the zeros in the expected lines.
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = false;
        // Both records are statics that gather counts over a whole mission or wave; a new value
        // clears what an earlier test counted.
        BattleLogMgr::battleMissionRecoded = BattleLogMgr::battleWaveRecord = {};
        BattleLogMgr::_bInsert = false;
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
    }
    void TearDown() override {
        // The list holds the address of the fixture's own buff, which the hero does not own, so it
        // is emptied before the hero is destroyed.
        if (hero) hero->BuffMgr()->BuffList.clear();
        // The active character is let go before its object is destroyed, or the game would keep a
        // pointer to a dead hero.
        GamePlayer::SetActiveCharacter(nullptr);
        // Tests that never call Enter have no mission, and most have no hero, hence the checks.
        if (mission) engine::Object::DestroyNow(mission->GetGameObject());
        if (hero) engine::Object::DestroyNow(hero->GetGameObject());
        LogMgr::RecordForTesting = false;
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = false;
        GamePause::Init();
        MissionDataMgr::ResetForTesting();
        PlayerDataMgr::ResetForTesting();
        PlatformTest::TearDown();
    }

    // The mission scene of that row, made active.
    void Enter(int32_t missionId) {
        mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        mission->SetMissionDeploy(TableMgr::GetDeploy<MissionDeploy>(missionId));
        // The logger works from the active mission, so a test on the wrong one would compare the
        // wrong lines. A failure here ends Enter but not the test that called it.
        ASSERT_EQ(Mission::ActiveMission(), mission);
    }
    // An active hero carrying buff 1 with two layers.
    void HeroWithBuff() {
        hero = engine::GameObject::Create("Hero")->AddComponent<TestCreature>();
        GamePlayer::SetActiveCharacter(hero);
        // Buff 1 with two layers appears at the end of diffstr as the buff's name followed by
        // "(1)x2".
        buff.Deploy = TableMgr::GetDeploy<BuffDeploy>(1);
        ASSERT_NE(buff.Deploy, nullptr);
        buff.LayerCount = 2;
        hero->BuffMgr()->BuffList.push_back(&buff);
    }

    // Load (three frames), start, three waves with their counters, the end at wave 3.
    void PlayScript(int32_t missionId, bool bInsert, bool passed) {
        // The load time is measured around the same three frames and kept as text, so the expected
        // line needs no fixed number for it.
        const float loadStart = engine::Time::UnscaledTime();
        BattleLogMgr::OnLoadMission(missionId);
        Engine().Step(3);
        load = engine::ToString(engine::Time::UnscaledTime() - loadStart);
        BattleLogMgr::OnStartMission(missionId, bInsert);

        BattleLogMgr::OnStartWave(missionId, 1);
        // A shot without a gun counts as a plain one. OnHit counts a bullet as well as a hit, so
        // this single OnShoot and the OnHit after it make shoot=2 hit=1.
        BattleLogMgr::OnShoot(nullptr);
        BattleLogMgr::OnHit();
        BattleLogMgr::OnShootHead();
        BattleLogMgr::OnKill();
        // The two samples average to 55. Wave 2 has none and reports 0, and the mission stays at
        // 55 because waves without samples do not pull it down.
        BattleLogMgr::OnCurrentFps(60);
        BattleLogMgr::OnCurrentFps(50);
        BattleLogMgr::OnFinishWave(missionId, 1, "2", true);

        BattleLogMgr::OnStartWave(missionId, 2);  // no frame-rate sample
        BattleLogMgr::OnRoll();
        // These two calls together give reload_info=1|1|0|0, in the wave's line and again in the
        // mission's.
        BattleLogMgr::OnStartReload();
        BattleLogMgr::OnReloadHigh();
        BattleLogMgr::OnFinishWave(missionId, 2, "2", true);

        // Wave 3 gets no OnFinishWave of its own; the end of the mission closes it and sends the
        // last wave line.
        BattleLogMgr::OnStartWave(missionId, 3);
        BattleLogMgr::OnDie(missionId, 3);
        BattleLogMgr::OnRevive(missionId, 3);
        BattleLogMgr::OnFinishMission(missionId, 3, passed, "2", 0);
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const LogMgr::Event& e : LogMgr::Events) names.push_back(e.name);
        return names;
    }
    // Every line as one text: the name, then " key=value" per pair, a line feed written as \n.
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const LogMgr::Event& e : LogMgr::Events) {
            std::string line = e.name;
            // Steps by two, key then value; the i + 1 test leaves out a key without a value.
            for (size_t i = 0; i + 1 < e.pairs.size(); i += 2) {
                std::string value;
                // The difference text holds line feeds; written as two characters they keep each
                // event on one line.
                for (char c : e.pairs[i + 1]) value += c == '\n' ? std::string("\\n") : std::string(1, c);
                line += " " + e.pairs[i] + "=" + value;
            }
            out.push_back(line);
        }
        return out;
    }
    static std::string Value(const Pairs& pairs, const std::string& key) {
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == key) return pairs[i + 1];
        // Tells an absent key from one with an empty value, which diffstr can have.
        return "<none>";
    }
    // The facade actions, each as its name and its text and number arguments.
    static std::vector<std::string> Actions() {
        std::vector<std::string> out;
        for (const SDKUtils::Call& c : SDKUtils::Calls) {
            std::string line = c.prefix;
            for (const std::any& a : c.args) {
                // The pointer form of any_cast gives null for another type instead of throwing. At
                // most one of the three matches, and an argument of any other type is left out of
                // the text.
                if (const auto* s = std::any_cast<std::string>(&a)) line += " " + *s;
                if (const auto* i = std::any_cast<int32_t>(&a)) line += " " + std::to_string(*i);
                if (const auto* b = std::any_cast<bool>(&a)) line += *b ? " true" : " false";
            }
            out.push_back(line);
        }
        return out;
    }

    RecordsTestTables tables;
    // Plain pointers to components the engine's objects own. TearDown destroys the objects, so a
    // test that destroys one earlier has to set its pointer to null.
    Mission* mission = nullptr;
    TestCreature* hero = nullptr;
    // A member and not a local, because the hero's list points at it until TearDown.
    Buff buff;
    std::string load;
};

// bInsert is what turns the first mission line and the first wave line into type=4; waves 2 and 3
// start with the ordinary type=1.
TEST_F(BattleLogTest, AnInsertedNormalMissionLostAtWaveThreeGivesTheGoldenLines) {
    Enter(1);
    HeroWithBuff();
    PlayScript(1, true, false);

    // Each line as its name and its pairs "key=value", in order.
    const std::string head = " room_id=room-7 mission=1";
    // This text hides the fixture's hero pointer for the rest of the test.
    const std::string hero = " hero_id=7";
    const std::string waveEnd = " passed_all=1 gun_id=-1";
    const std::string seconds = " auto_attack=0 auto_select=0 time=0";
    const std::string noSecondGun = " second_gun_id=0 second_gun_switch_count=0 second_gun_shoot_count=0";
    // The mission's end line adds up its waves: kill=1 and shoot=2 come from wave 1, roll_count=1
    // and the reloads from wave 2, the death and the revival from wave 3. The wave lines hold
    // their own counts only, so wave 2 shows shoot=0.
    const std::vector<std::string> expected{
        "log_mission type=4 room_id=room-7" + hero +
            " mission=1 battle_count=5 mission_count=0 enter_count=0 gun=-1"
            " first_hp=0 first_atk=0 first_def=0 first_fightnumber=0 diffstr= load=" +
            load,
        "log_wave" + head + " wave=1 type=4 gun_id=-1 room_id=room-7",
        "log_wave" + head + " wave=1 type=2 room_id=room-7" + waveEnd + " kill=1 shoot=2 hit=1 head=1 fps=55" +
            seconds + " roll_count=0 grenade=0" + noSecondGun + " reload_info=0|0|0|0" + hero,
        "log_wave" + head + " wave=2 type=1 gun_id=-1 room_id=room-7",
        "log_wave" + head + " wave=2 type=2 room_id=room-7" + waveEnd + " kill=0 shoot=0 hit=0 head=0 fps=0" + seconds +
            " roll_count=1 grenade=0" + noSecondGun + " reload_info=1|1|0|0" + hero,
        "log_wave" + head + " wave=3 type=1 gun_id=-1 room_id=room-7",
        "log_die" + head + " wave=3",
        "log_revive" + head + " wave=3",
        "log_mission type=2" + head +
            " wave=3 passed_all=0 kill=1 shoot=2 hit=1 head=1 auto_attack=0 auto_select=0"
            " revive_times=1 die_times=1 battle_count=5 mission_count=0 enter_count=0 gun=-1 fps=55 time=0"
            " touch_screen_time=0 not_touch_screen_time=0 roll_count=1 grenade=0" +
            noSecondGun + " reload_info=1|1|0|0" + hero +
            " first_hp=0 first_atk=0 first_def=0 first_fightnumber=0 diffstr=ad:2 \\nbuff:" + buff.Deploy->name +
            "(1)x2 \\n pass_hp=0 pass_atk=0 pass_def=0 pass_fightnumber=0",
        // The last wave closed as the one after it, not passed.
        "log_wave" + head + " wave=4 type=2 room_id=room-7 passed_all=0 gun_id=-1 kill=0 shoot=0 hit=0 head=0 fps=0" +
            seconds + " roll_count=0 grenade=0" + noSecondGun + " reload_info=0|0|0|0" + hero,
    };
    // Compared as whole texts, so the order of the pairs counts as much as their values.
    EXPECT_EQ(Texts(), expected);
    const std::string name = TableMgr::GetDeploy<MissionDeploy>(1)->name;
    // The street's end is reported before the wave's. The street is 0 because none was chosen, and
    // the failed stage is 4, the same number as in the closing wave line.
    EXPECT_EQ(Actions(),
              (std::vector<std::string>{"OnWaveReport enter_stage 1 1", "OnWaveReport stage_completed 1 1",
                                        "OnWaveReport enter_stage 1 2", "OnWaveReport stage_completed 1 2",
                                        "OnWaveReport enter_stage 1 3", "TrackStreetEnd 0 " + name + " false",
                                        "OnWaveReport stage_fail 1 4"}));
}

TEST_F(BattleLogTest, TheSceneTypeGatesTheMissionAndWaveLinesButNotTheOthers) {
    struct Case {
        int32_t missionId;
        bool passed;
        std::vector<std::string> names;
        std::string dieWave;
        std::string lastWave;  // of the closing wave line, when one is sent
    };
    // Five wave lines come from the script itself: a start and an end for waves 1 and 2, and the
    // start of wave 3. The last one comes with the end of the mission.
    const std::vector<std::string> normal{"log_mission", "log_wave", "log_wave",   "log_wave",    "log_wave",
                                          "log_wave",    "log_die",  "log_revive", "log_mission", "log_wave"};
    const std::vector<Case> cases{
        {1, true, normal, "3", "3"},                        // normal, won: the closing wave is the last one
        {1000, false, {"log_die", "log_revive"}, "7", ""},  // endless: the stage in place of the wave
        {2001, false, {"log_die", "log_revive"}, "3", ""},  // versus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missionId);
        // Cleared for each case, since the indexes and back() below count from the first line of
        // this one.
        LogMgr::Events.clear();
        SDKUtils::Calls.clear();
        Enter(c.missionId);
        // The script says wave 3 throughout, so a 7 in the log_die line can only come from this
        // stage.
        if (c.missionId == 1000) mission->EndlessMgr()->currentEndlessWave.stageId = 7;
        PlayScript(c.missionId, false, c.passed);
        EXPECT_EQ(Names(), c.names);
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == "log_die") EXPECT_EQ(Value(e.pairs, "wave"), c.dieWave);
        if (!c.lastWave.empty()) {
            // A mission won at wave 3 closes wave 3 as passed, where the lost one closed wave 4 as
            // not passed.
            EXPECT_EQ(Value(LogMgr::Events.back().pairs, "wave"), c.lastWave);
            EXPECT_EQ(Value(LogMgr::Events.back().pairs, "passed_all"), "1");
            // Index 0 is the mission's start and index 1 the start of wave 1.
            EXPECT_EQ(Value(LogMgr::Events[1].pairs, "type"), "1") << "not inserted";
        } else {
            // rfind from position 0 can match at the very start alone, so it tests whether the
            // action begins with that name.
            for (const std::string& a : Actions()) EXPECT_EQ(a.rfind("OnWaveReport", 0), std::string::npos) << a;
        }
        // Enter expects its new mission to be the active one, so the old one goes first. The null
        // keeps TearDown from destroying it a second time.
        engine::Object::DestroyNow(mission->GetGameObject());
        mission = nullptr;
    }
}

TEST_F(BattleLogTest, CountersGoToBothRecordsDeathsAndTouchTimeToTheMissionOnly) {
    BattleLogMgr::OnShoot(nullptr);
    BattleLogMgr::OnHit();  // a bullet that was fired and hit
    BattleLogMgr::OnGrenadeHit();
    BattleLogMgr::OnSecondGunInit(2003);
    BattleLogMgr::OnSecondGunSwitch();
    BattleLogMgr::OnDie(1, 1);
    // The same five checks for both records, since a counter that reached just one of them would
    // make mission and wave lines disagree.
    for (const BattleRecord* r : {&BattleLogMgr::battleMissionRecoded, &BattleLogMgr::battleWaveRecord}) {
        EXPECT_EQ(r->totalBulletCount, 2);
        EXPECT_EQ(r->hitBulletCount, 1);
        EXPECT_EQ(r->grenadeHitTimes, 1);
        EXPECT_EQ(r->SecondGunId, 2003);
        EXPECT_EQ(r->SecondGunSwitchCount, 1);
    }
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.dieTimes, 1);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.dieTimes, 0);

    struct Gate {
        const char* what;
        bool paused, autoPlay, counts;
    };
    // Touch time counts while the player is in control; a pause or auto-play stops it.
    for (const Gate& g : {Gate{"playing", false, false, true}, Gate{"paused", true, false, false},
                          Gate{"auto-playing", false, true, false}}) {
        SCOPED_TRACE(g.what);
        // The time adds up over calls, so it is cleared for each case.
        BattleLogMgr::battleMissionRecoded.TouchScreenTime = BattleLogMgr::battleMissionRecoded.NotTouchScreenTime = 0;
        GamePause::Init();
        if (g.paused) GamePause::SetPauseState(EPauseFrom::Ad, true);
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = g.autoPlay;
        // Runs a frame under the new state, whose length is the time that each call below may add.
        Engine().Step(1);
        BattleLogMgr::OnTouchScreen();
        // Called twice against one touch, so the expected times are one frame and two; with equal
        // counts, times put in the wrong field would go unnoticed.
        BattleLogMgr::OnNotTouchScreen();
        BattleLogMgr::OnNotTouchScreen();
        const float frame = g.counts ? engine::Time::DeltaTime() : 0.0f;
        EXPECT_FLOAT_EQ(BattleLogMgr::battleMissionRecoded.TouchScreenTime, frame);
        EXPECT_FLOAT_EQ(BattleLogMgr::battleMissionRecoded.NotTouchScreenTime, 2 * frame);
        EXPECT_EQ(BattleLogMgr::battleWaveRecord.TouchScreenTime, 0.0f);
    }
}

TEST_F(BattleLogTest, AWaveRecordStartsWithTheAutoSwitchesThatAreOn) {
    MissionAutoPlayMgr::AutoPlay = true;
    // The new record takes its values from the switches at this moment: auto-play is on and gives
    // 1, auto-select is off and gives 0.
    BattleLogMgr::OnFinishWave(2001, 1, "2", true);  // no line for a versus match, a new record all the same
    EXPECT_TRUE(LogMgr::Events.empty());
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.bUseAutoAttack, 1);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.bUseAutoSelect, 0);
}

TEST_F(BattleLogTest, ChoosingAStreetMissionAndLeavingForTheCity) {
    struct Case {
        int32_t missionId, streetMissionId, streetId;
        std::vector<std::string> names;
        std::vector<std::string> actions;
    };
    const std::string one = TableMgr::GetDeploy<MissionDeploy>(1)->name;
    const std::string endless = TableMgr::GetDeploy<MissionDeploy>(1000)->name;
    // Streets 49 and 50 show the limit: 49 is still tracked and 50 is not, though both send the
    // log_mission line. The endless mission is the other way round, tracked but not logged. An id
    // without a row does neither.
    const std::vector<Case> cases{
        {1, 11, 1, {"log_mission"}, {"TrackStreetStart 11 " + one}},
        {1, 11, 49, {"log_mission"}, {"TrackStreetStart 11 " + one}},
        {1, 11, 50, {"log_mission"}, {}},
        {1000, 101, 2, {}, {"TrackStreetStart 101 " + endless}},
        {999, 11, 1, {}, {}},  // no such mission row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.missionId) + " street " + std::to_string(c.streetId));
        LogMgr::Events.clear();
        SDKUtils::Calls.clear();
        BattleLogMgr::OnClickMission(c.missionId, c.streetMissionId, c.streetId);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Actions(), c.actions);
    }
    BattleLogMgr::OnClickMission(1, 11, 1);
    // The line of a choice has room 0 although the data says room-7.
    EXPECT_EQ(LogMgr::Events.back().pairs,
              (Pairs{"type", "0", "room_id", "0", "mission", "1", "diffstr", "", "gun", "-1"}));

    // Leaving from the settings view: the mission end of type "3" with the street of the
    // mission record, closing the wave after the one left.
    Enter(1);
    // The street in TrackStreetEnd is read from here, as OnBreakToCity gets just the mission and
    // the wave.
    MissionDataMgr::Data().LastStreetId = 3;
    LogMgr::Events.clear();
    SDKUtils::Calls.clear();
    // Wave 2 is the one left: the mission line names 2, while the wave line and the stage_fail
    // action name 3.
    BattleLogMgr::OnBreakToCity(1, 2);
    ASSERT_EQ(Names(), (std::vector<std::string>{"log_mission", "log_wave"}));
    EXPECT_EQ(Value(LogMgr::Events[0].pairs, "type"), "3");
    EXPECT_EQ(Value(LogMgr::Events[0].pairs, "wave"), "2");
    EXPECT_EQ(Value(LogMgr::Events[1].pairs, "wave"), "3");
    EXPECT_EQ(Value(LogMgr::Events[1].pairs, "type"), "3");
    EXPECT_EQ(Value(LogMgr::Events[1].pairs, "passed_all"), "0");
    EXPECT_EQ(Actions(),
              (std::vector<std::string>{"TrackStreetEnd 3 " + one + " false", "OnWaveReport stage_fail 1 3"}));
}

TEST_F(BattleLogTest, PicksCastsAndBuffsNameTheMissionAndWave) {
    Enter(1000);
    // The pick and cast calls below pass wave 1, yet their lines say 12, because in an endless
    // mission the stage takes the wave's place.
    mission->EndlessMgr()->currentEndlessWave.stageId = 12;
    BattleLogMgr::OnPickGun(1000, 1, 2001);
    BattleLogMgr::OnPickSkill(1000, 1, 40001);
    BattleLogMgr::OnCastSkill(1000, 1, 40002);
    // The two buff calls differ in the event's name and in the key of their last value, "reason"
    // here and "type" in the other.
    BattleLogMgr::OnSelectBuff(3, "endless");
    BattleLogMgr::OnSelectBuff2(3, "2");
    const std::vector<LogMgr::Event> expected{
        {"log_pickgun", {"room_id", "room-7", "mission", "1000", "wave", "12", "gunid", "2001"}},
        {"log_pickskill", {"room_id", "room-7", "mission", "1000", "wave", "12", "skillid", "40001"}},
        {"log_castskill", {"room_id", "room-7", "mission", "1000", "wave", "12", "skillid", "40002"}},
        // The buff lines name the current wave (none here), not the endless stage.
        {"log_buff", {"room_id", "room-7", "mission", "1000", "wave", "0", "buff", "3", "reason", "endless"}},
        {"log_buff2", {"room_id", "room-7", "mission", "1000", "wave", "0", "buff", "3", "type", "2"}},
    };
    // Has to stop the test on a difference, as the loop would otherwise read past the end of the
    // shorter list.
    ASSERT_EQ(LogMgr::Events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(LogMgr::Events[i].name, expected[i].name);
        EXPECT_EQ(LogMgr::Events[i].pairs, expected[i].pairs) << expected[i].name;
    }
}

// The real hero's loadout: the second gun is named when the guns are set up, and only its
// shots count as second-gun shots.
class BattleLogSecondGunTest : public CombatTest {};

TEST_F(BattleLogSecondGunTest, OnlyShotsOfTheActiveHerosSecondGunCountAsSecondGunShots) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    // This fixture does not share BattleLogTest's SetUp, so the static records are cleared here.
    BattleLogMgr::battleMissionRecoded = BattleLogMgr::battleWaveRecord = {};
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    GunMgr* guns = hero->GunMgr();
    std::shared_ptr<GunData> pistol = LoadedGun(3);
    // An item id unlike the gun's own 3, so the 5003 checked below can only be the item's.
    pistol->ItemId = 5003;
    guns->InitGun({{EEquipSlot::Weapon1, LoadedGun(1)}, {EEquipSlot::Weapon2, pistol}});
    // The guns may take some frames to appear; the loop ends as soon as both are there, or after
    // 30 frames, and the ASSERT below reports the second case.
    for (int i = 0; i < 30 && !(guns->GetGunByIndex(EEquipSlot::Weapon1) && guns->GetGunByIndex(EEquipSlot::Weapon2));
         ++i)
        kit.Step();
    Gun* first = guns->GetGunByIndex(EEquipSlot::Weapon1);
    Gun* second = guns->GetGunByIndex(EEquipSlot::Weapon2);
    ASSERT_TRUE(first && second);

    BattleLogMgr::OnShoot(first);
    BattleLogMgr::OnShoot(second);
    BattleLogMgr::OnShoot(nullptr);
    GamePlayer::SetActiveCharacter(nullptr);
    // The same gun as before, but without an active hero it belongs to nobody's second slot. So
    // four shots are counted in all and just one, the hero's own, as a second-gun shot.
    BattleLogMgr::OnShoot(second);  // no active hero: a plain shot
    for (const BattleRecord* r : {&BattleLogMgr::battleMissionRecoded, &BattleLogMgr::battleWaveRecord}) {
        EXPECT_EQ(r->SecondGunId, 5003) << "the second gun's item";
        EXPECT_EQ(r->totalBulletCount, 4);
        EXPECT_EQ(r->SecondGunShootCount, 1);
    }
}

}  // namespace
