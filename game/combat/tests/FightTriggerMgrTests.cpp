// The dispatcher: one case per combining rule (each also with neutral triggers mixed in,
// which must change nothing), the affix-first undying walk, the damage-type gate, lists
// changed during index walks and during enumerating walks, and a monster's buffs.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/BuffProbe.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/combat/triggers/FightTriggerMgr.h"

namespace fight_trigger_tests {

// Drives FightTriggerMgr with hand-made triggers and checks both the combined answer and who was
// asked, in which order. Triggers sit in the lists of sources, and the dispatcher walks the
// sources in the order given, apart from the undying hook. Scripted and Changer append their names
// to this shared log when asked, so a test clears it before reading a new walk. The table of rules
// covers combining; later tests change lists in the middle of a walk and then use real buff
// managers as sources.
std::vector<std::string> g_asked;

// A source that is a plain list of triggers.
class ListSource : public IFightTriggerMgr {
public:
    // Returned by reference: a hook that edits the list edits the very one the dispatcher is
    // walking, which the tests on changed lists depend on.
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return list; }
    engine::CheckedList<IFightTrigger*> list;
};

// An equipment-affix source with a plain list: the dispatcher knows the affix manager by
// its class name, or that of a base.
class AffixSource : public ListSource, public ::BattleWordMgr {
    ENGINE_TYPE(AffixSource, ::BattleWordMgr)
public:
    // This one override serves both bases, so the same list comes out whether the call arrives
    // through ListSource or through BattleWordMgr.
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return list; }
};
ENGINE_REGISTER(AffixSource) {}

// Answers one value (as each hook's type) to the hooks the cases use, and logs its name
// each time it is asked.
class Scripted : public FightTriggerBase {
public:
    Scripted(std::string name, double value) : name(std::move(name)), value(value) {}

    float OnCalcAtkFactor() override { return Ask<float>(); }
    double OnCalcReduceDmgPercent(DamageParam*) override { return Ask<double>(); }
    int32_t OnGetSlashSkillAddCount() override { return Ask<int32_t>(); }
    int64_t OnCheckAddDamage(int64_t, DamageParam*, Creature*) override { return Ask<int64_t>(); }
    float OnGetBuffDurationFactor(Creature*, BuffDeploy*) override { return Ask<float>(); }
    int32_t OnGetWordCirtItemId() override { return Ask<int32_t>(); }
    float OnCheckAddMissionNormalItem() override { return Ask<float>(); }
    int32_t OnCheckChangeBullet(Gun*, int32_t) override { return Ask<int32_t>(); }
    bool CheckIsInfinityClip(Gun*) override { return Ask<double>() != 0; }
    bool OnCheckUnDead() override { return Ask<double>() != 0; }
    // Writes the value and ten times it; true from 1 up.
    bool OnCheckReloadThorwGun(float& outDamageFactor, float& radius) override {
        outDamageFactor = Ask<float>();
        // Taken from the value directly, as a second Ask would log the name twice. With 0.5 the
        // outputs are 0.5 and 5 and the answer is false; with 1 they are 1 and 10 and the answer
        // is true.
        radius = static_cast<float>(value * 10);
        return value >= 1;
    }
    // 0 answers an empty text, n the text "Tn".
    std::string OnCheckChangeMuzzle(Gun*) override {
        const int n = Ask<int>();
        return n == 0 ? std::string() : "T" + std::to_string(n);
    }
    void OnShieldBreak() override { Ask<int>(); }
    void OnSkillWhaleBreak() override { Ask<int>(); }

    std::string name;
    double value;

private:
    template <class T>
    T Ask() {
        // Logged before answering, so g_asked holds the order of the walk, including triggers
        // whose answer was then ignored.
        g_asked.push_back(name);
        return static_cast<T>(value);
    }
};

// Does not log itself, so the expected list of names is the same with and without neutral
// triggers.
class Neutral : public FightTriggerBase {};

// Seventeen significant digits are enough to tell any two doubles apart, so comparing the texts is
// an exact comparison. 0.1 + 0.2 gives 0.30000000000000004, not 0.3.
std::string Text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// ---- One case per combining rule ----

struct SourceSpec {
    // Makes Build create an AffixSource, which the undying hook asks ahead of the others.
    bool affix = false;
    std::vector<double> answers;  // one Scripted trigger per answer, named s<source>t<index>
};

