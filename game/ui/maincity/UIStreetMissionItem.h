#pragma once
// PLACEHOLDER until the mission item lands: one street mission on the list's path, with
// its passed, locked and hidden states and the selection. Deleted at the merge.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"

namespace engine {
class Animator;
}
class UIStreetView;

class UIStreetMissionItem : public engine::Component {
    ENGINE_COMPONENT(UIStreetMissionItem, engine::Component)
public:
    engine::Ref<XUI_Image> Lock;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> Line;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> CurrentTips;
    int32_t StreetMissionId = 0;
    bool bLock = false;

    void Refresh(int32_t streetMissionId, std::function<void(UIStreetMissionItem*)> click, engine::Transform* last,
                 UIStreetView* view) {
        StreetMissionId = streetMissionId;
        _click = std::move(click);
        const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
        _passed = row && Passed(row->MissionDataIndex);
        const StreetMissionDeploy* open = row && row->OpenId ? TableMgr::GetDeploy<StreetMissionDeploy>(row->OpenId)
                                                             : nullptr;
        bLock = row && row->OpenId != 0 && !(open && Passed(open->MissionDataIndex));
        _hidden = row && (row->SceneType == ESceneType::Endless || row->SceneType == ESceneType::PVP) && _passed;
        SetLock(bLock);
        if (Btn) Btn->onClick.AddListener(this, &UIStreetMissionItem::OnBtn);
    }
    bool DoClick() {
        if (bLock) return false;
        SetCurrentTips(true);
        if (_click) _click(this);
        return true;
    }
    void SetLock(bool b) {
        if (Lock) Lock->GetGameObject()->SetActive(b);
    }
    void SetActiveSafe(bool b) { GetGameObject()->SetActive(b); }
    void SetCurrentTips(bool b) {
        if (CurrentTips) CurrentTips->SetActive(b);
    }
    bool CheckItemToClose() const { return _hidden; }
    bool Passed() const { return _passed; }
    void Destroy() { engine::Object::Destroy(GetGameObject()); }

private:
    void OnBtn() { DoClick(); }
    static bool Passed(int32_t index) {
        const MissionSaveData* d = PlayerDataMgr::GetMissionSaveData(index);
        return d && d->BattleCount >= 1;
    }
    std::function<void(UIStreetMissionItem*)> _click;
    bool _passed = false;
    bool _hidden = false;
};
