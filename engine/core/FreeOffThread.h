#pragma once
// Large buffers handed back to the system on a thread of their own. Returning a
// few megabytes (munmap) holds the freeing thread for about 0.1 ms a megabyte,
// which a frame cannot spare when a scene's assets are unloaded mid-fight.
//
//   ~Texture() { engine::FreeOffThread(pixels_); }   // pixels_ is left empty
//
// Buffers below LargeBufferBytes are freed at once, where they are: malloc keeps
// those in its own heap and frees them cheaply. Only memory is freed off the
// calling thread, never an object with a destructor of its own.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

inline constexpr size_t LargeBufferBytes = size_t{1} << 20;

namespace detail {
// Takes the buffer's last owner; frees it on the release thread, or at once when that
// thread has already ended (static destruction at exit).
void ReleaseOffThread(std::shared_ptr<void> buffer);
}  // namespace detail

template <class T>
void FreeOffThread(std::vector<T>& buffer) {
    static_assert(std::is_trivially_destructible_v<T>, "only plain memory is freed off the thread");
    if (buffer.capacity() * sizeof(T) < LargeBufferBytes) {
        std::vector<T>().swap(buffer);
        return;
    }
    auto held = std::make_shared<std::vector<T>>();
    held->swap(buffer);
    detail::ReleaseOffThread(std::move(held));
}

// Starts the release thread ahead of the first large free, which would otherwise pay
// about 0.1 ms for it: owners call it when they take a large buffer (a loaded texture).
// Not at start-up, so that a process holding no large buffer stays single-threaded.
void StartOffThreadFrees();
// Waits until every buffer handed over so far has been freed (tests, shutdown).
void FinishOffThreadFrees();

}  // namespace engine
