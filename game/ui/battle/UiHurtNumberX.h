#pragma once
// Numbers of damage taken by the hero, as far as start-up and the scene flow use them.
// Header only; the owning subsystem replaces it.

#include <functional>

class UiHurtNumberX {
public:
    // Empties the queue.
    static void Clear() { queued_ = 0; }
    // Shows the oldest queued number when one is due (none is queued until the HUD lands).
    static void OnUpdate() {
        if (OnUpdateHook) OnUpdateHook();
    }
    static int Queued() { return queued_; }
    // Called by every tick when set (tests see the order of the world tick).
    static inline std::function<void()> OnUpdateHook;

private:
    static inline int queued_ = 0;
};
