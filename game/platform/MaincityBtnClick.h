/*
 * Gives buttons fixed numbers and records a press by number; the enum form of Record only converts
 * and forwards to the integer form.
 */
#pragma once
// Counts presses of selected buttons for the log server ("log_click") and the
// analytics service ("click").

#include <cstdint>

// These values go out in the logs, so renumbering an entry would mix its presses with older
// records. The numbering has gaps, such as 6.
enum class EButtonType : int32_t {
    None = 0,
    MainCity_Enter = 1,
    MainCity_StreetMap = 2,
    MainCity_Shop = 3,
    MainCity_Fight = 4,
    MainCity_Equip = 5,
    MainCity_Head = 7,
    MainCity_BackEnter = 8,
    Shop_Help_1 = 11,
    Shop_Help_2 = 12,
    Shop_Help_3 = 13,
    Shop_Help_Box = 14,
    MainCity_Hero = 17,
    Skill = 18,
    Season_MainBtn = 21,
    SeasonHelp = 24,
    CommentClose = 30,
    CommentStar1 = 31,
    CommentStar2 = 32,
    CommentStar3 = 33,
    CommentStar4 = 34,
    CommentStar5 = 35,
    MissionEnd_Hero = 41,
    MissionEnd_Equip = 42,
    Street_Map = 51,
    Street_Hero = 52,
    BeforeFight_Hero = 61,
    Map_Street = 71,
    Battle_Roll = 101,
    Monster_Info = 102,
    END = 103,
};

class MaincityBtnClick {
public:
    static void Record(int32_t clickid);
    static void Record(EButtonType button) { Record(static_cast<int32_t>(button)); }
};
