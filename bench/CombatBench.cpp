// bench-libs: game_combat game_combat_testing
// The dispatcher's float sum (OnCalcAtkFactor over 4 sources of 8 triggers, the hero's
// shape) against a hand-written nested loop asking the same triggers in the same order;
// and one full Creature::Hit (attacker and victim with 4 sources of 4 triggers each)
// against a hand-written hit asking the same hooks in the same order with the same
// formula. Run from the repository root (the kit reads content/).

#include <benchmark/benchmark.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/combat/triggers/FightTriggerMgr.h"

namespace {

// Overrides just the one hook that TriggerSum asks, and returns a stored float from it, so the
// timing is mostly the cost of reaching the trigger and not of the rule itself.
class AtkRule : public FightTriggerBase {
public:
    explicit AtkRule(float bonus) : bonus(bonus) {}
    float OnCalcAtkFactor() override { return bonus; }
    float bonus;
};

// A source that is nothing but its list. The list holds raw pointers and hands itself out by
// reference, so whoever fills it must keep the triggers alive.
class ListSource : public IFightTriggerMgr {
public:
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return list; }
    engine::CheckedList<IFightTrigger*> list;
};

// The source lists in both TriggerSum benchmarks are written out by hand for four entries.
// Changing this number means changing them too: with 3, hero.sources[3] would lie past the array.
constexpr int kSources = 4;
constexpr int kTriggersPerSource = 8;

// Owns the rules and the sources that point into them. A copied Hero would have lists still
// pointing at the first one's rules, so it is built in place and not copied.
struct Hero {
    std::vector<AtkRule> rules;
    std::array<ListSource, kSources> sources;

    Hero() {
        rules.reserve(kSources * kTriggersPerSource);
        // Bonuses run from 0 to 0.31, so the full sum is about 4.96 (0.01 x 496). Addresses are
        // taken only in the next loop, once the vector has stopped growing.
        for (int i = 0; i < kSources * kTriggersPerSource; ++i) rules.emplace_back(0.01f * static_cast<float>(i));
        for (int s = 0; s < kSources; ++s) {
            // Each source gets its own run of eight rules: source 2, trigger 3 is rule 2 x 8 + 3 =
            // 19.
            for (int t = 0; t < kTriggersPerSource; ++t) sources[s].list.Add(&rules[s * kTriggersPerSource + t]);
        }
    }
};

void TriggerSum_ours(benchmark::State& state) {
    Hero hero;
    // Built once outside the loop, so constructing the manager is not timed.
    FightTriggerMgr mgr({&hero.sources[0], &hero.sources[1], &hero.sources[2], &hero.sources[3]});
    for (auto _ : state) benchmark::DoNotOptimize(mgr.OnCalcAtkFactor());
}

void TriggerSum_base(benchmark::State& state) {
    Hero hero;
    std::array<IFightTriggerMgr*, kSources> sources = {&hero.sources[0], &hero.sources[1], &hero.sources[2],
                                                       &hero.sources[3]};
    // Lets the array's address escape, so the compiler can't assume it knows which objects are
    // behind the pointers and resolve the virtual calls early.
    benchmark::DoNotOptimize(sources.data());
    for (auto _ : state) {
        float total = 0;
        for (IFightTriggerMgr* source : sources) {
            engine::CheckedList<IFightTrigger*>& list = source->GetFightTriggers();
            // Each source is summed by itself before joining the total. Float addition depends on
            // grouping, so one running sum could differ in the last bits.
            float subtotal = 0;
            for (size_t i = 0; i < list.Count(); ++i) subtotal += list[i]->OnCalcAtkFactor();
            total += subtotal;
        }
        benchmark::DoNotOptimize(total);
    }
}

// ---- One hit ----

constexpr int kHitSources = 4;
constexpr int kHitTriggers = 4;

