// The hero's life: the order of its frame, kills and head hits, death and revive with the
// local hero's events, a skill that cannot load, and the shooting front end.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/BattleWord.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/passives/PassivitySkill.h"
#include "game/combat/passives/PassivitySkillMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/CharacterShootMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/testing/AutoPlayCalls.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/TaskTrigger.h"
#include "game/ui/battle/UIHeadHitDie.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunFactory.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

// What the frame probes saw, in order.
std::vector<std::string> g_trace;
// The hero whose state Mark reads, since the probes are called without it. The fixture sets it
// after the spawn and takes it back at the end.
Character* g_traced = nullptr;
// Frames of the path follower, counted by a patch on its frame hook.
int g_pathFrames = 0;

// How often one call name stands in a recorded list.
int Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The skill manager's moments, in order, seen through patches on its methods.
std::vector<std::string> g_skillCalls;
// Notes the call and then runs the method's own body, so recording does not change what the hero
// does. The three patches below work the same way.
void SkillOnUpdate(hp::Call& call) {
    g_skillCalls.emplace_back("OnUpdate");
    call.Body();
}
void SkillStopSkill(hp::Call& call) {
    g_skillCalls.emplace_back("StopSkill");
    call.Body();
}
void SkillResetAllSkillCd(hp::Call& call) {
    g_skillCalls.emplace_back("ResetAllSkillCd");
    call.Body();
}
void SkillReset(hp::Call& call) {
    g_skillCalls.emplace_back("Reset");
    call.Body();
}
// The fixture walks this one table both to install and to remove, so a patch added here is also
// taken off again.
const std::pair<const char*, hp::Patch> SkillPatches[] = {{"CharacterSkillMgr.OnUpdate", &SkillOnUpdate},
                                                          {"CharacterSkillMgr.StopSkill", &SkillStopSkill},
                                                          {"CharacterSkillMgr.ResetAllSkillCd", &SkillResetAllSkillCd},
                                                          {"CharacterSkillMgr.Reset", &SkillReset}};

// Whether the controller's frame step ran since the bit was cleared: the test holds the
// base layer in an aiming state, which the step copies to the ActionInAiming bit.
int ControllerFrames(Character* h) { return h->StateMgr()->Has(EChrState::ActionInAiming) ? 1 : 0; }

// "<who> c<controller frames> m<path frames> s<skill frames>" at the moment of the call.
void Mark(const std::string& who) {
    Character* h = g_traced;
    // The numbers are those reached when the probe ran, which turns them into an order. "passive
    // c1 m1 s0" says that the controller and the path follower had already had their frame, and
    // the skill manager had not.
    g_trace.push_back(who + " c" + std::to_string(ControllerFrames(h)) + " m" + std::to_string(g_pathFrames) + " s" +
                      std::to_string(Count(g_skillCalls, "OnUpdate")));
}

// Made through row 1 of PassiveTable, which names it as text. Its frame does nothing but leave a
// mark, and so does that of the affix below.
class TracePassive : public PassivitySkill {
    ENGINE_TYPE(TracePassive, PassivitySkill)
public:
    void Update() override { Mark("passive"); }
};

class TraceAffix : public BattleWord {
    ENGINE_TYPE(TraceAffix, BattleWord)
public:
    void OnUpdate() override { Mark("affix"); }
};

}  // namespace

// The tables name both classes as text, in Class and WordClass, so they are registered for the
// managers to make them from those names.
ENGINE_REGISTER(TracePassive) { r.Family("PassivitySkill"); }
ENGINE_REGISTER(TraceAffix) {}

