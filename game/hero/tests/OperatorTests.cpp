// The hero's command facade: which commands reach the hero's shooting front end, its
// movement and its gun manager, by the hero's state. The hero's managers are watched
// through their patch hooks and answer as each case sets them; nothing runs for real.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/hero/input/Operator.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;

// A gun whose clip kind the case chooses.
class FacadeGun : public Gun {
    ENGINE_COMPONENT(FacadeGun, Gun)
public:
    // The flag is read on each call, so a case can change the clip kind of the one gun the fixture
    // keeps, without making a new gun.
    bool IsHotClip() override { return hot; }
    bool hot = false;
};

// The hero's state as a case sets it.
struct HeroState {
    // The fields are worded so that false is the permissive answer, which lets an empty state
    // stand for a controllable hero. Set inverts the three "cannot" fields into the answers that
    // the hooks give.
    bool dying = false;
    bool autoPlay = false;
    bool cannotMove = false;
    bool changingGun = false;
    bool noGun = false;
    bool gunReloading = false;
    bool heatClip = false;
    bool cannotReload = false;
    bool cannotAim = false;
};

// What reached the hero, in order.
std::vector<std::string> calls;

// The slot name itself is logged, so the expected lists must spell the slots exactly as they were
// installed. Arguments are not logged here.
void Record(hp::Call& call) {
    calls.emplace_back(call.slot->name);
    call.SetVoidResult();
}
void RecordMove(hp::Call& call) {
    const Vector3& d = call.Arg<Vector3>(0);
    // The casts cut off fractions, so cases should use whole numbers: direction {1, 0, 2} with 3
    // gives "Character.DoMove(1,2,3)". The y component is left out of the text, so a wrong y would
    // go unnoticed here.
    calls.push_back("Character.DoMove(" + std::to_string(static_cast<int>(d.x)) + "," +
                    std::to_string(static_cast<int>(d.z)) + "," + std::to_string(static_cast<int>(call.Arg<float>(1))) +
                    ")");
    call.SetVoidResult();
}
void RecordSwitch(hp::Call& call) {
    // An empty std::function converts to false. The plain text "GunMgr.LogicSwitchGun(2)"
    // therefore also states that no callback was passed and that the last argument was false;
    // otherwise a suffix would appear and the comparison would fail.
    const bool callback = static_cast<bool>(call.Arg<std::function<void()>>(1));
    calls.push_back("GunMgr.LogicSwitchGun(" + std::to_string(static_cast<int>(call.Arg<EEquipSlot>(0))) +
                    (callback ? ",callback" : "") + (call.Arg<bool>(2) ? ",noTakeout" : "") + ")");
    call.SetVoidResult();
}
// Answers the bool the installer points at.
void Answer(hp::Call& call) {
    // The value is read through the pointer at the time of the call, so changing the fixture's
    // bool changes the next answer with no need to install the hook again.
    bool value = *static_cast<bool*>(call.slot->patchData);
    call.SetResult(value);
}

const char* const Recorded[] = {
    "CharacterShootMgr.StartShoot", "CharacterShootMgr.StopShoot", "CharacterShootMgr.StartAiming",
    "CharacterShootMgr.EndAiming",  "Character.StopMove",          "GunMgr.ManuaReload"};

