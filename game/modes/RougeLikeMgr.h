#pragma once
// The mission's rogue-like buff picks, as far as the mission drives them. Header only and
// recording until the modes subsystem builds them.

#include <cstdint>
#include <utility>
#include <vector>

class RougeLikeMgr {
public:
    // The mission's start: its record id and whether it is resumed.
    void InitRougelikeInfo(int32_t missionId, bool bInsert) { InitCalls.push_back({missionId, bInsert}); }
    // A wave's end forgets the ads watched for picks in it.
    void ClearAdCount() { ++ClearAdCountCalls; }
    // The picks still to make; a level gained adds picks.
    int32_t LeftBuff = 0;
    // Gives back picks not used before the run was interrupted (resume).
    void AddBuffCount(int32_t count) { LeftBuff += count; }
    // Drops the picks still to make (a wave that offers none).
    void SkipSelectBuff() { LeftBuff = 0; }

    std::vector<std::pair<int32_t, bool>> InitCalls;
    int32_t ClearAdCountCalls = 0;
};