namespace {

// EquipProbes and the broken-skill test both equip this row by its id 1.
const char* const PassiveTable =
    "id\tHeroId\tPassivityType\tdesc\tClass\tjs_Params\r\n"
    "1\t1001\tBattle\ttrace\tTracePassive\t\r\n";
// An item carries this affix by listing the id 1 in its WordList.
const char* const WordTable =
    "id\tRarity\tDesc\tRandomValue\tWordClass\tjs_Params\tBodyEffect\r\n"
    "1\t1\ta\t0\tTraceAffix\t\t\r\n";
// Row 9 names a class that does not exist, on purpose. An item reaches it through its Tid.
const char* const SkillTable =
    "id\tName\tClass\tCd\tCdType\tCanCast\tContTime\tHitId\tReleaseSound\tEndSound\tLoopSound\tDamageFactor\t"
    "HitHeadSubCd\tjs_Params\r\n"
    "9\tbroken\tNoSuchSkill\t30\tCast\t1\t5\t1\t\t\t\t1\t0\t\r\n";

// The events of the local hero, with their arguments.
struct Events {
    // The two lists run in parallel: args[i] came with names[i]. They are static because the
    // listeners are plain functions without an object.
    static inline std::vector<std::string> names;
    static inline std::vector<std::any> args;
    static void Hurt(const EventArg& a) { Add("LocalCharacterHurt", a); }
    static void Die(const EventArg& a) { Add("LocalCharacterDie", a); }
    static void Resurgence(const EventArg& a) { Add("LocalCharacterResurgence", a); }
    static void Add(const char* name, const EventArg& a) {
        names.emplace_back(name);
        args.push_back(a);
    }
    // Empties the lists before listening, since they outlive a test. The fixture's destructor
    // drops the listeners, so the next test does not add its own on top of them.
    static void Listen() {
        names.clear();
        args.clear();
        GameEventCenter::AddListener("LocalCharacterHurt", &Events::Hurt);
        GameEventCenter::AddListener("LocalCharacterDie", &Events::Die);
        GameEventCenter::AddListener("LocalCharacterResurgence", &Events::Resurgence);
    }
};

// Counts the task events.
class TaskProbe : public TaskTrigger {
public:
    // Keeps the gun of the last reported kill, null included. It stays when no kill is reported,
    // so read it only after a look at the count.
    void OnKill(ESceneType, Gun* useGun, Creature* beKill, Creature* killer) override {
        ++kills;
        lastGun = useGun;
    }
    void OnHitHead() override { ++headHits; }
    int kills = 0;
    int headHits = 0;
    Gun* lastGun = nullptr;
};

// Gives the tests one spawned hero, with recorders on its skill manager, its events, the task
// triggers, the battle log and auto play. Much of that is static state, which the constructor
// brings to a known start and the destructor takes back.
class HeroLife : public ::testing::Test {
protected:
    HeroLife()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/character/CharacterPassivitys", PassiveTable},
               {"battle/battle_words/battle_words", WordTable},
               {"battle/character/CharacterSkill", SkillTable}}) {
        // The tests begin before the mission's set-up is finished, a state in which the hero's
        // frame does nothing. A test that needs the frame turns this on itself.
        Mission::InitFinish = false;
        battlelog::Record();
        // Both counters are static and would carry an earlier test's hits over.
        BattleLogMgr::battleMissionRecoded.killCount = BattleLogMgr::battleMissionRecoded.hitHeadBulletCount = 0;
        g_trace.clear();
        Events::Listen();
        // Hands out the address of a member, so the destructor must take it back before the member
        // is gone.
        TaskTrigger::AddTaskTrigger(&tasks);
        hero = kit.SpawnCharacter({.name = "Hero", .hp = 1000, .attack = 100});
        g_traced = hero;
        for (const auto& [name, patch] : SkillPatches) hp::InstallPatch(name, patch);
        // Cleared after the hero is spawned and the patches are in, so a test's list starts empty.
        g_skillCalls.clear();
    }
    // Runs while the members still exist: patches, task trigger and listeners are detached before
    // the things they point to are destroyed.
    ~HeroLife() override {
        for (const auto& [name, patch] : SkillPatches) hp::InstallPatch(name, nullptr);
        TaskTrigger::RemoveTaskTrigger(&tasks);
        GameEventCenter::ClearListener();
        Mission::InitFinish = false;
        // The wave was the kit's. The static manager must not keep a pointer to it once the kit is
        // destroyed.
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
        g_traced = nullptr;
    }

    // A gun of the bundled gun table, held by the hero.
    Gun* HoldGun(int32_t gunId = 1) {
        // The gun goes straight into the manager's field, so no load and no equip step has to be
        // waited for.
        Gun* gun = MakeGun(TableMgr::GetDeploy<GunDeploy>(gunId), hero);
        hero->GunMgr()->MasterGun = gun;
        return gun;
    }
    // The trace passive and an item carrying the trace affix.
    void EquipProbes() {
        hero->PassivitySkillMgr()->Equip({1001, 1, TableMgr::GetDeploy<PassivitySkillDeploy>(1)});
        auto helmet = std::make_shared<EquipedDataBase>();
        helmet->ItemId = 4;
        helmet->WordList = {1};
        // The helmet has to be in the loadout before Init runs on the next line, as its word list
        // is where the affix comes from.
        hero->EquipsData->LoadedEquips[EEquipSlot::Helmet] = helmet;
        hero->BattleWordMgr()->Init();
    }
    // The kit's running mission 301 at wave 3; InitFinish stays as the test set it.
    void InMission() {
        // Starting a mission may change the flag, so it is saved and put back. The test alone
        // decides whether the set-up counts as finished.
        const bool initFinish = Mission::InitFinish;
        mission = kit.StartMission({.id = 301, .waveCount = 3});
        Mission::InitFinish = initFinish;
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(3);
    }
    // Hits the hero until it dies, from an enemy that kills it in two hits.
    MonsterBase* KillHero(int* hits = nullptr) {
        // With an attack of 600 against 1000 HP the first hit leaves the hero alive and the second
        // kills it. The limit of 10 keeps a hero that will not die from hanging the test.
        MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}, .attack = 600});
        for (int i = 0; i < 10 && !hero->InDie(); ++i) {
            hero->Hit(enemy, 1, enemy->Center(), DamageParamPool::Create(1, enemy->GetAtk(), enemy),
                      EDamageType::Bullet);
            // Adds to the caller's number and does not reset it, so it has to start at 0.
            if (hits) ++*hits;
        }
        return enemy;
    }

    // Declared first and so destroyed last: the hero and the mission below are plain pointers to
    // what the kit made.
    CombatTestKit kit;
    TaskProbe tasks;
    AutoPlayCalls autoPlay;
    Character* hero = nullptr;
    Mission* mission = nullptr;
};

