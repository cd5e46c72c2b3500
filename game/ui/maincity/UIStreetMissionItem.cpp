/*
 * Fills one entry of the street mission path and answers its tap. Refresh comes first: it stores
 * the list, the tap callback and a copy of the saved counters, and from them settles lock, pass
 * mark, icon and line, which the later queries and SetActiveSafe rely on. A tap runs through
 * DoClick to the list's callback and then to the guide action, if one is armed by the event the
 * list sends when its entry animation ends. The connecting line is moved out of the item to the
 * list's LineRoot, so showing, hiding and destroying the item must handle the line separately.
 */
#include "game/ui/maincity/UIStreetMissionItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/storage/LockDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIStreetView.h"

ENGINE_REGISTER_COMPONENT(UIStreetMissionItem) {
    r.Field("MainIcon", &UIStreetMissionItem::MainIcon);
    r.Field("MainPassObj", &UIStreetMissionItem::MainPassObj);
    r.Field("MainTaskRoot", &UIStreetMissionItem::MainTaskRoot);
    r.Field("OtherIcon", &UIStreetMissionItem::OtherIcon);
    r.Field("OtherPassIcon", &UIStreetMissionItem::OtherPassIcon);
    r.Field("OtherBg", &UIStreetMissionItem::OtherBg);
    r.Field("OtherTaskRoot", &UIStreetMissionItem::OtherTaskRoot);
    r.Field("Lock", &UIStreetMissionItem::Lock);
    r.Field("Btn", &UIStreetMissionItem::Btn);
    r.Field("Line", &UIStreetMissionItem::Line);
    r.Field("animator", &UIStreetMissionItem::animator);
    r.Field("CurrentTips", &UIStreetMissionItem::CurrentTips);
    r.Field("effectItem", &UIStreetMissionItem::effectItem);
}

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) Show(c->GetGameObject(), on);
}

// Returns a copy, and a default record when the row or its save is missing, so callers can read
// BattleCount without a null test.
MissionSaveData SavedOf(const StreetMissionDeploy* row) {
    const MissionSaveData* saved = row ? PlayerDataMgr::GetMissionSaveData(row->MissionDataIndex) : nullptr;
    return saved ? *saved : MissionSaveData();
}

std::shared_ptr<engine::Material> MaterialOf(bool gray) {
    DefaultMaterials* materials = GameWorld::Materials.Get();
    if (!materials) return nullptr;
    return gray ? materials->ImageGray.Shared() : materials->ImageDefualt.Shared();
}

}  // namespace

// The listener added here has to be removed in OnDestroyed with the same event name and method, or
// the event centre would keep an entry for a destroyed item.
void UIStreetMissionItem::OnCreate() {
    HOTFIX(UIStreetMissionItem, OnCreate);
    GameEventCenter::AddListener(AnimEndEvent, EventListener(this, &UIStreetMissionItem::TryShowStreet1PVPGuide));
    if (XUI_Button* btn = Btn.Get()) btn->onClick.AddListener([this] { DoClick(); });
}

void UIStreetMissionItem::OnDestroyed() {
    HOTFIX(UIStreetMissionItem, OnDestroyed);
    GameEventCenter::RemoveListener(AnimEndEvent, EventListener(this, &UIStreetMissionItem::TryShowStreet1PVPGuide));
    engine::Component::OnDestroyed();
}

const StreetMissionDeploy* UIStreetMissionItem::Deploy() const {
    HOTFIX(UIStreetMissionItem, Deploy);
    return TableMgr::GetDeploy<StreetMissionDeploy>(StreetMissionId);
}

