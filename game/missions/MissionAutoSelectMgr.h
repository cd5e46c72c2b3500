#pragma once
// The per-frame hook of auto-select. It does nothing by itself: the panels and dialogs ask
// MissionAutoPlayMgr::IsAutoSelect when they open and confirm themselves.

class MissionAutoSelectMgr {
public:
    static void Update() {}
};