// ---- The frame ----

TEST_F(HeroLife, TheFrameRunsItsManagersInOrderAndOnlyWhatTheStateAllows) {
    EquipProbes();
    // This patch is not in the fixture's table, so the test has to remove it itself at its end.
    ASSERT_TRUE(hp::InstallPatch("CharacterAutoMoveMgr.OnUpdate", [](hp::Call& call) {
        ++g_pathFrames;
        call.Body();
    }));
    InMission();  // the controller's physics step needs a mission
    hero->ActionController()->animator()->ForceTag(0, "InAiming");
    engine::Rigidbody* body = hero->ActionController()->RigidBody();
    ASSERT_TRUE(body);
    struct Case {
        const char* name;
        bool initFinish;
        bool selfPause;
        bool local;
        // One frame: controller, path follower, skill frames, and the probes' marks.
        int controller;
        int path;
        int skills;
        std::vector<std::string> trace;
    };
    // Read as gates: an unfinished set-up stops everything, a self-pause leaves just the
    // controller running, and a hero that is not the local one still follows its path but runs no
    // skills, passives or affixes. The skill count of 1 next to "s0" in both marks says that the
    // skill manager comes after the two probes.
    const Case cases[] = {
        {"before the mission's set-up", false, false, true, 0, 0, 0, {}},
        {"the local hero", true, false, true, 1, 1, 1, {"passive c1 m1 s0", "affix c1 m1 s0"}},
        {"self-paused", true, true, true, 1, 0, 0, {}},
        {"not the local hero", true, false, false, 1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller's step leaves a bit and not a count, so it must be cleared or the
        // previous case's step would be seen again.
        hero->StateMgr()->Set(EChrState::ActionInAiming, false);
        // 123 is a marker. Any other drag after the frame shows that the physics step ran, which
        // it does for a paused hero too.
        body->SetDrag(123);  // the physics step sets the drag
        g_pathFrames = 0;
        g_skillCalls.clear();
        g_trace.clear();
        Mission::InitFinish = c.initFinish;
        hero->SetSelfPause(c.selfPause);
        // Set directly, so that being local changes without touching the hero's id.
        hero->IsLocalCharacter = c.local;
        kit.Step();
        EXPECT_EQ(ControllerFrames(hero), c.controller);
        EXPECT_EQ(body->Drag() != 123, c.initFinish) << "the physics step";
        EXPECT_EQ(g_pathFrames, c.path);
        EXPECT_EQ(Count(g_skillCalls, "OnUpdate"), c.skills);
        EXPECT_EQ(g_trace, c.trace);
    }
    // Removed by hand, or later tests in this program would go on counting path frames.
    hp::InstallPatch("CharacterAutoMoveMgr.OnUpdate", nullptr);
}

TEST_F(HeroLife, SelfPauseStopsTheWalkAndCancelsTheShot) {
    // Without this the hero's frame is skipped and the walk would not begin.
    Mission::InitFinish = true;
    // A purely sideways walk, so the input kept at the stop shows up in StopMoveHor.
    hero->SetMove(true, {1, 0, 0});
    for (int i = 0; i < 10 && !hero->InMove(); ++i) kit.Step();
    ASSERT_TRUE(hero->InMove());
    engine::Animator* animator = hero->ActionController()->animator();
    hero->SetSelfPause(true);
    EXPECT_EQ(hero->MoveForward(), engine::Vector3());
    EXPECT_GT(animator->GetFloat("StopMoveHor"), 0.5f) << "the stop keeps the walk's sideways input";
    kit.Step(5);
    EXPECT_FALSE(hero->InMove()) << "the walk runs out";
    // Another marker: if ending the pause ran the stop again, it would write over the -7.
    animator->SetFloat("StopMoveHor", -7);
    hero->SetSelfPause(false);
    EXPECT_FLOAT_EQ(animator->GetFloat("StopMoveHor"), -7) << "turning it off does nothing more";
}

// ---- Kills and head hits ----

TEST_F(HeroLife, KillsAreReportedByGunAndHead) {
    struct Case {
        const char* name;
        bool gun;
        bool head;
        bool local;
        int banner;
        int headOff;
        int taskKills;
        int logKills;
    };
    // The banner and the flying head need both a gun and a head hit. The task event needs the gun,
    // the battle log takes the kill without one, and a hero that is not the local one reports
    // nothing.
    const Case cases[] = {
        {"gun, head", true, true, true, 1, 1, 1, 1},
        {"gun, body", true, false, true, 0, 0, 1, 1},
        {"no gun, head", false, true, true, 0, 0, 0, 1},
        {"not the local hero", true, true, false, 0, 0, 0, 0},
    };
    int headOffs = 0;
    // Counts requests for the head effect and creates nothing. It refers to a local variable, so
    // it has to be taken out before the test returns.
    EffectFactory::SetCreator([&headOffs](const std::string& name, EffectFactory::CreatedNotify) {
        if (name == MonsterHumanBase::DefaultHeadEffect) ++headOffs;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headOffs = 0;
        // Lives for one pass of the loop, so its count starts at 0 in the next case. The banner's
        // own code still runs.
        hp::ScopedPatch banner("UIHeadHitDie.Show", [](hp::Call& call) { call.Body(); });
        tasks.kills = 0;
        BattleLogMgr::battleMissionRecoded.killCount = 0;
        // Drops the gun of the case before, or the case without a gun would still hold one.
        hero->GunMgr()->MasterGun = nullptr;
        Gun* gun = c.gun ? HoldGun() : nullptr;
        // What makes the hero local here is that its id equals the player's; 7 is simply another
        // id.
        hero->SetUniqueId(c.local ? static_cast<uint64_t>(GamePlayer::Pid()) : 7);
        MonsterHuman* victim = kit.SpawnMonsterHuman({.name = "Victim", .position = {0, 0, 5}});
        DamageParam d;
        d.HitHead = c.head;
        d.DamageType = EDamageType::Bullet;
        // Reports the kill directly, without dealing damage, so just the two fields set above
        // describe the hit.
        hero->Kill(victim, &d, EDamageType::Bullet);
        EXPECT_EQ(banner.calls, c.banner);
        EXPECT_EQ(headOffs, c.headOff);
        EXPECT_EQ(tasks.kills, c.taskKills);
        if (c.taskKills) EXPECT_EQ(tasks.lastGun, gun);
        EXPECT_EQ(BattleLogMgr::battleMissionRecoded.killCount, c.logKills);
    }
    EffectFactory::SetCreator(nullptr);
}

TEST_F(HeroLife, AHeadHitOnAnotherCreatureCountsAndHealsButNotOnItself) {
    UiSoundCalls uiSounds;
    HoldGun();
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}});
    DamageParam d;
    d.HitHead = true;
    // The hero's hit on itself and the body hit come first. As the counters must still be 0 after
    // them, the 1 at the end belongs to the enemy's head hit.
    hero->AttackEnemy(hero, &d);
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.hitHeadBulletCount, 0);
    EXPECT_EQ(tasks.headHits, 0);
    EXPECT_TRUE(uiSounds.ids.empty());

    d.HitHead = false;
    hero->AttackEnemy(enemy, &d);
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.hitHeadBulletCount, 0) << "a body hit";

    d.HitHead = true;
    kit.Step(3);  // the UI sound ignores a repeat within 3 frames (of an earlier test too)
    hero->AttackEnemy(enemy, &d);
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.hitHeadBulletCount, 1);
    EXPECT_EQ(tasks.headHits, 1);
    EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{92});
}

