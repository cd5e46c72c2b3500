// The humanoid state bits: setting and clearing masks, and every query over bit sets,
// the owner's base state (self-paused, dying), its held gun, its walking and the input
// mode, for the local hero, another player's hero and a human enemy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/SnipeGun.h"
#include "game/weapons/tests/GunKindKit.h"

namespace {

using S = EChrState;

// The names of the queries that answer true, in this order.
std::string TrueQueries(const StateMgr& s) {
    // Every query is called once while the array is built, and the order of the rows fixes the
    // order of the names in the result. The expectTrue strings in Cases are compared as whole
    // text, so moving a row or adding a query here means updating each case whose answer includes
    // it.
    const std::pair<const char*, bool> answers[] = {
        {"InAiming", s.InAiming()},
        {"InReload", s.InReload()},
        {"InFpsMode", s.InFpsMode()},
        {"CanTouchUi", s.CanTouchUi()},
        {"InCoverMove", s.InCoverMove()},
        {"InFight", s.InFight()},
        {"CanAim", s.CanAim()},
        {"CanMoveTurn", s.CanMoveTurn()},
        {"CanCoverMove", s.CanCoverMove()},
        {"CanEnterCover", s.CanEnterCover()},
        {"CanMove", s.CanMove()},
        {"CanShoot", s.CanShoot()},
        {"CanThrowGrenades", s.CanThrowGrenades()},
        {"CanReload", s.CanReload()},
        {"CanIdleMove", s.CanIdleMove()},
    };
    std::string out;
    // The separator goes in front of every name but the first, so two true answers give
    // "CanTouchUi InFight" with no space at either end. If none is true the result is empty, which
    // matches the default expectTrue.
    for (const auto& [name, on] : answers)
        if (on) out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}

// OtherHero is spawned exactly like LocalHero and then given unique id 1; Enemy comes from
// SpawnHuman instead.
enum class Who { LocalHero, OtherHero, Enemy };
enum class Base { Normal, SelfPaused, Dying };
// None leaves the humanoid's master gun as spawned. Ready and Reloading differ only in the clip
// manager's reload flag, the two sniper values only in SniperInAiming.
enum class Held { None, Ready, Reloading, SniperScoped, SniperUnscoped };

// One row of the table. The defaults describe an idle local hero under touch input, so a row names
// only what differs. Designated initializers must follow declaration order, so reordering these
// fields breaks rows that name them in the old order.
struct Case {
    const char* name;
    EChrState bits = S::None;
    Who who = Who::LocalHero;
    EOperator input = EOperator::Mobile;
    // Applied to heroes only: Subject ignores it for an Enemy.
    bool walking = false;
    Base base = Base::Normal;
    Held gun = Held::None;
    // Every query not named answers false.
    const char* expectTrue = "";
};

// Idle, standing, no gun, touch input: what a plain humanoid may do.
constexpr const char* Idle = "CanTouchUi CanAim CanMoveTurn CanMove CanShoot CanReload CanIdleMove";

// Many rows are meant to be read against a neighbour that differs in one factor. Walking under
// touch loses CanAim and CanShoot from Idle, while the same walk with Pc input, or by another
// player's hero, gets the full Idle list back. The bits InFight, InCover, EnableCover and Grenades
// appear three times: a normal hero answers true to seven queries, a self-paused hero and a dying
// enemy only to CanTouchUi and InFight.
const Case Cases[] = {
    {.name = "idle without a gun: never reloading", .expectTrue = Idle},
    {.name = "crouching counts as aiming and blocks turning and cover",
     .bits = S::InCrouch | S::EnableCover,
     .expectTrue = "InAiming InFpsMode CanTouchUi CanAim CanMove CanShoot CanReload CanIdleMove"},
    {.name = "cover allowed",
     .bits = S::EnableCover,
     .expectTrue = "CanTouchUi CanAim CanMoveTurn CanEnterCover CanMove CanShoot CanReload CanIdleMove"},
    {.name = "aiming with a ready gun",
     .bits = S::Aiming,
     .gun = Held::Ready,
     .expectTrue = "InAiming InFpsMode CanTouchUi CanAim CanMove CanShoot CanReload CanIdleMove"},
    {.name = "a reloading gun clears aiming, shooting and reloading",
     .bits = S::Aiming | S::InFire,
     .gun = Held::Reloading,
     .expectTrue = "InReload CanTouchUi CanAim CanMoveTurn CanMove CanIdleMove"},
    {.name = "taking out a gun",
     .bits = S::Aiming | S::ChangingGun,
     .expectTrue = "CanTouchUi CanMoveTurn CanMove CanReload CanIdleMove"},
    {.name = "throwing the gun away: the trigger is no aim", .bits = S::InFire | S::ThrowGun, .expectTrue = Idle},
    {.name = "in cover during a wave",
     .bits = S::InCover | S::InFight,
     .expectTrue = "CanTouchUi InFight CanAim CanCoverMove CanShoot CanReload CanIdleMove"},
    {.name = "running to a target cover",
     .bits = S::InCover | S::InFight | S::InTargetCoverMove,
     .expectTrue = "CanTouchUi InCoverMove InFight CanReload CanIdleMove"},
    {.name = "running to the next cover",
     .bits = S::InCoverMove,
     .expectTrue = "CanTouchUi InCoverMove CanReload CanIdleMove"},
    {.name = "a grenade throw: no shot, no idle move",
     .bits = S::Grenades,
     .expectTrue = "CanTouchUi CanAim CanMoveTurn CanMove CanThrowGrenades CanReload"},
    {.name = "slash under touch: no aim, no first person, no controls",
     .bits = S::SkillSlash | S::Aiming,
     .expectTrue = "InAiming CanMove CanReload CanIdleMove"},
    {.name = "slash under keyboard and mouse still aims",
     .bits = S::SkillSlash,
     .input = EOperator::Pc,
     .expectTrue = "CanAim CanMoveTurn CanMove CanReload CanIdleMove"},
    {.name = "quick-draw and slash together: first person",
     .bits = S::SkillQuickdraw | S::SkillSlash,
     .expectTrue = "InFpsMode CanMoveTurn CanMove CanReload CanIdleMove"},
    {.name = "walking under touch refuses aiming",
     .walking = true,
     .expectTrue = "CanTouchUi CanMoveTurn CanMove CanReload CanIdleMove"},
    {.name = "walking under keyboard and mouse aims", .input = EOperator::Pc, .walking = true, .expectTrue = Idle},
    {.name = "another player's hero walking under touch aims",
     .who = Who::OtherHero,
     .walking = true,
     .expectTrue = Idle},
    {.name = "an enemy in a slash state still aims",
     .bits = S::SkillSlash,
     .who = Who::Enemy,
     .expectTrue = "CanAim CanMoveTurn CanMove CanReload CanIdleMove"},
    {.name = "a scoped sniper gun is first person without aiming bits",
     .gun = Held::SniperScoped,
     .expectTrue = "InFpsMode CanTouchUi CanAim CanMoveTurn CanMove CanShoot CanReload CanIdleMove"},
    {.name = "an unscoped sniper gun is third person even crouching",
     .bits = S::InCrouch,
     .gun = Held::SniperUnscoped,
     .expectTrue = "InAiming CanTouchUi CanAim CanMove CanShoot CanReload CanIdleMove"},
    {.name = "every gate open for a fighter in cover",
     .bits = S::InFight | S::InCover | S::EnableCover | S::Grenades,
     .expectTrue = "CanTouchUi InFight CanAim CanCoverMove CanEnterCover CanThrowGrenades CanReload"},
    {.name = "self-paused: every gate closed",
     .bits = S::InFight | S::InCover | S::EnableCover | S::Grenades,
     .base = Base::SelfPaused,
     .expectTrue = "CanTouchUi InFight"},
    {.name = "dying enemy: every gate closed",
     .bits = S::InFight | S::InCover | S::EnableCover | S::Grenades,
     .who = Who::Enemy,
     .base = Base::Dying,
     .expectTrue = "CanTouchUi InFight"},
    {.name = "self-paused crouching: the bit-only queries still answer",
     .bits = S::InCrouch,
     .base = Base::SelfPaused,
     .expectTrue = "InAiming InFpsMode CanTouchUi CanIdleMove"},
};

class StateMgrTest : public CombatTest {
protected:
    // CurOperator is static and outlives the fixture, so it is put back here even if a test leaves
    // its loop early; otherwise a later test could start in Pc mode.
    ~StateMgrTest() override { Operator::CurOperator = EOperator::Mobile; }

