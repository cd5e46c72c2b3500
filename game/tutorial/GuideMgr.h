#pragma once
// The tutorial's guide steps: which step is shown, watched or finished, the chains they
// form, the saved record (GuideData on the player profile) and the anchors screens
// register for the steps that point at their widgets.
//
//   GuideMgr::TryShowGuide(EGUIDE_ID::ID_703, nullptr);           // false once finished
//   GuideMgr::SetGuideButtonName(button, "HOME_FIGHT");           // the anchor of its steps
//   if (GuideMgr::IsFinished(301)) ...;
//
// A step is finished the moment it shows (so a step cut off by a restart never shows
// again through TryShowGuide); an interrupted chain comes back through lastGuide at the
// next main-city start (ContinueGuide). Main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Button.h"

#include "game/config/GuideDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideData.h"

class MonsterBase;
class GuideTarget;
class RougeLikePoolDeploy;

namespace engine {
class Component;
}

// The step ids code asks for by name, in their fixed order (DebugSkipGuide's order).
enum class EGUIDE_ID : int32_t {
    ID_8003 = 8003,
    ID_9501 = 9501,
    ID_2003 = 2003,
    ID_2004 = 2004,
    ID_9601 = 9601,
    ID_101 = 101,
    ID_201 = 201,
    ID_301 = 301,
    ID_9301 = 9301,
    ID_401 = 401,
    ID_501 = 501,
    ID_601 = 601,
    ID_701 = 701,
    ID_703 = 703,
    ID_801 = 801,
    ID_802 = 802,
    ID_803 = 803,
    ID_804 = 804,
    ID_901 = 901,
    ID_902 = 902,
    ID_903 = 903,
    ID_904 = 904,
    ID_905 = 905,
    ID_1001 = 1001,
    ID_1002 = 1002,
    ID_1003 = 1003,
    ID_1004 = 1004,
};

// The finished steps of the current record, as a set-like view (the record keeps them
// as a list, in the order they were entered).
class FinishedGuideList {
public:
    size_t count(int32_t guideId) const;
    // Appends the id unless it is there.
    void insert(int32_t guideId);
    void erase(int32_t guideId);
    void clear();
    FinishedGuideList& operator=(std::initializer_list<int32_t> ids);
    FinishedGuideList& operator=(const std::vector<int32_t>& ids);
};

class GuideMgr {
public:
    // Every EGUIDE_ID value in declaration order.
    static const std::vector<int32_t>& AllGuideIds();

    // ---- The record ----
    // The record of the current profile, created (unsaved) when missing. Without any
    // profile a record of the process stands in, so marks set early are not lost calls.
    static ::GuideData& guideData();
    static bool IsFinished(int32_t guideId);
    // Appends the id unless it is there; does not mark the profile for saving.
    static void SetFinished(int32_t guideId);
    // The whole tutorial marked done (the start screen's skip button); not saved by itself.
    static void DebugSkipGuide();

    // ---- Steps ----
    // Shows the step (on the forced or the light overlay), or makes it the watched step
    // when it waits for a widget and none was given. An id without a row is dropped.
    static void ShowGuide(int32_t guideId, GuideTarget* target);
    // False when the step is finished or has no row; otherwise keeps onClose for the end
    // of the step's chain, shows or watches the step and returns true. A step without a
    // row runs onClose at once, so a caller waiting for the chain is not held forever.
    static bool TryShowGuide(int32_t guideId, std::function<void()> onClose);
    static bool TryShowGuide(EGUIDE_ID guideId, std::function<void()> onClose) {
        return TryShowGuide(static_cast<int32_t>(guideId), std::move(onClose));
    }
    // Closes the forced overlay when guideId is the current step's.
    static void CloseGuide(int32_t guideId);
    // Both overlays' close callback: moves the chain on or ends it.
    static void OnGuideClose();
    // Shows lastGuide, finished or not (the main city's start).
    static void ContinueGuide();
    static bool CheckWathingOrRunning(int32_t guideId);

    // ---- Anchors ----
    // Gives the widget a GuideTarget holding the ids of every step naming `name` (none
    // found: nothing changes); an empty name removes the widget's GuideTarget.
    static void SetGuideButtonName(XUI_Button* button, const std::string& name);
    static void SetGuideButtonName(engine::Component* widget, const std::string& name);
    // The buttons by the last name each was registered under (a destroyed button reads null).
    static inline std::map<std::string, engine::Ref<XUI_Button>> GuideButtons;