// ---- Death and revive ----

TEST_F(HeroLife, TheLocalHeroReportsItsHurtsDeathAndReviveAndResumesAutoPlayTwoSecondsLater) {
    InMission();
    Mission::InitFinish = true;
    HoldGun();
    // Holds the fire button, so that the death has a shot to cancel.
    hero->ShootMgr()->StartShoot();
    int hits = 0;
    MonsterBase* enemy = KillHero(&hits);
    // One hurt per hit, the killing hit's after the death it caused.
    ASSERT_GE(hits, 2);
    // With two hits this gives Hurt, Die, Hurt: the last hit reaches its death event before its
    // own hurt event.
    std::vector<std::string> expected(hits - 1, "LocalCharacterHurt");
    expected.push_back("LocalCharacterDie");
    expected.push_back("LocalCharacterHurt");
    ASSERT_EQ(Events::names, expected);
    // any_cast wants the exact type that was stored, so the enemy is read as a Creature pointer
    // although it is a MonsterBase. The death's argument has the index hits - 1, because that many
    // hurts stand before it.
    EXPECT_EQ(std::any_cast<Creature*>(Events::args[0]), enemy);
    EXPECT_EQ(std::any_cast<EDamageType>(Events::args[hits - 1]), EDamageType::Bullet);
    ASSERT_EQ(battlelog::Lines("log_die").size(), 1u);
    EXPECT_EQ(battlelog::Lines("log_die")[0].Int("mission"), 301);
    EXPECT_EQ(battlelog::Lines("log_die")[0].Int("wave"), 3);
    EXPECT_EQ(autoPlay.pausePlay.calls, 1);
    EXPECT_EQ(autoPlay.pauseSelect.calls, 1);
    // One call with false: the death switches the buffs' effects off.
    EXPECT_EQ(hero->BuffMgr()->EnableAllEffectCalls(), std::vector<bool>{false});
    EXPECT_FALSE(hero->ShootMgr()->ShootState()) << "the shot is cancelled";
    EXPECT_EQ(Count(g_skillCalls, "StopSkill"), 1);
    EXPECT_TRUE(hero->GunMgr()->GetMasterGun()) << "the hero keeps its gun";

    Events::names.clear();
    Events::args.clear();
    hero->Resurgence(false);
    EXPECT_EQ(Events::names, std::vector<std::string>{"LocalCharacterResurgence"});
    // The revive event carries an empty argument, unlike the other two.
    EXPECT_FALSE(Events::args[0].has_value());
    ASSERT_EQ(battlelog::Lines("log_revive").size(), 1u);
    EXPECT_EQ(battlelog::Lines("log_revive")[0].Int("wave"), 3);
    // The two waits stand on either side of the limit: nothing after 1.9 seconds, and both calls
    // after 2.1.
    kit.StepSeconds(1.9f);
    EXPECT_EQ(autoPlay.continuePlay.calls, 0);
    kit.StepSeconds(0.2f);
    EXPECT_EQ(autoPlay.continuePlay.calls, 1);
    EXPECT_EQ(autoPlay.continueSelect.calls, 1);
}