// The ask function calls one hook and turns its result into text, so that hooks returning floats,
// integers, lists or nothing fit in one table. The names in asked must match exactly, which also
// proves where a walk stopped.
struct RuleCase {
    const char* name;
    std::vector<SourceSpec> sources;
    std::function<std::string(FightTriggerMgr&)> ask;
    std::string expected;
    std::vector<std::string> asked;
    // Where neutral triggers do change the result: the outputs of a reload-throw walk that
    // found no true, as a neutral trigger asked last zeroes them.
    const char* expectedWithNeutral = nullptr;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

std::string Floats(float a, float b) { return Text(a) + " " + Text(b); }

// Built on the first call, so the table is ready whenever the registration of the suite asks for
// it, whatever the order of static initialisation.
const std::vector<RuleCase>& RuleCases() {
    static const std::vector<RuleCase> cases = {
        // 1 + 1e8 is 1e8 in single precision: the per-source subtotals (1e8, then -1e8)
        // cancel to 0, where one running total would end at 1.
        {"FloatSumBySourceSubtotals",
         {{false, {1, 1e8}}, {false, {-1e8, 1}}},
         [](FightTriggerMgr& m) { return Text(m.OnCalcAtkFactor()); },
         "0",
         {"s0t0", "s0t1", "s1t0", "s1t1"}},
        {"DoubleSum",
         {{false, {0.1}}, {false, {0.2}}},
         [](FightTriggerMgr& m) { return Text(m.OnCalcReduceDmgPercent(nullptr)); },
         Text(0.1 + 0.2),
         {"s0t0", "s1t0"}},
        {"Int32Sum",
         {{false, {1, 2}}, {false, {3}}},
         [](FightTriggerMgr& m) { return std::to_string(m.OnGetSlashSkillAddCount()); },
         "6",
         {"s0t0", "s0t1", "s1t0"}},
        {"Int64Sum",
         {{false, {50}}, {false, {1e10}}},
         [](FightTriggerMgr& m) { return std::to_string(m.OnCheckAddDamage(100, nullptr, nullptr)); },
         "10000000050",
         {"s0t0", "s1t0"}},
        {"FloatRunningTotal",
         {{false, {1, 1e8}}, {false, {-1e8, 1}}},
         [](FightTriggerMgr& m) { return Text(m.OnGetBuffDurationFactor(nullptr, nullptr)); },
         "1",
         {"s0t0", "s0t1", "s1t0", "s1t1"}},
        {"FirstIntAboveZero",
         {{false, {0, -3}}, {false, {7, 9}}},
         [](FightTriggerMgr& m) { return std::to_string(m.OnGetWordCirtItemId()); },
         "7",
         {"s0t0", "s0t1", "s1t0"}},
        {"FirstFloatAboveZero",
         {{false, {-0.5, 0}}, {false, {0.25, 0.75}}},
         [](FightTriggerMgr& m) { return Text(m.OnCheckAddMissionNormalItem()); },
         "0.25",
         {"s0t0", "s0t1", "s1t0"}},
        {"NoAnswerAboveZeroIsZero",
         {{false, {-1, 0}}},
         [](FightTriggerMgr& m) { return std::to_string(m.OnGetWordCirtItemId()); },
         "0",
         {"s0t0", "s0t1"}},
        {"CollectionOfAnswersAboveZero",
         {{false, {0, 5}}, {false, {-1, 7}}},
         [](FightTriggerMgr& m) {
             auto ids = m.OnCheckChangeBullet(nullptr, 1);
             // No value and an empty list are told apart here: an empty list would give an empty
             // text, not "null".
             if (!ids) return std::string("null");
             std::string s;
             for (int32_t id : *ids) s += std::to_string(id) + ";";
             return s;
         },
         "5;7;",
         {"s0t0", "s0t1", "s1t0", "s1t1"}},
        {"CollectionOfZerosIsNull",
         {{false, {0, 0}}},
         [](FightTriggerMgr& m) { return std::string(m.OnCheckChangeBullet(nullptr, 1) ? "list" : "null"); },
         "null",
         {"s0t0", "s0t1"}},
        {"FirstTrue",
         {{false, {0}}, {false, {1, 1}}},
         [](FightTriggerMgr& m) { return std::to_string(m.CheckIsInfinityClip(nullptr)); },
         "1",
         {"s0t0", "s1t0"}},
        {"ReloadThrowStopsAtTheFirstTrue",
         {{false, {0.5}}, {false, {1, 2}}},
         [](FightTriggerMgr& m) {
             // Starting at 9 shows that the outputs were written: the first trigger leaves 0.5 and
             // 5 and says no, then the next leaves 1 and 10 and ends the walk.
             float f = 9, r = 9;
             const bool thrown = m.OnCheckReloadThorwGun(f, r);
             return std::to_string(thrown) + " " + Floats(f, r);
         },
         "1 1 10",
         {"s0t0", "s1t0"}},
        {"ReloadThrowKeepsWhatTheLastAskedWrote",
         {{false, {0.5}}},
         [](FightTriggerMgr& m) {
             // With one trigger below 1 the walk runs to its end and the outputs stay at 0.5 and
             // 5. Once a neutral trigger follows, it is the last to write and leaves 0 and 0,
             // hence the separate expectation for that pass.
             float f = 9, r = 9;
             const bool thrown = m.OnCheckReloadThorwGun(f, r);
             return std::to_string(thrown) + " " + Floats(f, r);
         },
         "0 0.5 5",
         {"s0t0"},
         "0 0 0"},
        // The hero's order: buffs, passives, affixes; the affix is asked first and answers.
        {"UnDeadAsksTheAffixesFirst",
         {{false, {1}}, {false, {1}}, {true, {1}}},
         [](FightTriggerMgr& m) { return std::to_string(m.OnCheckUnDead()); },
         "1",
         {"s2t0"}},
        {"UnDeadThenTheOthersInOrder",
         {{false, {0}}, {true, {0}}, {false, {1}}},
         [](FightTriggerMgr& m) { return std::to_string(m.OnCheckUnDead()); },
         "1",
         {"s1t0", "s0t0", "s2t0"}},
        // Answers "", "", "T1", "T2": the first text that is not empty.
        {"FirstText",
         {{false, {0, 0}}, {false, {1, 2}}},
         [](FightTriggerMgr& m) { return m.OnCheckChangeMuzzle(nullptr); },
         "T1",
         {"s0t0", "s0t1", "s1t0"}},
        {"EmptyTextsAreNoAnswer",
         {{false, {0, 0}}},
         [](FightTriggerMgr& m) { return "[" + m.OnCheckChangeMuzzle(nullptr) + "]"; },
         "[]",
         {"s0t0", "s0t1"}},
        {"Broadcast",
         {{false, {0, 1}}, {false, {0}}},
         [](FightTriggerMgr& m) {
             // The hook returns nothing, so the empty text always matches and the list of asked
             // names carries the whole check.
             m.OnShieldBreak();
             return std::string();
         },
         "",
         {"s0t0", "s0t1", "s1t0"}},
        {"EnumeratedBroadcast",
         {{false, {0, 1}}, {false, {0}}},
         [](FightTriggerMgr& m) {
             // Asks the same triggers as the broadcast above, but through an enumerating walk; the
             // two differ once a list changes on the way.
             m.OnSkillWhaleBreak();
             return std::string();
         },
         "",
         {"s0t0", "s0t1", "s1t0"}},
    };
    return cases;
}

class CombiningRule : public ::testing::TestWithParam<RuleCase> {
protected:
    void TearDown() override { g_asked.clear(); }

