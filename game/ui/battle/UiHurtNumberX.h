#pragma once
// Numbers of damage taken by the hero, as far as start-up and the scene flow use them.
// Header only; the owning subsystem replaces it.

class UiHurtNumberX {
public:
    // Empties the queue.
    static void Clear() { queued_ = 0; }
    // Shows the oldest queued number when one is due (none is queued until the HUD lands).
    static void OnUpdate() {}
    static int Queued() { return queued_; }

private:
    static inline int queued_ = 0;
};
