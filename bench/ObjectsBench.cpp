// bench-libs: engine_core
// Frame dispatch to 10,000 components: the engine's frame (dispatch lists kept on
// enable/disable) against a raw loop of virtual calls over the same components.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Counter : public engine::Component {
    ENGINE_COMPONENT(Counter, engine::Component)
public:
    int64_t ticks = 0;
    void OnUpdate() override { ++ticks; }
};

constexpr int kComponents = 10000;

std::vector<engine::Component*> Populate() {
    std::vector<engine::Component*> all;
    all.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i) {
        auto* go = engine::GameObject::Create("Unit");
        all.push_back(go->AddComponent<Counter>());
    }
    return all;
}

void DispatchOurs(benchmark::State& state) {
    engine::Engine e({.fast = true});
    auto all = Populate();
    e.Step();  // settle: starts, list merges
    for (auto _ : state) e.Step();
    benchmark::DoNotOptimize(static_cast<Counter*>(all.back())->ticks);
    state.SetItemsProcessed(state.iterations() * kComponents);
}

void DispatchBase(benchmark::State& state) {
    engine::Engine e({.fast = true});
    auto all = Populate();
    for (auto _ : state)
        for (engine::Component* c : all) c->OnUpdate();
    benchmark::DoNotOptimize(static_cast<Counter*>(all.back())->ticks);
    state.SetItemsProcessed(state.iterations() * kComponents);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Counter) {}

BENCHMARK(DispatchOurs)->Name("Dispatch/ours");
BENCHMARK(DispatchBase)->Name("Dispatch/base");

BENCHMARK_MAIN();