// A rule answering the damage hooks with small numbers; the notifications do a little work.
class HitRule : public FightTriggerBase {
public:
    float OnCalcAtkFactor() override { return 0.01f; }
    // Sixteen rules a side (4 x 4) add 16 damage in all.
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam*, Creature*) override { return 1; }
    // Summed over the victim's sixteen rules this makes a reduction of about 0.16.
    double OnCalcReduceDmgPercent(DamageParam*) override { return 0.01; }
    float OnCalcCritRate() override { return 0; }
    float OnCalcWordCritRate() override { return 0; }
    float OnCalcWordCirtDamageFactor() override { return 0; }
    // Answering false lets the hit go on and makes the scan visit all the victim's triggers; a
    // single true would end it.
    bool BeforeHitMe(Creature*, const engine::Vector3&, DamageParam*, EDamageType) override { return false; }
    void AfterHitMe(Creature*, const engine::Vector3&, DamageParam*, EDamageType) override { ++seen; }
    void BeforeMakeDamage(Creature*, DamageParam*) override { ++seen; }
    void AfterMakeDamage(Creature*, DamageParam*) override { ++seen; }
    void OnHurt(int64_t) override { ++seen; }
    void OnHpChange(Creature*, float, float) override { ++seen; }
    int64_t seen = 0;
};

// A creature whose trigger sources are its BuffMgr and three more lists.
class FourSourceCreature : public TestCreature {
    ENGINE_COMPONENT(FourSourceCreature, TestCreature)
public:
    // BuffMgr comes first, which matches source 0 in Duel::Spawn. The entries of extra are named
    // by hand, so a change to kHitSources must be carried over here.
    std::vector<IFightTriggerMgr*> TriggerInterface() override { return {BuffMgr(), &extra[0], &extra[1], &extra[2]}; }
    std::array<ListSource, kHitSources - 1> extra;
};

struct Duel {
    CombatTestKit kit{1};
    // Full size from the start (2 x 4 x 4 = 32) and never grown, because the trigger lists keep
    // pointers to the elements.
    std::vector<HitRule> rules = std::vector<HitRule>(2 * kHitSources * kHitTriggers);
    FourSourceCreature* attacker = nullptr;
    FourSourceCreature* victim = nullptr;

    Duel() {
        attacker = Spawn("Attacker", ::TeamType::Self, 0);
        // The attacker uses rules 0 to 15, so the victim starts at 16 and no rule serves both
        // sides.
        victim = Spawn("Victim", ::TeamType::Monster, kHitSources * kHitTriggers);
        // At around two hundred damage a hit, this maximum lasts for some ten million hits.
        victim->AttrMgr()->ResetMaxHp(std::numeric_limits<int32_t>::max());
        victim->AttrMgr()->SetHp(std::numeric_limits<int32_t>::max());
    }
    FourSourceCreature* Spawn(const char* name, ::TeamType team, int firstRule) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::CapsuleCollider>();
        go->AddComponent<CommonSlotBind>()->Center = go->GetTransform();
        auto* c = go->AddComponent<FourSourceCreature>();
        c->SetTeamType(team);
        c->SetLevel(1);
        c->AttrMgr()->SetAtk(200);
        for (int s = 0; s < kHitSources; ++s) {
            // Source 0 is the creature's own buff list, the rest are shifted down by one into
            // extra. For the victim, source 2, trigger 1 is rule 16 + 8 + 1 = 25, held in
            // extra[1].
            engine::CheckedList<IFightTrigger*>& list = s == 0 ? c->BuffMgr()->GetFightTriggers()
                                                               : c->extra[static_cast<size_t>(s - 1)].list;
            for (int t = 0; t < kHitTriggers; ++t)
                list.Add(&rules[static_cast<size_t>(firstRule + s * kHitTriggers + t)]);
        }
        return c;
    }
};

// The sources' trigger lists, taken once; every trigger, list by list in list order.
using Lists = std::vector<engine::CheckedList<IFightTrigger*>*>;
// Keeps pointers to the live lists, not copies of them, so the result is valid only while the
// creature and its sources exist.
Lists ListsOf(Creature* c) {
    Lists out;
    for (IFightTriggerMgr* source : c->TriggerInterface()) out.push_back(&source->GetFightTriggers());
    return out;
}
template <class F>
inline void Each(const Lists& lists, F&& f) {
    for (engine::CheckedList<IFightTrigger*>* list : lists)
        for (size_t i = 0; i < list->Count(); ++i) f((*list)[i]);
}
template <class F>
inline bool Any(const Lists& lists, F&& f) {
    // Stops at the first trigger that answers true, leaving later ones unasked; with no triggers
    // the answer is false.
    for (engine::CheckedList<IFightTrigger*>* list : lists)
        for (size_t i = 0; i < list->Count(); ++i)
            if (f((*list)[i])) return true;
    return false;
}