void UIStreetMissionItem::Refresh(int32_t streetMissionId, ClickCallBack clickCallBack, engine::Transform* prevItem,
                                  UIStreetView* streetView) {
    HOTFIX(UIStreetMissionItem, Refresh, streetMissionId, clickCallBack, prevItem, streetView);
    // Stored before anything else because SetLine, further down, asks the list for its LineRoot.
    // With an unknown id the method stops after these three assignments, leaving lock, icons and
    // line as they were.
    _streetView = streetView;
    _clickCallBack = std::move(clickCallBack);
    StreetMissionId = streetMissionId;
    const StreetMissionDeploy* row = Deploy();
    if (!row) {
        Dbg::LogError("UIStreetMissionItem: no street mission " + std::to_string(streetMissionId));
        return;
    }
    // Must precede IsPassed, which reads this copy and not the live save. A battle won later shows
    // only after another Refresh.
    missionData = SavedOf(row);
    const bool passed = IsPassed();

    bool locked = false;
    if (row->OpenId != 0) {
        const StreetMissionDeploy* opener = TableMgr::GetDeploy<StreetMissionDeploy>(row->OpenId);
        if (!opener)
            Dbg::LogError("UIStreetMissionItem: street mission " + std::to_string(row->id) + " opens after " +
                          std::to_string(row->OpenId) + ", which is not in the table");
        // OpenId 0 means open from the start. Otherwise the entry waits for the opener's first
        // counted battle: with OpenId 4, a BattleCount of 0 on row 4 keeps it locked and 1 opens
        // it. An opener absent from the table also locks it.
        locked = !opener || SavedOf(opener).BattleCount < 1;
    }
    SetLock(locked);

    const ESceneType type = row->SceneType;
    const bool other = type == ESceneType::PVP || type == ESceneType::Endless;
    if (other) {
        Show(MainTaskRoot.Get(), false);
        Show(OtherTaskRoot.Get(), true);
        // Crosswise on purpose: the versus entry wears the endless background and back.
        XUI_Utility::SetSprite(OtherBg.Get(), EImagePath::IconStreet,
                               type == ESceneType::PVP ? "Icon_Street_EndlessBg" : "Icon_Street_PvPBg", false);
    } else if (type == ESceneType::Normal) {
        Show(MainTaskRoot.Get(), true);
        Show(OtherTaskRoot.Get(), false);
    }

    // The list turns the marker on afterwards through DoClick for the one entry it selects.
    SetCurrentTips(false);

    if (other) {
        if (!row->Icon.empty()) XUI_Utility::SetSprite(OtherIcon.Get(), EImagePath::Icon, row->Icon, false);
        Show(OtherPassIcon.Get(), passed);
        Show(OtherIcon.Get(), !passed);
    } else if (type == ESceneType::Normal) {
        XUI_Utility::SetSprite(MainIcon.Get(), EImagePath::BattleMonster, row->Icon, false);
        Show(MainPassObj.Get(), passed);
        if (XUI_Image* icon = MainIcon.Get()) icon->SetMaterial(MaterialOf(passed));
    } else {
        Dbg::LogError("不应该出现的关卡类型:" + std::to_string(static_cast<int32_t>(type)) +
                      "missionId:" + std::to_string(row->id));
    }

    // SetActiveSafe reads this flag, so Refresh has to run before the item is shown. A row without
    // an opener never shows a line.
    _lineActive = row->OpenId != 0;
    if (_lineActive) {
        if (prevItem) SetLine(prevItem);
        XUI_Utility::SetSprite(Line.Get(), EImagePath::IconStreet,
                               locked ? "Icon_Street_line_gray" : "Icon_Street_line", false);
    }
}

