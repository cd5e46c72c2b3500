#pragma once
// A piece of work that finishes in a later frame (a scene load, a bundle read):
// its progress runs from 0 to 1 and it is done once. Producers keep a shared
// pointer and call SetProgress / Complete; routines wait for it with
//
//   co_await engine::WaitAsync(op);      // or simply: co_await op;

#include <cmath>
#include <memory>

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }

    // Producer side. Progress is clamped to 0..1 (NaN reads as 0) and never moves
    // once done; Complete sets it to 1.
    void SetProgress(float progress) {
        if (done_) return;
        progress_ = std::isnan(progress) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, progress));
    }
    void Complete() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