TEST_F(HeroLife, AHeroThatIsNotTheLocalOneDiesAndRevivesSilently) {
    InMission();
    hero->SetUniqueId(7);
    KillHero();
    hero->Resurgence(true);
    // Well past the two seconds after which a local hero resumes auto play, so a missing call is
    // not just a late one.
    kit.StepSeconds(2.5f);
    EXPECT_TRUE(Events::names.empty());
    EXPECT_TRUE(battlelog::Lines("log_die").empty());
    EXPECT_TRUE(battlelog::Lines("log_revive").empty());
    EXPECT_EQ(autoPlay.pausePlay.calls, 0);
    EXPECT_EQ(autoPlay.continuePlay.calls, 0);
    EXPECT_EQ(hero->BuffMgr()->EnableAllEffectCalls(), std::vector<bool>{true}) << "only the revive's";
    EXPECT_FALSE(hero->InDie());
}

TEST_F(HeroLife, ReviveWithOrWithoutPositionReset) {
    // Both passes use the same hero, so the second starts from what the first left, and counts
    // that are not cleared run on.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "with reset" : "where it lies");
        SceneCover cover;
        // The tie between hero and cover has two ends, the hero's pointer and the cover's list.
        // The test sets both by hand to see whether the revive undoes both.
        hero->SetCurrCover(&cover);
        cover._inCoverHumans = {hero};
        hero->GetTransform()->SetPosition({3, 0, 4});
        KillHero();
        // Make sure that the hero is really dead with its ragdoll on; otherwise the checks after
        // the revive would hold without proving anything.
        ASSERT_TRUE(hero->ActionController()->IsDead());
        ASSERT_FALSE(hero->ActionController()->animator()->Enabled()) << "the death's ragdoll";
        ::StateMgr* state = hero->StateMgr();
        // Two kinds of bits: the two cover moves must go in either case, while InCover and Aiming
        // go just with a reset.
        state->Set(EChrState::InCover | EChrState::InCoverMove | EChrState::InTargetCoverMove | EChrState::Aiming,
                   true);
        // A reset clears the custom gait; a revive where the hero lies keeps it.
        hero->ActionController()->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Hostage;
        // Forgets the effects made so far, so the list afterwards holds the revive's own.
        kit.effectsCreated.clear();
        const int revives = hero->ResurgenceCount;

        hero->Resurgence(reset);
        EXPECT_EQ(hero->ResurgenceCount, revives + 1);
        EXPECT_FALSE(hero->RealDead);
        EXPECT_FALSE(hero->InDie());
        EXPECT_FALSE(hero->ActionController()->IsDead());
        // Either way the ragdoll is off and the animator drives the body again.
        EXPECT_TRUE(hero->ActionController()->animator()->Enabled());
        ASSERT_FALSE(hero->ActionController()->RagdoolsRigids.empty());
        for (const auto& body : hero->ActionController()->RagdoolsRigids) EXPECT_TRUE(body->IsKinematic());
        EXPECT_EQ(hero->AttrMgr()->GetCurHp(), hero->AttrMgr()->GetFullHp());
        EXPECT_EQ(hero->GetTransform()->Position(), engine::Vector3(3, 0, 4));
        EXPECT_FALSE(state->Has(EChrState::InCoverMove | EChrState::InTargetCoverMove));
        // The recorded calls are not cleared between the passes, so 1 and then 2 means one reset
        // of the cooldowns per revive.
        EXPECT_EQ(Count(g_skillCalls, "ResetAllSkillCd"), reset ? 2 : 1);
        if (reset) {
            EXPECT_EQ(state->Bits(), 0);
            EXPECT_EQ(hero->CurrCover(), nullptr);
            EXPECT_TRUE(cover._inCoverHumans.empty());
            EXPECT_EQ(hero->ActionController()->CustomMoveStyle, ThirdPersonParam::EMoveStyle::None);
        } else {
            EXPECT_TRUE(state->Has(EChrState::InCover) && state->Has(EChrState::Aiming));
            EXPECT_EQ(hero->CurrCover(), &cover);
            EXPECT_EQ(cover._inCoverHumans, std::vector<IHuman*>{hero});
            EXPECT_EQ(hero->ActionController()->CustomMoveStyle, ThirdPersonParam::EMoveStyle::Hostage);
            EXPECT_FALSE(hero->ActionController()->animator()->GetBool("IsDead"));
        }
        // The reborn effect, bound to the hero, returns itself when it ends.
        ASSERT_EQ(kit.effectsCreated, std::vector<std::string>{"effect/Buff/fuhuo.prefab"});
        Effect* effect = kit.effects.back().Get();
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->GetTransform()->Parent(), hero->GetTransform());
        EXPECT_TRUE(effect->DestroyOnNotalive());
        EXPECT_TRUE(effect->playing);
        // The cover is a local of this pass. The hero must let go of it before it is destroyed.
        hero->SetCurrCover(nullptr);
    }
}