    // The case's sources; with neutral, a neutral trigger before and after each one's own.
    FightTriggerMgr Build(const RuleCase& c, bool neutral) {
        // The dispatcher receives raw pointers, and the lists hold raw pointers too. Both sources
        // and triggers are therefore stored in the fixture, where they outlive the returned
        // manager.
        std::vector<IFightTriggerMgr*> sources;
        for (size_t s = 0; s < c.sources.size(); ++s) {
            ListSource* source = c.sources[s].affix ? new AffixSource() : new ListSource();
            owned.emplace_back(source);
            if (neutral) source->list.Add(Keep(std::make_unique<Neutral>()));
            for (size_t t = 0; t < c.sources[s].answers.size(); ++t) {
                // Numbered by position among the scripted answers, so adding neutral triggers does
                // not shift the names: the second answer of the first source is s0t1 in both
                // passes.
                const std::string name = "s" + std::to_string(s) + "t" + std::to_string(t);
                source->list.Add(Keep(std::make_unique<Scripted>(name, c.sources[s].answers[t])));
            }
            // Being asked last, this is the trigger that can overwrite the outputs of a reload
            // throw that nobody accepted.
            if (neutral) source->list.Add(Keep(std::make_unique<Neutral>()));
            sources.push_back(source);
        }
        return FightTriggerMgr(sources);
    }

