#pragma once
// The headless combat test kit: a battle scene on the engine's fast mode with the
// bundled tables (per-test overrides on top), a ground, a cover and a wall; spawners for
// a test creature, a hero-like creature, the hero (a Character), and enemy units (a plain
// unit, a human enemy, a zombie, a shield bearer) spawned through the enemy factory as the
// game spawns them; an effect creator that makes bare
// effects at once; and a combat recorder.
//
//   class MyTest : public CombatTest {};
//   TEST_F(MyTest, Dies) {
//       TestCreature* hero = kit.SpawnHero({.name = "Hero", .attack = 100});
//       MonsterBase* m = kit.SpawnMonster({.name = "M", .hp = 150, .position = {0, 0, 5}});
//       kit.recorder.Track(hero);
//       kit.recorder.Track(m);
//       m->Hit(hero, 1, {}, DamageParamPool::Create(1, hero->GetAtk(), hero), EDamageType::Bullet);
//       EXPECT_EQ(kit.recorder.Trace(), ...);
//   }
//
// The engine's random source is seeded from the test's name (printed on failure).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/SceneDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"

class AimTarget;
class BundledResources;
class Character;
class Effect;
class Mission;
class MissionCreateMonsterEvent;
class MissionDeploy;
class MissionWaveMgr;
class MissionWaveRoot;
class MonsterDeploy;
class MonsterHuman;
class MonsterShield;
class MonsterZombie;

// A creature of no particular kind (or, from SpawnHero, hero-like); records the pushes
// its deaths give it.
class TestCreature : public Creature {
    ENGINE_COMPONENT(TestCreature, Creature)
public:
    void AddDieForce(const engine::Vector3& force) override { dieForces.push_back(force); }
    std::vector<engine::Vector3> dieForces;
};

// A human enemy (an IHuman) with the humanoid controller (set up over an animator of the
// humanoid's parameters, see CombatTestKit::HumanoidAnimatorController), its own state
// bits and a settable cover; it carries no guns and no path follower.
class TestHuman : public MonsterBase, public IHuman {
    ENGINE_COMPONENT(TestHuman, MonsterBase)
public:
    engine::Collider* MainCollider() override { return GameEntity::MainCollider(); }
    Creature* GetCreature() override { return this; }
    bool InDie() override { return Creature::InDie(); }
    int32_t Level() const override { return Creature::Level(); }
    engine::Vector3 MoveForward() override { return {}; }
    ::StateMgr* StateMgr() override { return &state; }
    bool CheckIsSelf() override { return Creature::CheckIsSelf(); }
    engine::Transform* TransForm() override { return CommonObject::TransForm(); }
    float ColliderRadius() override { return GameEntity::ColliderRadius(); }
    engine::Vector3 Target() override { return {}; }
    bool CanTurn() override { return Creature::CanTurn(); }
    FightTriggerMgr* Trigger() override { return Creature::Trigger(); }
    ::TeamType GetTeamType() override { return TeamType; }
    ThirdPersonController* ActionController() override { return &controller; }
    ::GunMgr* GunMgr() override { return nullptr; }
    CreatureAttrMgr* AttrMgr() override { return Creature::AttrMgr(); }
    SceneCover* CurrCover() override { return cover; }
    bool AutoInCover() override { return false; }
    void EnterCoverData(SceneCover*) override {}
    void ExitCoverData(SceneCover*) override {}
    bool CheckAndEnterCover() override { return false; }
    void EnterCover(bool, bool, const engine::Vector3&, const engine::Vector3&, SceneCover*) override {}
    bool OutCover() override { return true; }
    void OnCoverBreak() override {}
    void ThrowGrenades(int32_t, const engine::Vector3&, std::function<void()>) override {}
    void Crouch() override {}
    void EndCrouch() override {}
    ::BaseAutoMoveMgr* BaseAutoMoveMgr() override { return nullptr; }
    void OnSwitchGun(EEquipSlot) override {}
    void AddGunWords(EEquipSlot) override {}
    void DieDropGun(const engine::Vector3&) override {}
    bool InWinAction() override { return false; }
    void SetInWinAction(bool) override {}

    ThirdPersonController controller{this};
    ::StateMgr state{this};
    SceneCover* cover = nullptr;
};

