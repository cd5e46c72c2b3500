/*
 * Tests Lua scripts that patch C++ methods, with the classes in luatest as targets. Scripts
 * install functions with cs.hotfix; the C++ side then calls the hooked methods and checks results,
 * fields and log. Inside a patch, self gives access to the object's registered fields and methods,
 * and cs.body runs a method's own body. Every fixture object has its own Lua environment and log
 * capture, while the slots and Weapon::maxAmmo are shared by the whole program, so a test must not
 * leave them changed.
 */
#include <gtest/gtest.h>

#include <lua.h>

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/LuaEnv.h"
#include "engine/script/LuaMarshal.h"
#include "engine/script/tests/InlineHooks.h"

// Classes with external linkage, as game classes have: a method nothing in C++
// calls is still emitted, and so is its slot.
namespace luatest {

using Trace = std::vector<std::string>;

// The values run from 0 to 2 without a gap; NextMode's arithmetic and the script's test of mode
// against 0 depend on it.
enum class FireMode : int32_t { Single, Burst, Auto };
ENGINE_ENUM(FireMode, Single, Burst, Auto)

class Turret : public engine::Component {
    ENGINE_COMPONENT(Turret, engine::Component)
public:
    int32_t level = 1;
};

struct Shot {
    ENGINE_RECORD(Shot)
public:
    int32_t damage = 0;
    bool crit = false;
};

class Weapon {
    ENGINE_ROOT_TYPE(Weapon)
public:
    virtual ~Weapon() = default;
    int32_t ammo = 30;
    // With this factor the own body turns Damage(10) into 15, the figure the tests take as proof
    // that no patch result was used.
    float damageFactor = 1.5f;
    std::string label = "rifle";
    std::vector<int32_t> clips{10, 20};
    FireMode mode = FireMode::Single;
    // Lua gets this as a handle that notices when the turret is destroyed, unlike the proxy of a
    // plain object such as Weapon.
    engine::Ref<Turret> mount;
    std::map<std::string, int32_t> stock{{"ap", 3}};

