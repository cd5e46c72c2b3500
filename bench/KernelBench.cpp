// bench-libs: game_kernel
// The event bus against a hand-written loop with the same semantics (look the name up,
// copy its listener list, call each), to 8 and 64 listeners; a pool take and return
// against new and delete of the same record.

#include <benchmark/benchmark.h>

#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Pool.h"

namespace {

struct Listener {
    int64_t sum = 0;
    // The pointer form of any_cast gives null when the argument holds something other than an int,
    // so such an event adds nothing and does not throw.
    void OnEvent(const EventArg& arg) {
        if (const int* v = std::any_cast<int>(&arg)) sum += *v;
    }
};

void EventSend_ours(benchmark::State& state) {
    // The bus is static state, so listeners left by an earlier run would be called and timed too.
    GameEventCenter::ClearListener();
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    // The bus is given the address of each element, so the vector gets its full size first and
    // must not grow while they are registered.
    for (Listener& l : listeners) GameEventCenter::AddListener("WaveEnd", EventListener(&l, &Listener::OnEvent));
    const EventArg arg = 1;
    for (auto _ : state) GameEventCenter::Send("WaveEnd", arg);
    benchmark::DoNotOptimize(listeners.front().sum);
    // Must come before the vector goes out of scope, or the bus would keep listeners bound to
    // destroyed objects.
    GameEventCenter::ClearListener();
}

void EventSend_base(benchmark::State& state) {
    std::unordered_map<std::string, std::vector<std::function<void(const std::any&)>>> bus;
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (Listener& l : listeners) bus["WaveEnd"].push_back([&l](const std::any& a) { l.OnEvent(a); });
    const std::any arg = 1;
    const std::string name = "WaveEnd";
    for (auto _ : state) {
        auto found = bus.find(name);
        if (found == bus.end()) continue;
        // Copying the list lets a listener change the registrations during the calls without
        // upsetting this loop. The copy of every std::function is part of the measured time.
        const auto copy = found->second;
        for (const auto& f : copy) f(arg);
    }
    benchmark::DoNotOptimize(listeners.front().sum);
}

class Record : public IPool {
    ENGINE_TYPE(Record, IPool)
public:
    int32_t a = 0;
    int64_t b = 0;
    float c = 0;
    void Init() override {}
    void Reset() override { a = 0, b = 0, c = 0; }
    void Recycle() override {}
    void OnDestroy() override {}
};

void PoolTakeReturn_ours(benchmark::State& state) {
    Pool::Clear();
    for (auto _ : state) {
        Record* r = Pool::New<Record>();
        benchmark::DoNotOptimize(r);
        // The record goes back in the same iteration, so the loop has at most one out at a time.
        Pool::Free(r);
    }
    Pool::Clear();
}

void PoolTakeReturn_base(benchmark::State& state) {
    for (auto _ : state) {
        Record* r = new Record();
        r->Reset();
        // Lets the pointer escape, since a compiler may otherwise drop a new and delete pair whose
        // object is unused.
        benchmark::DoNotOptimize(r);
        delete r;
    }
}

}  // namespace

ENGINE_REGISTER(Record) {}

BENCHMARK(EventSend_ours)->Name("EventSend/ours")->Arg(8)->Arg(64);
BENCHMARK(EventSend_base)->Name("EventSend/base")->Arg(8)->Arg(64);
BENCHMARK(PoolTakeReturn_ours)->Name("PoolTakeReturn/ours");
BENCHMARK(PoolTakeReturn_base)->Name("PoolTakeReturn/base");

BENCHMARK_MAIN();
