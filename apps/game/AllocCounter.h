#pragma once
// The process's heap allocations, counted by the replaced global operator new of
// AllocCounter.cpp. Only the programs that link that file (the game, some benchmarks) count;
// the object library `alloc_counter` brings it in.
//
//   const uint64_t before = AllocCounter::Count();
//   Frame();
//   const uint64_t allocs = AllocCounter::Count() - before;

#include <cstdint>

namespace AllocCounter {
// Every operator new (of any form) so far, on any thread.
uint64_t Count();
}  // namespace AllocCounter
