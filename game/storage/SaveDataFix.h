#pragma once
// Repairs of a loaded save, each time the start screen hands over to the main city:
// equipment and items whose ids left the item table are dropped, and a hero record
// without its list of streets with unlocked heroes gets it rebuilt, the heroes of the
// seven-day sign-in included. Every repair is logged as an error. Main thread only.

#include <cstdint>

class SaveDataFix {
public:
    // FixNotExistsEquip, then FixUnlockedHeroData.
    static void LoginFixData();
    static void FixNotExistsEquip();
    static void FixUnlockedHeroData();
    // A row of the item table has that id.
    static bool CheckInItemTab(int32_t itemId);
};
