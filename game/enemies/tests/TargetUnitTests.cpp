// The units that are targets rather than fighters: the pop-up shooting target (timers,
// scoring, never damaged), the animal (coins after a bullet death, flight at wave end),
// the thrown box (misses after its guard time, test mode, handed back from inside its own
// death) and the enemy rocket creature (shot down, immune to blasts), on bundled models.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterAnimal.h"
#include "game/enemies/MonsterBox.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterTarget.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionThrowBoxEvent.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UIHurtNumberScore.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/weapons/bullets/BaseBullet.h"

// A projectile that records its explosions instead of exploding.
class ProbeRocket : public BaseBullet {
    ENGINE_COMPONENT(ProbeRocket, BaseBullet)
public:
    // One recorded call. The pointers are kept just as they came, to be compared with null; do not
    // read through them later, as what they point to may be gone by then.
    struct Bomb {
        const BulletHitInfo* hitInfo;
        Creature* creature;
        bool destroy;
    };
    std::vector<Bomb> bombs;
    void DoBulletBomb(const BulletHitInfo* hitInfo, Creature* creature, bool bDestroy) override;
};

ENGINE_REGISTER_COMPONENT(ProbeRocket) {}

void ProbeRocket::DoBulletBomb(const BulletHitInfo* hitInfo, Creature* creature, bool bDestroy) {
    NO_HOTFIX;  // test class
    // The base class is not called, so nothing explodes and the projectile stays, even when asked
    // to destroy itself. That is why a test can still read the list afterwards.
    bombs.push_back({hitInfo, creature, bDestroy});
}

namespace {

using engine::Vector3;

// Ids of the rows that Table() writes. The tests of the bundled rows at the end use the ids of the
// bundled table instead.
constexpr int32_t Target = 330, ShortTimers = 331, BareTarget = 332, Chicken = 340, QuickChicken = 341, Box = 350,
                  BannedBox = 351;
// Shared by the Target row and the check of the created effect, so that the two cannot drift
// apart.
constexpr const char* HitEffect = "effect/target/hit.prefab";

std::string Table() {
    // Tab-separated text with one header line. The columns must stay in the order in which the row
    // helper below writes its values, with the parameter object last.
    std::string t = "id\tsz_name\tmodel\tentityClass\tb_BanPool\tb_ImmediateDestroy\tjs_extra_param\r\n";
    auto row = [&t](int32_t id, const char* name, const char* model, const char* cls, const char* banPool,
                    const char* quick, const std::string& param) {
        t += std::to_string(id) + "\t" + name + "\t" + model + "\t" + cls + "\t" + banPool + "\t" + quick + "\t" +
             param + "\r\n";
    };
    const char* board = "monster/target/target.prefab";
    // Both ends of each range are equal, so the random draw has one possible result and the times
    // can be checked exactly. StandSec is the wait lying down before it stands up, here 1 s;
    // FallDownSec is the wait standing before it falls, here 2 s. The two hit sounds leave a real
    // choice.
    row(Target, "Target", board, "MonsterTarget", "false", "false",
        std::string(R"({"StandSec":[1,1],"FallDownSec":[2,2],"Score":250,"HitEffect":")") + HitEffect +
            R"(","HitSound":[11,12],"StandSound":[21]})");
    // StandSec holds one value instead of two and FallDownSec is missing, so neither range can be
    // drawn from.
    row(ShortTimers, "ShortTimers", board, "MonsterTarget", "false", "false", R"({"StandSec":[1],"Score":5})");
    row(BareTarget, "BareTarget", board, "MonsterTarget", "false", "false", "");
    row(Chicken, "Chicken", "monster/chicken/chicken.prefab", "MonsterAnimal", "false", "false", "");
    // The same animal as the row before, except that it asks for immediate destruction after its
    // death.
    row(QuickChicken, "QuickChicken", "monster/chicken/chicken.prefab", "MonsterAnimal", "false", "true", "");
    row(Box, "Box", "monster/box/box.prefab", "MonsterBox", "false", "false", "");
    // The same box as the row before, except that it is barred from the pool.
    row(BannedBox, "BannedBox", "monster/box/box.prefab", "MonsterBox", "true", "false", "");
    return t;
}

// The sound ids played since the last clear, in order.
std::vector<int32_t> SoundIds() {
    std::vector<int32_t> ids;
    for (const Sound::PlayRecord& p : Sound::Plays) ids.push_back(p.soundId);
    return ids;
}