    // Takes ownership and gives back the plain pointer for a list. The pointer stays valid as the
    // vector grows, since growth moves the unique_ptrs and not the triggers they own.
    IFightTrigger* Keep(std::unique_ptr<FightTriggerBase> t) {
        triggers.push_back(std::move(t));
        return triggers.back().get();
    }

    std::vector<std::unique_ptr<ListSource>> owned;
    std::vector<std::unique_ptr<FightTriggerBase>> triggers;
};

TEST_P(CombiningRule, CombinesTheAnswersAndNeutralTriggersChangeNothing) {
    const RuleCase& c = GetParam();
    for (bool neutral : {false, true}) {
        SCOPED_TRACE(neutral ? "with neutral triggers" : "alone");
        // The second pass must not find the names logged by the first.
        g_asked.clear();
        FightTriggerMgr mgr = Build(c, neutral);
        // Must come before the check of g_asked, because asking is what fills it. The separate
        // expectation applies in the neutral pass, and there just for a case that sets one.
        EXPECT_EQ(c.ask(mgr), neutral && c.expectedWithNeutral ? c.expectedWithNeutral : c.expected);
        EXPECT_EQ(g_asked, c.asked);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, CombiningRule, ::testing::ValuesIn(RuleCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(FightTriggerMgr, WithoutTriggersEveryAnswerIsNeutral) {
    ListSource empty;
    ::BattleWordMgr affixes;
    // Two ways of having nothing to ask: sources whose lists are empty, and no sources at all.
    // Both must give the same answers.
    FightTriggerMgr mgr({&empty, &affixes});
    FightTriggerMgr none({});
    for (FightTriggerMgr* m : {&mgr, &none}) {
        EXPECT_EQ(m->OnCalcAtkFactor(), 0.0f);
        EXPECT_EQ(m->OnCalcReduceDmgPercent(nullptr), 0.0);
        EXPECT_EQ(m->OnCheckAddDamage(5, nullptr, nullptr), 0);
        EXPECT_EQ(m->OnGetBuffDurationFactor(nullptr, nullptr), 0.0f);
        EXPECT_EQ(m->OnGetWordCirtItemId(), 0);
        EXPECT_FALSE(m->BeforeHitMe(nullptr, engine::Vector3(), nullptr, EDamageType::Bullet));
        EXPECT_FALSE(m->OnCheckUnDead());
        EXPECT_TRUE(m->OnCheckChangeMuzzle(nullptr).empty());
        // An absent value, not an empty list.
        EXPECT_FALSE(m->OnCheckChangeBullet(nullptr, 3).has_value());
        // With no trigger there to write them, the zeros below must come from the dispatcher
        // itself. Callers thus never read stale outputs after a false.
        float f = 4, r = 4;
        EXPECT_FALSE(m->OnCheckReloadThorwGun(f, r));
        EXPECT_EQ(f, 0.0f);
        EXPECT_EQ(r, 0.0f);
    }
}

TEST(FightTriggerMgr, ANullSourceIsLoggedAndLeftOut) {
    engine::LogCapture log;
    ListSource a;
    FightTriggerMgr mgr({nullptr, &a});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "null trigger source"));
    // The null entry is dropped when the manager is built, so later walks need no check for it and
    // still reach the source behind it.
    EXPECT_EQ(mgr.Sources().size(), 1u);
    EXPECT_EQ(mgr.OnCalcAtkFactor(), 0.0f);
}

TEST(FightTriggerMgr, CheckCanTriggerRefusesTheEffectDamageTypesOnly) {
    // Runs past both ends of the refused ranges, so their neighbours are checked as well: 9, 18,
    // 19, 21, 30 and 34 must all pass.
    for (int32_t v = -1; v <= 40; ++v) {
        const bool refused = (v >= 10 && v <= 17) || v == 20 || (v >= 31 && v <= 33);
        EXPECT_EQ(FightTriggerMgr::CheckCanTrigger(static_cast<EDamageType>(v)), !refused) << "damage type " << v;
    }
}

// ---- Lists changed during a walk ----

// Runs an action when asked OnShieldBreak or OnSkillWhaleBreak (once), logging its name;
// answers OnGetBuffDurationFactor with 0.5 after the action.
class Changer : public FightTriggerBase {
public:
    Changer(std::string name, std::function<void()> action = {}) : name(std::move(name)), action(std::move(action)) {}
    void OnShieldBreak() override { Run(); }
    void OnSkillWhaleBreak() override { Run(); }
    float OnGetBuffDurationFactor(Creature*, BuffDeploy*) override {
        Run();
        return 0.5f;
    }

    std::string name;
    std::function<void()> action;

private:
    void Run() {
        g_asked.push_back(name);
        // The action is moved out before it runs, so being asked again, even from inside the
        // action, does nothing more than log the name. The local copy also keeps the callable
        // alive while it runs.
        if (auto a = std::exchange(action, {})) a();
    }
};

class ChangedList : public ::testing::Test {
protected:
    // The log is global and would otherwise carry names into the next test.
    void TearDown() override { g_asked.clear(); }
    ListSource first, second;
};

TEST_F(ChangedList, ATriggerAddedToTheEndIsAskedInTheSameWalk) {
    Changer late("late");
    Changer a("a", [&] { first.list.Add(&late); });
    Changer b("b");
    first.list = {&a, &b};
    FightTriggerMgr mgr({&first});
    mgr.OnShieldBreak();
    // The list grows to three entries while the walk is at index 0. The walk compares its index
    // with the current length, so it goes on to index 2 and asks the newcomer.
    EXPECT_EQ(g_asked, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_F(ChangedList, ATriggerRemovingItselfMakesTheWalkSkipTheNext) {
    Changer b("b"), c("c");
    // Capturing a inside its own initialiser works because the action runs later, when a is
    // complete.
    Changer a("a", [&] { first.list.Remove(&a); });
    first.list = {&a, &b, &c};
    Changer d("d");
    second.list = {&d};
    FightTriggerMgr mgr({&first, &second});
    mgr.OnShieldBreak();
    // Removing index 0 moves b into that place while the walk goes on to index 1, which now holds
    // c. The next source starts afresh at its own index 0, so d is not affected.
    EXPECT_EQ(g_asked, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(ChangedList, AChangeDuringAnEnumeratingWalkIsLoggedAndEndsTheWalk) {
    Changer added("added"), b("b"), c("c");
    Changer a("a", [&] { first.list.Add(&added); });
    first.list = {&a, &b};
    second.list = {&c};
    FightTriggerMgr mgr({&first, &second});
    engine::LogCapture log;
    mgr.OnSkillWhaleBreak();
    // The change is noticed after a returns. Neither b, next in the same list, nor c, in an
    // unchanged list, is asked: the whole walk ends, not just the part over one source.
    EXPECT_EQ(g_asked, (std::vector<std::string>{"a"}));
    // The error names the hook whose walk was cut short.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "OnSkillWhaleBreak"));

    // The sum keeps what it has: the answer of the trigger that made the change.
    g_asked.clear();
    log.Clear();
    Changer remover("remover", [&] { first.list.Remove(&b); });
    // The manager built above is used again, as it reads the lists of its sources at the time of
    // the walk. The second list still holds c.
    first.list = {&remover, &b};
    // The remover acts first and then returns 0.5, and that answer is added before the change is
    // noticed. Had c been asked too, the total would be 1.
    EXPECT_EQ(mgr.OnGetBuffDurationFactor(nullptr, nullptr), 0.5f);
    EXPECT_EQ(g_asked, (std::vector<std::string>{"remover"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "OnGetBuffDurationFactor"));

    // Unchanged lists walk whole.
    g_asked.clear();
    log.Clear();
    // The remover has used up its action and b is gone, so nothing changes during this walk: 0.5
    // from the remover plus 0.5 from c.
    EXPECT_EQ(mgr.OnGetBuffDurationFactor(nullptr, nullptr), 1.0f);
    EXPECT_EQ(g_asked, (std::vector<std::string>{"remover", "c"}));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "OnGetBuffDurationFactor"));
}

TEST_F(ChangedList, AnotherListChangedInsideAHookIsNotCaughtByTheWalk) {
    // Belongs to no source, so the dispatcher is not walking it.
    engine::CheckedList<int> other = {1, 2};
    Changer a("a", [&] {
        for (int v : other) {
            // Adding during the loop makes the loop's next step throw, inside the hook.
            if (v == 1) other.Add(3);
        }
    });
    first.list = {&a};
    FightTriggerMgr mgr({&first});
    // The dispatcher ends a walk quietly when its own lists change. This error has the same type
    // but comes from a different list, so it must reach the caller instead of being logged away.
    EXPECT_THROW(mgr.OnSkillWhaleBreak(), engine::CollectionModifiedError);
}

// ---- A monster's buffs ----

class BuffMgrTestCreature : public Creature {
    ENGINE_COMPONENT(BuffMgrTestCreature, Creature)
};
ENGINE_REGISTER_COMPONENT(BuffMgrTestCreature) {}

class AtkBonus : public FightTriggerBase {
public:
    explicit AtkBonus(float bonus) : bonus(bonus) {}
    float OnCalcAtkFactor() override { return bonus; }
    float bonus;
};

TEST(FightTriggerMgrBuffs, TwoBuffsRaiseAMonstersAttackByTheirSum) {
    engine::Engine engine({.fast = true});
    auto* monster = engine::GameObject::Create("monster")->AddComponent<BuffMgrTestCreature>();
    BuffMgr buffs(monster);
    AtkBonus a(0.2f), b(0.3f);
    // Placed straight into the trigger list rather than added by buff id, so this test needs no
    // buff rows.
    buffs.GetFightTriggers().Add(&a);
    buffs.GetFightTriggers().Add(&b);
    FightTriggerMgr mgr({&buffs});
    // 0.2 + 0.3 is 0.5, and 1000 x 1.5 is 1500. The cast drops any fraction, so a sum even
    // slightly too small would show up as 1499.
    EXPECT_EQ(static_cast<int64_t>(1000.0f * (1.0f + mgr.OnCalcAtkFactor())), 1500);

    // The manager was built before this call and still sees the emptied list, so the bonus is gone
    // at once.
    buffs.ClearAll();
    EXPECT_EQ(mgr.OnCalcAtkFactor(), 0.0f);
}

// A creature's manager on plain rows: a null caster is refused with its error, adds are
// recorded and found by id with their caster, a removal by id ends them, and updates stop
// while the owner is dying.
TEST(FightTriggerMgrBuffs, AddsAreFoundRemovedAndUpdatedUntilDeath) {
    // Declared before the kit, so it is there for every add and is destroyed after the kit.
    BuffAddRecorder adds;
    // Replaces the buff table with two plain rows, 7 and 8, so the outcome does not depend on the
    // bundled data.
    CombatTestKit kit(CombatTest::SeedOf("FightTriggerMgrBuffs.AddsAreFoundRemovedAndUpdatedUntilDeath"),
                      {{"battle/buff/buff", "id\tcoverType\r\n7\tCover\r\n8\tCover\r\n"}});
    TestCreature* monster = kit.SpawnCreature({.name = "monster"});
    BuffMgr& buffs = *monster->BuffMgr();
    engine::LogCapture log;
    buffs.Add(7, nullptr, 10, nullptr);
    // The refusal leaves no trace: nothing is recorded and no buff is kept, there is just the
    // error that names the id.
    EXPECT_TRUE(adds.Of(monster).empty());
    EXPECT_FALSE(buffs.HasBuffId(7));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "buff释放者不能为空,buffid：7"));

    buffs.Add(7, monster, 10, nullptr);
    buffs.Add(8, monster, 20, nullptr);
    ASSERT_EQ(adds.Of(monster).size(), 2u);
    // Adds are recorded in call order, so index 1 is buff 8 with its attack value of 20.
    EXPECT_EQ(adds.Of(monster)[1].AtkValue, 20);
    EXPECT_TRUE(buffs.HasBuffId(7));
    ASSERT_NE(buffs.GetBuffById(8), nullptr);
    EXPECT_EQ(buffs.GetBuffById(8)->Master.Get(), monster);
    buffs.RemoveBuffById(7);
    EXPECT_FALSE(buffs.HasBuffId(7));
    EXPECT_EQ(buffs.GetBuffById(7), nullptr);
    // Removal goes by id and leaves the other buff in place.
    EXPECT_TRUE(buffs.HasBuffId(8));

    BuffProbe probe(buffs);
    buffs.OnUpdate();
    // Death comes between two updates. The first is counted while the monster lives, and the
    // second must add nothing, so the count stays at 1.
    monster->HitMgr()->SelfDie(0, false, false);
    buffs.OnUpdate();  // not while dying
    EXPECT_EQ(probe.Updates(), 1);
    EXPECT_EQ(probe.Deaths(), 1) << "the death reached the buffs once";
}

}  // namespace fight_trigger_tests
