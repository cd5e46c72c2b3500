#pragma once
// The tutorial, as far as the scene flow, the level-up and the battle use it. Header only;
// the tutorial subsystem builds it (until then the finished guides are settable and every
// guide asked for is recorded).

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/storage/PlayerDataMgr.h"

class MonsterBase;

class GuideMgr {
public:
    // True exactly for mission 1.
    static bool BShowNoviceTeaching(int32_t missionId) { return missionId == 1; }
    // The first ornament level-up of the player's life always succeeds.
    static void OnLevelUp(const ItemDeploy* item, bool& success) {
        if (!item || item->type != EItemType::Ornaments) return;
        if (PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp)) return;
        PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp);
        success = true;
    }

    // Whether the guide was completed.
    static bool IsFinished(int32_t guideId) { return FinishedGuides.count(guideId) > 0; }
    // Adds the guide to the finished ones.
    static void SetFinished(int32_t guideId) { FinishedGuides.insert(guideId); }
    // Shows the guide when its conditions allow (recorded); no guide is shown yet, so it
    // closes at once and did not start.
    static bool TryShowGuide(int32_t guideId, std::function<void()> onClose) {
        ShownGuides.push_back(guideId);
        if (onClose) onClose();
        return false;
    }
    // Makes the button the on-screen target of the guide steps of that name; "" removes
    // the mark (kept by name until the tutorial is built).
    static void SetGuideButtonName(const void* button, const std::string& name) {
        if (!name.empty()) GuideButtons[name] = button;
    }
    static inline std::map<std::string, const void*> GuideButtons;

    // The aim-marker check of a spawning enemy (the tutorial decides by mission, wave and
    // enemies left; recorded).
    static void CheckShowGuideAim(MonsterBase* monster) { AimGuideChecks.push_back(monster); }

    // A mission ended (bPassedAll: fully passed); recorded by mission row id.
    static void OnMissionOver(bool bPassedAll, const MissionDeploy* deploy) {
        MissionsOver.push_back({deploy ? deploy->id : 0, bPassedAll});
    }
    static inline std::vector<std::pair<int32_t, bool>> MissionsOver;

    static inline std::set<int32_t> FinishedGuides;
    static inline std::vector<int32_t> ShownGuides;
    // The units asked about, in order (identities only, never dereferenced).
    static inline std::vector<MonsterBase*> AimGuideChecks;
};