class HeroCommandFacade : public CombatTest {
protected:
    // Hooks are installed once per test, not once per case. Each installation is checked, because
    // a hook that failed to install would leave its command unrecorded or its answer out of the
    // case's control.
    HeroCommandFacade() {
        hero = kit.SpawnCharacter({.name = "Hero"});
        gun = engine::GameObject::Create("Gun")->AddComponent<FacadeGun>();
        for (const char* name : Recorded) EXPECT_TRUE(hp::InstallPatch(name, Record));
        EXPECT_TRUE(hp::InstallPatch("Character.DoMove", RecordMove));
        EXPECT_TRUE(hp::InstallPatch("GunMgr.LogicSwitchGun", RecordSwitch));
        // These hooks keep addresses of fixture members, so the members must outlive the patches.
        // The destructor removes the patches in its body, which runs before the members go away.
        EXPECT_TRUE(hp::InstallPatch("Creature.InDie", Answer, &dying));
        EXPECT_TRUE(hp::InstallPatch("Character.CanMove", Answer, &canMove));
        EXPECT_TRUE(hp::InstallPatch("GunMgr.InChangingGun", Answer, &changingGun));
        EXPECT_TRUE(hp::InstallPatch("GunMgr.MasterGunInReload", Answer, &gunReloading));
        EXPECT_TRUE(hp::InstallPatch("StateMgr.CanReload", Answer, &canReload));
        EXPECT_TRUE(hp::InstallPatch("StateMgr.CanAim", Answer, &canAim));
    }
    ~HeroCommandFacade() override {
        hp::RemoveAllPatches();
        // These flags are static and would carry over into later tests, unlike the members of the
        // fixture.
        MissionAutoPlayMgr::AutoPlay = false;
        MissionAutoPlayMgr::LogicAutoPlay = false;
    }
    // Each field of the state is written on each call, including those left at their defaults, so
    // one case can't leak into the next although they share a hero and a gun.
    void Set(const HeroState& s) {
        dying = s.dying;
        canMove = !s.cannotMove;
        changingGun = s.changingGun;
        gunReloading = s.gunReloading;
        canReload = !s.cannotReload;
        canAim = !s.cannotAim;
        gun->hot = s.heatClip;
        hero->GunMgr()->MasterGun = s.noGun ? nullptr : static_cast<Gun*>(gun);
        MissionAutoPlayMgr::AutoPlay = s.autoPlay;
        // This flag is true in every case, with auto-play or without, so AutoPlay alone makes the
        // difference between the auto-play cases and the rest.
        MissionAutoPlayMgr::LogicAutoPlay = true;
        // Clearing comes last, so the log holds just what the command itself causes.
        calls.clear();
    }

    Character* hero = nullptr;
    FacadeGun* gun = nullptr;
    bool dying = false, canMove = true, changingGun = false, gunReloading = false, canReload = true, canAim = true;
};

// The hero is a parameter rather than captured, so the same commands can be run with a real hero
// and with null.
struct Command {
    const char* name;
    std::function<void(Character*)> run;
};

const Command StartShoot{"StartShoot", [](Character* c) { Operator::StartShoot(c); }};
const Command StopShootAndHoldingGun{"StopShootAndHoldingGun",
                                     [](Character* c) { Operator::StopShootAndHoldingGun(c); }};
const Command StopShoot{"StopShoot", [](Character* c) { Operator::StopShoot(c); }};
const Command StartMove{"StartMove", [](Character* c) { Operator::StartMove(c, {1, 0, 2}, 3); }};
// The empty braces give a zero direction while the second number stays 3, so the direction is what
// makes this command differ from StartMove.
const Command StartMoveZero{"StartMove zero", [](Character* c) { Operator::StartMove(c, {}, 3); }};
const Command StopMove{"StopMove", [](Character* c) { Operator::StopMove(c); }};
const Command SwitchGun{"SwitchGun", [](Character* c) { Operator::SwitchGun(c, EEquipSlot::Weapon2); }};
const Command Reload{"Reload", [](Character* c) { Operator::Reload(c); }};
const Command AimOn{"SetAiming on", [](Character* c) { Operator::SetAiming(c, true); }};
const Command AimOff{"SetAiming off", [](Character* c) { Operator::SetAiming(c, false); }};

// The expected list is compared whole and in order: a missing call, an extra one or a swapped pair
// fails the case. Lowering the gun, for example, must end aiming before it stops the shooting.
struct Case {
    const char* name;
    HeroState state;
    Command command;
    std::vector<std::string> expected;
};

using V = std::vector<std::string>;
const V None{};

