// bench-libs: engine_core
// The cost of resuming a routine against a plain function call doing the same work.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace {

[[gnu::noinline]] void Work(int64_t& counter) {
    ++counter;
    benchmark::ClobberMemory();
}

engine::Routine Loop(int64_t* counter) {
    for (;;) {
        Work(*counter);
        co_await engine::NextFrame();
    }
}

// One resume: run to the next wait (manual stepping, no frame loop).
void Resume_ours(benchmark::State& state) {
    int64_t counter = 0;
    engine::Routine r = Loop(&counter);
    for (auto _ : state) r.MoveNext();
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(Resume_ours)->Name("Resume/ours");

void Resume_base(benchmark::State& state) {
    int64_t counter = 0;
    for (auto _ : state) Work(counter);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(Resume_base)->Name("Resume/base");

// A frame of 1000 routines waiting for the next frame, against a frame of 1000
// frame hooks doing the same work.
constexpr int kMany = 1000;

void Scheduled_ours(benchmark::State& state) {
    engine::Engine e;
    int64_t counter = 0;
    for (int i = 0; i < kMany; ++i) engine::Routines::StartOnWorld(Loop(&counter));
    for (auto _ : state) e.Step();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kMany);
}
BENCHMARK(Scheduled_ours)->Name("Scheduled/ours");

void Scheduled_base(benchmark::State& state) {
    engine::Engine e;
    int64_t counter = 0;
    for (int i = 0; i < kMany; ++i) e.AddHook(engine::Phase::Routines, 0, [&counter] { Work(counter); });
    for (auto _ : state) e.Step();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kMany);
}
BENCHMARK(Scheduled_base)->Name("Scheduled/base");

}  // namespace

BENCHMARK_MAIN();