// Sets up a mission with a hero for units that are shot at rather than fighting back. A test
// spawns a unit by row id with Spawn, hits it with Shoot, and then reads the recorded sounds,
// numbers, effects and box reports.
class TargetUnits : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    TargetUnits() : TargetUnits(true) {}
    // With probeRows the text of Table() takes the place of the monster table. Without it no table
    // is replaced, and the bundled rows are used. The seed comes from the test's name, so it is
    // the same on each run.
    explicit TargetUnits(bool probeRows)
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              probeRows ? std::map<std::string, std::string>{{"battle/monster/monster", Table()}}
                        : std::map<std::string, std::string>{}) {
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failure to
        // load is reported here and the setup goes on.
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        mission = kit.StartMission();
        missionRow = kit.MissionRow();
        // The hero stands at y -1, lower than where a box comes to rest on the ground. A resting
        // box therefore does not count as fallen below the hero until a test moves the hero up.
        hero = kit.SpawnHero({.name = "Hero", .position = {0, -1, -10}});
        GamePlayer::SetActiveCharacter(hero);
        // Sounds, score numbers, the test-mode switch and the versus score are static and outlive
        // a test. They are reset here so that no test sees what an earlier one, or the setup
        // above, left behind.
        Sound::Plays.clear();
        UIHurtNumberScore::Shown.clear();
        hurtCalls.tips.clear();
        boxHits.clear();
        boxMisses.clear();
        BoxShootModeMgr::IsTestMode = false;
        PVPMgr::Score = 0;
    }
    ~TargetUnits() override {
        // The destructor's body runs before the members are destroyed, so the pooled units go
        // while the kit and the resources still exist.
        MonsterFactory::ClearAll();
        // The hero goes with the kit, so the static pointer to it must not stay behind.
        GamePlayer::SetActiveCharacter(nullptr);
        BoxShootModeMgr::IsTestMode = false;
    }

    // A unit of the row spawned through the factory (frames, no game time).
    template <class T>
    T* Spawn(int32_t id, Vector3 at = {}) {
        T* typed = kit.SpawnUnitOfRow<T>(id, at);
        if (typed) {
            // Each unit gets 10 life points whatever its row and level would give. The tests can
            // then tell an untouched unit by the number 10.
            typed->AttrMgr()->ResetMaxHp(10);
            typed->AttrMgr()->SetHp(10);
        }
        return typed;
    }
    // One hit of the hero's: damage 100 of the kind given.
    float Shoot(Creature* victim, EDamageType type = EDamageType::Bullet) {
        DamageParam* d = DamageParamPool::Create(1, 100, hero);
        // The pointer is kept past the hit so that a test can look at whether the record went back
        // to its pool. It is good for that question, not for reading the damage afterwards.
        lastParam = d;
        return victim->Hit(hero, 0, victim->Center(), d, type);
    }
    // The event threw none of the test's boxes itself, so its counts are written by hand. A test
    // then links its boxes with SetthrowBoxEvent and watches the number go down.
    MissionThrowBoxEvent* ThrowEvent(int32_t alive) {
        auto* e = engine::GameObject::Create("ThrowBox")->AddComponent<MissionThrowBoxEvent>();
        // Thrown already: nothing waits, `alive` boxes fly.
        e->_waitingCount = 0;
        e->_aliveCount = alive;
        return e;
    }

    // Members are destroyed in reverse order, so the resources, declared before the kit, outlive
    // it and the units in it.
    BundledResources resources;
    CombatTestKit kit;
    // The kit's mission (mission 1, a normal one) and its record.
    Mission* mission = nullptr;
    // Kept so that a test which gave the mission another row can put the normal one back.
    MissionDeploy* missionRow = nullptr;
    TestCreature* hero = nullptr;
    DamageParam* lastParam = nullptr;
    // The boxes the box-shooting mode heard of as hit and as missed, in order.
    std::vector<int32_t> boxHits, boxMisses;
    // The patches listen and then run the real body, so the game's own handling still takes place.
    // They are declared after the two vectors they fill and so are removed before the vectors are
    // destroyed.
    hp::ScopedPatch boxHit{"BoxShootModeMgr.OnBoxHit", [this](hp::Call& call) {
                               boxHits.push_back(call.Arg<int32_t>(0));
                               call.Body();
                           }};
    hp::ScopedPatch boxMiss{"BoxShootModeMgr.OnBoxMissed", [this](hp::Call& call) {
                                boxMisses.push_back(call.Arg<int32_t>(0));
                                call.Body();
                            }};
};

// ---- Shooting target ----