// The rows copy the commands and None while this table is initialised. Those objects must stay
// above it in the same source file, since dynamic initialisation there follows the order of
// definition.
const Case Cases[] = {
    // A controllable hero.
    {"fire", {}, StartShoot, {"CharacterShootMgr.StartShoot"}},
    {"lower the gun", {}, StopShootAndHoldingGun, {"CharacterShootMgr.EndAiming", "CharacterShootMgr.StopShoot"}},
    {"release", {}, StopShoot, {"CharacterShootMgr.StopShoot"}},
    {"walk", {}, StartMove, {"Character.DoMove(1,2,3)"}},
    {"stop walking", {}, StopMove, {"Character.StopMove"}},
    {"switch with the take-out time", {}, SwitchGun, {"GunMgr.LogicSwitchGun(2)"}},
    {"reload", {}, Reload, {"GunMgr.ManuaReload"}},
    {"aim", {}, AimOn, {"CharacterShootMgr.StartAiming"}},
    {"end aiming", {}, AimOff, {"CharacterShootMgr.EndAiming"}},
    // A dying hero only lets go of the trigger.
    {"dying: fire", {.dying = true}, StartShoot, None},
    {"dying: lower the gun", {.dying = true}, StopShootAndHoldingGun, None},
    {"dying: release", {.dying = true}, StopShoot, {"CharacterShootMgr.StopShoot"}},
    {"dying: walk", {.dying = true}, StartMove, None},
    {"dying: stop walking", {.dying = true}, StopMove, None},
    {"dying: switch", {.dying = true}, SwitchGun, None},
    {"dying: reload", {.dying = true}, Reload, None},
    {"dying: aim", {.dying = true}, AimOn, None},
    {"dying: end aiming", {.dying = true}, AimOff, None},
    // Auto-play keeps the gun up; the trigger can still be released.
    {"auto-play: lower the gun", {.autoPlay = true}, StopShootAndHoldingGun, None},
    {"auto-play: release", {.autoPlay = true}, StopShoot, {"CharacterShootMgr.StopShoot"}},
    // A zero direction is no command at all (it does not stop a move either).
    {"zero direction", {}, StartMoveZero, None},
    {"cannot move", {.cannotMove = true}, StartMove, None},
    {"switch during a change", {.changingGun = true}, SwitchGun, None},
    {"reload while reloading", {.gunReloading = true}, Reload, None},
    {"reload a heat-clip gun", {.heatClip = true}, Reload, None},
    {"reload without a gun", {.noGun = true}, Reload, None},
    {"reload forbidden by the state", {.cannotReload = true}, Reload, None},
    {"aim forbidden by the state", {.cannotAim = true}, AimOn, None},
    {"end aiming while aiming is forbidden", {.cannotAim = true}, AimOff, {"CharacterShootMgr.EndAiming"}},
};

// All rows run on one hero, with Set called before each. A mismatch is reported with the name of
// its row and does not stop the rows after it.
TEST_F(HeroCommandFacade, CommandsReachTheHeroOnlyWhenTheirPreconditionsHold) {
    ASSERT_TRUE(hero);
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Set(c.state);
        c.command.run(hero);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(HeroCommandFacade, WithoutAHeroEveryCommandDoesNothing) {
    ASSERT_TRUE(hero);
    // The permissive state rules out the other preconditions, so the null hero is the one reason
    // left for the commands to do nothing.
    Set({});
    EXPECT_FALSE(Operator::CanControlCharacter(nullptr));
    // The zero-direction move is left out, because it sends nothing even with a controllable hero
    // and would prove nothing about null. The log is checked once after the loop, so it must stay
    // empty across all nine commands.
    for (const Command& c :
         {StartShoot, StopShootAndHoldingGun, StopShoot, StartMove, StopMove, SwitchGun, Reload, AimOn, AimOff})
        c.run(nullptr);
    EXPECT_EQ(calls, None);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(FacadeGun) {}