    // A fresh humanoid of the case's kind with its held gun.
    IHuman* Subject(const Case& c, int32_t gunId) {
        IHuman* human = nullptr;
        if (c.who == Who::Enemy) {
            human = kit.SpawnHuman({.name = c.name});
        } else {
            Character* hero = kit.SpawnCharacter({.name = c.name});
            if (c.who == Who::OtherHero) hero->SetUniqueId(1);
            if (c.walking) kit.WalkHero(hero, true, {0, 0, 1});
            human = hero;
        }
        // The gun is created with the humanoid as its owner and then assigned straight to
        // MasterGun, and its reload or scope flag is written directly. No frame is stepped, so the
        // queries see exactly the state set here.
        if (c.gun != Held::None) {
            Gun* gun = nullptr;
            if (c.gun == Held::SniperScoped || c.gun == Held::SniperUnscoped) {
                auto* sniper = MakeKind<SnipeGun>(KindRow(rows, gunId, "SnipeGun", R"({"SightType":0})"), human);
                sniper->SniperInAiming = c.gun == Held::SniperScoped;
                gun = sniper;
            } else {
                gun = MakeGun(rows.Row(gunId), human);
                gun->ClipMgr()->InReloadState = c.gun == Held::Reloading;
            }
            human->GunMgr()->MasterGun = gun;
        }
        // The base state comes last, after walking and the gun have been set up on a humanoid that
        // is neither paused nor dying.
        if (c.base == Base::SelfPaused) human->GetCreature()->SetSelfPause(true);
        if (c.base == Base::Dying) human->GetCreature()->HitMgr()->DirectDie(EDamageType::Bullet, true);
        return human;
    }