TEST_F(TargetUnits, ATargetSpawnsLyingThenStandsAndFallsOnItsTimersWithASoundAtEachChangeButTheFirst) {
    // Spawning takes frames but no game time, so the unit's timers count from this moment.
    const float start = engine::Time::GameTime();
    MonsterTarget* t = Spawn<MonsterTarget>(Target);
    ASSERT_TRUE(t);
    engine::Animator* anim = t->GetGameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(t->InFallDown());
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(t->NextStandTime(), start + 1, 1e-4f);
    for (EImmuneState s : {EImmuneState::Control, EImmuneState::DeBuff, EImmuneState::Arrow, EImmuneState::Aoe,
                           EImmuneState::DontBeAuto, EImmuneState::BulletHit})
        EXPECT_TRUE(t->ImmuneMgr()->Has(s)) << static_cast<int>(s);
    EXPECT_TRUE(SoundIds().empty()) << "the first fall is silent";

    // Two frames of 0.02 s more than the 1 s wait, so the change has happened even if rounding
    // puts it one frame late.
    kit.StepSeconds(1.04f);
    EXPECT_FALSE(t->InFallDown());
    // Of the immunities checked above, this one follows the pose: lying down gives it and standing
    // up takes it away, which is what lets a standing target be hit.
    EXPECT_FALSE(t->ImmuneMgr()->Has(EImmuneState::BulletHit));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Target_Up"));
    EXPECT_EQ(SoundIds(), std::vector<int32_t>{21});
    // The fall is timed from the frame in which the target stood up. That frame may come up to
    // 0.02 s after start + 1, hence the tolerance of 0.03.
    EXPECT_NEAR(t->NextFallDownTime(), start + 1 + 2, 0.03f) << "up at the first frame at or after its time";

    kit.StepSeconds(2.04f);
    EXPECT_TRUE(t->InFallDown());
    EXPECT_TRUE(t->ImmuneMgr()->Has(EImmuneState::BulletHit));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Target_Down"));
    ASSERT_EQ(SoundIds().size(), 2u);
    // The row offers two fall sounds and one is drawn at random, so either is right.
    EXPECT_TRUE(SoundIds()[1] == 11 || SoundIds()[1] == 12);
}