    virtual int32_t Damage(int32_t base);
    std::string Describe(const std::string& prefix) const;
    void Fire(int32_t shots);
    int32_t Sum(const std::vector<int32_t>& values);
    FireMode NextMode(FireMode m);
    engine::Vector3 Aim(engine::Vector3 dir);
    int32_t Apply(const std::function<int32_t(int32_t)>& f, int32_t v);
    std::function<int32_t(int32_t)> Adder(int32_t k);
    int16_t Small(int16_t v);
    Weapon* Self();  // called from Lua only
    Shot MakeShot(int32_t damage);
    const std::string& Label() const;
    engine::Routine Reload(int32_t rounds, Trace* trace);
    static int32_t Clamp(int32_t v);
    // Shared by all tests, so one that writes to it has to put 99 back.
    static int32_t maxAmmo;
};
int32_t Weapon::maxAmmo = 99;

// Does not override Damage: the base's patch covers it.
class Shotgun : public Weapon {
    ENGINE_TYPE(Shotgun, Weapon)
};

// Overrides Damage with a hook of its own, so a patch on Weapon's Damage does not touch a Pistol,
// while one on Fire, which it inherits, does.
class Pistol : public Weapon {
    ENGINE_TYPE(Pistol, Weapon)
public:
    int32_t Damage(int32_t base) override;
};

int32_t Weapon::Damage(int32_t base) {
    HOTFIX(Weapon, Damage, base);
    // The product is cut toward zero: a base of 7 gives 10.5 and returns 10.
    return static_cast<int32_t>(static_cast<float>(base) * damageFactor);
}

std::string Weapon::Describe(const std::string& prefix) const {
    HOTFIX(Weapon, Describe, prefix);
    return prefix + label;
}

void Weapon::Fire(int32_t shots) {
    HOTFIX(Weapon, Fire, shots);
    ammo -= shots;
}

int32_t Weapon::Sum(const std::vector<int32_t>& values) {
    HOTFIX(Weapon, Sum, values);
    int32_t s = 0;
    for (int32_t v : values) s += v;
    return s;
}

FireMode Weapon::NextMode(FireMode m) {
    HOTFIX(Weapon, NextMode, m);
    // Wraps around at the end: Auto is 2, and (2 + 1) % 3 gives 0, Single.
    return static_cast<FireMode>((static_cast<int32_t>(m) + 1) % 3);
}

engine::Vector3 Weapon::Aim(engine::Vector3 dir) {
    HOTFIX(Weapon, Aim, dir);
    return dir * 2.0f;
}

int32_t Weapon::Apply(const std::function<int32_t(int32_t)>& f, int32_t v) {
    HOTFIX(Weapon, Apply, f, v);
    return f(v);
}

std::function<int32_t(int32_t)> Weapon::Adder(int32_t k) {
    HOTFIX(Weapon, Adder, k);
    // Captures k by value, so the function can still be called after Adder has returned.
    return [k](int32_t v) { return v + k; };
}

int16_t Weapon::Small(int16_t v) {
    HOTFIX(Weapon, Small, v);
    return v;
}

Weapon* Weapon::Self() {
    HOTFIX(Weapon, Self);
    return this;
}

// Returns a reference, so a patch that builds a new text needs storage for it that lasts beyond
// the call.
const std::string& Weapon::Label() const {
    HOTFIX(Weapon, Label);
    return label;
}

Shot Weapon::MakeShot(int32_t damage) {
    HOTFIX(Weapon, MakeShot, damage);
    return Shot{damage, false};
}

// The trace pointer passes through a Lua patch untouched: the script only hands it back to
// cs.body.
engine::Routine Weapon::Reload(int32_t rounds, Trace* trace) {
    HOTFIX_ROUTINE(Weapon, Reload, rounds, trace);
    for (int32_t i = 0; i < rounds; ++i) {
        trace->push_back("round " + std::to_string(i));
        co_await engine::NextFrame();
    }
    trace->push_back("reloaded");
}

int32_t Weapon::Clamp(int32_t v) {
    HOTFIX_STATIC(Weapon, Clamp, v);
    return v > maxAmmo ? maxAmmo : v;
}

int32_t Pistol::Damage(int32_t base) {
    HOTFIX(Pistol, Damage, base);
    return base + 1;
}

ENGINE_REGISTER_COMPONENT(Turret) { r.Field("level", &Turret::level); }
// The names given here are the ones scripts use. Only fields are listed; scripts reach the hooked
// methods without an entry here.
ENGINE_REGISTER(Weapon) {
    r.Field("ammo", &Weapon::ammo);
    r.Field("damageFactor", &Weapon::damageFactor);
    r.Field("label", &Weapon::label);
    r.Field("clips", &Weapon::clips);
    r.Field("mode", &Weapon::mode);
    r.Field("mount", &Weapon::mount);
    r.Field("stock", &Weapon::stock);
    r.Static("maxAmmo", &Weapon::maxAmmo);
}
ENGINE_REGISTER(Shot) {
    r.Field("damage", &Shot::damage);
    r.Field("crit", &Shot::crit);
}
// Has no fields of its own to add, yet a Weapon patch that reads self.ammo works on a Shotgun too,
// through the base type.
ENGINE_REGISTER(Shotgun) {}
ENGINE_REGISTER(Pistol) {}

}  // namespace luatest

