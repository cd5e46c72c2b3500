#pragma once
// The win banner, as far as the fight uses it. Header only until the panels are built:
// Show opens it (counted) and it closes itself on "ShowMissionEndUI".

#include <cstdint>

#include "game/kernel/GameEventCenter.h"

class UIMissionWin {
public:
    static void Show() {
        ++ShowCount;
        open_ = true;
        GameEventCenter::RemoveListener("ShowMissionEndUI", GameEventCenter::EventListener(&UIMissionWin::OnEnd));
        GameEventCenter::AddListener("ShowMissionEndUI", GameEventCenter::EventListener(&UIMissionWin::OnEnd));
    }
    static bool IsOpen() { return open_; }
    static inline int32_t ShowCount = 0;
    static void ResetForTesting() {
        ShowCount = 0;
        open_ = false;
        GameEventCenter::RemoveListener("ShowMissionEndUI", GameEventCenter::EventListener(&UIMissionWin::OnEnd));
    }

private:
    static void OnEnd(const EventArg&) {
        open_ = false;
        GameEventCenter::RemoveListener("ShowMissionEndUI", GameEventCenter::EventListener(&UIMissionWin::OnEnd));
    }
    static inline bool open_ = false;
};