// What a spawner builds.
struct SpawnSpec {
    std::string name = "Creature";
    engine::Vector3 position;
    ::TeamType team = ::TeamType::Monster;
    int32_t level = 1;
    int64_t hp = 1000;
    int64_t shield = 0;
    int64_t attack = 100;
    // Row values (the kit keeps the row).
    float scale = 1.0f;
    int32_t lockCreatureDieId = 0;
    int32_t soundPlanId = 0;
    // Enemy rows only.
    bool immediateDestroy = false;
    // The body's surface material (the head stays Head).
    EntityMaterial material = EntityMaterial::Flesh;
};

// A rule with fixed answers for the damage hooks, counting the hooks it was asked.
class TestRule : public FightTriggerBase {
public:
    float atkFactor = 0;
    int64_t addDamage = 0;
    double reducePercent = 0;
    float critRate = 0;
    float critDamage = 0;
    float wordCritRate = 0;
    float wordCritFactor = 0;
    int32_t wordCritItemId = 0;
    float cureFactor = 0;
    bool cancelHits = false;
    bool undead = false;

    int beforeHitMe = 0;
    int afterHitMe = 0;
    int beforeMakeDamage = 0;
    int afterMakeDamage = 0;
    int checkUnDead = 0;
    int afterKilledEnemy = 0;
    int killMonster = 0;
    int64_t lastAddDamageBase = -1;

    float OnCalcAtkFactor() override { return atkFactor; }
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override {
        lastAddDamageBase = hurtValue;
        return addDamage;
    }
    double OnCalcReduceDmgPercent(DamageParam* d) override { return reducePercent; }
    float OnCalcCritRate() override { return critRate; }
    float OnCalcCritDamage() override { return critDamage; }
    float OnCalcWordCritRate() override { return wordCritRate; }
    float OnCalcWordCirtDamageFactor() override { return wordCritFactor; }
    int32_t OnGetWordCirtItemId() override { return wordCritItemId; }
    float OnCalcCureFactor() override { return cureFactor; }
    bool BeforeHitMe(Creature*, const engine::Vector3&, DamageParam*, EDamageType) override {
        ++beforeHitMe;
        return cancelHits;
    }
    void AfterHitMe(Creature*, const engine::Vector3&, DamageParam*, EDamageType) override { ++afterHitMe; }
    void BeforeMakeDamage(Creature*, DamageParam*) override { ++beforeMakeDamage; }
    void AfterMakeDamage(Creature*, DamageParam*) override { ++afterMakeDamage; }
    bool OnCheckUnDead() override {
        ++checkUnDead;
        return undead;
    }
    void AfterKilledEnemy(Creature*, DamageParam*, EDamageType) override { ++afterKilledEnemy; }
    void OnKillMonster(MonsterBase*) override { ++killMonster; }
};

// Records what happens to the tracked creatures, one line per event, in order.
class CombatRecorder {
public:
    // Adds a recording trigger to the creature's BuffMgr list (the list its dispatcher walks).
    void Track(Creature* creature);
    // One line per event: hits (at AfterHitMe), shield breaks, kills at the killer's hooks
    // and deaths (the InDie transition, with the killer).
    std::vector<std::string> Trace();
    void Clear() { lines_.clear(); }

    // Looks for InDie transitions of the tracked creatures (the hooks call it first).
    void Sweep();
    void Add(std::string line) { lines_.push_back(std::move(line)); }

private:
    class Recording;
    struct Tracked {
        engine::Ref<Creature> creature;
        std::string name;
        bool dead = false;
    };
    std::vector<Tracked> tracked_;
    std::vector<std::unique_ptr<Recording>> triggers_;
    std::vector<std::string> lines_;
};

