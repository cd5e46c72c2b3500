#include "engine/core/FreeOffThread.h"

#include <atomic>

#include "engine/core/WorkerThread.h"

namespace engine {

namespace {

// False once the release thread is destroyed at exit: what is handed over later is freed
// where it is.
std::atomic<bool> releaserAlive{false};

struct Releaser {
    WorkerThread worker{"release"};
    Releaser() { releaserAlive = true; }
    ~Releaser() { releaserAlive = false; }  // the worker frees what is queued, then ends
};

// Started by the first buffer handed over.
Releaser& TheReleaser() {
    static Releaser releaser;
    return releaser;
}

}  // namespace

void detail::ReleaseOffThread(std::unique_ptr<HeldBuffer> buffer) {
    static Releaser& releaser = TheReleaser();
    if (!buffer || !releaserAlive) return;  // `buffer` is freed here, on leaving
    releaser.worker.Post([held = buffer.release()] { delete held; });
}

void FinishOffThreadFrees() {
    if (releaserAlive) TheReleaser().worker.Finish();
}

}  // namespace engine
