#pragma once
// The pre-battle consumables: what the pre-battle screen offers, and applying the ones
// chosen for a mission once the mission's start-up has finished.
//
//   std::vector<ConsumeData> offer = ConsumeItemMgr::GetBeforeFightItems();
//   ConsumeItemMgr::OnEnterMission(hero, ESceneType::Normal);  // the mission, after start-up
//
// Main thread only.

#include <vector>

#include "game/config/SceneDeploy.h"
#include "game/hero/ConsumeData.h"

class Character;

class ConsumeItemMgr {
public:
    // The offer table's consumables with the counts the player owns (0 included), table
    // order; rows whose item is no consumable are logged and left out. A new list each call.
    static std::vector<ConsumeData> GetBeforeFightItems();
    // Reports and applies every consumable chosen in the mission record, then empties the
    // list and saves the record, so a resumed mission applies nothing again.
    static void OnEnterMission(Character* hero, ESceneType sceneType);
};
