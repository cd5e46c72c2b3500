#pragma once
// One street mission on the path of the street mission list: passed, locked or hidden by
// its row and the saved counters, the icon and layout of its kind, the line to the
// previous visible item, and the tap that hands the selection to the list.
//
//   item->Refresh(rowId, [this](UIStreetMissionItem* i) { RefreshTaskInfo(i); }, prev, this);
//   if (item->CheckItemToClose()) ...   // a passed endless or versus entry: never shown
//   item->Destroy();                    // takes its line along

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/kernel/GameEventCenter.h"
#include "game/storage/PlayerDataMgr.h"

class StreetMissionDeploy;
class UIStreetView;
class XUI_Button;
class XUI_Image;
namespace engine {
class Animator;
}

class UIStreetMissionItem : public engine::Component {
    ENGINE_COMPONENT(UIStreetMissionItem, engine::Component)
public:
    using ClickCallBack = std::function<void(UIStreetMissionItem*)>;

    static constexpr const char* AnimEndEvent = "StreetViewAnimEnd";
    static constexpr int32_t PvpGuideId = 701;
    // The street mission whose first entry opens the street-1 versus highlight.
    static constexpr int32_t PvpGuideMission = 3;

    engine::Ref<XUI_Image> MainIcon;
    engine::Ref<engine::GameObject> MainPassObj;
    engine::Ref<engine::GameObject> MainTaskRoot;
    engine::Ref<XUI_Image> OtherIcon;
    engine::Ref<XUI_Image> OtherPassIcon;
    engine::Ref<XUI_Image> OtherBg;
    engine::Ref<engine::GameObject> OtherTaskRoot;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> Line;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> CurrentTips;
    engine::Ref<engine::GameObject> effectItem;

    int32_t StreetMissionId = 0;
    // The saved counters of the row's MissionDataIndex at the last refresh.
    MissionSaveData missionData;
    bool bLock = false;

    void Refresh(int32_t streetMissionId, ClickCallBack clickCallBack, engine::Transform* prevItem,
                 UIStreetView* streetView);
    // The tap: false when the item is locked.
    bool DoClick();
    void SetLock(bool locked);
    void SetActiveSafe(bool active);
    void SetCurrentTips(bool on);
    // A hidden item: a passed endless or versus entry.
    bool CheckItemToClose() const;
    // Destroys the item with its line.
    void Destroy();
    void SetLine(engine::Transform* prevItem);
    void TryShowStreet1PVPGuide(const EventArg& arg);

    bool IsPassed() const { return missionData.BattleCount >= 1; }
    bool LineActive() const { return _lineActive; }
    bool GuideArmed() const { return static_cast<bool>(_guideAction); }
    const StreetMissionDeploy* Deploy() const;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    ClickCallBack _clickCallBack;
    UIStreetView* _streetView = nullptr;  // the owning list: it destroys its items first
    bool _lineActive = false;
    std::function<void()> _guideAction;
};
