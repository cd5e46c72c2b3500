#pragma once
// The versus battle HUD, as far as the wave script refreshes it, score tokens fly to it
// and the mission HUD opens it: a bare view, with its refreshes counted, until the
// versus HUD is built.

#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_Instance.h"

class UIBattlePVP : public XUI_Instance {
    ENGINE_COMPONENT(UIBattlePVP, XUI_Instance)
public:
    // Refreshes the HUD when it is loaded.
    static void UpdateInfo() { ++UpdateCount; }
    static inline int UpdateCount = 0;
    // Shows (or hides) the hero's death state on the HUD (the last value is kept).
    static void ShowDead(bool dead) {
        ++ShowDeadCount;
        Dead = dead;
    }
    static inline int ShowDeadCount = 0;
    static inline bool Dead = false;
    // Whether the HUD is open, and the world position of its score icon (set by whoever
    // opens it).
    static bool IsOpen() { return Open; }
    static engine::Vector3 GetIconPos() { return IconPos; }
    static inline bool Open = false;
    static inline engine::Vector3 IconPos;
};