TEST_F(TargetUnits, AStandingTargetScoresOnceAHitAndFallsALyingOneTakesNothing) {
    ::MissionDeploy pvpRow;
    pvpRow.SceneType = ESceneType::PVP;
    struct Case {
        const char* name;
        bool standing;
        bool pvp;
        int64_t pvpScore;
    };
    const Case cases[] = {
        {"lying down", false, true, 0},
        {"standing, outside a versus mission", true, false, 0},
        {"standing, in a versus mission", true, true, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What kind of mission is running is read from its row, so swapping the row is enough to
        // switch between a versus mission and the normal one.
        mission->SetMissionDeploy(c.pvp ? &pvpRow : missionRow);
        PVPMgr::Score = 0;
        UIHurtNumberScore::Shown.clear();
        kit.effectsCreated.clear();
        Sound::Plays.clear();
        MonsterTarget* t = Spawn<MonsterTarget>(Target);
        ASSERT_TRUE(t);
        if (c.standing) t->ChangeToStand();
        // Standing up has just played its own sound. It is cleared so that the sounds counted
        // below come from the hit alone.
        Sound::Plays.clear();
        engine::LogCapture log;
        // The hit reports no damage even when it scores, and the damage record must still find its
        // way back to the pool.
        EXPECT_EQ(Shoot(t), 0);
        EXPECT_TRUE(lastParam->InPool) << "the record went home";
        EXPECT_EQ(t->AttrMgr()->GetCurHp(), 10) << "never damaged";
        EXPECT_FALSE(t->InDie());
        EXPECT_TRUE(t->InFallDown());
        // The versus score grows only in a versus mission. The number shown over the target and
        // the log line appear in both kinds.
        EXPECT_EQ(PVPMgr::Score, c.pvpScore);
        if (!c.standing) {
            EXPECT_TRUE(UIHurtNumberScore::Shown.empty());
            EXPECT_TRUE(SoundIds().empty());
            EXPECT_TRUE(kit.effectsCreated.empty());
            EXPECT_FALSE(log.Contains("击中靶子"));
            // The target is handed back before the next case, so that each case starts with a
            // newly spawned one lying down.
            MonsterFactory::DestroyMonster(t);
            continue;
        }
        EXPECT_TRUE(log.Contains("击中靶子，加分:250"));
        ASSERT_EQ(UIHurtNumberScore::Shown.size(), 1u);
        EXPECT_EQ(UIHurtNumberScore::Shown[0].master.Get(), t);
        EXPECT_EQ(UIHurtNumberScore::Shown[0].score, 250);
        ASSERT_EQ(SoundIds().size(), 1u) << "a hit's fall plays a fall sound";
        // The whole list is compared, so a second effect from the same hit would fail here too.
        ASSERT_EQ(kit.effectsCreated, std::vector<std::string>{HitEffect});
        Effect* effect = kit.effects.back().Get();
        EXPECT_EQ(effect->GetTransform()->Position(), t->GetTransform()->Position());
        EXPECT_TRUE(effect->DestroyOnNotalive());
        // Knocked down: a second hit scores nothing.
        EXPECT_EQ(Shoot(t), 0);
        EXPECT_EQ(UIHurtNumberScore::Shown.size(), 1u);
        MonsterFactory::DestroyMonster(t);
    }
}

TEST_F(TargetUnits, TimerRangesOfFewerThanTwoValuesCountAsNoTimeAndAreReportedOncePerRow) {
    engine::LogCapture log;
    // Two units share this row, which is what shows whether the report is made per row or per
    // unit.
    MonsterTarget* a = Spawn<MonsterTarget>(ShortTimers, {-2, 0, 0});
    MonsterTarget* b = Spawn<MonsterTarget>(ShortTimers, {2, 0, 0});
    MonsterTarget* bare = Spawn<MonsterTarget>(BareTarget);
    ASSERT_TRUE(a && b && bare);
    // No time either way: the target changes at every frame.
    for (int i = 0; i < 3; ++i) {
        const bool down = a->InFallDown();
        kit.Step();
        // Both waits are 0, so the next change is due at once and each step flips the pose.
        EXPECT_NE(a->InFallDown(), down);
    }
    // Three units of two rows were spawned: ShortTimers twice and BareTarget once. That makes 2
    // reports, and neither the second unit nor the repeated changes add another.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u) << "one report per row";
    // A bare row scores nothing but still falls.
    bare->ChangeToStand();
    UIHurtNumberScore::Shown.clear();
    EXPECT_EQ(Shoot(bare), 0);
    ASSERT_EQ(UIHurtNumberScore::Shown.size(), 1u);
    // The number is shown even when the row gives no score, so one entry with the value 0 is
    // expected rather than none.
    EXPECT_EQ(UIHurtNumberScore::Shown[0].score, 0);
    EXPECT_TRUE(bare->InFallDown());
}

// ---- Animal ----

TEST_F(TargetUnits, OnlyABulletDeathDropsThreeToFiveCoinsAndTheHeroIsToldHowMany) {
    struct Case {
        const char* name;
        EDamageType type;
        bool waveEnd;
        bool coins;
    };
    const Case cases[] = {
        {"a bullet", EDamageType::Bullet, false, true},
        {"a grenade", EDamageType::Grenades, false, false},
        {"the wave's end", EDamageType::SelfDie, true, false},
    };
    std::vector<int64_t> counts;
    for (const Case& c : cases) {
        // The number of coins is random, so the bullet case is repeated 12 times to see the whole
        // range. The other two cases drop nothing, and one round is enough.
        for (int i = 0; i < (c.coins ? 12 : 1); ++i) {
            SCOPED_TRACE(c.name);
            // Made anew in each round, so that it holds the drops of this round's animal alone.
            DropEntryCalls dropEntries;
            hurtCalls.tips.clear();
            // Each round uses another x, so a coin dropped at an earlier animal's place would be
            // noticed.
            const Vector3 at(static_cast<float>(i), 0, 3);
            MonsterAnimal* animal = Spawn<MonsterAnimal>(Chicken, at);
            ASSERT_TRUE(animal);
            EXPECT_TRUE(animal->ImmuneMgr()->Has(EImmuneState::Arrow));
            EXPECT_TRUE(animal->ImmuneMgr()->Has(EImmuneState::DeBuff));
            EXPECT_FALSE(animal->MoveEndLookAtTarget());
            // One life point left makes sure that the single hit kills.
            animal->AttrMgr()->SetHp(1);
            // The last argument marks a death at the wave's end. It goes through SelfDie because
            // no hit is involved.
            if (c.waveEnd) animal->HitMgr()->SelfDie(0, false, true);
            else Shoot(animal, c.type);
            ASSERT_TRUE(animal->InDie());
            const auto& drops = dropEntries.entered;
            if (!c.coins) {
                EXPECT_TRUE(drops.empty());
                EXPECT_TRUE(hurtCalls.tips.empty());
                continue;
            }
            ASSERT_GE(drops.size(), 3u);
            ASSERT_LE(drops.size(), 5u);
            counts.push_back(static_cast<int64_t>(drops.size()));
            // Each coin is a drop of its own with a count of 1, not one drop with a larger count.
            // All lie at the animal's place, turned 45 degrees about the upward axis.
            for (const auto& d : drops) {
                EXPECT_EQ(d->Tid, 1);
                EXPECT_EQ(d->Count, 1);
                EXPECT_EQ(d->Pos, at);
                EXPECT_TRUE(
                    engine::Quaternion::ApproxEqual(d->Rotate, engine::Quaternion::AngleAxis(45, Vector3::Up), 1e-5f));
            }
            // One tip covers all the coins of a death: four drops give a single tip with the
            // number 4, shown at the hero rather than at the animal.
            ASSERT_EQ(hurtCalls.tips.size(), 1u);
            const HurtNumberCalls::Tip& tip = hurtCalls.tips[0];
            EXPECT_EQ(tip.creature.Get(), hero);
            EXPECT_EQ(tip.text, engine::Format(G::R("金币+{0}"), drops.size()));
            EXPECT_EQ(tip.color, engine::Color(1, 0.9215686f, 0.0156863f, 1));
            EXPECT_EQ(tip.iconItemId, 0);
            EXPECT_EQ(tip.iconBuffId, 0);
        }
    }
    // Twelve draws from three values: each shows up.
    for (int64_t n : {3, 4, 5}) EXPECT_NE(std::count(counts.begin(), counts.end(), n), 0) << n;
}

TEST_F(TargetUnits, AtItsWavesEndAnAnimalFliesAwayAndStaysForItsFlight) {
    // Both animals come from the row that asks for immediate destruction. One dies by a shot and
    // one at the wave's end, so a difference in how long they stay comes from the kind of death.
    MonsterAnimal* shot = Spawn<MonsterAnimal>(QuickChicken, {-2, 0, 3});
    MonsterAnimal* flying = Spawn<MonsterAnimal>(QuickChicken, {2, 0, 3});
    ASSERT_TRUE(shot && flying);
    engine::Animator* anim = flying->GetGameObject()->GetComponent<engine::Animator>();
    shot->AttrMgr()->SetHp(1);
    Shoot(shot);
    EXPECT_TRUE(shot->GetGameObject()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("hit"))
        << "a hit plays its flinch; the death plays nothing more";
    EXPECT_TRUE(shot->ImmediateDestroy());
    // A shot animal of this row is due to go 0.1 s after its death.
    EXPECT_NEAR(shot->DieDestroyTime() - engine::Time::GameTime(), 0.1f, 1e-4f);

    flying->HitMgr()->SelfDie(0, false, true);
    EXPECT_TRUE(flying->WaveEndDie());
    EXPECT_TRUE(flying->AnimatorMgr()->IsDead());
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("enemy_chicken_fly"));
    // The wave's end overrides the row's immediate destruction. Otherwise the animal would be gone
    // after 0.1 s, before its flight could be seen.
    EXPECT_FALSE(flying->ImmediateDestroy());
    EXPECT_NEAR(flying->DieDestroyTime() - engine::Time::GameTime(), flying->PreventDieNoDestroy, 1e-4f);

    // Parked and reused: alive and grounded again.
    kit.StepSeconds(flying->PreventDieNoDestroy + 0.5f);
    ASSERT_TRUE(flying->InCache);
    MonsterAnimal* again = Spawn<MonsterAnimal>(QuickChicken);
    ASSERT_TRUE(again);
    // The mark of the wave's end belongs to one life. If it survived the pool, this animal would
    // ignore its row's immediate destruction at its next death.
    EXPECT_FALSE(again->WaveEndDie());
    EXPECT_TRUE(again->ImmediateDestroy());
}