    // ---- State ----
    static inline int32_t watchingGuideId = 0;
    static inline std::optional<GuideDeploy> currentGuide;
    static inline std::function<void()> _onclose;
    static inline bool lastMissionPassAll = false;
    static inline const MissionDeploy* lastMissionDeploy = nullptr;
    static inline FinishedGuideList FinishedGuides;
    // The record used while there is no profile.
    static inline ::GuideData noProfileData;

    // True exactly for mission 1.
    static bool BShowNoviceTeaching(int32_t missionId) { return missionId == 1; }
    // The first ornament level-up of the player's life always succeeds.
    static void OnLevelUp(const ItemDeploy* item, bool& success) {
        if (!item || item->type != EItemType::Ornaments) return;
        if (PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp)) return;
        PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp);
        success = true;
    }

    // ---- The hooks of screens and missions ----
    // The aim marker of a spawning human enemy: wave 1 of mission 1 (head only), and wave
    // 3 of mission 2 while more than 5 of its enemies are left.
    static void CheckShowGuideAim(MonsterBase* monster);
    static constexpr const char* AimMarkerPath = "ui/prefabsx/battle3DUI/xMonsterHudAim.prefab";
    // A mission ended (bPassedAll: fully passed): kept for the home guides until the main
    // city's loading view closes.
    static void OnMissionOver(bool bPassedAll, const MissionDeploy* deploy);
    // The skill guide after a trial skill was taken.
    static void GuideUseSkill();
    // The scope's hint: true exactly in wave 3 of mission 2 while the hero lives.
    static bool OpenMirrorTips();
    // Read by the scope's hint; nothing sets it.
    static inline bool enterMissionOne = false;
    // The main city's loading view closed: the home guide of the last mission, if any,
    // goes to the reward queue.
    static void OnBackToHome();
    // Queues the one reward-queue entry that runs ShowHomeGuide.
    static void CheckHomeGuide(bool bPassedAll, const MissionDeploy* deploy);
    // The first home-guide rule that holds; done runs exactly once on every path.
    static void ShowHomeGuide(bool bPassedAll, const MissionDeploy* deploy, std::function<void()> done);
    // Does nothing.
    static void OnMainCitySwitchTab(int32_t tab);

    // The street screens' hooks: the street map switched to (the 1001 -> boss guide ->
    // 1002 -> 1003 chain), the street view before and after its first-visit animation
    // (1004 enters mission 1 directly), its choice of the next mission (601).
    static void OnSwitch();
    static void BeforeStreetViewFirstAnim();
    static void OnStreetViewFirstAnimEnd(int32_t streetMissionId);
    static bool OnCanGetStreetMissionID(int32_t streetMissionId);
    // The box-shooting end screen's animation: step 905.
    static void OnBoxShootEnd();
    // The season list item's finger: never.
    static bool IsShowSeasonListItemFinger(int32_t seasonId);

    // The tutorial's scripted rogue-like batch: when the active mission's current wave has
    // exactly three customBuff ids (and the choice is not an ad re-roll past mission 1),
    // appends one batch of their pool rows and answers true, so the caller skips its
    // random draw. An id without a row drops the whole batch (logged).
    template <class Batches>
    static bool CheckCustomBuff(Batches& buffsCache, int32_t poolId, bool isAd) {
        std::vector<RougeLikePoolDeploy*> rows;
        if (!CustomBuffRows(poolId, isAd, rows)) return false;
        typename Batches::value_type batch;
        batch.Buffs = std::move(rows);
        buffsCache.push_back(std::move(batch));
        return true;
    }
    // The rows of the current wave's scripted batch; false when it has none.
    static bool CustomBuffRows(int32_t poolId, bool isAd, std::vector<RougeLikePoolDeploy*>& rows);

    // What the mission hooks read of the running mission: its row id and current wave id
    // (0 when there is none), and the enemies its current wave has still to lose.
    static int32_t ActiveMissionId();
    static int32_t CurrentWaveId();
    static int32_t CurWaveLeftMonsterCount();

private:
    static void ApplyAnchor(engine::Component* widget, const std::string& name);
};