// ---- Waves ----

TEST_F(HeroLife, AWaveEndLeavesTheCoversListButKeepsThePoseAndStopsShooting) {
    SceneCover cover;
    hero->SetCurrCover(&cover);
    cover._inCoverHumans = {hero};
    hero->OnWaveStart(2);
    ::StateMgr* state = hero->StateMgr();
    EXPECT_TRUE(state->Has(EChrState::InFight));
    // Sets one bit that goes at the wave's end and one that has to last until the switch, to show
    // that the fight state is taken down in two steps.
    state->Set(EChrState::InCover | EChrState::EnableCover, true);
    hero->ShootMgr()->StartShoot();
    hero->OnWaveEnd();
    EXPECT_EQ(hero->CurrCover(), nullptr);
    EXPECT_TRUE(cover._inCoverHumans.empty());
    EXPECT_FALSE(state->Has(EChrState::InFight | EChrState::EnableCover));
    EXPECT_TRUE(state->Has(EChrState::InCover)) << "the pose stays until the wave switch";
    EXPECT_FALSE(hero->ShootMgr()->ShootState());
    // The switch to the next wave clears what the wave's end left, the cover pose included.
    hero->OnSwitchWave();
    EXPECT_EQ(state->Bits(), 0);
}

// ---- Start of life ----