// ---- Thrown box ----

TEST_F(TargetUnits, ALandingOrAFallBelowTheHeroIsAMissOnlyAfterHalfASecond) {
    // The event starts at 3 although two boxes are thrown, so the count can go to 2 and then 1
    // without reaching its floor of 0, where a miss counted twice could hide.
    MissionThrowBoxEvent* event = ThrowEvent(3);
    // Lands 0.25 s after the throw: inside the guard, so it stays.
    MonsterBox* early = Spawn<MonsterBox>(Box, {-3, 0.6f, 0});
    // Lands about 0.87 s after the throw: a miss.
    MonsterBox* late = Spawn<MonsterBox>(Box, {3, 4, 0});
    ASSERT_TRUE(early && late);
    early->SetthrowBoxEvent(event);
    late->SetthrowBoxEvent(event);
    engine::LogCapture log;
    // At 0.6 s the early box has landed and the guard time of 0.5 s is over, but the late box is
    // still falling. Neither may be gone yet.
    kit.StepSeconds(0.6f);
    EXPECT_FALSE(early->InCache);
    EXPECT_FALSE(late->InCache);
    kit.StepSeconds(0.6f);
    EXPECT_FALSE(early->InCache) << "its landing came too early and comes no more";
    ASSERT_TRUE(late->InCache);
    EXPECT_TRUE(log.Contains("箱子 350落地了"));
    EXPECT_EQ(boxMisses, std::vector<int32_t>{Box});
    EXPECT_EQ(event->_aliveCount, 2) << "one miss told, and a miss is no death";

    // Without a hero there is no height to fall below; with one above it, the resting box
    // is below it at the next frame.
    GamePlayer::SetActiveCharacter(nullptr);
    // The hero is raised while no character is active, so the three frames that follow show that
    // the missing hero, and not the height, keeps the box in place.
    hero->GetTransform()->SetPosition({0, 5, -10});
    kit.Step(3);
    EXPECT_FALSE(early->InCache);
    GamePlayer::SetActiveCharacter(hero);
    kit.Step();
    ASSERT_TRUE(early->InCache);
    EXPECT_TRUE(log.Contains("箱子 350过低销毁"));
    // The height rule reports its miss in the same way as a landing: the mode hears of it, and the
    // event's count goes down by one more.
    EXPECT_EQ(boxMisses, (std::vector<int32_t>{Box, Box}));
    EXPECT_EQ(event->_aliveCount, 1);
}