class CombatTestKit {
public:
    // tableOverrides: table name (e.g. "battle/rule/teamLogic") -> table text.
    explicit CombatTestKit(uint32_t seed, std::map<std::string, std::string> tableOverrides = {});
    ~CombatTestKit();
    CombatTestKit(const CombatTestKit&) = delete;
    CombatTestKit& operator=(const CombatTestKit&) = delete;

    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // Body capsule on the team's layer (Character for Self, else Monster), head sphere
    // (material Head), a CommonSlotBind with Center, Top, HeadColldier, BodyColldier.
    TestCreature* SpawnCreature(const SpawnSpec& spec);
    // CreatureType Character, team Self, UniqueId = the player id.
    TestCreature* SpawnHero(SpawnSpec spec);
    // An enemy unit spawned through the enemy factory from a monster row of the kit's own
    // (the spec's name and row values on the bundled humanoid template: its body capsule,
    // spine and head colliders on the Monster layer, the hit nodes on the aim layer), so
    // it had its FirstInit and InitAlways as in the game; then given the spec's name,
    // numbers and body material. As SpawnMonsterOfRow: frames but no game time, null (a
    // test failure) when no unit came. A unit that dies goes to its row's pool.
    MonsterBase* SpawnMonster(const SpawnSpec& spec);
    // The real hero, spawned by the hero factory as the mission spawns it (row HeroRowId
    // of the bundled tables, the kit's profile wearing nothing) at the spec's position,
    // then given the spec's name, level and numbers (row values and surfaces are the
    // row's and the template's); team Self, UniqueId = the player id. The spawn takes
    // frames but no game time, and the active hero stays what it was. The kit packs the
    // bundled content when no test did and runs a resource database for the spawn only
    // when the test has none. Null (a test failure) when no hero came within 60 frames.
    Character* SpawnCharacter(SpawnSpec spec);
    // An enemy unit of a monster row (the bundled table's, or the test's override) spawned
    // through the enemy factory as the missions spawn it, at the spec's position for its
    // team and level (Normal intensity, no creator), then given the spec's name and
    // numbers. Resources as for SpawnCharacter; the spawn takes frames but no game time
    // (a parked unit of the row is reused at once). Null (a test failure) when no unit
    // came within 60 frames.
    MonsterBase* SpawnMonsterOfRow(int32_t rowId, SpawnSpec spec);
    // A unit of a monster row spawned through the enemy factory with the row's own numbers
    // (team Monster, level 1, Normal intensity, no creator), waiting frames but no game time
    // for it and then `settleFrames` more (guns and sons load after the unit). Typed as T;
    // null (a test failure) when no unit of that class came. Resources as for SpawnCharacter.
    // Without the row's sons the unit comes alone, for a test that gives it its own.
    template <class T = MonsterBase>
    T* SpawnUnitOfRow(int32_t rowId, const engine::Vector3& at = {}, int settleFrames = 0, bool enableRigidbody = false,
                      bool rowSons = true) {
        MonsterBase* unit = SpawnRowUnit(rowId, at, settleFrames, enableRigidbody, rowSons);
        T* typed = dynamic_cast<T*>(unit);
        EXPECT_TRUE(typed) << "row " << rowId;
        return typed;
    }
    MonsterBase* SpawnRowUnit(int32_t rowId, const engine::Vector3& at, int settleFrames, bool enableRigidbody,
                              bool rowSons = true);
    // Sets the hero's walk and steps frames (at most 20) until its controller's smoothed
    // input counts as walking, or as standing when not moving.
    void WalkHero(Character* hero, bool moving, const engine::Vector3& direction);
    // Enemy units of the kinds with their own reactions, spawned as SpawnMonster does.
    TestHuman* SpawnHuman(const SpawnSpec& spec);
    // An animator controller with the humanoid controller's 33 parameters and 5 layers,
    // one empty state each.
    static std::shared_ptr<engine::AnimatorController> HumanoidAnimatorController();
    MonsterZombie* SpawnZombie(const SpawnSpec& spec);
    MonsterShield* SpawnShield(const SpawnSpec& spec);
    // The human enemy class, with its gun manager (spawned as SpawnMonster does).
    MonsterHuman* SpawnMonsterHuman(const SpawnSpec& spec);

    // The bundled crosshair object (content fps/crosshair.prefab), loaded through the
    // resource database (a BundledResources must have started it), placed in front of the
    // main camera when there is one and handed to the battle camera. Null when the load
    // failed within 20 frames.
    AimTarget* PlaceCrosshair();

    // A cover for IHuman::CurrCover: never dereferenced, only told apart from none (the
    // scene cover class belongs to the missions room).
    static SceneCover* AnyCover();

    // A rule owned by the kit, added to the creature's BuffMgr list.
    TestRule* AddRule(Creature* creature);

    // The player id of the kit's session (a hero-like creature carries it).
    static constexpr int64_t PlayerId = 424242;
    // The hero row of the kit's profile.
    static constexpr int32_t HeroRowId = 1001;