TEST_F(HeroLife, ASkillRowWithoutASkillClassIsLeftOutAndTheSetUpGoesOn) {
    // The hero's tree starts off its layer; the loadout holds the broken skill and a passive.
    hero->GetGameObject()->SetLayer(Layers::Default);
    // A child, to show that the set-up moves the whole tree to the hero's layer and not just its
    // root.
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->GetTransform()->SetParent(hero->GetTransform(), false);
    auto item = std::make_shared<ItemSourceData>();
    item->Id = 77;
    // Leads to row 9 of SkillTable, the one whose class does not exist.
    item->Tid = 9;
    item->ItemId = 40001;  // a skill item of the bundled item table
    item->Level = 1;
    auto skill = std::make_shared<CharacterSkillData>();
    skill->SetData(item);
    hero->EquipsData->LoadedEquips[EEquipSlot::Skill] = skill;
    hero->EquipsData->BattlePassivitys = {{1001, 1, TableMgr::GetDeploy<PassivitySkillDeploy>(1)}};
    engine::LogCapture log;
    // Runs the start of life again on a hero that is already spawned, now with the loadout built
    // above.
    hero->InitAlways(false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "skill表配置了NoSuchSkill没有的技能类型,请检查配置文件"));
    EXPECT_FALSE(skill->Skill);
    EXPECT_EQ(hero->SkillMgr()->GetFightTriggers().Count(), 0u);
    // The passives come from the same loadout. Finding one shows that the failed skill did not end
    // the set-up early.
    EXPECT_TRUE(hero->PassivitySkillMgr()->Get(1)) << "the passives are equipped";
    EXPECT_EQ(hero->GetGameObject()->Layer(), Layers::Character);
    EXPECT_EQ(child->Layer(), Layers::Character);
}