void CreatureHit_ours(benchmark::State& state) {
    Duel duel;
    const uint64_t atk = static_cast<uint64_t>(duel.attacker->GetAtk());
    for (auto _ : state) {
        DamageParam* d = DamageParamPool::Create(1.0f, atk, duel.attacker);
        d->DisableHurtNum = true;
        benchmark::DoNotOptimize(duel.victim->Hit(duel.attacker, 1, engine::Vector3::Zero, d, EDamageType::Bullet));
    }
}

// The same hooks in the same order, over plain arrays, with the same formula.
void CreatureHit_base(benchmark::State& state) {
    Duel duel;
    const uint64_t atk = static_cast<uint64_t>(duel.attacker->GetAtk());
    const Lists mine = ListsOf(duel.victim);
    const Lists theirs = ListsOf(duel.attacker);
    Creature* attacker = duel.attacker;
    Creature* victim = duel.victim;
    // A local count stands for the victim's hit points, so this loop never writes to its AttrMgr.
    int64_t hp = victim->AttrMgr()->GetCurHp();
    const int64_t full = victim->AttrMgr()->GetFullHp();
    for (auto _ : state) {
        DamageParam* d = DamageParamPool::Create(1.0f, atk, attacker);
        d->DisableHurtNum = true;
        const bool refused = Any(mine, [&](IFightTrigger* t) {
            return t->BeforeHitMe(attacker, engine::Vector3::Zero, d, EDamageType::Bullet);
        });
        float lost = 0;
        if (!refused) {
            d->DamageType = EDamageType::Bullet;
            d->HitId = 1;
            Each(theirs, [&](IFightTrigger* t) { t->BeforeMakeDamage(victim, d); });
            double v = static_cast<double>(d->AtkValue) * d->DamageFactor();
            int64_t add = 0;
            // Truncated once, before the additions, so each trigger sees the same base and not a
            // running total.
            const int64_t base = engine::TruncToI64(v);
            Each(theirs, [&](IFightTrigger* t) { add += t->OnCheckAddDamage(base, d, victim); });
            v += static_cast<double>(add);
            double p = 0;
            Each(mine, [&](IFightTrigger* t) { p += t->OnCalcReduceDmgPercent(d); });
            // The percentages are added up and applied once, not compounded. With an AtkValue of
            // 200 and a factor of 1: 200 + 16 = 216, less 16 percent is 181.44, and the hurt is
            // 181.
            v -= v * p;
            // Reductions summing to more than 1 would turn the damage negative and raise hp.
            if (v < 0) v = 0;
            float wr = 0, wf = 0, cr = 0;
            // Three separate walks, since merging them would interleave the hooks and change the
            // order in which they are asked.
            Each(theirs, [&](IFightTrigger* t) { wr += t->OnCalcWordCritRate(); });
            Each(theirs, [&](IFightTrigger* t) { wf += t->OnCalcWordCirtDamageFactor(); });
            Each(theirs, [&](IFightTrigger* t) { cr += t->OnCalcCritRate(); });
            if (engine::Random::Value() <= cr) v *= 1.5;
            const int64_t hurt = engine::TruncToI64(v);
            Each(mine, [&](IFightTrigger* t) { t->OnHurt(hurt); });
            hp -= hurt;
            // Wraps back to full, so OnHpChange is never told of zero or negative hit points
            // however long the run.
            if (hp < 1) hp = full;
            Each(mine,
                 [&](IFightTrigger* t) { t->OnHpChange(victim, static_cast<float>(hp), static_cast<float>(full)); });
            d->HurtValue = hurt;
            Each(theirs, [&](IFightTrigger* t) { t->AfterMakeDamage(victim, d); });
            lost = static_cast<float>(hurt);
        }
        // Outside the refusal check, so the victim's triggers hear of a refused hit too.
        Each(mine, [&](IFightTrigger* t) { t->AfterHitMe(attacker, engine::Vector3::Zero, d, EDamageType::Bullet); });
        Pool::Free(d);
        benchmark::DoNotOptimize(lost);
    }
}

}  // namespace

// Registers the component with no fields of its own; extra and its trigger pointers are left
// undescribed.
ENGINE_REGISTER_COMPONENT(FourSourceCreature) {}

BENCHMARK(CreatureHit_ours)->Name("CreatureHit/ours");
BENCHMARK(CreatureHit_base)->Name("CreatureHit/base");
BENCHMARK(TriggerSum_ours)->Name("TriggerSum/ours");
BENCHMARK(TriggerSum_base)->Name("TriggerSum/base");

BENCHMARK_MAIN();
