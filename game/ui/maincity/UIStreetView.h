#pragma once
// The mission list of one street: the street's missions laid out as items on the fixed
// slots of a drawn path and joined by lines, the mission to play next selected, its task
// text, boss line and rewards, and a start button that checks the guns and opens the
// loadout. Also the street toggles, the street's box preview, the box-shooting entry and a
// talk panel played once before a newly reached mission.
//
//   UIStreetView::Show(streetId, [] { ... });   // the action runs once when it closes
//
// One instance lives on (Single) and is rebuilt from the save data at every Show.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_OpenView.h"

class StreetToggles;
class UIStreetMissionItem;
class UiHeroStarBind;
class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UIStreetViewBind : public engine::Component {
    ENGINE_COMPONENT(UIStreetViewBind, engine::Component)
public:
    engine::Ref<StreetToggles> Toggles;
    // The path's slots; a row's streetItemRootIndex counts them from 1.
    std::vector<engine::Ref<engine::Transform>> Points;
    engine::Ref<engine::GameObject> MissionItemRoot;
    engine::Ref<engine::Transform> LineRoot;
    engine::Ref<engine::GameObject> missionItem;
    engine::Ref<XUI_Image> StreetBg;
    engine::Ref<XUI_Text> StreetName;
    engine::Ref<engine::GameObject> LockPanel;
    engine::Ref<engine::GameObject> titleRoot;
    engine::Ref<XUI_Image> missionProgress;
    engine::Ref<XUI_Text> progressText;
    engine::Ref<XUI_Image> boxGetImg;
    engine::Ref<XUI_Button> boxButton;
    engine::Ref<XUI_Image> rewardHeroImage;
    engine::Ref<XUI_Button> rewardHeroButton;
    engine::Ref<XUI_Button> HeroInfoBtn;
    engine::Ref<XUI_Text> HeroLv;
    engine::Ref<UiHeroStarBind> HeroStarBind;
    engine::Ref<XUI_Image> HeroHead;
    engine::Ref<engine::GameObject> TaskPanel;
    engine::Ref<engine::GameObject> TaskInfoTrans;
    engine::Ref<XUI_Text> TaskInfo;
    engine::Ref<XUI_Image> TaskImg;
    engine::Ref<XUI_Text> BossText;
    engine::Ref<engine::GameObject> BossTalk;
    engine::Ref<engine::Transform> RewardRoot;
    engine::Ref<engine::Transform> RewardGrid;
    engine::Ref<engine::Transform> GunGrid;
    engine::Ref<XUI_Button> EnterMissionBtn;
    engine::Ref<XUI_Text> EnterMissionBtnTxt;
    engine::Ref<engine::GameObject> startGuideFinger;
    engine::Ref<XUI_Button> StreetMapBtn;
    engine::Ref<XUI_Button> closeBtn;
    engine::Ref<engine::Transform> TalkTrans;
    engine::Ref<XUI_Button> TalkBtn;
    engine::Ref<XUI_Image> TalkBg;
    engine::Ref<XUI_Image> TalkHeroImg;
    engine::Ref<XUI_Text> TalkText;
    engine::Ref<XUI_Button> boxShootButton;
    engine::Ref<XUI_Image> boxShootButtonIcon;
    engine::Ref<engine::GameObject> boxShootRedDot;
    engine::Ref<engine::GameObject> boxShootEnterButtonGray;
    engine::Ref<XUI_Text> shootBoxCDText;
    engine::Ref<engine::GameObject> boxModeSelectSign;
    engine::Ref<XUI_Button> boxShootEnterMissionButton;
    engine::Ref<XUI_Button> rewardGuideArea;
};

class UIStreetView : public XUI_OpenView {
    ENGINE_COMPONENT(UIStreetView, XUI_OpenView)
public:
    // The box-shooting entry's street mission and mission.
    static constexpr int32_t BoxShootStreetMissionId = 103;
    static constexpr int32_t BoxShootMissionId = 3001;
    // The item of the box-shooting reward debris.
    static constexpr int32_t BoxShootRewardItemId = 32;

    // Shows the list of the street; closeAction runs once when it closes.
    static void Show(int32_t streetId, std::function<void()> closeAction);

    void InitShow(int32_t streetId);
    void RefreshStreetInfo(int32_t streetId);
    void RefreshMissionInfoAndPos(int32_t streetId);
    void RefreshTaskInfo(UIStreetMissionItem* item);
    void RefreshTaskReward(bool passed);
    void SetTitleInfo(int32_t streetId);
    // The start button.
    void EnterMission();
    bool CheckGun(int32_t streetMissionId);
    void SetGuideFingerActive(bool b);
    // Where the items put their lines.
    engine::Transform* LineRoot() const;
    void MoveToByStreetMissionId(int32_t streetMissionId);
    void RefreshTaskGun();
    void OnClickGun(int32_t itemId);
    void OnClickEndlessBtn();
    void RefreshBoxShootMissionItem();
    void RefreshTaskInfoForBoxShoot();
    void OnClickStartButtonForBoxShoot();
    // Enables the close button and the toggles.
    void BtnEnable();
    void PlayFirstAnim(int32_t streetMissionId);
    void SetImg(const std::string& text);
    void TalkBtnClick();
    void CloseTalkPanel();
    // Pop-in: hidden at once, shown after delay (unscaled) at 0.9, to 1.1 and back to 1.
    void PlayAni(engine::Transform* t, float delay);
    void PlayAni(UIStreetMissionItem* item, float delay);

    UIStreetViewBind* Bind() const { return _bind.Get(); }
    int32_t StreetId() const { return _streetId; }
    const std::vector<engine::Ref<UIStreetMissionItem>>& Items() const { return _itemList; }
    UIStreetMissionItem* SelectedItem() const;
    UIStreetMissionItem* CurMission() const;
    // The entry animation of the shown street is running.
    bool Animating() const { return _animating; }

    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    void Update() override;

private:
    engine::Routine RefreshAnim(std::vector<engine::Ref<UIStreetMissionItem>> visible);
    void CloseSelf();
    UiItemIcon* RewardIcon(size_t n);

    std::function<void()> _closeAction;
    engine::Ref<UIStreetViewBind> _bind;
    std::vector<engine::Ref<UIStreetMissionItem>> _itemList;
    engine::Ref<UIStreetMissionItem> _curMission;
    engine::Ref<UIStreetMissionItem> _lastMission;
    engine::Ref<UIStreetMissionItem> _streetMissionItem;
    std::deque<std::string> _talkList;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    std::vector<engine::Ref<UiItemIcon>> _gunIcons;

    int32_t _streetId = 0;
    bool _toggleRan = false;
    bool _animating = false;
    engine::RoutineHandle _anim;
    // The talk panel's look in the template, restored before each talk.
    engine::Vector3 _talkHeroPos, _talkHeroScale{1, 1, 1};
    float _talkBgAlpha = 1.0f;
    bool _talkLookKept = false;
};