// Stands outside the fixture because it needs the bundled guns and a default equipment table of
// its own. What the fixture would restore is put back by hand here.
TEST(HeroStart, AnEmptyLoadoutHoldsTheDefaultGunWithItsHugeReserveAndSaysSo) {
    CombatTestKit kit(CombatTest::SeedOf("HeroStart"),
                      {{"battle/default_equip/default_equip", "Id\tGunItemId\r\n1\t10001\r\n"}});
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    Mission::InitFinish = true;
    engine::LogCapture log;
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    // The default gun is loaded and comes some frames after the spawn, so the test waits up to 30
    // of them.
    for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
    Gun* gun = hero->GunMgr()->GetMasterGun();
    // Put back before the first assert that can leave the test, so that a failure does not carry
    // the flag into the next one.
    Mission::InitFinish = false;
    ASSERT_TRUE(gun);
    EXPECT_EQ(hero->GunMgr()->GetMasterGunSlot(), EEquipSlot::Weapon1);
    EXPECT_EQ(gun->ClipMgr()->GetRemainBullet(), 100000000);
    // Counts exact matches, because a plain look for the text could not tell one message from
    // several.
    size_t said = 0;
    for (const engine::LogMessage& m : log.Messages())
        if (m.type == engine::LogType::Error && m.text == "玩家进入战斗没有装备枪械！！") ++said;
    EXPECT_EQ(said, 1u);
    // The gun factory's cache is static and would outlive the kit and its resources.
    GunFactory::ClearAll();
}

// ---- Reset and destruction ----

TEST_F(HeroLife, ResetClearsTheHeroAndTouchesOnlyManagersThatExist) {
    // A bare hero: its death and pre-destroy work make no manager.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<Character>();
    // Neither a factory nor the kit has set this hero up. If its death or its pre-destroy work
    // reached for a skill manager, the patches would have noted a StopSkill or a Reset.
    bare->OnEnterDie(EDamageType::Bullet);
    bare->OnPreDestroy();
    EXPECT_TRUE(g_skillCalls.empty());

    // From here on the hero is given something to clear in each place that is checked below.
    hero->RealDead = true;
    hero->SetInWinAction(true);
    hero->SetMove(true, {0, 0, 1});
    hero->SetSelfPause(true);
    hero->StateMgr()->Set(EChrState::Aiming, true);
    hero->ActionController()->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Hostage;
    // Setting the state up may itself have called the skill manager, so the list starts anew for
    // the one call that counts.
    g_skillCalls.clear();
    hero->OnPreDestroy();
    EXPECT_FALSE(hero->RealDead);
    EXPECT_FALSE(hero->InWinAction());
    EXPECT_FALSE(hero->SelfPause());
    EXPECT_EQ(hero->MoveForward(), engine::Vector3());
    EXPECT_EQ(hero->StateMgr()->Bits(), 0);
    EXPECT_EQ(hero->ActionController()->CustomMoveStyle, ThirdPersonParam::EMoveStyle::None) << "the controller reset";
    // Compares the whole list: one Reset and nothing besides it.
    EXPECT_EQ(g_skillCalls, std::vector<std::string>{"Reset"});
}

// ---- Shooting front end ----

TEST_F(HeroLife, TheFireButtonCountsAsHeldEvenWhenTheGunRefuses) {
    CharacterShootMgr* shoot = hero->ShootMgr();
    // The state follows the button and not the gun, so it is set although no shot can come.
    shoot->StartShoot();  // no gun: the gun manager refuses
    EXPECT_TRUE(shoot->ShootState());
    shoot->StopShoot();
    EXPECT_FALSE(shoot->ShootState());
    // A cancel after the release must not bring the held state back or fail.
    shoot->CancelShoot();  // not held: nothing
    EXPECT_FALSE(shoot->ShootState());
}

}  // namespace
