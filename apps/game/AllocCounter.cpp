/*
 * Replaces the global operator new and delete with malloc and free, passing throwing and nothrow
 * requests through one helper that bumps a shared atomic counter.
 */
#include "apps/game/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};

void* Allocate(std::size_t size) {
    // Counted before malloc, so a failed request counts too; relaxed order is enough because the
    // number guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing form would take for exhaustion, so zero bytes
    // become one.
    return std::malloc(size ? size : 1);
}
}  // namespace

uint64_t AllocCounter::Count() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