    // ---- A mission made in code ----
    struct MissionSpec {
        int32_t id = 1;
        ESceneType type = ESceneType::Normal;
        int32_t waveCount = 1;
    };
    // A mission set up as a mission scene sets itself up: "RegionRoot" holding the region
    // "region_a" (its wave manager, the shared cover object "CommObject" and the wave roots
    // 1..waveCount, authored), the scene root "gameScene" with the Mission (the active
    // scene) and its record (MissionRow: no path graph, the one region), the region chosen
    // by the mission's own step, its listeners on and InitFinish reached. No wave is
    // started. The kit's destruction leaves the mission (its leave sweep) and clears
    // InitFinish.
    Mission* StartMission(const MissionSpec& spec);
    Mission* StartMission() { return StartMission(MissionSpec{}); }
    ::MissionDeploy* MissionRow() { return missionRow_.get(); }
    // The started mission's wave manager and its wave of that id (null when none).
    MissionWaveMgr* MissionWaves();
    MissionWaveRoot* MissionWave(int32_t waveId);
    // A single creation event of the started mission's wave, planned as the wave's reset
    // plans it: a monster group of `slots` spawn slots for units of that monster row (its
    // calcWaveCount weighs each), under a hidden node of the wave root, so it creates
    // nobody on its own; the wave gathers it again and hears its deaths. Null when the
    // wave is missing.
    MissionCreateMonsterEvent* PlanWaveEnemies(int32_t waveId, int32_t slots, int32_t monsterRowId = 1);
    // The same on any wave root (a loaded scene's). A wave root without a node of its own
    // (built in code as a bare component) gets the event under a hidden root node, added
    // to its creation events.
    static MissionCreateMonsterEvent* PlanWaveEnemies(MissionWaveRoot* wave, int32_t slots, int32_t monsterRowId = 1);

    // The bundled content packed (by the kit when no test did) and the resource database
    // running: the hero factory loads through them. True when the kit started the database.
    bool EnsureResources();

private:
    // Steps (no game time passes) until arrived, at most 60 frames, then `settleFrames` more;
    // then drops the resource database when EnsureResources started it.
    void AwaitLoads(const bool& arrived, bool startedDatabase, int settleFrames = 0);

    // Rows and rules outlive the engine (declared first, destroyed last): creatures keep
    // pointers to them until the world goes.
    std::vector<std::unique_ptr<EntityDeploy>> rows_;
    std::vector<std::unique_ptr<TestRule>> rules_;
    // The kit's own persistent folder (stored records of the session), removed with it.
    std::string storageFolder_;
    // Undone after the engine is gone (declared before it).
    std::unique_ptr<BundledResources> resources_;
    // The record of StartMission's mission (outlives the engine).
    std::unique_ptr<::MissionDeploy> missionRow_;
    engine::Ref<Mission> mission_;
    engine::Ref<engine::GameObject> regionRoot_;

public:
    uint32_t seed;
    CombatRecorder recorder;
    // Every effect made, by name, in order, and the effects themselves.
    std::vector<std::string> effectsCreated;
    std::vector<engine::Ref<Effect>> effects;
    // Effects asked for while the world goes down are dropped; the factory's seam is
    // cleared once the world is gone (declared before the engine, so destroyed after it).
    struct EffectSeamReset {
        ~EffectSeamReset();
    } effectSeamReset_;
    engine::Engine engine{engine::EngineOptions{.fast = true, .frameStep = 0.02}};

private:
    template <class T>
    T* Build(const SpawnSpec& spec, CreatureDeploy* row);
    // An enemy unit of the class spawned through the enemy factory from a monster row of
    // the kit's own (the spec's row values, the bundled humanoid template).
    template <class T>
    T* BuildMonster(const SpawnSpec& spec);
    MonsterBase* SpawnOfClass(const SpawnSpec& spec, const std::string& unitClass);
    static constexpr const char* UnitTemplate = "monster/gunman/gunman.prefab";
    // The kit's rows are added to the monster table above the bundled and test rows.
    int32_t nextRowId_ = 900001;
};

// A gtest fixture holding a kit seeded from the test's name (tests that need table
// overrides make their own CombatTestKit with SeedOf).
class CombatTest : public ::testing::Test {
public:
    static uint32_t SeedOf(const std::string& testName);

protected:
    CombatTest();
    void TearDown() override;
    std::unique_ptr<CombatTestKit> kitPtr;
    CombatTestKit& kit;
};
