#pragma once
// The tutorial, as far as the scene flow, the level-up, the battle and the end screens use
// it. Header only; the tutorial subsystem builds it (until then the finished guides and
// the guides that are due are settable, every guide asked for is recorded, and the guide
// anchors are kept by name).

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"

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
    static void SetFinished(int32_t guideId) { FinishedGuides.insert(guideId); }
    // Shows the guide when it is due (recorded); true when it started. No guide view
    // exists yet, so it closes at once either way.
    static bool TryShowGuide(int32_t guideId, std::function<void()> onClose) {
        ShownGuides.push_back(guideId);
        const bool due = DueGuides.count(guideId) > 0;
        if (onClose) onClose();
        return due;
    }
    static inline std::set<int32_t> DueGuides;

    // Makes the button the target of every guide step with that button name; an empty
    // name removes the button's mark.
    static void SetGuideButtonName(XUI_Button* button, const std::string& name) {
        for (auto it = GuideButtons.begin(); it != GuideButtons.end();) {
            it = it->second.Get() == button ? GuideButtons.erase(it) : std::next(it);
        }
        if (button && !name.empty()) GuideButtons[name] = button;
    }
    // The anchors by name (a destroyed button reads null).
    static inline std::map<std::string, engine::Ref<XUI_Button>> GuideButtons;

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

    // The skill guide after a trial skill was taken (the tutorial decides whether guide
    // 9501 shows or is finished; counted).
    static void GuideUseSkill() { ++GuideUseSkillCount; }
    static inline int32_t GuideUseSkillCount = 0;
    // The scope's hint in wave 3 of mission 2 while the hero lives; set by the tutorial
    // (false until it is built).
    static bool OpenMirrorTips() { return MirrorTipsOpen; }
    static inline bool MirrorTipsOpen = false;
    // Read by the scope's hint; nothing sets it.
    static inline bool enterMissionOne = false;
    // The main city's hooks: the interrupted step continued, the home guides after a
    // mission, a page change (no behaviour), and the developer's skip of the whole
    // tutorial. Counted (the pages in order) until the tutorial is built.
    static void ContinueGuide() { ++ContinueGuideCount; }
    static void OnBackToHome() { ++BackToHomeCount; }
    static void OnMainCitySwitchTab(int32_t tab) { SwitchedTabs.push_back(tab); }
    static void DebugSkipGuide() { ++DebugSkipCount; }
    static inline int32_t ContinueGuideCount = 0;
    static inline int32_t BackToHomeCount = 0;
    static inline std::vector<int32_t> SwitchedTabs;
    static inline int32_t DebugSkipCount = 0;

    // The street screens' hooks (recorded): the street map switched to, the street view
    // before and after its first-visit animation, and its choice of the next mission.
    static void OnSwitch() { ++StreetMapSwitchCount; }
    static void BeforeStreetViewFirstAnim() { ++BeforeStreetViewFirstAnimCount; }
    static void OnStreetViewFirstAnimEnd(int32_t streetMissionId) {
        StreetViewFirstAnimEnds.push_back(streetMissionId);
    }
    static bool OnCanGetStreetMissionID(int32_t streetMissionId) {
        CanGetStreetMissionIds.push_back(streetMissionId);
        return false;
    }
    static inline int32_t StreetMapSwitchCount = 0;
    static inline int32_t BeforeStreetViewFirstAnimCount = 0;
    static inline std::vector<int32_t> StreetViewFirstAnimEnds;
    static inline std::vector<int32_t> CanGetStreetMissionIds;

    // The tutorial's scripted rogue-like batch: appends one to the pending batches and
    // answers true when the guide wants one (it never does until the tutorial is built).
    template <class Batches>
    static bool CheckCustomBuff(Batches& buffsCache, int32_t poolId, bool isAd) {
        (void)buffsCache, (void)poolId, (void)isAd;
        return false;
    }
    // An image as a guide anchor (the hero tab's property area), as for buttons.
    static void SetGuideButtonName(XUI_Image* image, const std::string& name) {
        for (auto it = GuideImages.begin(); it != GuideImages.end();) {
            it = it->second.Get() == image ? GuideImages.erase(it) : std::next(it);
        }
        if (image && !name.empty()) GuideImages[name] = image;
    }
    static inline std::map<std::string, engine::Ref<XUI_Image>> GuideImages;
};
