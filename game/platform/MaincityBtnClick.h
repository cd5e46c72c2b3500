#pragma once
// The click telemetry of the main city's buttons. Header only and recording (Clicks, in
// order) until the platform subsystem sends it.

#include <cstdint>
#include <vector>

enum class EButtonType : int32_t {
    None = 0,
    MainCity_BackEnter = 8,
    Skill = 18,
    MissionEnd_Hero = 41,
    MissionEnd_Equip = 42,
    Battle_Roll = 101,
    Monster_Info = 102,
};

class MaincityBtnClick {
public:
    static void Record(EButtonType button) { Clicks.push_back(button); }
    static inline std::vector<EButtonType> Clicks;
};