namespace {

using namespace luatest;

// Base for tests that need a Lua environment but no patch slots, so they also run in a build with
// the hooks off.
struct LuaEnvTest : ::testing::Test {
    void TearDown() override {
        // Prints the captured messages only for a failed test, where an error logged by a patch is
        // often the real cause.
        if (HasFailure())
            for (const engine::LogMessage& m : log.Messages()) std::cerr << "log: " << m.text << "\n";
    }
    // Runs a script that must succeed.
    void Run(std::string_view text) {
        std::optional<std::string> error = env.Run(text);
        // An ASSERT here leaves only this helper. The test is marked as failed but goes on with
        // its next line.
        ASSERT_FALSE(error.has_value()) << *error;
    }
    engine::LogCapture log;
    // Declared after log and therefore destroyed before it, so the capture is still there while
    // the environment closes.
    engine::LuaEnv env;
};

struct LuaBridge : LuaEnvTest {
    void SetUp() override {
        if (!ENGINE_HOTFIX) GTEST_SKIP() << "built with HOTFIX=OFF";
    }
};

TEST_F(LuaBridge, APatchReplacesTheResultForTheClassAndSubclassesThatDoNotOverride) {
    Weapon rifle;
    Shotgun shotgun;
    Pistol pistol;
    Run("cs.hotfix('Weapon', 'Damage', function(self, base) return base * 3 + self.ammo end)");
    EXPECT_EQ(env.PatchCount(), 1u);
    // 10 * 3 + 30 = 60, with 30 read from the object's ammo. The Shotgun inherits both the method
    // and the field, so its result is the same.
    EXPECT_EQ(rifle.Damage(10), 60);
    EXPECT_EQ(shotgun.Damage(10), 60);
    EXPECT_EQ(pistol.Damage(10), 11) << "an override has its own slot";

    Run("cs.hotfix('Weapon', 'Damage', nil)");
    EXPECT_EQ(env.PatchCount(), 0u);
    EXPECT_EQ(rifle.Damage(10), 15);
    EXPECT_EQ(shotgun.Damage(10), 15);
}

TEST_F(LuaBridge, APatchRunsTheOwnBodyBeforeAndAfterItsWorkAndPassesItsResultBack) {
    Weapon w;
    Run(R"(
        cs.hotfix('Weapon', 'Damage', function(self, base)
            self.ammo = self.ammo - 1                       -- before
            local r = cs.body('Weapon.Damage', self, base + 2)
            self.label = 'hit ' .. r                        -- after
            return r
        end))");
    // The body gets 8 + 2 = 10 and returns 15. The integer reaches Lua as an integer, which is why
    // the label reads "hit 15" and not "hit 15.0".
    EXPECT_EQ(w.Damage(8), 15);
    EXPECT_EQ(w.ammo, 29);
    EXPECT_EQ(w.label, "hit 15");
    EXPECT_EQ(w.Damage(8), 15) << "the body's bypass is one-shot: the patch runs again";
    EXPECT_EQ(w.ammo, 28);
}

TEST_F(LuaBridge, HotfixAfterAndBeforeWrapTheBodyAndReturnItsResult) {
    Weapon w;
    // Called here before the script uses cs.hotfix_after and cs.hotfix_before; the other tests get
    // by with cs.hotfix and cs.body and do not run the builtins.
    ASSERT_FALSE(env.RunBuiltins().has_value());
    Run(R"(
        calls = {}
        cs.hotfix_after('Weapon', 'Describe', function(self, prefix) calls[#calls + 1] = 'after ' .. prefix end)
        cs.hotfix_before('Weapon', 'Fire', function(self, shots) calls[#calls + 1] = 'before ' .. self.ammo end))");
    EXPECT_EQ(w.Describe("my "), "my rifle");
    w.Fire(5);
    EXPECT_EQ(w.ammo, 25) << "the body ran";
    // The entry "before 30" shows the order: the function saw ammo before the body took 5 away.
    Run("assert(table.concat(calls, ',') == 'after my ,before 30', table.concat(calls, ','))");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "insert code"));
}

TEST_F(LuaBridge, APatchMayRemoveAndReinstallItselfDuringItsCall) {
    Weapon w;
    Run(R"(
        local function patch(self, base)
            cs.hotfix('Weapon', 'Damage', nil)
            local r = self:Damage(base)      -- unpatched now
            cs.hotfix('Weapon', 'Damage', patch)
            return r + 1
        end
        cs.hotfix('Weapon', 'Damage', patch)
        cs.hotfix('Weapon', 'Fire', function(self) cs.hotfix('Weapon', 'Fire', nil) end))");
    // The patch removes itself while it is running, so its function has to stay alive until it
    // returns. The inner call is unpatched and gives 15, and 1 is added; the same 16 on the next
    // call shows that the patch was put back.
    EXPECT_EQ(w.Damage(10), 16);
    EXPECT_EQ(w.Damage(10), 16);
    // The first call only removes the patch and skips the body, so ammo stays 30; the second runs
    // the body and leaves 29.
    w.Fire(1);
    w.Fire(1);
    EXPECT_EQ(w.ammo, 29) << "removed by its first call";
    // Fire's patch is gone, and Damage's, reinstalled by its last call, is the one that counts.
    EXPECT_EQ(env.PatchCount(), 1u);
}

TEST_F(LuaBridge, TheBaseCallProxyReachesTheOverriddenBaseBody) {
    Pistol p;
    p.damageFactor = 2.0f;
    Run(R"(
        cs.hotfix('Pistol', 'Damage', function(self, base)
            return cs.body('Weapon.Damage', self, base) + cs.body('Pistol.Damage', self, base)
        end))");
    // cs.body picks the body by the class in its name, not by the object's own type: Weapon's
    // gives 10 * 2 = 20 and Pistol's 10 + 1 = 11.
    EXPECT_EQ(p.Damage(10), 20 + 11);
    // Called from Lua by name, a method dispatches on the object's own class.
    Run(R"(
        cs.hotfix('Weapon', 'Fire', function(self, shots) result = self:Damage(1) end))");
    // self:Damage(1) on a Pistol goes to Pistol's patched method, which adds 1 * 2 from the Weapon
    // body and 1 + 1 from its own.
    p.Fire(1);
    Run("assert(result == 2 + 2, tostring(result))");
}

TEST_F(LuaBridge, APatchThatRaisesAnErrorIsLoggedAndTheOwnBodyRuns) {
    Weapon w;
    Run("cs.hotfix('Weapon', 'Damage', function(self, base) error('boom') end)");
    // An error in the patch counts as no answer at all, so the caller gets the body's 15 and not a
    // default value.
    EXPECT_EQ(w.Damage(10), 15);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Weapon.Damage"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "boom"));

    // A void method, and a patch that fails after calling the body: the body runs
    // once more, as if unpatched.
    Run("cs.hotfix('Weapon', 'Fire', function(self, n) cs.body('Weapon.Fire', self, n); local x = nil; x.y = 1 end)");
    w.Fire(1);
    // The patch's cs.body takes one round and the fallback another, 30 to 28. A patch that fails
    // late therefore has its body's effects twice.
    EXPECT_EQ(w.ammo, 28);

    // A patch that calls its own method through the patch again: the innermost call
    // fails on the depth limit and falls back; nothing crashes.
    Run("cs.hotfix('Weapon', 'Damage', function(self, base) return self:Damage(base) end)");
    // Drops the errors of the earlier cases, so that the count below covers the recursion alone.
    log.Clear();
    // The innermost call falls back to the body's 15, and each outer patch passes that value on
    // unchanged.
    EXPECT_EQ(w.Damage(10), 15);
    EXPECT_GE(log.Count(engine::LogType::Error), 1u);
}

TEST_F(LuaBridge, AnInlineMethodInAHeaderHasOneSlotForEveryUnit) {
    InlineGauge g;
    EXPECT_EQ(g.Read(1), 2);
    EXPECT_EQ(ReadElsewhere(g, 1), 2);
    ASSERT_EQ(hp::FindSlots("InlineGauge.Read").size(), 1u);
    Run("cs.hotfix('InlineGauge', 'Read', function(self, add) return add * 100 end)");
    EXPECT_EQ(g.Read(2), 200);
    // The call made in the other unit gives 3 * 100, so its copy of Read looks at the same slot
    // that the script patched.
    EXPECT_EQ(ReadElsewhere(g, 3), 300);
}

TEST_F(LuaBridge, AResultOfTheWrongTypeGivesTheDefaultAndOneWarning) {
    Weapon w;
    Run("cs.hotfix('Weapon', 'Damage', function(self, base) return 'many' end)");
    // Unlike a raised error, a result that cannot be converted does not bring the body back: the
    // caller gets 0 and not 15. Calling again repeats the 0 but not the warning.
    EXPECT_EQ(w.Damage(10), 0);
    EXPECT_EQ(w.Damage(10), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Weapon.Damage"));

    Run("cs.hotfix('Weapon', 'Describe', function(self, prefix) end)");  // missing
    // A missing result is treated in the same way: an empty text, where the body would have given
    // "xrifle".
    EXPECT_EQ(w.Describe("x"), "");
}

TEST_F(LuaBridge, IntegersThatDoNotFitWrapWithAWarning) {
    Weapon w;
    Run("cs.hotfix('Weapon', 'Damage', function(self, base) return 0x100000005 end)");
    // 0x100000005 is 2^32 + 5, and its low 32 bits are 5.
    EXPECT_EQ(w.Damage(1), 5);
    Run("cs.hotfix('Weapon', 'Small', function(self, v) return v + 40000 end)");
    // 40000 + 1 exceeds the 16-bit maximum of 32767 and wraps to 40001 - 65536 = -25535.
    EXPECT_EQ(w.Small(1), static_cast<int16_t>(40001));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "does not fit a 32-bit"));
}

TEST_F(LuaBridge, ARoutineMethodIsPatched) {
    engine::Engine e;
    Weapon w;
    Trace trace;
    Run(R"(
        cs.hotfix('Weapon', 'Reload', function(self, rounds, trace)
            self.ammo = 0
            return cs.body('Weapon.Reload', self, rounds + 1, trace)
        end))");
    // The patch function runs during the call to Reload and returns the body's routine, here with
    // 1 + 1 = 2 rounds, which the engine then steps.
    engine::Routines::StartOnWorld(w.Reload(1, &trace));
    e.Step(4);
    EXPECT_EQ(trace, (Trace{"round 0", "round 1", "reloaded"}));
    EXPECT_EQ(w.ammo, 0);

    // A patch that does its work at once and returns nothing ends the routine.
    Run("cs.hotfix('Weapon', 'Reload', function(self) self.ammo = 30 end)");
    trace.clear();
    engine::Routines::StartOnWorld(w.Reload(2, &trace));
    e.Step(2);
    // The body never started: the patch had finished its work when the call returned, and neither
    // of the two rounds was run.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(w.ammo, 30);
    // For a routine, returning nothing is a valid answer, whereas a method with a plain value
    // result gets a warning for it.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);

    Run("cs.hotfix('Weapon', 'Reload', nil)");
    engine::Routines::StartOnWorld(w.Reload(1, &trace));
    e.Step(2);
    EXPECT_EQ(trace, (Trace{"round 0", "reloaded"}));
}

TEST_F(LuaBridge, ValuesConvertBothWays) {
    Weapon w;
    Run(R"(
        cs.hotfix('Weapon', 'Sum', function(self, values)
            assert(type(values) == 'table' and #values == 3)
            return cs.body('Weapon.Sum', self, { values[1], values[2], values[3], 100 })
        end)
        cs.hotfix('Weapon', 'NextMode', function(self, m)
            assert(m == cs.FireMode.Burst and cs.FireMode[m] == 'Burst')
            return 'Single'                      -- enums by name or number
        end)
        cs.hotfix('Weapon', 'Aim', function(self, dir)
            local v = cs.body('Weapon.Aim', self, dir)
            assert(cs.typeof(v) == 'Vector3' and v.x == 2)
            v.y = v.y + 1
            return v
        end)
        cs.hotfix('Weapon', 'MakeShot', function(self, damage)
            local shot = cs.body('Weapon.MakeShot', self, damage)   -- a record by value: a table
            assert(type(shot) == 'table' and shot.damage == damage and shot.crit == false)
            return { damage = shot.damage * 2, crit = true }
        end)
        cs.hotfix('Weapon', 'Label', function(self)
            return cs.body('Weapon.Label', self) .. '+'  -- a reference result: the text is kept alive
        end)
        cs.hotfix('Weapon', 'Apply', function(self, f, v)
            return f(v) + cs.body('Weapon.Apply', self, function(x) return x * 10 end, v)
        end))");
    // The patch passes a new table to the body with 100 added at the end: 1 + 2 + 3 + 100 = 106.
    EXPECT_EQ(w.Sum({1, 2, 3}), 106);
    // The body would have answered Auto; the text 'Single' returned by the script is turned into
    // the enum value.
    EXPECT_EQ(w.NextMode(FireMode::Burst), FireMode::Single);
    engine::Vector3 aim = w.Aim(engine::Vector3(1, 2, 3));
    EXPECT_EQ(aim.x, 2.0f);
    // The body doubles 2 to 4 and the script adds 1 to its vector before returning it; x and z are
    // only doubled.
    EXPECT_EQ(aim.y, 5.0f);
    EXPECT_EQ(aim.z, 6.0f);
    // The C++ function called from Lua gives 4 + 1 = 5, and the body calling the Lua function
    // gives 4 * 10 = 40.
    EXPECT_EQ(w.Apply([](int32_t v) { return v + 1; }, 4), 5 + 40);
    EXPECT_EQ(w.Label(), "rifle+");
    // Every call builds "rifle+" anew in Lua, yet equal texts must come back at the same address,
    // so that repeated calls do not add a copy each time.
    EXPECT_EQ(&w.Label(), &w.Label()) << "one kept copy per text";
    Shot shot = w.MakeShot(5);
    EXPECT_EQ(shot.damage, 10);
    EXPECT_TRUE(shot.crit);

    // A std::function made by C++ is callable from Lua, and one made by Lua from C++.
    Run(R"(
        cs.hotfix('Weapon', 'Adder', function(self, k)
            local add = cs.body('Weapon.Adder', self, k)
            return function(v) return add(v) * 2 end
        end))");
    std::function<int32_t(int32_t)> f = w.Adder(3);
    // The function is called after the patch has returned, so both the Lua function and the C++
    // one it wraps must still be alive: (1 + 3) * 2 = 8.
    EXPECT_EQ(f(1), 8);
}

TEST_F(LuaBridge, FieldsReadAndWriteByNameThroughScopedProxies) {
    Weapon w;
    Run(R"(
        cs.hotfix('Weapon', 'Fire', function(self, shots)
            assert(self.label == 'rifle' and self.damageFactor == 1.5 and self.clips[2] == 20)
            assert(self.mode == 0 and cs.typeof(self) == 'Weapon' and not cs.isnull(self))
            assert(self.stock.ap == 3)
            self.stock = { ap = 1, he = 2 }
            self.clips = { 1, 2, 3 }
            self.mode = 'Auto'
            kept = self
        end))");
    w.Fire(1);
    // The writes come after the asserts in the script, so seeing them here also proves that the
    // reads gave the expected values.
    EXPECT_EQ(w.clips, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(w.stock, (std::map<std::string, int32_t>{{"ap", 1}, {"he", 2}}));
    EXPECT_EQ(w.mode, FireMode::Auto);
    // The proxy expired with the call that made it.
    Run("assert(cs.isnull(kept))");
    // Reading a field through an expired proxy raises an error, since nothing tells whether the
    // plain object still exists. A handle to a destroyed object reads as nil instead.
    std::optional<std::string> error = env.Run("return kept.ammo");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("after its call returned"), std::string::npos) << *error;
    // A write fails for the expired proxy too, before the unknown field name could matter.
    error = env.Run("kept.nothing = 1");
    ASSERT_TRUE(error.has_value());

    // Unknown fields and wrong types are errors, not crashes.
    Run(R"(
        cs.hotfix('Weapon', 'Fire', function(self)
            assert(not pcall(function() self.ammo = 'x' end))
            assert(not pcall(function() self.nothing = 1 end))
            assert(self.nothing == nil)
        end))");
    w.Fire(1);
    // A failed assert in the patch would have made the own body run and left 29, so 30 shows that
    // all three held.
    EXPECT_EQ(w.ammo, 30);
}

TEST_F(LuaBridge, HandlesReadNilOnceTheirObjectIsDestroyed) {
    engine::Engine e;
    engine::GameObject* go = engine::GameObject::Create("Mount");
    Weapon w;
    w.mount = go->AddComponent<Turret>();
    Run(R"(
        cs.hotfix('Weapon', 'Fire', function(self) mount = self.mount end))");
    // The script stores the handle in a global, and it stays usable after the call because it
    // follows the object's lifetime, not the call's.
    w.Fire(0);
    Run("assert(mount.level == 1 and not cs.isnull(mount) and cs.typeof(mount) == 'Turret'); mount.level = 4");
    EXPECT_EQ(w.mount->level, 4);
    // Destroys the object at once, and its turret with it, while Lua still holds the handle.
    engine::Object::DestroyNow(go);
    Run("assert(cs.isnull(mount) and mount.level == nil)");
    // Reads of a dead handle quietly give nil, but a write is refused with an error, so a lost
    // change does not pass unnoticed.
    EXPECT_TRUE(env.Run("mount.level = 2").has_value());
}

TEST_F(LuaBridge, ClassTablesGiveStaticMethodsAndFields) {
    Run(R"(
        assert(cs.Weapon.maxAmmo == 99)
        assert(cs.Weapon.Clamp(200) == 99)
        cs.Weapon.maxAmmo = 50
        cs.hotfix('Weapon', 'Clamp', function(self, v)
            assert(self == nil)
            return cs.body('Weapon.Clamp', nil, v) - 1
        end)
        assert(cs.Weapon.Clamp(200) == 49, 'a call from Lua goes through the patch too')
        assert(cs.Nothing == nil)
        assert(not pcall(cs.hotfix, 'Weapon', 'Missing', function() end))
        assert(not pcall(cs.body, 'Weapon.Damage', 'not an object', 1)))");
    // The script's assignment reached the C++ static itself, not a copy held in the class table.
    EXPECT_EQ(Weapon::maxAmmo, 50);
    // The body now limits 200 to 50 and the patch takes 1 off, for a caller in C++ just as for one
    // in Lua.
    EXPECT_EQ(Weapon::Clamp(200), 49);
    // Restores the shared static, which the first assert of this script expects to be 99 should
    // the test run again in the same process.
    Weapon::maxAmmo = 99;
}

TEST_F(LuaBridge, PointerResultsBecomeProxiesAndMethodsAreCalledByName) {
    Weapon w;
    Pistol p;
    Run(R"(
        cs.hotfix('Weapon', 'Fire', function(self, shots)
            local me = self:Self()
            assert(me == self)
            me.ammo = me:Damage(shots)
        end))");
    w.Fire(4);
    // Damage(4) is 4 * 1.5 = 6. The pointer returned by Self gives a proxy that compares equal to
    // self, and the write through it lands in the same object.
    EXPECT_EQ(w.ammo, 6);
    p.Fire(4);
    EXPECT_EQ(p.ammo, 5) << "the pistol's own Damage";
}

TEST_F(LuaBridge, BadCallsFromScriptsAreErrorsNotCrashes) {
    Weapon w;
    Run(R"(
        cs.hotfix('Weapon', 'Fire', function(self)
            local bad = {
                function() cs.body() end,
                function() cs.body('Weapon.Damage') end,                  -- no self
                function() cs.body('Weapon.Damage', self, 'ten') end,     -- wrong argument
                function() cs.body('Weapon.Damage', self, 1.5) end,       -- not an integer
                function() cs.body('Pistol.Damage', self, 1) end,         -- not a Pistol
                function() cs.body('Weapon.Aim', self, 'up') end,
                function() cs.body('Weapon.Sum', self, { 'a' }) end,
                function() cs.hotfix(1, 2, 3) end,
                function() cs.hotfix('Weapon', 'Damage', 'not a function') end,
                function() local f = self.Damage; f(5) end,             -- no object
                function() return self:Damage() + 1 end,
                function() cs.Weapon.Clamp('x') end,
                function() cs.Weapon.nothing = 1 end,
                function() self.mount = self end,                       -- not a Turret
                function() return self.clips + 1 end,
            }
            for i, f in ipairs(bad) do
                local ok, err = pcall(f)
                assert(not ok, 'case ' .. i .. ' did not fail')
                assert(type(err) == 'string', 'case ' .. i)
            end
            done = true
        end))");
    // Each bad call is caught by pcall inside the patch, which also checks that the error is a
    // text. The loop stops at the first case that does not fail.
    w.Fire(1);
    // done is set only after the whole list; a failed assert in the loop would leave it nil.
    Run("assert(done)");
    // Errors caught in the script stay there. One that escaped the patch would have been logged
    // and would count here.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(LuaBridge, DestroyingTheEnvironmentRemovesItsPatches) {
    Weapon w;
    {
        // A second environment beside the fixture's: both work on the same slots, but each has its
        // own Lua state.
        engine::LuaEnv other;
        ASSERT_FALSE(other.Run("cs.hotfix('Weapon', 'Damage', function() return 1 end)").has_value());
        EXPECT_EQ(w.Damage(10), 1);
    }
    // The slot has to be emptied when the environment ends, or this call would enter a Lua state
    // that is already closed.
    EXPECT_EQ(w.Damage(10), 15);
    for (hp::Slot* s : hp::FindSlots("Weapon.Damage")) EXPECT_EQ(s->patch, nullptr);
}

// Needs no patch slot and therefore uses the plain fixture. A binary chunk has to be refused even
// when the script asks for mode 'b', since Lua does not verify precompiled code before running it.
TEST_F(LuaEnvTest, DownloadedCodeGetsARestrictedLibrary) {
    Run(R"(
        assert(io == nil and package == nil and debug == nil and require == nil)
        assert(dofile == nil and loadfile == nil and string.dump == nil)
        assert(os.execute == nil and os.remove == nil and os.getenv == nil and os.exit == nil)
        assert(type(os.time()) == 'number' and type(os.clock()) == 'number' and type(os.date('%Y')) == 'string')
        assert(load('return 1 + 1')() == 2)
        assert(load('return x', 'c', 't', { x = 7 })() == 7)
        local f, err = load('\27Lua', 'bin', 'b')
        assert(f == nil and err:find('binary'), err)
        assert(math.floor(2.5) == 2 and utf8.char(20013) == '中' and string.format('%d', 3) == '3')
        local t = { 3, 1, 2 }
        table.sort(t)
        assert(t[1] == 1)
        print('printed', 1, nil)
    )");
    // print writes to the log in Lua's usual form, with tabs between the arguments and nil written
    // out.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "printed\t1\tnil"));
}

TEST_F(LuaBridge, MetatablesOfBridgeValuesAreHidden) {
    Weapon w;
    Run(R"(
        cs.hotfix('Weapon', 'Aim', function(self, dir)
            assert(getmetatable(self) == false and getmetatable(dir) == false)
            assert(not pcall(setmetatable, self, {}))
            return dir
        end))");
    w.Aim(engine::Vector3(1, 1, 1));
    // A failed assert inside the patch would be logged as an error while the call still returned,
    // so the count is what proves the checks.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(LuaEnvTest, TypedHelpersPushAndReadValues) {
    lua_State* L = env.State();
    engine::LuaPush(L, int32_t{42});
    engine::LuaPush(L, std::string("text"));
    engine::LuaPush(L, std::vector<int32_t>{1, 2});
    // The indexes count down from the top of the stack, where -1 is the value pushed last. Reading
    // leaves the values in place, so the indexes stay valid from line to line.
    EXPECT_EQ(engine::LuaTo<int32_t>(L, -3), 42);
    EXPECT_EQ(engine::LuaTo<std::string>(L, -2), "text");
    EXPECT_EQ(engine::LuaTo<std::vector<int32_t>>(L, -1), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(engine::LuaTo<int32_t>(L, -2), std::nullopt) << "a text is no integer";
    // Empties the stack of the three pushed values, which the reads did not remove.
    lua_settop(L, 0);
}

TEST_F(LuaEnvTest, RunReportsTheErrorTextWithTheChunkName) {
    // An incomplete statement fails while the text is being compiled, so nothing of it runs.
    std::optional<std::string> error = env.Run("local x = ", "chunk");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("[string \"chunk\"]:1:"), std::string::npos) << *error;
    error = env.Run("error('stop here')", "patch");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("[string \"patch\"]:1: stop here"), std::string::npos) << *error;
    // An error raised at run time carries the call stack after its message.
    EXPECT_NE(error->find("stack traceback"), std::string::npos) << *error;
    EXPECT_FALSE(env.Run("x = 1").has_value()) << "the environment keeps working";
}

}  // namespace