// A box come to rest on a cover above the hero's height lands there; on a creature it does not.
TEST_F(TargetUnits, ABoxComeToRestOnACoverIsAMissLikeOneOnTheGround) {
    // The first three layers count as ground for a landing. The last one stands for a creature, on
    // which a box may rest without being a miss.
    for (const int32_t layer : {Layers::CoverChr, Layers::CoverMonster, Layers::Obstacle, Layers::Monster}) {
        SCOPED_TRACE(layer);
        engine::GameObject* cover = engine::GameObject::Create("Cover");
        cover->SetLayer(layer);
        // The cover is 1 high around y 1, so its top is at 1.5. A box resting there stays above
        // the 1.2 checked below, while one that slid off to the ground would not.
        cover->GetTransform()->SetPosition({8, 1, 0});
        cover->AddComponent<engine::BoxCollider>()->SetSize({3, 1, 3});
        boxMisses.clear();
        MonsterBox* box = Spawn<MonsterBox>(Box, {8, 4, 0});
        ASSERT_TRUE(box);
        // The fall from 4 down to the cover takes about 0.7 s, which is past the guard time of 0.5
        // s, so the landing is allowed to count.
        kit.StepSeconds(1.5f);
        ASSERT_GT(box->GetTransform()->Position().y, 1.2f) << "it rests on the cover";
        if (layer == Layers::Monster) {
            EXPECT_FALSE(box->InCache);
            EXPECT_TRUE(boxMisses.empty());
            // Nothing has removed the box in this case, so the test hands it back itself before
            // the cover under it goes.
            MonsterFactory::DestroyMonster(box);
        } else {
            EXPECT_TRUE(box->InCache);
            EXPECT_EQ(boxMisses, std::vector<int32_t>{Box});
        }
        engine::GameObject::Destroy(cover);
        // One frame lets the destroyed cover leave before the next round puts another in the same
        // place.
        kit.Step();
    }
}

TEST_F(TargetUnits, ABoxBelowTheHeroFromItsThrowOnIsAMissOnceItsGuardTimeIsOver) {
    // With the hero at 20 and the box at 10, the box is too low from its first frame. In the 0.56
    // s of this test it falls less than 2, so it cannot have landed and the height rule alone is
    // at work.
    hero->GetTransform()->SetPosition({0, 20, -10});
    MonsterBox* box = Spawn<MonsterBox>(Box, {0, 10, 0});
    ASSERT_TRUE(box);
    // 0.46 s is just inside the guard time of 0.5 s; the next 0.1 s leads to 0.56 s, just past it.
    kit.StepSeconds(0.46f);
    EXPECT_FALSE(box->InCache);
    kit.StepSeconds(0.1f);
    EXPECT_TRUE(box->InCache);
    EXPECT_EQ(boxMisses, std::vector<int32_t>{Box});
}

