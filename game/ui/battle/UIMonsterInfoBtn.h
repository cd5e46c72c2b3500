#pragma once
// The battle HUD's monster-info button, as far as the wave script waits for it: whether
// it has loaded. Header only until the battle HUD is built; the HUD's load sets it.

class UIMonsterInfoBtn {
public:
    static bool IsUIMonsterInfoBtnReady() { return Ready; }
    static inline bool Ready = false;
};
