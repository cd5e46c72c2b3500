#include "engine/core/FreeOffThread.h"

#include <atomic>

#include "engine/core/WorkerThread.h"

namespace engine {

namespace {

enum class ReleaserState : int { NotStarted, Alive, Gone };
// Gone once the release thread is destroyed at exit: what is handed over later is freed
// where it is.
std::atomic<ReleaserState> releaserState{ReleaserState::NotStarted};

struct Releaser {
    WorkerThread worker{"release"};
    Releaser() { releaserState = ReleaserState::Alive; }
    ~Releaser() { releaserState = ReleaserState::Gone; }  // the worker frees what is queued, then ends
};

// Null once destroyed; starts the thread on first use.
Releaser* TheReleaser() {
    if (releaserState == ReleaserState::Gone) return nullptr;
    static Releaser releaser;
    return releaserState == ReleaserState::Alive ? &releaser : nullptr;
}

}  // namespace

void detail::ReleaseOffThread(std::shared_ptr<void> buffer) {
    if (!buffer) return;
    // The task's copy is the last owner: the buffer goes when the worker has run and dropped it.
    if (Releaser* releaser = TheReleaser()) releaser->worker.Post([held = std::move(buffer)] {});
    // otherwise `buffer` is freed here, on leaving
}

void StartOffThreadFrees() { TheReleaser(); }

void FinishOffThreadFrees() {
    if (releaserState != ReleaserState::Alive) return;  // never started, or already ended at exit
    if (Releaser* releaser = TheReleaser()) releaser->worker.Finish();
}

}  // namespace engine
