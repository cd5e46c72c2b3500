// bench-libs: game_combat
// The dispatcher's float sum (OnCalcAtkFactor over 4 sources of 8 triggers, the hero's
// shape) against a hand-written nested loop asking the same triggers in the same order.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/Containers.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/combat/triggers/FightTriggerMgr.h"

namespace {

class AtkRule : public FightTriggerBase {
public:
    explicit AtkRule(float bonus) : bonus(bonus) {}
    float OnCalcAtkFactor() override { return bonus; }
    float bonus;
};

class ListSource : public IFightTriggerMgr {
public:
    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return list; }
    engine::CheckedList<IFightTrigger*> list;
};

constexpr int kSources = 4;
constexpr int kTriggersPerSource = 8;

struct Hero {
    std::vector<AtkRule> rules;
    std::array<ListSource, kSources> sources;

    Hero() {
        rules.reserve(kSources * kTriggersPerSource);
        for (int i = 0; i < kSources * kTriggersPerSource; ++i) rules.emplace_back(0.01f * static_cast<float>(i));
        for (int s = 0; s < kSources; ++s) {
            for (int t = 0; t < kTriggersPerSource; ++t) sources[s].list.Add(&rules[s * kTriggersPerSource + t]);
        }
    }
};

void TriggerSum_ours(benchmark::State& state) {
    Hero hero;
    FightTriggerMgr mgr({&hero.sources[0], &hero.sources[1], &hero.sources[2], &hero.sources[3]});
    for (auto _ : state) benchmark::DoNotOptimize(mgr.OnCalcAtkFactor());
}

void TriggerSum_base(benchmark::State& state) {
    Hero hero;
    std::array<IFightTriggerMgr*, kSources> sources = {&hero.sources[0], &hero.sources[1], &hero.sources[2],
                                                       &hero.sources[3]};
    benchmark::DoNotOptimize(sources.data());
    for (auto _ : state) {
        float total = 0;
        for (IFightTriggerMgr* source : sources) {
            engine::CheckedList<IFightTrigger*>& list = source->GetFightTriggers();
            float subtotal = 0;
            for (size_t i = 0; i < list.Count(); ++i) subtotal += list[i]->OnCalcAtkFactor();
            total += subtotal;
        }
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

BENCHMARK(TriggerSum_ours)->Name("TriggerSum/ours");
BENCHMARK(TriggerSum_base)->Name("TriggerSum/base");

BENCHMARK_MAIN();