TEST_F(TargetUnits, InTestModeALandedBoxGoesWithoutAMissAndWithoutTellingItsEvent) {
    BoxShootModeMgr::IsTestMode = true;
    MissionThrowBoxEvent* event = ThrowEvent(1);
    MonsterBox* box = Spawn<MonsterBox>(Box, {0, 4, 0});
    ASSERT_TRUE(box);
    box->SetthrowBoxEvent(event);
    // Long enough for the fall of about 0.87 s from this height, and well past the guard time, so
    // outside test mode this landing would be a miss.
    kit.StepSeconds(1.5f);
    EXPECT_TRUE(box->InCache);
    EXPECT_TRUE(boxMisses.empty());
    // The event is linked and would go from 1 to 0 if it were told.
    EXPECT_EQ(event->_aliveCount, 1);
}

TEST_F(TargetUnits, AShotBoxScoresAndIsHandedBackFromInsideItsOwnDeathReadyForTheNextThrow) {
    MissionThrowBoxEvent* event = ThrowEvent(1);
    MonsterBox* box = Spawn<MonsterBox>(Box, {0, 3, 0});
    ASSERT_TRUE(box);
    box->SetthrowBoxEvent(event);
    // The shot comes straight after the throw, inside the guard time. The guard holds back misses
    // only, so the hit has to count.
    Shoot(box);
    EXPECT_TRUE(box->InCache) << "at once, without the death delay";
    EXPECT_EQ(boxHits, std::vector<int32_t>{Box});
    // Its death and its shot both reported: the first counts it, the second finds none left.
    EXPECT_EQ(event->_aliveCount, 0);
    EXPECT_TRUE(event->IsAllDestroyed());
    kit.Step(2);

    // The parked box comes back whole: shot again, it dies and scores again.
    MonsterBox* again = Spawn<MonsterBox>(Box, {0, 3, 0});
    // The pool gives back the very same object, so the checks below are about what its first death
    // left in it.
    ASSERT_EQ(again, box);
    EXPECT_FALSE(again->InDie());
    again->SetthrowBoxEvent(event);
    Shoot(again);
    EXPECT_TRUE(again->InCache);
    EXPECT_EQ(boxHits, (std::vector<int32_t>{Box, Box}));
    // The event was already at 0 before this second death, which reports to it again.
    EXPECT_EQ(event->_aliveCount, 0) << "never below 0";

    // A box that may not be pooled is destroyed from inside its death just as well.
    MonsterBox* banned = Spawn<MonsterBox>(BannedBox, {2, 3, 0});
    ASSERT_TRUE(banned);
    // The reference empties itself when the box is destroyed, whereas the plain pointer must not
    // be used after that.
    engine::Ref<MonsterBox> ref = banned;
    Shoot(banned);
    kit.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(boxHits.back(), BannedBox);
}

// ---- Enemy rocket creature ----