// Turns and stretches the line from this item to the previous visible one. Both must already stand
// in their slots, since world positions are measured. Coinciding points give distance 0, where the
// angle is set to 0 instead of dividing.
void UIStreetMissionItem::SetLine(engine::Transform* prevItem) {
    HOTFIX(UIStreetMissionItem, SetLine, prevItem);
    XUI_Image* line = Line.Get();
    if (!line || !prevItem) return;
    engine::Transform* t = line->GetTransform();
    const engine::Vector3 from = GetTransform()->Position();
    const engine::Vector3 to = prevItem->Position();
    const engine::Vector3 d = to - from;
    const float distance = engine::Vector3::Distance(from, to);
    // The angle to the x axis, 0 to 180 degrees.
    float angle = distance > 0 ? std::acos(std::clamp(d.x / distance, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>
                               : 0.0f;
    // acos cannot tell up from down, so the sign comes from the heights. A previous item 100 right
    // and 100 up gives 45 degrees; 100 right and 100 down also gives 45 from acos and becomes -45
    // here.
    if (from.y > to.y) angle = -angle;
    t->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    // A distance of 250 gives an x scale of 2.5.
    t->SetLocalScale(engine::Vector3(distance / 100.0f, 1, 0));
    engine::Transform* root = _streetView ? _streetView->LineRoot() : nullptr;
    if (!root) {
        Dbg::LogError("UIStreetMissionItem: the list has no LineRoot");
        return;
    }
    // Reparented only after rotation and scale are set, keeping the world pose. Under the shared
    // root the line no longer follows the item's pop-in scaling, and as first sibling it is drawn
    // beneath what else lies there.
    t->SetParent(root, true);
    t->SetAsFirstSibling();
}

void UIStreetMissionItem::SetLock(bool locked) {
    HOTFIX(UIStreetMissionItem, SetLock, locked);
    bLock = locked;
    Show(Lock.Get(), locked);
}

// Once SetLine has run, the line is no longer a child of the item, so hiding the item alone would
// leave it on the map.
void UIStreetMissionItem::SetActiveSafe(bool active) {
    HOTFIX(UIStreetMissionItem, SetActiveSafe, active);
    Show(GetGameObject(), active);
    Show(Line.Get(), active && _lineActive);
}

void UIStreetMissionItem::SetCurrentTips(bool on) {
    HOTFIX(UIStreetMissionItem, SetCurrentTips, on);
    Show(CurrentTips.Get(), on);
}

bool UIStreetMissionItem::CheckItemToClose() const {
    HOTFIX(UIStreetMissionItem, CheckItemToClose);
    const StreetMissionDeploy* row = Deploy();
    if (!row) return false;
    return (row->SceneType == ESceneType::Endless || row->SceneType == ESceneType::PVP) && IsPassed();
}

bool UIStreetMissionItem::DoClick() {
    HOTFIX(UIStreetMissionItem, DoClick);
    if (bLock) return false;
    // Order matters: the callback lets the list clear the old entry's marker and store this item
    // as the selection, and the guide action then starts the list's selected mission.
    SetCurrentTips(true);
    if (_clickCallBack) _clickCallBack(this);
    if (_guideAction) _guideAction();
    return true;
}

// Armed only on the versus entry of street 1, once PvpGuideMission has an enter count of at least
// 1 and while HOME_PVP is still locked. Each event decides afresh, so an earlier action is dropped
// when the conditions no longer hold.
void UIStreetMissionItem::TryShowStreet1PVPGuide(const EventArg& arg) {
    HOTFIX(UIStreetMissionItem, TryShowStreet1PVPGuide, arg);
    const StreetMissionDeploy* row = Deploy();
    const bool due = row && row->SceneType == ESceneType::PVP && row->streetId == 1 &&
                     PlayerDataMgr::GetMissionEnterCount(PvpGuideMission) >= 1 &&
                     !LockDataMgr::CheckIsUnLocked(ESystemType::HOME_PVP);
    Show(effectItem.Get(), due);
    if (!due) {
        _guideAction = nullptr;
        return;
    }
    engine::Ref<UIStreetMissionItem> self = this;
    _guideAction = [self] {
        UIStreetMissionItem* item = self.Get();
        if (!item) return;
        if (item->_streetView) item->_streetView->EnterMission();
        GuideMgr::TryShowGuide(PvpGuideId, nullptr);
    };
}

void UIStreetMissionItem::Destroy() {
    HOTFIX(UIStreetMissionItem, Destroy);
    // The line lives under the list's LineRoot: back under the item so both go together.
    if (XUI_Image* line = Line.Get()) line->GetTransform()->SetParent(GetTransform(), false);
    engine::Object::Destroy(GetGameObject());
}