    GunRows rows;
};

TEST_F(StateMgrTest, EveryQueryOverBitsBaseStateGunWalkingAndInput) {
    // All cases share one GunRows, so the id is advanced before each use and every case has its
    // own, starting at 7101, whether or not it holds a gun.
    int32_t gunId = 7100;
    for (const Case& c : Cases) {
        // Set before the subject is built, so that setup and queries run under the same input
        // mode.
        Operator::CurOperator = c.input;
        IHuman* human = Subject(c, ++gunId);
        StateMgr* state = human->StateMgr();
        state->Set(c.bits, true);
        // A non-fatal check: one wrong case is reported by its name and the remaining cases still
        // run.
        EXPECT_EQ(TrueQueries(*state), c.expectTrue) << c.name;
        Operator::CurOperator = EOperator::Mobile;
    }
}

TEST_F(StateMgrTest, SetChangesOnlyTheMaskAndHasAsksForAnyBitOfIt) {
    StateMgr* state = kit.SpawnCharacter({.name = "Hero"})->StateMgr();
    EXPECT_EQ(state->Bits(), 0);
    state->Set(S::InFire | S::InCover | S::InFullAction, true);
    state->Set(S::InCover | S::InCrouch, false);  // InCrouch was clear: stays clear
    // InFire and InFullAction remain, 1 + 32768 = 32769, because clearing InCover left them alone.
    // The literals also pin the numeric values of these two bits.
    EXPECT_EQ(state->Bits(), 1 | 32768);
    // InCover has been cleared, so InFullAction alone makes this true: one shared bit is enough.
    EXPECT_TRUE(state->Has(S::InCover | S::InFullAction));
    EXPECT_FALSE(state->Has(S::InCover | S::InCrouch));
    // An empty mask shares no bit with the state. A test for "all bits of the mask are set" would
    // answer true here, so this line tells the two meanings apart.
    EXPECT_FALSE(state->Has(S::None));
    state->ResetAll();
    EXPECT_EQ(state->Bits(), 0);
}

}  // namespace