TEST_F(TargetUnits, ARocketShotDownExplodesWhereItIsAndLosesItsCircleButBlastsNeverHurtIt) {
    // The rocket is put together by hand instead of coming from the factory. It needs the Monster
    // layer and a collider to be found by a blast, and the probe beside it to record the
    // explosion.
    engine::GameObject* go = engine::GameObject::Create("Rocket");
    go->SetLayer(Layers::Monster);
    go->GetTransform()->SetPosition({0, 2, 10});
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* projectile = go->AddComponent<ProbeRocket>();
    // As the rocket skills attach it.
    auto* rocket = go->AddComponent<MonsterBullet>();
    rocket->SetDeploy(TableMgr::GetDeploy<MonsterDeploy>(MonsterBullet::RocketRowId));
    rocket->SetLevel(1);
    rocket->InitAlways(false);
    // Far more life than the later shot needs but far less than the blast's 1000, so a blast that
    // got through would be plain to see.
    rocket->AttrMgr()->ResetMaxHp(50);
    rocket->AttrMgr()->SetHp(50);
    rocket->GrenadesWarn()->Show(go->GetTransform());
    ASSERT_TRUE(rocket->GrenadesWarn()->Circle());
    EXPECT_EQ(kit.effectsCreated.back(), UIMonsterGrenadesWarn::CirclePath);
    EXPECT_TRUE(rocket->ImmuneMgr()->Has(EImmuneState::Aoe));
    EXPECT_TRUE(rocket->ImmuneMgr()->Has(EImmuneState::DeBuff));
    EXPECT_FALSE(rocket->InMove() || rocket->CanMove() || rocket->CanTurn());
    // The turn calls have to leave the rocket's facing as it was, since its flight and not the
    // creature decides where it points.
    const engine::Quaternion facing = go->GetTransform()->Rotation();
    rocket->TurnToTarget({1, 0, 0});
    rocket->TurnToTargetImmediate({1, 0, 0});
    EXPECT_EQ(go->GetTransform()->Rotation(), facing);

    // The circle grows with the distance to the hero (10 away: scale 1 ... 20 away: 2).
    hero->GetTransform()->SetPosition({0, 2, -10});
    kit.Step();
    // Hero and rocket are at the same height, at z -10 and z 10. The distance is 20, which gives a
    // scale of 2.
    EXPECT_NEAR(rocket->GrenadesWarn()->Circle()->GetTransform()->LocalScale().x, 2, 1e-4f);

    // The blast is centred on the rocket itself with a radius of 5, so its immunity to area
    // damage, and not the distance, has to keep it whole.
    hero->DoExplosionDamage(go->GetTransform()->Position(), 5, "", 1000, EDamageType::Grenades, nullptr);
    EXPECT_EQ(rocket->AttrMgr()->GetCurHp(), 50) << "blasts never hurt it";
    EXPECT_TRUE(projectile->bombs.empty());

    rocket->AttrMgr()->SetHp(1);
    Shoot(rocket);
    ASSERT_TRUE(rocket->InDie());
    ASSERT_EQ(projectile->bombs.size(), 1u);
    // The rocket was shot down and did not strike anything, so the explosion is asked for without
    // a hit point or a victim.
    EXPECT_EQ(projectile->bombs[0].hitInfo, nullptr);
    EXPECT_EQ(projectile->bombs[0].creature, nullptr);
    EXPECT_TRUE(projectile->bombs[0].destroy);
    EXPECT_FALSE(rocket->GrenadesWarn()->Circle());
    // The rocket has already let go of its circle, so it is fetched from the kit's list. The probe
    // adds no explosion effect, which leaves the circle as the newest entry. It takes one more
    // frame to disappear.
    engine::Ref<Effect> circle = kit.effects.back();
    kit.Step();
    EXPECT_FALSE(circle) << "the circle was handed back";
}

TEST_F(TargetUnits, ARocketLeavingTheSceneTakesItsCircleAlong) {
    // The two ways out of the scene: the clean-up before parking keeps the object, while
    // DestroyNow removes it. Each has to give the circle back by its own path.
    for (bool parked : {true, false}) {
        SCOPED_TRACE(parked ? "parked" : "destroyed");
        engine::GameObject* go = engine::GameObject::Create("Rocket");
        auto* rocket = go->AddComponent<MonsterBullet>();
        rocket->SetLevel(1);
        rocket->InitAlways(false);
        rocket->GrenadesWarn()->Show(go->GetTransform());
        // Taken before the rocket goes, because a destroyed rocket can no longer be asked for its
        // circle.
        engine::Ref<Effect> circle = rocket->GrenadesWarn()->Circle();
        ASSERT_TRUE(circle);
        if (parked) rocket->OnPreDestroy();
        else engine::Object::DestroyNow(go);
        kit.Step();
        EXPECT_FALSE(circle);
    }
}

// ---- Bundled rows ----

class BundledSpecialRows : public TargetUnits {
protected:
    // Passing false leaves the monster table as bundled, so the test below checks the real rows
    // and not those of Table().
    BundledSpecialRows() : TargetUnits(false) {}
};

TEST_F(BundledSpecialRows, TheTargetAnimalAndBoxRowsSpawnTheirClasses) {
    MonsterTarget* target = Spawn<MonsterTarget>(310, {-3, 0, 0});
    // The parameters are checked along with the unit, because the lines below read through them. A
    // row whose parameter object could not be read would stop here.
    ASSERT_TRUE(target && target->Params());
    EXPECT_EQ(target->Params()->Score, 100);
    EXPECT_EQ(target->Params()->StandSec, (std::vector<float>{1, 2}));
    EXPECT_TRUE(Spawn<MonsterAnimal>(311, {0, 0, 0}));
    EXPECT_TRUE(Spawn<MonsterBox>(320, {3, 2, 0}));
    // Rockets are given this row by a fixed id in code and are not spawned from it here, so it is
    // enough that the row exists.
    EXPECT_TRUE(TableMgr::GetDeploy<MonsterDeploy>(MonsterBullet::RocketRowId));
}

}  // namespace
